#include "app/ui/qt/vexmor_app.h"

#include <QMessageBox>
#include <cstdio>

#include "app/ui/qt/gui_dispatcher.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/c_locale.h"
#include "app/ui/shell/frame_state.h"
#include "platform/program_folder.h"

namespace ui {

CVexmorApp::CVexmorApp(int& argc, char** argv) : QApplication(argc, argv) {
    RestoreProgramLocale();
    setApplicationName(QStringLiteral("vexmor"));
    setFont(WidgetFont());
    dispatcher = std::make_shared<GuiDispatcher>();
    // A file named on the command line becomes the document's title, which ignores it.
    if (argc > 1) commandLineFile = argv[1];
}

CVexmorApp::~CVexmorApp() = default;

std::string CVexmorApp::CreateMainFrame(const std::string& programFolder) {
    FrameState state;
    std::string failure = state.Start(programFolder);
    if (!failure.empty()) return failure;
    document.SetTitle(commandLineFile);
    mainFrame = std::make_unique<CMainFrame>(std::move(state), document);
    return {};
}

bool CVexmorApp::InitInstance() {
    const std::string failure = CreateMainFrame(platform::ProgramFolder());
    if (!failure.empty()) {
        std::fprintf(stderr, "kelvo: %s\n", failure.c_str());
        QMessageBox::critical(nullptr, QStringLiteral("vexmor"), QString::fromStdString(failure));
        return false;
    }
    mainFrame->showMaximized();
    return true;
}

}  // namespace ui
