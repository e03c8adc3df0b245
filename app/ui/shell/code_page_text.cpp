/*
 * Turns the selected tree node into numbered source lines. BuildNumberedText picks a builder by
 * node id; the builder takes the node's range of analysed lines from the loader's tables,
 * MapToSource translates it into a file and its own line numbers, and the Append functions write
 * the block into a local text. Only a completed build replaces the shown text, so the selection
 * and root folder must be set before it runs.
 */
#include "app/ui/shell/code_page_text.h"

#include <filesystem>
#include <optional>

#include "app/ui/shell/node_ids.h"
#include "core/paths/file_kind.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {
namespace {

const std::string kDots(25, '.');

bool IsFunctionNode(int id) { return id >= 1 && id <= node_ids::kLastFunction; }
// The node ids the file-or-function display serves.
bool ShowsFileOrFunction(int id) {
    // The file base itself is excluded, while 0 counts as an id to serve. Passing this test does
    // not promise lines: BuildFileOrFunction may still find no block.
    return (id >= 0 && id <= node_ids::kLastFunction) || (id > node_ids::kFileBase && id <= node_ids::kLastFile);
}

std::string HeaderText(const std::string& path) { return kDots + "《" + path + "》" + kDots; }

CodeTextLine Line(CodeTextLine::Kind kind, std::string text = "") {
    CodeTextLine line;
    line.kind = kind;
    line.text = std::move(text);
    return line;
}

}  // namespace

// Compares the id inside each record, not the map key, and stops at the first match, so the result
// holds one range or none.
std::vector<ClassRange> CodePageText::GetClassRanges(int classId) const {
    if (!selection.loader) return {};
    for (const auto& [id, record] : selection.loader->InspectTables().classMap) {
        if (record.classId == classId && record.startLine > 0) return {{record.startLine, record.endLine, record.className}};
    }
    return {};
}

std::string CodePageText::ResolveSourcePath(const std::string& name) const {
    // The empty test has to come first, because front() on an empty string is undefined.
    if (name.empty() || name.front() == '.' || name.front() == '/' || name.find(':') != std::string::npos) return name;
    if (rootFolder.empty()) {
        const std::size_t slash = selection.fileToShow.rfind('/');
        // With "/src/a.cpp" to show and no root folder, "b.h" becomes "/src/b.h".
        if (slash != std::string::npos && slash > 0) return selection.fileToShow.substr(0, slash) + "/" + name;
        return name;
    }
    return platform::JoinPath(rootFolder, name);
}

// Without a loader the line numbers pass through unchanged and only the file to show is resolved.
CodePageText::Segment CodePageText::MapToSource(int startLine, int endLine) const {
    // A line the map does not know leaves the name as it was: the block's file, else the
    // file to show.
    std::string name = selection.fileToShow;
    Segment segment{startLine, endLine, ""};
    if (selection.loader) {
        segment.start = selection.loader->GetSourceLocation(startLine, name);
        segment.end = selection.loader->GetSourceLocation(endLine, name);
    }
    segment.path = ResolveSourcePath(name);
    return segment;
}

// Collects every matching record, since a namespace can be opened several times; the bodies come
// in the order of the map's keys.
std::vector<CodePageText::Segment> CodePageText::NamespaceSegments(int namespaceId) const {
    std::vector<Segment> segments;
    if (!selection.loader) return segments;
    for (const auto& [key, record] : selection.loader->InspectTables().namespaceMap) {
        if (record.namespaceId == namespaceId) segments.push_back(MapToSource(record.startLine, record.closeLine));
    }
    return segments;
}

void CodePageText::AppendHeader(NumberedText& text, const std::string& path, bool afterBlock) const {
    if (afterBlock) text.lines.push_back(Line(CodeTextLine::Kind::kBlank));
    CodeTextLine header = Line(CodeTextLine::Kind::kHeader, HeaderText(path));
    header.file = path;
    text.lines.push_back(std::move(header));
    // The header ends in a line break: the first numbered line follows an empty line.
    text.lines.push_back(Line(CodeTextLine::Kind::kBlank));
}

void CodePageText::AppendClosing(NumberedText& text, const std::string& path) const {
    CodeTextLine closing = Line(CodeTextLine::Kind::kClosing, HeaderText(path));
    closing.file = path;
    text.lines.push_back(std::move(closing));
}

// A file that exists but gives no bytes is recorded in unreadableFile, which is why this method is
// not const.
bool CodePageText::AppendSourceLines(NumberedText& text, const std::string& path, int start, int end, char separator) {
    std::error_code error;
    // Only read: a missing file adds no lines and is not created.
    if (!std::filesystem::exists(path, error)) return true;
    std::optional<std::string> bytes;
    // A directory passes the existence test, so it is kept from the read and ends up reported as
    // unreadable.
    if (!std::filesystem::is_directory(path, error)) bytes = platform::ReadFile(path);
    if (!bytes) {
        unreadableFile = path;
        return false;
    }
    int number = 0;
    for (std::string& source : platform::SplitLines(*bytes)) {
        ++number;
        if (end != -1 && number < start) continue;
        if (end != -1 && number > end) break;
        CodeTextLine line = Line(CodeTextLine::Kind::kNumbered, std::move(source));
        // The number is the position in the file, not in the block, so skipped lines must be
        // counted too.
        line.number = number;
        line.file = path;
        line.separator = separator;
        text.lines.push_back(std::move(line));
    }
    return true;
}

// blockEnd carries the decision: 0 means nothing to show, -1 the whole file, any other value the
// last analysed line of a function.
bool CodePageText::BuildFileOrFunction(NumberedText& text) {
    const int id = selection.treeNodeId;
    int blockStart = -1;
    int blockEnd = 0;
    if (node_ids::IsFileNode(id)) {
        blockStart = 0;
        blockEnd = -1;
    } else if (IsFunctionNode(id) && selection.loader) {
        // Function ids are looked up as they stand; class and namespace ids first have their base
        // subtracted.
        const auto& functions = selection.loader->InspectRecordTables().functionMap;
        if (auto found = functions.find(id); found != functions.end()) {
            blockStart = found->second.declStartLine;
            blockEnd = found->second.endLine;
        }
    }
    if (blockEnd == 0) return true;
    // A whole file needs no line mapping, so its path is used as selected, without
    // ResolveSourcePath.
    Segment segment{0, -1, selection.fileToShow};
    if (blockEnd != -1) segment = MapToSource(blockStart, blockEnd);
    AppendHeader(text, segment.path, false);
    return AppendSourceLines(text, segment.path, segment.start, segment.end, ' ');
}

bool CodePageText::BuildClass(NumberedText& text) {
    // A Java class node's range is never shown: its text stays empty.
    if (selection.fileKind == FILE_KIND_JAVA) return true;
    const std::vector<ClassRange> ranges = GetClassRanges(selection.treeNodeId - node_ids::kClassBase);
    if (ranges.empty()) return true;
    const Segment segment = MapToSource(ranges.front().startLine, ranges.front().endLine);
    AppendHeader(text, segment.path, false);
    return AppendSourceLines(text, segment.path, segment.start, segment.end, '\t');
}

bool CodePageText::BuildNamespace(NumberedText& text) {
    const std::vector<Segment> segments = NamespaceSegments(selection.treeNodeId - node_ids::kNamespaceBase);
    for (std::size_t j = 0; j < segments.size(); ++j) {
        const Segment& segment = segments[j];
        // From the second body on, a blank line separates the header from the closing line before
        // it.
        AppendHeader(text, segment.path, j >= 1);
        // One unreadable body gives up the whole namespace; the bodies already added are dropped
        // with the caller's local text.
        if (!AppendSourceLines(text, segment.path, segment.start, segment.end, '\t')) return false;
        AppendClosing(text, segment.path);
    }
    return true;
}

bool CodePageText::BuildNumberedText() {
    const int id = selection.treeNodeId;
    NumberedText text;
    // Cleared before each build, so a name found here afterwards belongs to the latest one.
    unreadableFile.clear();
    bool read = true;
    if (ShowsFileOrFunction(id)) {
        read = BuildFileOrFunction(text);
    } else if (node_ids::IsClassNode(id)) {
        read = BuildClass(text);
    } else if (node_ids::IsNamespaceNode(id)) {
        read = BuildNamespace(text);
    }
    // Leaving before the two assignments keeps lastShownFile and the shown text in step with each
    // other.
    if (!read) return false;
    // This is the selected file, even when the block's header names another one or the text is
    // empty.
    lastShownFile = selection.fileToShow;
    shown = std::move(text);
    return true;
}

}  // namespace ui
