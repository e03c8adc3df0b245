#pragma once
// The application object: starts the program. Its constructor makes the GUI toolkit's
// application and puts the numeric locale back to "C" (the toolkit takes the environment's),
// sets the widget font and makes the GUI dispatcher; InitInstance reads the program folder's
// settings and exclusion list and shows the main frame maximised.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/shell/vexmor_doc.h"

namespace ui {

class CMainFrame;
class GuiDispatcher;

class CVexmorApp : public QApplication {
public:
    CVexmorApp(int& argc, char** argv);
    ~CVexmorApp() override;

    // Creates the document and the main frame and shows the frame maximised; false (after
    // a message that names the cause) when the program cannot start.
    bool InitInstance();
    // The document and the frame without showing it; the message when it cannot start.
    std::string CreateMainFrame(const std::string& programFolder);
    // Qt's own texts in the user's language, else in Chinese (InitInstance's first step).
    void InstallTranslations();

    CMainFrame* MainFrame() const { return mainFrame.get(); }
    // Runs the handlers of windows registered with it on the GUI thread.
    const std::shared_ptr<GuiDispatcher>& Dispatcher() const { return dispatcher; }

private:
    CVexmorDoc document;
    std::shared_ptr<GuiDispatcher> dispatcher;
    std::unique_ptr<CMainFrame> mainFrame;
    std::string commandLineFile;
    std::vector<std::string> commandLine;  // the arguments after the program's name
};

}  // namespace ui
