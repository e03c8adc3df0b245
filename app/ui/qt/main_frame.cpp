/*
 * Builds the main window and keeps its panes sized to the frame's state. A vertical splitter holds
 * the welcome view above a second splitter with the file tree and the result view; tree selections
 * go to the selection controller, and commands go through FrameCommandSet to the handlers set in
 * ConnectCommands. The pane sizes are computed by InitialFramePanes and ResizedFramePanes and put
 * into effect by ApplyPanes. Construction order matters, as later steps use the objects made by
 * earlier ones.
 */
#include "app/ui/qt/main_frame.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include "app/ui/qt/about_dlg.h"
#include "app/ui/qt/client_splitter.h"
#include "app/ui/qt/command_icons.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/sheet_selection_pages.h"
#include "app/ui/qt/vexmor_view.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/selection_controller.h"

namespace ui {

CMainFrame::CMainFrame(FrameState state, const CVexmorDoc& document, QWidget* parent)
    : QMainWindow(parent), state(std::move(state)), document(document), toolBar(new QToolBar) {
    setWindowIcon(ProgramIcon());
    OnUpdateFrameTitle();
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, toolBar);
    commands = std::make_unique<FrameCommandSet>(*this, *toolBar);
    opener = std::make_unique<FrameOpen>(*this);
    toolCommands = std::make_unique<FrameToolCommands>(*this);
    CreateStatusBar();
    CreateClient();
    // Comes after the tool bar, status bar and command helpers exist, since it hands them to the
    // handlers.
    ConnectCommands();
    resize(kRestoredWidth, kRestoredHeight);
}

// Defined here, where the helper classes are complete types, as deleting them through smart
// pointers requires.
CMainFrame::~CMainFrame() = default;

void CMainFrame::OnUpdateFrameTitle() { setWindowTitle(QString::fromStdString(document.FrameCaption())); }

void CMainFrame::CreateStatusBar() {
    // The idle text sits under the status bar's messages: a prompt covers it while shown.
    idleLabel = new QLabel(QString::fromUtf8(kIdleText));
    statusBar()->addWidget(idleLabel, 1);
}

void CMainFrame::CreateClient() {
    // The callback can arrive while the panes are still being built; OnSize ignores it until
    // clientCreated is set.
    outerSplitter = new ClientSplitter(Qt::Vertical, [this](int cx, int cy) { OnSize(cx, cy); });
    welcomeView = new CVexmorView;
    innerSplitter = new QSplitter(Qt::Horizontal);
    fileTreePane = new CFileTree;
    resultView = new contentView(*this);
    innerSplitter->addWidget(fileTreePane);
    innerSplitter->addWidget(resultView);
    analysisHost = std::make_unique<DialogAnalysisHost>(this);
    selectionPages = std::make_unique<SheetSelectionPages>(resultView->Sheet());
    // The controller is handed the tree's project, the pages and the analysis host, so these are
    // made first; the tree's listener follows, because it calls the controller.
    selection = std::make_unique<SelectionController>(fileTreePane->Project(), *this, *selectionPages, *analysisHost);
    fileTreePane->SetItemListener([this](int item) { selection->OnSelchanged(item); });
    // The order fixes the indexes: the welcome view is pane 0 and the inner splitter pane 1, as
    // the sizes and handle(1) in ApplyPanes expect.
    outerSplitter->addWidget(welcomeView);
    outerSplitter->addWidget(innerSplitter);
    setCentralWidget(outerSplitter);
    clientCreated = true;
    const bool welcome = state.IsWelcomeState();
    const FramePanes panes = InitialFramePanes(welcome, outerSplitter->height());
    ApplyPanes(welcome, panes, outerSplitter->width());
}

void CMainFrame::ConnectCommands() {
    FrameCommandSet& set = *commands;
    set.Handle(ID_APP_ABOUT, [this] { OnAppAbout(); });
    set.Handle(ID_FILE_OPEN, [this] { opener->OnFileOpen(); });
    set.Handle(ID_APP_EXIT, [this] { OnExit(); });
    set.Handle(ID_TB_EXIT, [this] { OnExit(); });
    for (const auto& [id, bar] : {std::pair<int, QWidget*>{ID_VIEW_TOOLBAR, toolBar},
                                  std::pair<int, QWidget*>{ID_VIEW_STATUS_BAR, statusBar()}}) {
        QAction* toggle = set.Action(id);
        toggle->setCheckable(true);
        toggle->setChecked(true);
        // Shows or hides the bar by the action's tick, which starts set. The pointers are captured
        // by value because the loop variables are gone when the handler runs.
        set.Handle(id, [toggle, bar = bar] { bar->setVisible(toggle->isChecked()); });
    }
    toolCommands->Connect(set);
    // Stays last, after the handlers above and those of toolCommands are in place.
    set.DisableUnhandled();
}

void CMainFrame::OnSize(int cx, int cy) {
    if (!clientCreated) return;
    const bool welcome = state.IsWelcomeState();
    const FramePanes panes = ResizedFramePanes(welcome, cx, cy);
    // The size is remembered in the welcome state alone; resizing in the other state leaves the
    // stored values as they were.
    if (welcome) {
        state.lastWelcomeWidth = cx;
        state.lastWelcomeHeight = cy;
    }
    ApplyPanes(welcome, panes, cx);
}

void CMainFrame::ApplyPanes(bool welcomeState, const FramePanes& panes, int clientWidth) {
    outerSplitter->setSizes({panes.welcomeHeight, panes.lowerHeight});
    // In the welcome state the welcome view keeps the whole area.
    outerSplitter->handle(1)->setEnabled(!welcomeState);
    // The sheet gets what the tree and the handle leave: 1000 wide with a handle of 5 and a tree
    // of 200 gives 795. A client narrower than those two gives 0 instead of a negative size.
    const int sheetWidth = clientWidth - innerSplitter->handleWidth() - panes.treeWidth;
    innerSplitter->setSizes({panes.treeWidth, sheetWidth > 0 ? sheetWidth : 0});
}

long CMainFrame::SendWmTreeSelect(std::uintptr_t, std::intptr_t) {
    // Without a navigation tree the last path is kept.
    if (navigationTree != nullptr) state.currentFilePath = navigationTree->GetCurrentFilePath();
    return 1;
}

long CMainFrame::SendWmPageActive(std::uintptr_t) { return 1; }

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}

// Goes through the window's ordinary closing, so a close event is sent as for the title bar's
// close box.
void CMainFrame::OnExit() { close(); }

}  // namespace ui
