// Conditions of if, else if, while, switch and the while of a do: parsed, written again
// through the expression printer, and followed by as many line breaks as the condition
// took in the source. The names that the expression parser collects while it reads any
// statement's expression become rule violations.
#include <algorithm>

#include "core/expr/exp_parser.h"
#include "model/rules/spacing_rules.h"
#include "parser/layout/layout_rules.h"
#include "parser/reform/src_reformer.h"

namespace {

// The span of a construct's first source line: the output lines the construct was printed
// on, and those written for the line before it (a macro's expansion that the reformatter
// spread over several lines before the statement that ends it, say); the line breaks
// written after the construct belong to its further lines.
void ClaimConstructLines(LineRangeEntry& first, int startOutLine, int endOutLine) {
    first.start = first.start > 0 ? std::min(first.start, startOutLine) : startOutLine;
    first.end = std::max(startOutLine, endOutLine);
}

}  // namespace

std::unique_ptr<CExpBinTreeParser> CSrcReformer::MakeParser(TokenRange first, bool quiet) {
    parserStartLine = curLine;
    auto parser = std::make_unique<CExpBinTreeParser>(first, streamEnd, curLine);
    parser->fileKind = fileKind;
    parser->SetOutStream(out);
    parser->SetMode(31);
    parser->SetIgnoreComments(quiet);
    return parser;
}

void CSrcReformer::TakeParserLines(const CExpBinTreeParser& parser, bool countWritten, TokenRange first,
                                   TokenRange stop) {
    curLine = parser.GetLine();
    // The parser's count can fall behind where it reads an argument as raw text; the
    // line breaks of the text it read are the sure count.
    if (!IsEnd(stop) && !IsEnd(first)) {
        int line = parserStartLine;
        for (iterator it = first.first; it.ptr != nullptr && !(it == stop.first); ++it) {
            if (*it == '\n') ++line;
        }
        if (line > curLine) curLine = line;
    }
    if (countWritten) outLine = lastOutLine = outLine + parser.GetTotal();
}

TokenRange CSrcReformer::DealCondition(TokenRange keyword, iterator /*end*/) {
    Put(keyword);
    TokenRange open = Advance(keyword);
    if (Is(open, "constexpr")) {
        // "if constexpr (...)": the word stays before the condition.
        Put(open);
        open = Advance(open);
    }
    if (IsEnd(open)) return open;
    Put(open);
    TokenRange first = Advance(open);
    if (IsEnd(first)) return first;
    const int startLine = curLine;
    const int startOutLine = outLine;

    // Quiet: the parser's scanner writes no line breaks; they follow the condition.
    std::unique_ptr<CExpBinTreeParser> parser = MakeParser(first, true);
    TokenRange stop = parser->Parse();
    ReportExpressionNames(*parser, 0);
    parser->SetIgnoreComments(false);
    if (!EndsCondition(open, stop)) {
        // A condition the parser cannot read to its ')' (a name a missing header would
        // have defined, between two string literals) is copied token by token, so that
        // none of its text is lost.
        curLine = startLine;
        return WriteConditionAsWritten(first);
    }
    TakeParserLines(*parser, false, first, stop);
    PrintExpression(parser->GetRoot(), parser->GetRoot());
    if (IsEnd(stop)) return stop;
    Put(stop);
    KeepLinePosition(startLine, startOutLine, outLine, curLine - startLine);
    return stop;
}

bool CSrcReformer::EndsCondition(TokenRange open, TokenRange stop) {
    if (!Is(stop, ")")) return false;
    const TokenRange after = tokens.FindMatchingParen(open, streamEnd, false);
    return !IsEnd(after) && Peek(stop).first == after.first;
}

TokenRange CSrcReformer::WriteConditionAsWritten(TokenRange first) {
    int depth = 0;
    TokenRange t = first;
    while (!IsEnd(t)) {
        if (Is(t, ")") && depth-- == 0) {
            Put(t);
            return t;
        }
        if (Is(t, "(")) ++depth;
        Put(t);
        t = Advance(t);
    }
    return t;
}

void CSrcReformer::KeepLinePosition(int startLine, int startOutLine, int endOutLine, int breaks) {
    if (breaks <= 0) return;
    for (int i = 0; i < breaks; ++i) NewLine(startLine);
    RemapConditionLines(startLine, startOutLine, endOutLine);
}

void CSrcReformer::RemapConditionLines(int startLine, int startOutLine, int endOutLine) {
    const LineOrigin origin = GetLineOrigin(startLine);
    std::map<int, LineRangeEntry>& spans = lineInfoMap[origin.fileSeq];
    LineRangeEntry& first = spans[origin.sourceLine];
    ClaimConstructLines(first, startOutLine, endOutLine);
    // The construct ends where the current line lies in its own file: the line the next
    // token came from, or, when that lies in another file (the construct ended its
    // header), the line after the file's last.
    int lastSource = OriginLineIn(curLine, origin.fileSeq);
    const auto file = includeFiles.find(origin.fileSeq);
    const int fileEnd = file == includeFiles.end() || file->second.line <= 0 ? 0 : file->second.line + 1;
    if (lastSource <= origin.sourceLine || (fileEnd > 0 && lastSource > fileEnd)) lastSource = fileEnd;
    for (int i = origin.sourceLine + 1; i < lastSource; ++i) {
        LineRangeEntry& span = spans[i];
        span.start = span.end = first.end + (i - origin.sourceLine);
    }
}

void CSrcReformer::MapSpreadStatement(int startLine, int startOutLine, int endOutLine) {
    const LineOrigin origin = GetLineOrigin(startLine);
    std::map<int, LineRangeEntry>& spans = lineInfoMap[origin.fileSeq];
    LineRangeEntry& first = spans[origin.sourceLine];
    ClaimConstructLines(first, startOutLine, endOutLine);
    const int lastSource = OriginLineIn(curLine, origin.fileSeq);
    for (int i = origin.sourceLine + 1; i <= lastSource; ++i) {
        LineRangeEntry& span = spans[i];
        span.start = span.end = first.end;
    }
}

int CSrcReformer::OriginLineIn(int inputLine, int fileSeq) const {
    for (const LineOrigin& origin : originMap.At(inputLine)) {
        if (origin.fileSeq == fileSeq) return origin.sourceLine;
    }
    return 0;
}

void CSrcReformer::ReportExpressionNames(const CExpBinTreeParser& parser, int context) {
    for (const rules::SpacingRule& spacing : rules::kSpacingRules) {
        if (!rules::RecordsNameSet(spacing.nameSet, context)) continue;
        for (const auto& [line, name] : parser.GetNameSet(spacing.nameSet)) {
            AddViolation(outLine, line, spacing.rule, ViolationKind::kOrdinary, name);
        }
    }
}

void CSrcReformer::AddViolation(int line, int inputLine, rules::RuleId rule, ViolationKind kind,
                                const std::string& text) {
    if (violations.HoldsRuleAt(line, rule)) return;
    ViolationEntry entry;
    entry.line = line;
    entry.kind = KindCode(kind);
    entry.scopeId = -1;
    entry.sourceLine = -1;
    entry.reserved = 0;
    entry.message = text;
    const LineOrigin origin = GetLineOrigin(inputLine);
    auto file = includeFiles.find(origin.fileSeq);
    if (origin.sourceLine > 0 && file != includeFiles.end()) {
        entry.sourceLine = origin.sourceLine;
        entry.fileName = file->second.path;
        const std::optional<std::string_view> written = sourceTexts.Line(entry.fileName, entry.sourceLine);
        if (written && !layout::SourceLineShows(rule.Number(), *written, text)) return;
    }
    violations.Add(line, rule, std::move(entry));
}
