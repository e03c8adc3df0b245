// kelvo_screens: the screenshot harness of the desktop program (scripts/screens.sh runs it
// under a virtual X server).
//   kelvo_screens --out DIR --report FILE --ref FILE [--prog DIR --fixtures DIR]   writes the pictures and DIR/index.md
//   kelvo_screens --check DIR                          checks that each picture exists, has
//                                                      a size and more than two colours
//   kelvo_screens --prog DIR --open-tree FOLDER        opens FOLDER in the program and prints
//                                                      the tree and the times (open_tree_check.h)
//   kelvo_screens --prog DIR --select-pages FOLDER [--sample N [--seed S]]
//                                                      opens FOLDER, clicks its nodes (or N of
//                                                      them, drawn with seed S, default 1) and
//                                                      prints the pages (select_pages_check.h)
//   kelvo_screens --prog DIR --evaluate-files FOLDER   opens FOLDER, evaluates each file and
//                                                      checks its reports and export
//                                                      (evaluate_files_check.h)
// Exit status 0 on success, 1 on a failure, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QDir>

#include "evaluate_files_check.h"
#include "open_tree_check.h"
#include "screen_harness.h"
#include "screen_pictures.h"
#include "select_pages_check.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kelvo_screens --out DIR --report FILE --ref FILE [--prog DIR --fixtures DIR] | --check DIR "
                         "| --prog DIR --open-tree FOLDER | --prog DIR --select-pages FOLDER [--sample N [--seed S]] "
                         "| --prog DIR --evaluate-files FOLDER\n");
    return 2;
}

int Check(const QString& folder) {
    int problems = 0;
    for (const auto& [name, shows] : screens::ExpectedPictures()) {
        const QString problem = screens::PictureProblem(QDir(folder).filePath(name));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "kelvo_screens: %s: %s\n", name.toUtf8().constData(), problem.toUtf8().constData());
            ++problems;
        }
    }
    if (!QDir(folder).exists(QStringLiteral("index.md"))) {
        std::fprintf(stderr, "kelvo_screens: no index.md\n");
        ++problems;
    }
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string report;
    std::string ref;
    std::string check;
    std::string program;
    std::string fixtures;
    std::string openTree;
    std::string selectPages;
    screens::ClickSample sample;
    std::string evaluateFiles;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out") {
            out = argv[i + 1];
        } else if (option == "--report") {
            report = argv[i + 1];
        } else if (option == "--ref") {
            ref = argv[i + 1];
        } else if (option == "--prog") {
            program = argv[i + 1];
        } else if (option == "--fixtures") {
            fixtures = argv[i + 1];
        } else if (option == "--open-tree") {
            openTree = argv[i + 1];
        } else if (option == "--select-pages") {
            selectPages = argv[i + 1];
        } else if (option == "--sample" || option == "--seed") {
            char* end = nullptr;
            const unsigned long value = std::strtoul(argv[i + 1], &end, 10);
            if (*argv[i + 1] == '\0' || *end != '\0' || value > 1000000000UL) return Usage();
            if (option == "--sample") {
                sample.count = static_cast<int>(value);
            } else {
                sample.seed = static_cast<unsigned>(value);
            }
        } else if (option == "--evaluate-files") {
            evaluateFiles = argv[i + 1];
        } else if (option == "--check") {
            check = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0) return Usage();
    ui::CVexmorApp application(argc, argv);
    if (!check.empty()) return Check(QString::fromStdString(check));
    if (!openTree.empty()) return program.empty() ? Usage() : screens::OpenTreeCheck(application, program, openTree);
    if (!selectPages.empty()) {
        return program.empty() ? Usage() : screens::SelectPagesCheck(application, program, selectPages, sample);
    }
    if (!evaluateFiles.empty()) {
        return program.empty() ? Usage() : screens::EvaluateFilesCheck(application, program, evaluateFiles);
    }
    if (out.empty() || report.empty() || ref.empty()) return Usage();
    screens::ScreenHarness harness(application, QString::fromStdString(out), report, ref);
    harness.SetOpenFolders(program, fixtures);
    return harness.Run();
}
