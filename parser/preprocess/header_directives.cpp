// The line loop of the header preprocessor: directives, conditional groups and #include.
//
// Every line read gives one output line: a kept line as expanded, any other line (a
// directive, a line of a group that is not taken) as an empty line; the lines of an
// included header follow its #include line. A group is taken when its condition holds
// and no earlier branch of its #if/#elif chain was taken; groups inside a group that is
// not taken are never taken.

#include "parser/preprocess/header_effect.h"
#include "parser/preprocess/header_file_cache.h"
#include "parser/preprocess/header_preprocessor.h"
#include "parser/preprocess/line_text.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace pp = preprocess;

struct CPreprocessor::Group {
    bool active = false;        // this branch is taken
    bool taken = false;         // a branch of the chain was taken (or none can be)
    bool parentActive = false;  // the enclosing text is taken
};

struct CPreprocessor::FileContext {
    std::string folder;    // where its quoted includes are looked for first
    std::string identity;  // the file as #pragma once knows it
    int depth = 0;         // 0 for the header given to PreprocessFile
    std::vector<Group> groups;

    bool Active() const { return groups.empty() || groups.back().active; }
};

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The text after the first occurrence of word; empty when it does not occur.
std::string TextAfterWord(const std::string& text, const std::string& word) {
    std::size_t pos = text.find(word);
    return pos == std::string::npos ? std::string() : text.substr(pos + word.size());
}

// The text up to and including its first line end; a text without one gets "\n".
std::string FirstLine(const std::string& text) {
    std::size_t nl = text.find('\n');
    return nl == std::string::npos ? text + "\n" : text.substr(0, nl + 1);
}

}  // namespace

int CPreprocessor::PreprocessText(const std::string& path, int depth) {
    LineSource source;
    if (!source.OpenHeader(path)) return 1;
    if (source.Size() == 0) return 0;
    FileContext file;
    file.folder = platform::ParentFolder(path);
    file.identity = pp::FileIdentity(path);
    file.depth = depth;
    int result = 1;
    std::string first;
    while (true) {
        ++currentLine;  // also for the read that meets the end of the file
        if (!source.ReadLine(first)) break;
        int joined = 0;
        int commentLines = 0;
        std::string line = GetLogicalLine(first, source, &joined, &commentLines);
        for (int i = 0; i < joined; ++i) WriteEmptyLine();
        if (!ProcessLine(line, commentLines, file, source)) {
            result = 0;
            break;
        }
        if (expander->FileBudgetSpent()) break;
    }
    // An included file's last line is ended, so the includer's next line starts its own.
    if (depth > 0 && !output.empty() && output.back() != '\n') output += '\n';
    return result;
}

bool CPreprocessor::ProcessLine(std::string line, int commentLines, FileContext& file, LineSource& source) {
    const bool active = file.Active();
    bool comment = false;
    if (StartsWith(line, "/*")) {
        line = pp::TrimLeading(SkipBlockComment(line, active, source));
        comment = true;
    }
    // A comment that is not kept has already written its last line as an empty line.
    const bool lineDone = comment && !active;
    auto writeEmptyLines = [&](int count) {
        for (int i = 0; i < count; ++i) WriteEmptyLine();
    };
    if (comment && line.empty()) return true;
    if (StartsWith(line, "//")) {
        // Outside every group a comment line stays as written.
        if (file.groups.empty()) {
            WriteLine(line);
        } else {
            writeEmptyLines((lineDone ? 0 : 1) + commentLines);
        }
        return true;
    }
    if (line == "\n" || line == "\r\n") {
        WriteEmptyLine();
        return true;
    }
    if (!line.empty() && line[0] == '#') {
        writeEmptyLines(commentLines);
        return ProcessDirective(line, lineDone, file, source);
    }
    if (!active) {
        writeEmptyLines((lineDone ? 0 : 1) + commentLines);
        return true;
    }
    std::string expanded = ExpandLine(line, &source);
    if (!expanded.empty()) {
        WriteLine(expanded);
    } else if (!comment) {
        WriteEmptyLine();
    }
    return true;
}

bool CPreprocessor::ProcessDirective(const std::string& line, bool lineDone, FileContext& file, LineSource& source) {
    const std::string directive = line.substr(1);
    const std::string word = DirectiveWord(directive);
    auto endLine = [&]() {
        if (!lineDone) WriteEmptyLine();
    };
    int kind = IfKind(word);
    // An #elif outside any group opens a group as #if does.
    if (word == "elif" && file.groups.empty()) kind = 1;
    if (kind > 0) {
        endLine();
        OpenGroup(kind, file.Active() && kind == 1 ? ExpandLine(line, &source) : line, file);
        return true;
    }
    if (word == "elif") {
        endLine();
        ProcessElif(line, file, source);
        return true;
    }
    if (word == "else") {
        // An #else outside any group ends the reading of the file.
        if (file.groups.empty()) return false;
        endLine();
        Group& group = file.groups.back();
        group.active = group.parentActive && !group.taken;
        group.taken = true;
        return true;
    }
    if (word == "endif") {
        endLine();
        if (!file.groups.empty()) file.groups.pop_back();
        return true;
    }
    if (!file.Active()) {
        endLine();
        return true;
    }
    if (word == "include") {
        ProcessInclude(directive, file);
    } else if (word == "define") {
        DefineMacro(directive);
    } else if (word == "undef") {
        UndefMacro(directive);
    } else {
        if (word == "pragma" && DirectiveWord(TextAfterWord(directive, "pragma")) == "once") {
            onceFiles.insert(file.identity);
        }
        WriteEmptyLine();
    }
    return true;
}

void CPreprocessor::OpenGroup(int kind, const std::string& line, FileContext& file) {
    Group group;
    group.parentActive = file.Active();
    if (group.parentActive) {
        group.active = !line.empty() && EvalIfCondition(line.substr(1), kind);
        group.taken = group.active;
    } else {
        group.taken = true;  // no branch of a group inside skipped text is taken
    }
    file.groups.push_back(group);
}

void CPreprocessor::ProcessElif(const std::string& line, FileContext& file, LineSource& source) {
    Group& group = file.groups.back();
    if (!group.parentActive || group.taken) {
        group.active = false;
        return;
    }
    std::string expanded = ExpandLine(line, &source);
    group.active = !expanded.empty() && expanded[0] == '#' && EvalIfCondition(expanded.substr(1), 1);
    group.taken = group.active;
}

std::string CPreprocessor::FindHeader(const IncludeOperand& operand, const std::string& includingFolder) const {
    if (operand.kind == 1) {
        // A quoted name is looked for beside the file that includes it first, as in C.
        std::string name = IncludeNameAsPath(operand.name);
        if (!name.empty() && name[0] != '/') {
            std::string candidate = platform::JoinPath(includingFolder, name);
            if (pp::HeaderFileCache::Instance().IsRegularFile(candidate)) return candidate;
        }
    }
    return resolver.ResolveInclude(operand.name, 1, platform::ParentFolder(sourcePath));
}

void CPreprocessor::ProcessInclude(const std::string& directiveText, FileContext& file) {
    std::string text = pp::TrimLeading(directiveText);
    // The operand is what follows the word "include", with or without a blank between.
    IncludeOperand operand = resolver.ParseIncludeOperand(TextAfterWord(text, "include"));
    if (operand.kind == -1) {
        WriteEmptyLine();
        return;
    }
    WriteLine(FirstLine("#" + text));
    if (recorder != nullptr) recorder->AskHeaderName(headerMap, operand.name);
    if (headerMap.count(operand.name) > 0) return;
    // The name is entered before the header is read, so headers that include each other
    // without guards are read once each.
    EnterHeaderName(operand.name);
    std::string path = FindHeader(operand, file.folder);
    if (!path.empty() && file.depth < kMaxIncludeDepth && onceFiles.count(pp::FileIdentity(path)) == 0) {
        PreprocessText(path, file.depth + 1);
    }
    EnterHeaderName(operand.name);
}

void CPreprocessor::EnterHeaderName(const std::string& name) {
    headerMap[name] = currentLine;
    if (recorder != nullptr) recorder->EnterHeaderName(name, currentLine);
}
