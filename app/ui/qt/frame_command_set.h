#pragma once
// The main frame's commands as Qt actions, built from the command table: the menu bar with
// its menus and sub-menus, the tool bar, the status prompts and tool tips. A command runs
// the handler the frame gives it; a command that gets none stays disabled.
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

namespace ui {

class FrameCommandSet {
public:
    // Builds every action, the menus into the window's menu bar and the tool bar.
    FrameCommandSet(QMainWindow& window, QToolBar& toolBar);

    QAction* Action(int commandId) const;
    // The top menus in their order, and a sub-menu by its top menu's and its own text.
    std::vector<QMenu*> TopMenus() const { return topMenus; }
    QMenu* SubMenu(const QString& topText, const QString& subText) const;

    void Handle(int commandId, std::function<void()> handler);
    // Disables every command that was given no handler.
    void DisableUnhandled();

private:
    QMenu* MenuFor(QMenuBar& bar, const char* top, const char* sub);
    void BuildToolBar(QToolBar& toolBar);

    QMainWindow& window;
    std::map<int, QAction*> actions;
    std::vector<QMenu*> topMenus;
    std::map<std::pair<QString, QString>, QMenu*> subMenus;
    std::set<int> handled;
};

}  // namespace ui
