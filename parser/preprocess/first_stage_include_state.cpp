// The include-state stack: one record per open file, with its line counts and the output
// lines that each of its source lines produced; and the conditional-group lists.
#include "parser/preprocess/first_stage_parser.h"

#include <iterator>
#include <map>

#include "parser/preprocess/line_text.h"
#include "platform/paths.h"

namespace {

// A file's lines are counted upwards, so the span of the line at hand is the table's last
// entry or a new one after it: both are found without a search.
std::map<int, SpanRecord>::iterator FindLineSpan(std::map<int, SpanRecord>& spans, int line) {
    // Checked first because std::prev on the begin iterator of an empty map is undefined.
    if (spans.empty()) return spans.end();
    auto last = std::prev(spans.end());
    if (last->first == line) return last;
    return last->first < line ? spans.end() : spans.find(line);
}

void AddLineSpan(std::map<int, SpanRecord>& spans, int line, const SpanRecord& span) {
    const bool after = spans.empty() || std::prev(spans.end())->first < line;
    if (after) {
        // The end hint makes an append constant time on average. The plain emplace below leaves an
        // existing entry for the line unchanged.
        spans.emplace_hint(spans.end(), line, span);
    } else {
        spans.emplace(line, span);
    }
}

}  // namespace

void CFirstStageParser::PushIncludeState(std::string path) {
    IncludeStateData state;
    std::size_t prj = path.find("_prj_aux_incl.h");
    std::size_t file = path.find("_file_aux_incl.h");
    if (path == sourcePath) {
        state.kind = 1;
    } else if (prj != std::string::npos && prj >= 1) {
        state.kind = 2;
    } else if (file != std::string::npos && file >= 1) {
        state.kind = 3;
    } else {
        state.kind = 4;
    }
    std::size_t slash = sourcePath.rfind('/');
    // Paths are made relative to rootFolder if there is one, otherwise to the main file's folder.
    // With neither, relPath stays empty.
    if (!rootFolder.empty()) {
        state.relPath = platform::GetRelativePath(path, rootFolder);
    } else if (slash != std::string::npos && slash >= 1) {
        state.relPath = platform::GetRelativePath(path, sourcePath.substr(0, slash));
    }
    state.path = std::move(path);
    // Read before the push, while the top record is still the includer; the first file gets 0.
    state.includerLine = includeStack.empty() ? 0 : includeStack.back().line;
    state.fileSpan.start = outputLine;
    state.fileSpan.end = -1;
    includeStack.push_back(std::move(state));
}

// Numbers are given in the order in which files close: if main.c includes only a.h, a.h becomes 1
// and main.c 2. The end of the file span, -1 while the file is open, is set here.
void CFirstStageParser::PopIncludeState() {
    if (includeStack.empty()) return;
    IncludeStateData state = std::move(includeStack.back());
    includeStack.pop_back();
    state.id = static_cast<int>(includeStateTable.size()) + 1;
    state.fileSpan.end = outputLine;
    includeStateTable.emplace(state.id, std::move(state));
}

void CFirstStageParser::AdvanceLine(bool isBlank, int /*ignored*/) {
    if (includeStack.empty()) return;
    IncludeStateData& top = includeStack.back();
    top.line += 1;
    auto it = FindLineSpan(top.lineSpans, top.line);
    if (it == top.lineSpans.end()) {
        SpanRecord span;
        span.start = top.line == 1 && includeStack.size() == 1 ? 1 : outputLine;
        span.end = outputLine;
        AddLineSpan(top.lineSpans, top.line, span);
    } else {
        it->second.end = outputLine;
    }
    if (isBlank) top.blankLines += 1;
}

void CFirstStageParser::CloseLineSpan() {
    if (includeStack.empty()) return;
    IncludeStateData& top = includeStack.back();
    auto it = FindLineSpan(top.lineSpans, top.line);
    if (it != top.lineSpans.end()) {
        it->second.end = outputLine;
        return;
    }
    SpanRecord span;
    span.start = span.end = outputLine;
    AddLineSpan(top.lineSpans, top.line, span);
}

// -1 means that no file is open, while 0 means an open file with no line counted yet.
int CFirstStageParser::GetCurrentLine() const { return includeStack.empty() ? -1 : includeStack.back().line; }

int CFirstStageParser::GetBlankLineCount() const {
    return includeStack.empty() ? -1 : includeStack.back().blankLines;
}

// The bottom record is the main file, however deep the includes are nested.
int CFirstStageParser::GetMainFileLine() const { return includeStack.empty() ? -1 : includeStack.front().line; }

void CFirstStageParser::EndGroupList() {
    if (!groupLists.empty()) groupLists.pop_back();
}

void CFirstStageParser::StartGroup(int ifLine) {
    if (groupLists.empty()) groupLists.emplace_back();
    SpanRecord group;
    group.start = ifLine;
    group.end = -1;
    groupLists.back().push_back(group);
    openIfList.push_back(ifLine);
}

void CFirstStageParser::EndGroup(int endifLine) {
    if (groupLists.empty()) return;
    std::vector<SpanRecord>& groups = groupLists.back();
    if (groups.size() == 1) {
        groups.front().end = endifLine;
    } else if (groups.size() > 1) {
        groups.pop_back();
    }
}

// Keys are the closing numbers from PopIncludeState, so a file that is still open is absent.
std::map<int, std::string> CFirstStageParser::GetIncludePathMap() const {
    std::map<int, std::string> paths;
    for (const auto& [number, state] : includeStateTable) paths.emplace(number, state.path);
    return paths;
}
