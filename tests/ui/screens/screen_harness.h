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

// The pictures of opening a project (open_screens.cpp).
std::vector<std::pair<QString, QString>> OpenPictures();
// The pictures of the code and metric pages (page_screens.cpp).
std::vector<std::pair<QString, QString>> PagePictures();
// The pictures of the flow page (flow_screens.cpp).
std::vector<std::pair<QString, QString>> FlowPictures();
// The pictures of selecting nodes (selection_screens.cpp).
std::vector<std::pair<QString, QString>> SelectionPictures();
// The pictures of the report, viewer and settings commands (dialog_screens.cpp).
std::vector<std::pair<QString, QString>> DialogPictures();
// The tour of one function's pages (tour_screens.cpp).
std::vector<std::pair<QString, QString>> TourPictures();
// The pictures the harness writes, with what each must show, in order.
std::vector<std::pair<QString, QString>> ExpectedPictures();

class ScreenHarness {
public:
    // report: a rule-check report to show; formattedSource: a formatted source (.ref).
    ScreenHarness(ui::CVexmorApp& application, QString outFolder, std::string report, std::string formattedSource);
    // The program folder for the opens and the folder of the open fixtures (tests/fixtures/ui).
    void SetOpenFolders(std::string program, std::string fixtureFolder) {
        programFolder = std::move(program);
        fixtures = std::move(fixtureFolder);
    }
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
    void OpenScreens();  // open_screens.cpp
    void PageScreens();  // page_screens.cpp
    void FlowScreens();  // flow_screens.cpp
    void ChineseQtDialog();  // flow_screens.cpp
    void SelectionScreens();  // selection_screens.cpp
    void DialogScreens();  // dialog_screens.cpp, after OpenScreens left the folder project open
    void TourScreens();  // tour_screens.cpp, last: it opens the folder project again
    void ReportMenu();
    void ExportScreen();
    void ReplaceQuestionScreen(const std::string& exported);
    void SettingsScreens();

    ui::CVexmorApp& application;
    ui::CMainFrame* frame = nullptr;
    const QString outFolder;
    const std::string report;
    const std::string formattedSource;
    std::string programFolder;
    std::string fixtures;
    std::vector<QString> written;
    bool failed = false;
};

}  // namespace screens
