// Line input of the first stage: logical lines with their line rules, block comments that
// start a line, skipped groups, and the output lines of .pre and _full.pre.
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_host.h"
#include "parser/preprocess/line_text.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace pp = preprocess;

void CFirstStageParser::WriteLine(const std::string& text) {
    const std::string& bytes = text.empty() ? std::string("\r\n") : text;
    if (fullPreOut) fullPreOut->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (includeStack.size() == 1 && preOut) preOut->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    writtenLines += pp::CountLineEnds(bytes);
}

void CFirstStageParser::WriteBlankLine(const std::string& /*ignored*/) { WriteLine(std::string()); }

void CFirstStageParser::WriteLineOrBlank(const std::string& text, bool keep) {
    WriteLine(keep ? text : std::string());
}

int CFirstStageParser::DirectiveKind(TokenRange word) {
    if (CTokenScanner::IsWordAt(word, "if")) return 1;
    if (CTokenScanner::IsWordAt(word, "ifdef")) return 2;
    if (CTokenScanner::IsWordAt(word, "ifndef")) return 3;
    return -1;
}

void CFirstStageParser::SkipFalseGroup(LineSource& source) {
    int depth = 1;
    std::string line;
    while (source.ReadLine(line)) {
        ++outputLine;
        AdvanceLine(pp::IsBlankLine(line), 0);
        WriteLine(std::string());
        depth += pp::SkippedGroupDepthChange(line);
        if (depth == 0) return;
    }
}

bool CFirstStageParser::EndsWithContinuation(const std::string& line) { return pp::EndsWithContinuation(line); }
int CFirstStageParser::CountChar(const std::string& text, char c) { return pp::CountChar(text, c); }
bool CFirstStageParser::IsInForHeader(const std::string& text, int pos) { return pp::IsInForHeader(text, pos); }
bool CFirstStageParser::IsInStringLiteral(const std::string& text, int pos) {
    return pp::IsInStringLiteral(text, pos);
}
bool CFirstStageParser::IsInComment(const std::string& line, int pos) { return pp::IsInComment(line, pos); }
int CFirstStageParser::FindCodeAfterComment(const std::string& text, int start) {
    return pp::FindCodeAfterComment(text, start);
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
        if (!pp::IsInForHeader(text, pos) && !pp::IsInComment(text, pos) && !pp::IsInStringLiteral(text, pos)) {
            ReportViolation(1232, text.substr(0, text.size() - 1));
            return 1;
        }
    }
    return 1;
}

namespace {

// Whether code follows the "*/" at p on a comment's first line: a character other than
// white space and single '/' before any "//", or a further comment with code after it.
bool CodeFollowsComment(const std::string& text, std::size_t p) {
    for (std::size_t i = p + 2; i < text.size(); ++i) {
        char c = text[i];
        if (pp::IsSpaceByte(c)) continue;
        if (c == '/') {
            char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next == '/') return false;
            if (next == '*') return pp::FindCodeAfterComment(text, static_cast<int>(i)) > 0;
            continue;
        }
        return true;
    }
    return false;
}

bool AnythingFollows(const std::string& text, std::size_t p) {
    for (std::size_t i = p + 2; i < text.size(); ++i) {
        if (!pp::IsSpaceByte(text[i])) return true;
    }
    return false;
}

bool HasOpenAfterFirstBefore(const std::string& text, std::size_t limit) {
    std::size_t open = text.find("/*", 1);
    return open != std::string::npos && open < limit;
}

}  // namespace

std::string CFirstStageParser::PassBlockComment(const std::string& text, bool keep, LineSource& source) {
    auto write = [&](const std::string& t) { WriteLine(keep ? t : std::string()); };
    std::size_t second = text.find("/*", 2);
    std::size_t close = text.find("*/");
    if (close != std::string::npos) {
        bool code = CodeFollowsComment(text, close);
        // With code after the comment the caller completes the line; a comment that is
        // not kept then leaves the whole line to it (else the line would be written twice).
        if (keep || !code) write(code ? text.substr(0, close + 2) : text);
        if (second != std::string::npos && second > 0 && second < close) ReportViolation(1143, "");
        if (text.find(';', 1) != std::string::npos) ReportViolation(1236, "");
        return code ? text.substr(close + 2) : std::string();
    }
    if (second != std::string::npos) ReportViolation(1143, "");
    write(text);
    std::string line;
    while (source.ReadLine(line)) {
        ++outputLine;
        AdvanceLine(pp::IsBlankLine(line), 0);
        if (line.find(';', 1) != std::string::npos) ReportViolation(1236, "");
        std::size_t p = line.find("*/");
        if (p == std::string::npos) {
            write(line);
            if (line.find("/*", 1) != std::string::npos) ReportViolation(1143, "");
            continue;
        }
        bool code = AnythingFollows(line, p);
        if (keep || !code) write(code ? line.substr(0, p + 2) : line);
        if (HasOpenAfterFirstBefore(line, p)) ReportViolation(1143, "");
        return code ? line.substr(p + 2) : std::string();
    }
    return std::string();
}

void CFirstStageParser::CountJoinedLine(const std::string& line) {
    ++outputLine;
    AdvanceLine(pp::IsBlankLine(line), 0);
}

std::string CFirstStageParser::ReadLogicalLine(const std::string& first, LineSource& source, int* extra) {
    if (!fileTooLong && GetCurrentLine() > maxFileLength) fileTooLong = true;
    if (extra) *extra = 0;
    if (outputLine % 500 == 0) {
        platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_PROGRESS, 2, outputLine);
    }
    pp::PhysicalLineGroup group = pp::GatherLogicalLine(first, source);
    physicalLineCount = group.PhysicalCount();
    continuationCount = group.continued ? group.continuations : 0;
    std::string line = pp::AssembleLogicalLine(group, host.get());
    if (extra) *extra = group.ContinuationLinesRead();
    return line;
}

bool CFirstStageParser::ReadNextLine(LineSource& source, std::string* logical, int* extra) {
    std::string first;
    if (!source.ReadLine(first)) return false;
    ++outputLine;
    AdvanceLine(pp::IsBlankLine(first), 0);
    *logical = ReadLogicalLine(first, source, extra);
    return true;
}
