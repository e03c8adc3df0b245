#pragma once
// The screenshot harness: drives the program's real main window, at a restored 1280 by 800,
// through its commands' slots, catches each modal dialog with a timer, grabs every screen
// as a picture and writes index.md, one line a picture on what it must show.
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/qt/vexmor_app.h"

class QImage;

namespace screens {

// The pictures the harness writes, with what each must show, in order.
std::vector<std::pair<QString, QString>> ExpectedPictures();

class ScreenHarness {
public:
    // report: a rule-check report to show; formattedSource: a formatted source (.ref).
    ScreenHarness(ui::CVexmorApp& application, QString outFolder, std::string report, std::string formattedSource);
    // Writes every picture and index.md; 0 on success.
    int Run();

private:
    void Save(const QString& name, const QImage& picture);
    void Welcome();
    void About();
    void Menus();
    void ReportViewer();
    void SourceViewer();
    void ParseFailures();
    void ProjectLayout();

    ui::CVexmorApp& application;
    ui::CMainFrame* frame = nullptr;
    const QString outFolder;
    const std::string report;
    const std::string formattedSource;
    std::vector<QString> written;
    bool failed = false;
};

}  // namespace screens
