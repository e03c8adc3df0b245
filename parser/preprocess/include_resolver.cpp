#include "parser/preprocess/include_resolver.h"

#include <vector>

#include "parser/preprocess/header_file_cache.h"
#include "parser/preprocess/line_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The line up to its last character that is no white space, looked for down to index 1;
// empty when there is none there (so one-character names and blank lines give nothing).
std::string NameOfLine(const std::string& line) {
    for (std::size_t i = line.size(); i-- > 1;) {
        if (!preprocess::IsSpaceByte(line[i])) return line.substr(0, i + 1);
    }
    return std::string();
}

std::string WithoutTrailingSpace(std::string text) {
    while (!text.empty() && preprocess::IsSpaceByte(text.back())) text.pop_back();
    return text;
}

// The text between the opening character at 0 and the next `close`, without its leading
// white space; false when `close` does not follow.
bool TakeDelimited(const std::string& text, char close, std::string* name) {
    std::size_t end = text.find(close, 1);
    if (end == std::string::npos) return false;
    *name = preprocess::TrimLeading(text.substr(1, end - 1));
    return true;
}

// "./x.h" and "../dir/x.h": a name relative to the folders searched, as real code writes
// it to reach a neighbouring folder ("../bfd/bfdver.h", "../utility/x.h").
bool IsRelativePath(const std::string& file) {
    return file.compare(0, 2, "./") == 0 || file.compare(0, 3, "../") == 0;
}

}  // namespace

std::string IncludeNameAsPath(std::string name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

std::string ToLowerText(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string ToUpperText(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void CIncludeResolver::ReadSysInclList() {
    if (!knownHeaders.empty()) return;
    std::string path = platform::JoinPath(programFolder, kSysInclFile);
    if (programFolder.empty() || !platform::IsRegularFile(path)) return;
    for (const std::string& line : platform::ReadLines(path)) {
        std::string name = NameOfLine(line);
        if (!name.empty()) knownHeaders.insert(name);
    }
}

IncludeOperand CIncludeResolver::ParseIncludeOperand(const std::string& operand) const {
    IncludeOperand result;
    std::string text = preprocess::TrimLeading(operand);
    if (text.empty()) return result;
    std::string name;
    if (text[0] == '<' && TakeDelimited(text, '>', &name)) {
        result.name = name;
        result.kind = 0;
    } else if (text[0] == '"' && TakeDelimited(text, '"', &name)) {
        result.name = name;
        result.kind = 1;
    }
    return result;
}

bool CIncludeResolver::ExistsInSourceFolder(const std::string& name) const {
    return preprocess::HeaderFileCache::Instance().IsRegularFile(
        platform::JoinPath(sourceFolder, IncludeNameAsPath(name)));
}

bool CIncludeResolver::IsKnownInclude(const std::string& name, int kind) {
    userFileFlag = false;
    // The first byte, taken as signed, decides which case is tried first: a byte of 128
    // or more (as in a GBK name) counts as below 'a'.
    bool upperFirst = !name.empty() && static_cast<signed char>(name[0]) >= 'a';
    const std::string forms[] = {name, upperFirst ? ToUpperText(name) : ToLowerText(name),
                                 upperFirst ? ToLowerText(name) : ToUpperText(name)};
    const std::string* matched = nullptr;
    for (const std::string& form : forms) {
        if (knownHeaders.count(form) > 0) {
            matched = &form;
            break;
        }
    }
    if (matched == nullptr) return true;
    if (*matched == "stdafx.h" || name == "resource.h") return false;
    if (kind == 1 && ExistsInSourceFolder(name)) {
        userFileFlag = true;
        return true;
    }
    return false;
}

std::vector<std::string> CIncludeResolver::SearchFolders(int flag, const std::string& ownFolder) const {
    std::vector<std::string> folders;
    if (flag != 0) {
        folders.push_back(ownFolder);
        if (!programFolder.empty()) folders.push_back(platform::JoinPath(programFolder, kSpecInclFolder));
    }
    // The project's own folders (incl_path.txt) come before the system's (`include`), as a
    // compiler searches its -I folders before the system ones: a project that ships its own
    // png.h is read against it, not against an installed library's.
    // Without a program folder there is no incl_path.txt (never one at the file-system root).
    preprocess::SharedText list;
    if (!programFolder.empty()) {
        list = preprocess::HeaderFileCache::Instance().Read(platform::JoinPath(programFolder, kInclPathFile));
    }
    if (list != nullptr) {
        for (const std::string& line : platform::SplitLines(*list)) {
            std::string folder = WithoutTrailingSpace(line);
            if (!folder.empty()) folders.push_back(folder);  // a blank line names no folder
        }
    }
    for (const std::string& folder : platform::IncludeFolders()) folders.push_back(folder);
    return folders;
}

std::string CIncludeResolver::ResolveInclude(const std::string& name, int flag, const std::string& ownFolder) const {
    return ResolveFrom(name, SearchFolders(flag, ownFolder), std::string());
}

std::string CIncludeResolver::ResolveIncludeNext(const std::string& name, const std::string& includer) const {
    return ResolveFrom(name, SearchFolders(0, std::string()), includer);
}

std::string CIncludeResolver::ResolveInFolder(const std::string& name, const std::string& folder) const {
    return ResolveFrom(name, {folder}, std::string());
}

std::string CIncludeResolver::ResolveFrom(const std::string& name, const std::vector<std::string>& folders,
                                          const std::string& includer) const {
    if (name.empty()) return std::string();
    const std::string file = IncludeNameAsPath(name);
    unsigned char first = static_cast<unsigned char>(name[0]);
    if (!IsAsciiLetterOrDigit(first) && first != '_' && !IsRelativePath(file)) return std::string();
    // #include_next: the search goes on after the folder in which the includer was found
    // under this name; an includer found under none of them searches every folder.
    std::size_t from = 0;
    if (!includer.empty()) {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            if (platform::JoinPath(folders[i], file) == includer) {
                from = i + 1;
                break;
            }
        }
    }
    return preprocess::HeaderFileCache::Instance().FindInFolders(folders, from, file, includer);
}
