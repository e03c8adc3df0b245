#pragma once
// The program's main window. It keeps the frame state (the open project, the settings, the
// program folder), owns the command set, and lays out its client area: the welcome view
// over the whole area while nothing is open, else the navigation tree beside the result
// sheet. The navigation tree and the result pages reach it through FrameMessages.
#include <QMainWindow>
#include <memory>

#include "app/ui/shell/frame_layout.h"
#include "app/ui/shell/frame_messages.h"
#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/vexmor_doc.h"

class QLabel;
class QSplitter;
class QToolBar;

namespace ui {

class CFileTree;
class DialogAnalysisHost;
class SelectionController;
class SheetSelectionPages;
class CVexmorView;
class ClientSplitter;
class FrameCommandSet;
class FrameOpen;
class FrameToolCommands;
class contentView;

class CMainFrame : public QMainWindow, public FrameMessages {
public:
    static constexpr int kRestoredWidth = 920;
    static constexpr int kRestoredHeight = 690;

    CMainFrame(FrameState state, const CVexmorDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    FrameState& State() { return state; }
    const FrameState& State() const { return state; }
    // The caption from the document's title.
    void OnUpdateFrameTitle();
    // Sets the panes for a client of cx by cy pixels in the state in force.
    void OnSize(int cx, int cy);

    // The navigation tree once a project is loaded; null before.
    CFileTree* NavigationTree() const { return navigationTree; }
    void SetNavigationTree(CFileTree* tree) { navigationTree = tree; }

    long SendWmTreeSelect(std::uintptr_t tabIndex, std::intptr_t nodeId) override;
    long SendWmPageActive(std::uintptr_t pageCode) override;

    // The commands.
    void OnAppAbout();
    // ID_FILE_OPEN and the command line's open.
    FrameOpen& Opener() { return *opener; }
    // The report, viewer, export, evaluation and settings commands.
    FrameToolCommands& ToolCommands() { return *toolCommands; }
    void OnExit();

    // Parts of the window.
    FrameCommandSet& Commands() { return *commands; }
    QToolBar* ToolBar() const { return toolBar; }
    QLabel* IdleLabel() const { return idleLabel; }
    ClientSplitter* OuterSplitter() const { return outerSplitter; }
    QSplitter* InnerSplitter() const { return innerSplitter; }
    CVexmorView* WelcomeView() const { return welcomeView; }
    CFileTree* FileTreePane() const { return fileTreePane; }
    contentView* ContentView() const { return resultView; }
    // The navigation tree's selection handler.
    SelectionController& Selection() { return *selection; }
    DialogAnalysisHost& AnalysisHost() { return *analysisHost; }

private:
    void CreateStatusBar();
    void CreateClient();
    void ConnectCommands();
    void ApplyPanes(bool welcomeState, const FramePanes& panes, int clientWidth);

    FrameState state;
    const CVexmorDoc& document;
    QToolBar* toolBar;
    std::unique_ptr<FrameCommandSet> commands;
    std::unique_ptr<FrameOpen> opener;
    std::unique_ptr<FrameToolCommands> toolCommands;
    QLabel* idleLabel = nullptr;
    ClientSplitter* outerSplitter = nullptr;
    QSplitter* innerSplitter = nullptr;
    CVexmorView* welcomeView = nullptr;
    CFileTree* fileTreePane = nullptr;
    contentView* resultView = nullptr;
    CFileTree* navigationTree = nullptr;
    bool clientCreated = false;
    // Declared last, destroyed first: the controller holds the other two.
    std::unique_ptr<DialogAnalysisHost> analysisHost;
    std::unique_ptr<SheetSelectionPages> selectionPages;
    std::unique_ptr<SelectionController> selection;
};

}  // namespace ui
