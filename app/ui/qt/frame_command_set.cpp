/*
 * Turns the command table into one QAction per command, kept by id, and places the actions in
 * menus and on the tool bar. Construction fills the action map first, because the tool bar looks
 * its actions up there. Afterwards the owner attaches handlers with Handle and then calls
 * DisableUnhandled to grey out the rest.
 */
#include "app/ui/qt/frame_command_set.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/ui/qt/command_icons.h"
#include "app/ui/shell/frame_commands.h"

namespace ui {

FrameCommandSet::FrameCommandSet(QMainWindow& window, QToolBar& toolBar) : window(window) {
    QMenuBar& bar = *window.menuBar();
    for (const FrameCommand& command : FrameCommands()) {
        auto* action = new QAction(&window);
        action->setObjectName(QString::fromUtf8(command.name));
        action->setStatusTip(QString::fromStdString(StatusPrompt(command)));
        action->setToolTip(QString::fromStdString(ToolTipText(command)));
        action->setIcon(CommandIcon(command.id));
        if (command.shortcut != nullptr) action->setShortcut(QKeySequence(QString::fromUtf8(command.shortcut)));
        actions[command.id] = action;
        // A command without a top menu gets no text and no menu entry, but it is already in the
        // map, so the tool bar can still show it.
        if (command.topMenu == nullptr) continue;
        action->setText(QString::fromUtf8(command.item));
        QMenu* menu = MenuFor(bar, command.topMenu, command.subMenu);
        if (command.separatorBefore) menu->addSeparator();
        menu->addAction(action);
    }
    BuildToolBar(toolBar);
}

// Finds a menu by its text or creates it on first request, so the menus stand in the order in
// which the table first names them. A null sub asks for the top menu itself.
QMenu* FrameCommandSet::MenuFor(QMenuBar& bar, const char* top, const char* sub) {
    const QString topText = QString::fromUtf8(top);
    QMenu* topMenu = nullptr;
    for (QMenu* menu : topMenus) {
        if (menu->title() == topText) topMenu = menu;
    }
    if (topMenu == nullptr) {
        topMenu = bar.addMenu(topText);
        topMenus.push_back(topMenu);
    }
    if (sub == nullptr) return topMenu;
    const auto key = std::make_pair(topText, QString::fromUtf8(sub));
    // The reference is to the map's own slot, which starts null for a new key, so assigning to it
    // also stores the menu. The top text is part of the key: the same sub-menu text under two top
    // menus gives two menus.
    QMenu*& subMenu = subMenus[key];
    if (subMenu == nullptr) subMenu = topMenu->addMenu(key.second);
    return subMenu;
}

void FrameCommandSet::BuildToolBar(QToolBar& toolBar) {
    for (int id : ToolBarLayout()) {
        if (id == 0) {
            toolBar.addSeparator();
        } else {
            // at() throws on an id without an action, so the layout may name only commands of the
            // table, with 0 for a separator.
            toolBar.addAction(actions.at(id));
        }
    }
}

QAction* FrameCommandSet::Action(int commandId) const {
    auto found = actions.find(commandId);
    return found == actions.end() ? nullptr : found->second;
}

QMenu* FrameCommandSet::SubMenu(const QString& topText, const QString& subText) const {
    auto found = subMenus.find({topText, subText});
    return found == subMenus.end() ? nullptr : found->second;
}

// An unknown id throws. Each call adds a connection and replaces none, so handling a command twice
// would run both handlers on one click.
void FrameCommandSet::Handle(int commandId, std::function<void()> handler) {
    QAction* action = actions.at(commandId);
    handled.insert(commandId);
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, &window, [handler = std::move(handler)] { handler(); });
}

void FrameCommandSet::DisableUnhandled() {
    for (const auto& [id, action] : actions) {
        if (!handled.count(id)) action->setEnabled(false);
    }
}

}  // namespace ui
