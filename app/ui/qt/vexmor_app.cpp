/*
 * Starts the program in a fixed order: locale, font and dispatcher in the constructor, then
 * translations, main frame and command line in InitInstance. Failures travel as strings, where
 * empty means success. A failed start or a usage message ends InitInstance with false, while a
 * refusal from GiveDefaultIncludes is only printed and the start goes on.
 */
#include "app/ui/qt/vexmor_app.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/ui/qt/gui_dispatcher.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/qt_translations.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/c_locale.h"
#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/open_steps.h"
#include "platform/program_folder.h"

namespace ui {

CVexmorApp::CVexmorApp(int& argc, char** argv) : QApplication(argc, argv) {
    RestoreProgramLocale();
    setApplicationName(QString::fromUtf8(kApplicationName));
    setFont(WidgetFont());
    dispatcher = std::make_shared<GuiDispatcher>();
    // A file named on the command line becomes the document's title, which ignores it.
    if (argc > 1) commandLineFile = argv[1];
    for (int i = 1; i < argc; ++i) commandLine.emplace_back(argv[i]);
}

// Defined here because the header only declares CMainFrame, and unique_ptr needs the complete type
// to delete it.
CVexmorApp::~CVexmorApp() = default;

std::string CVexmorApp::CreateMainFrame(const std::string& programFolder) {
    FrameState state;
    std::string failure = state.Start(programFolder);
    if (!failure.empty()) return failure;
    document.SetTitle(commandLineFile);
    // The state is moved into the frame, so from here on it is read through the frame, as
    // InitInstance does with State().
    mainFrame = std::make_unique<CMainFrame>(std::move(state), document);
    return {};
}

void CVexmorApp::InstallTranslations() { InstallQtTranslations(*this, QLocale::system()); }

bool CVexmorApp::InitInstance() {
    // Comes first so that the message box of a failed start can already use the translated texts.
    InstallTranslations();
    const std::string failure = CreateMainFrame(platform::ProgramFolder());
    if (!failure.empty()) {
        std::fprintf(stderr, "kelvo: %s\n", failure.c_str());
        QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationName), QString::fromStdString(failure));
        return false;
    }
    std::string usage;
    const std::optional<OpenChoice> choice = CommandLineChoice(commandLine, usage);
    // A missing choice alone is no error: the frame then shows without opening anything.
    if (!usage.empty()) {
        std::fprintf(stderr, "kelvo: %s\n", usage.c_str());
        return false;
    }
    // The include list the open dialog would show for PATH.
    if (choice) {
        if (const std::string refusal = GiveDefaultIncludes(mainFrame->State().programFolder, *choice); !refusal.empty()) {
            std::fprintf(stderr, "kelvo: %s\n", refusal.c_str());
        }
    }
    mainFrame->showMaximized();
    // kelvo [--reparse] PATH opens PATH as a confirmed open dialog would, once the frame shows.
    if (choice) QTimer::singleShot(0, mainFrame.get(), [this, open = *choice] { mainFrame->Opener().OpenConfirmed(open); });
    return true;
}

}  // namespace ui
