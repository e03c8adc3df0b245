/*
 * Runs CSrcReformer on a text through real files and gathers what it leaves in one Reformed value.
 * The three-argument Reform does the work: it writes the input where GetAuxFilePath points, runs
 * the reformatter, and copies files and tables out before the folder is deleted. The two-argument
 * form adds the identity map. Lines and BodyLines cut the .ref text up for comparison, and
 * Function finds one record by name.
 */
#include "reform_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>

#include "core/paths/aux_path.h"
#include "platform/files.h"

namespace reform_test {

TempFolder::TempFolder() {
    // The process id keeps test processes running side by side apart, the counter keeps folders
    // within one process apart.
    static std::atomic<int> counter{0};
    path = (std::filesystem::temp_directory_path() /
            ("kelvo_reform_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
               .string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    // With an error_code, remove_all reports a filesystem error instead of throwing it out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

CSrcReformer::IncludeFileMap IdentityFileMap(const std::string& text) {
    IncludeStateData file;
    file.id = 1;
    // One more than the line breaks, so a last line without a break still gets a span.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (int line = 1; line <= lines; ++line) {
        SpanRecord span;
        span.start = span.end = line;
        file.lineSpans[line] = span;
    }
    return {{1, file}};
}

Reformed Reform(const std::string& text, const std::string& name) { return Reform(text, name, IdentityFileMap(text)); }

Reformed Reform(const std::string& text, const std::string& name, const CSrcReformer::IncludeFileMap& files) {
    TempFolder folder;
    const std::string source = folder.Path() + "/src/" + name;
    const std::string base = GetAuxFilePath("", source, folder.Path());
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    EXPECT_TRUE(platform::WriteFile(base + "_full.pre", text));

    CSrcReformer reformer;
    reformer.SetRootFolder("");
    reformer.SetIncludeFileMap(files);
    Reformed r;
    r.result = reformer.ReformFile(source.c_str(), folder.Path().c_str(), 1);
    std::optional<std::string> ref = platform::ReadFile(base + ".ref");
    // Tells a missing .ref from an empty one, since both leave ref empty.
    r.refExists = ref.has_value();
    r.ref = ref.value_or(std::string());
    r.functions = reformer.GetFunNameList();
    r.lineInfo = reformer.GetLineInfoMap();
    r.sourceLines = reformer.GetSourceLineMap();
    r.braces = reformer.GetLineTripleList();
    r.violations = reformer.GetViolationMap();
    r.violations36 = reformer.GetSecondViolationMap();
    r.vio = platform::ReadFile(base + ".vio").value_or(std::string());
    r.classes = reformer.GetClassTable();
    r.namespaces = reformer.GetNamespaceTable();
    r.templateParams = reformer.GetTemplateParams();
    r.passOvers = reformer.GetPassOverCount();
    r.firstPassOver = reformer.GetFirstPassOver().second;
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> BodyLines(const Reformed& r) {
    std::vector<std::string> lines = Lines(r.ref);
    // Two lines lead the body and two follow it: the "}" and the empty line that ends the .ref.
    // Exactly four lines mean an empty body.
    if (lines.size() < 4) return {};
    return std::vector<std::string>(lines.begin() + 2, lines.end() - 2);
}

const FunNameData& Function(const Reformed& r, const std::string& name) {
    // Static, so the reference stays valid after a failed lookup. A found record lives in r, which
    // must outlive the reference.
    static const FunNameData none;
    for (const FunNameData& f : r.functions) {
        if (f.name == name) return f;
    }
    ADD_FAILURE() << "no function " << name;
    return none;
}

}  // namespace reform_test
