// Line input of the first stage: logical lines with their line rules, block comments that
// start a line, skipped groups, and the output lines of .pre and _full.pre.
#include "parser/preprocess/first_stage_parser.h"

#include <string_view>
#include <utility>

#include "parser/preprocess/block_comment.h"
#include "parser/preprocess/directive_kind.h"
#include "parser/preprocess/first_stage_host.h"
#include "parser/preprocess/line_text.h"
#include "parser/layout/layout_rules.h"

namespace pp = preprocess;

void CFirstStageParser::WriteLine(const std::string& text) {
    // An empty text stands for an empty line; the text itself is written without a copy.
    const std::string_view bytes = text.empty() ? std::string_view("\r\n") : std::string_view(text);
    if (fullPreOut) fullPreOut->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (includeStack.size() == 1 && preOut) preOut->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    writtenLines += text.empty() ? 1 : pp::CountLineEnds(text);
}

int CFirstStageParser::ConditionOf(TokenRange word) {
    return pp::ConditionKindOf(pp::DirectiveKindOf(pp::RangeString(word)));
}

void CFirstStageParser::SkipFalseGroup(LineSource& source) {
    int depth = 1;
    std::string line;
    while (source.ReadLine(line)) {
        CountPhysicalLine(line);
        WriteLine(std::string());
        depth += pp::SkippedGroupDepthChange(line);
        if (depth == 0) return;
    }
}

int CFirstStageParser::CheckCodeAfterSemicolon(const std::string& text, int start) {
    if (start < 0) start = 0;
    std::size_t semicolon = text.find(';', static_cast<std::size_t>(start));
    if (semicolon == std::string::npos) return 1;
    // Each ';' met on the way becomes the one that code after it is checked for.
    for (std::size_t i = semicolon + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '/' && i + 1 == text.size()) continue;
        if (c == '/' && text[i + 1] == '/') return 1;
        if (c == '/' && text[i + 1] == '*') {
            std::size_t close = text.find("*/", i + 1);
            if (close == std::string::npos) return 1;
            i = close + 1;
            continue;
        }
        if (pp::IsSpaceByte(c)) continue;
        if (c == ';') {
            semicolon = i;
            continue;
        }
        int pos = static_cast<int>(semicolon);
        // The line as written must show it: a ';' that only a comment holds is no statement end.
        if (!pp::IsInForHeader(text, pos) && !pp::IsInComment(text, pos) && !pp::IsInStringLiteral(text, pos) &&
            layout::SourceLineShows(rules::kSeveralStatementsOnLine.Number(), text, text)) {
            ReportViolation(rules::kSeveralStatementsOnLine, text.substr(0, text.size() - 1));
            return 1;
        }
    }
    return 1;
}

std::string CFirstStageParser::PassBlockComment(const std::string& text, bool keep, LineSource& source) {
    return pp::PassBlockComment(text, keep, source, *host);
}

void CFirstStageParser::CountPhysicalLine(const std::string& line) {
    ++outputLine;
    AdvanceLine(pp::IsBlankLine(line), 0);
}

std::string CFirstStageParser::ReadLogicalLine(std::string first, LineSource& source, int* extra) {
    if (!fileTooLong && GetCurrentLine() > limits.maxFileLength) fileTooLong = true;
    if (extra) *extra = 0;
    if (outputLine % 500 == 0) {
        sink.Progress(pp::kProgressLinesRead, outputLine);
    }
    pp::PhysicalLineGroup group = pp::GatherLogicalLine(std::move(first), source);
    physicalLineCount = group.PhysicalCount();
    continuationCount = group.continued ? group.continuations : 0;
    if (extra) *extra = group.ContinuationLinesRead();
    return pp::AssembleLogicalLine(std::move(group), host.get());
}

bool CFirstStageParser::ReadNextLine(LineSource& source, std::string* logical, int* extra) {
    std::string first;
    if (!source.ReadLine(first)) return false;
    CountPhysicalLine(first);
    *logical = ReadLogicalLine(std::move(first), source, extra);
    return true;
}
