#include "parser/preprocess/macro_expander.h"

#include <algorithm>
#include <utility>

#include "core/paths/file_kind.h"
#include "parser/preprocess/line_text.h"
#include "parser/preprocess/logical_line.h"
#include "parser/preprocess/replacement_text.h"
#include "parser/preprocess/token_walk.h"
#include "platform/thread_stack.h"

namespace preprocess {

namespace {

// #if, #else and #elif: their lines are expanded (the other directives stay as written).
bool IsConditionalKind(DirectiveKind kind) {
    return kind == DirectiveKind::kIf || kind == DirectiveKind::kElse || kind == DirectiveKind::kElif;
}

// The text between two positions of a walk over it, without a copy.
std::string_view Span(const std::string& text, const TokenWalk& walk, const BrenStream::iterator& from,
                      const BrenStream::iterator& to) {
    std::size_t begin = std::min(walk.OffsetOf(from), text.size());
    std::size_t end = std::min(walk.OffsetOf(to), text.size());
    return begin < end ? std::string_view(text).substr(begin, end - begin) : std::string_view();
}

bool EndsWithLineFeed(const std::string& text) { return !text.empty() && text.back() == '\n'; }

// Gives the result as many line ends as the line had, so that the line loops write one
// output line per source line.
std::string MatchLineEnds(std::string result, const std::string& line) {
    int want = CountLineEnds(line);
    int have = CountLineEnds(result);
    if (result.empty() && want <= 1) return result;
    for (; have < want; ++have) result += '\n';
    for (; have > want; --have) {
        if (!EndsWithLineFeed(line) && EndsWithLineFeed(result)) {
            result.pop_back();
            if (!result.empty() && result.back() == '\r') result.pop_back();
            continue;
        }
        std::size_t nl = result.find('\n');
        result[nl] = ' ';
        if (nl > 0 && result[nl - 1] == '\r') result.erase(nl - 1, 1);
    }
    return result;
}

// The arguments of a macro call as its tokens come, after the call's '('.
struct ArgumentScan {
    std::vector<std::string> found;
    std::string current;
    int depth = 1;

    // Takes one token; true when it is the ')' that closes the call.
    bool Take(const std::string& text) {
        if (text == ")") {
            if (--depth == 0) {
                found.push_back(std::move(current));  // "F()" has one empty argument
                return true;
            }
        } else if (text == "(") {
            ++depth;
        } else if (text == "," && depth == 1) {
            found.push_back(std::move(current));
            current.clear();
            return false;
        }
        if (!current.empty() && text != ")" && text != "(") current += ' ';
        current += text;
        return false;
    }
};

// A call's arguments fit the macro's parameters. In C++ a variadic macro's "..." may take no
// argument at all (M(a, b) for M(a, b, ...)), as compilers read it; C asks for one at least.
bool ArgumentsFit(const std::vector<std::string>& params, std::size_t count, int fileKind) {
    if (count == params.size()) return true;
    if (params.empty() || params.back() != "...") return false;
    return count > params.size() || (fileKind == FILE_KIND_CPP && count + 1 == params.size());
}

}  // namespace

// Logical lines read ahead for a macro use, without any effect until they are taken over.
class MacroExpander::ReadAhead {
public:
    // stopAtDirective: a directive line ends the reading and stays unread.
    explicit ReadAhead(bool stopAtDirective) : stopsAtDirective(stopAtDirective) {}

    bool Read(LineSource* source, std::string* text) {
        if (source == nullptr) return false;
        if (!active) {
            mark = source->Tell();
            active = true;
        }
        const std::size_t before = source->Tell();
        std::string first;
        if (!source->ReadLine(first)) return false;
        if (stopsAtDirective && TrimLeading(first).rfind('#', 0) == 0) {
            source->Seek(before);
            return false;
        }
        PhysicalLineGroup group = GatherLogicalLine(std::move(first), *source);
        ++logicalLines;
        physicalLines += group.PhysicalCount();
        *text = AssembleLogicalLine(std::move(group), nullptr);
        return true;
    }
    void Rollback(LineSource* source) {
        if (active && source != nullptr) source->Seek(mark);
        active = false;
        logicalLines = physicalLines = 0;
    }

    bool active = false;
    std::size_t mark = 0;
    int logicalLines = 0;
    int physicalLines = 0;

private:
    bool stopsAtDirective;
};

struct MacroExpander::Segment {
    std::string prefix;      // "#" for a directive line
    bool endedPending = false;
    std::string rest;        // text after a function-like use, expanded next
};

MacroExpander::MacroExpander(MacroTable& macros, ExpansionHost& stageHost, ExpansionStyle expansionStyle)
    : table(macros), host(stageHost), style(expansionStyle) {}

DirectiveKind MacroExpander::GetDirectiveCode(const std::string& word) const {
    return DirectiveKindOf(word, style.pragmaWord);
}

bool MacroExpander::IsDirectiveLine(const std::string& text) const {
    static const char* const kWords[] = {"if",   "ifdef", "ifndef", "include", "define", "elif",
                                         "endif", "line", "error",  "undef",   "pragma"};
    TokenWalk walk(text, host.GetFileKind());
    TokenRange t = walk.First();
    if (walk.AtEnd(t) || !CTokenScanner::IsWordAt(t, "#")) return false;
    std::string word = RangeString(walk.Next(t));
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

std::string MacroExpander::TrailingCallee(std::string& expanded, const std::string& work, std::size_t afterName,
                                          int ownSeq) const {
    std::size_t next = work.find_first_not_of(" \t", afterName);
    if (next == std::string::npos || work[next] != '(') return std::string();
    std::size_t end = expanded.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return std::string();
    std::size_t start = end + 1;
    while (start > 0 && IsWordByte(expanded[start - 1])) --start;
    if (start > end || (expanded[start] >= '0' && expanded[start] <= '9')) return std::string();
    std::string name = expanded.substr(start, end + 1 - start);
    const MacroData* callee = Lookup(name);
    if (callee == nullptr || callee->seq < 1 || callee->seq == ownSeq || callee->isFunctionLike == 0 ||
        IsActive(callee->seq)) {
        return std::string();
    }
    expanded.erase(end + 1);
    return name;
}

bool MacroExpander::IsActive(int seq) const { return std::find(activeMacros.begin(), activeMacros.end(), seq) != activeMacros.end(); }

std::string MacroExpander::ExpandMacros(const std::string& line, LineSource* source, int depth, int topLevel) {
    ++depth;
    const bool outer = topLevel == 1 && depth == 1;
    if (outer) {
        takenOver = 0;
        fileProduced += produced;
        produced = 0;
        replacements = 0;
    }
    if (line.empty() || depth > kMaxDepth || platform::StackRoomLow()) return line;

    // A use of a function-like macro ends the walk of its piece; the rest of the line after
    // it is expanded as a piece of its own at the same depth (a loop, not a recursion, so
    // that a line of many uses costs no stack).
    std::string prefix;
    std::string work;
    bool firstPiece = true;
    bool endedPending = true;
    std::string rest;                 // the piece after the first one
    const std::string* piece = &line;
    while (true) {
        Segment seg;
        std::string expanded;
        std::string directiveWork;
        const std::string* pieceWork = piece;
        DirectiveKind code = DirectiveKind::kNone;
        if (!piece->empty() && piece->front() == '#') {
            seg.prefix = "#";
            directiveWork = piece->substr(1);
            pieceWork = &directiveWork;
            TokenWalk walk(directiveWork, host.GetFileKind());
            code = GetDirectiveCode(RangeString(walk.First()));
        }
        if (code != DirectiveKind::kNone && !IsConditionalKind(code)) {
            expanded = *piece;  // directive lines other than #if, #else and #elif stay as they are
            seg.prefix.clear();
            seg.endedPending = true;
        } else if (!piece->empty()) {
            expanded = ExpandSegment(*pieceWork, code, source, depth, &seg);
        }
        if (firstPiece) {
            prefix = seg.prefix;
            work = std::move(expanded);
            endedPending = seg.endedPending;
        } else {
            // Joined so that two names or numbers of neighbouring uses never run together.
            if (!seg.prefix.empty()) expanded.insert(0, seg.prefix);
            AppendPart(work, expanded);
        }
        firstPiece = false;
        if (seg.rest.empty()) break;
        rest = std::move(seg.rest);
        piece = &rest;
    }
    if (!endedPending && depth == 1 && topLevel == 1 && !work.empty() && !EndsWithLineFeed(work)) work += '\n';
    std::string result = prefix.empty() ? std::move(work) : prefix + work;
    if (outer) {
        for (int i = 0; i < takenOver; ++i) host.WriteEmptyLine();
        result = MatchLineEnds(std::move(result), line);
    }
    return result;
}

// One walk over a segment's tokens: the token at hand, where the text not yet copied
// begins, and the text produced so far.
struct MacroExpander::SegmentWalk {
    SegmentWalk(const std::string& text, int fileKind, LineSource* lineSource, int expansionDepth, Segment* segment)
        : work(text), walk(text, fileKind), t(walk.First()), pending(t.first), source(lineSource),
          depth(expansionDepth), seg(segment) {}

    // Copies the text from the pending position up to the use at t.
    void CopyPending() { AppendPart(out, Span(work, walk, pending, t.first)); }

    const std::string& work;
    TokenWalk walk;
    TokenRange t;
    BrenStream::iterator pending;
    std::string out;
    LineSource* source;
    int depth;
    Segment* seg;
};

std::string MacroExpander::ExpandSegment(const std::string& work, DirectiveKind code, LineSource* source, int depth,
                                         Segment* seg) {
    SegmentWalk s(work, host.GetFileKind(), source, depth, seg);
    const bool conditional = IsConditionalKind(code);
    // A name beside a "##" that is still in the text (one that came with an argument or
    // stands in the line itself) is not expanded: the line loops join it as written.
    const bool mayPaste = work.find("##") != std::string::npos;
    bool afterPaste = false;
    while (!s.walk.AtEnd(s.t)) {
        std::string text = RangeString(s.t);
        if (!IsWordByte(text[0])) {
            afterPaste = mayPaste && text == "##";
            s.t = s.walk.Next(s.t);
            continue;
        }
        if (mayPaste) {
            TokenRange next = s.walk.Next(s.t);
            bool pasted = afterPaste || (!s.walk.AtEnd(next) && CTokenScanner::IsWordAt(next, "##"));
            afterPaste = false;
            if (pasted) {
                s.t = next;
                continue;
            }
        }
        if (conditional && text == "defined") {
            if (!SkipDefinedOperand(s)) break;
            continue;
        }
        if (ExpandUse(s, text)) return std::move(s.out);
    }
    if (!(s.pending == s.walk.End())) {
        AppendPart(s.out, Span(work, s.walk, s.pending, s.walk.End()));
        seg->endedPending = true;
    }
    return std::move(s.out);
}

bool MacroExpander::SkipDefinedOperand(SegmentWalk& s) {
    // The operand of defined, and the token after it, are not expanded.
    TokenRange operand = s.walk.Next(s.t);
    if (s.walk.AtEnd(operand)) return false;
    TokenRange after = CTokenScanner::IsWordAt(operand, "(") ? s.walk.AfterMatchingParen(operand) : s.walk.Next(operand);
    s.t = s.walk.AtEnd(after) ? after : s.walk.Next(after);
    return true;
}

bool MacroExpander::ExpandUse(SegmentWalk& s, const std::string& name) {
    // Looked up in place: expansion reads the table and never changes it.
    const MacroData* macro = Lookup(name);
    const int seq = macro != nullptr ? macro->seq : -1;
    std::string builtinValue;
    const bool builtin = host.GetBuiltinValue(name, &builtinValue);
    // A use met again while its own replacement is rescanned stays as written.
    const bool recursive = !builtin && IsActive(seq);
    if ((!builtin && seq < 1) || OverBudget() || recursive) {
        s.t = s.walk.Next(s.t);
        return false;
    }
    ++replacements;
    if (builtin || macro->isFunctionLike == 0) {
        return ExpandObjectLike(s, name, builtin ? builtinValue : macro->text, builtin, seq);
    }
    if (macro->params.empty()) return ExpandEmptyCall(s, name, *macro);
    return ExpandCall(s, name, *macro);
}

bool MacroExpander::ExpandObjectLike(SegmentWalk& s, const std::string& name, const std::string& value, bool builtin,
                                     int seq) {
    s.CopyPending();
    if (builtin || value != kNoBodyText) {
        produced += value.size() + 1;
        std::string expanded = ExpandMacroText(value, seq, name, s.source, s.depth);
        std::size_t afterName = s.walk.OffsetOf(s.t.second);
        std::string callee = TrailingCallee(expanded, s.work, afterName);
        if (!callee.empty()) {
            // The expansion ends with a function-like name whose '(' follows in the line: as
            // C rescans the expansion with the rest of the line, the call is expanded with
            // the arguments that follow.
            expanded.erase(expanded.size() - callee.size());
            if (!expanded.empty()) AppendPart(s.out, expanded);
            s.seg->rest = callee + s.work.substr(afterName);
            return true;
        }
        if (!expanded.empty()) AppendPart(s.out, expanded);
    }
    s.t = s.walk.Next(s.t);
    s.pending = s.t.first;
    return false;
}

bool MacroExpander::ExpandEmptyCall(SegmentWalk& s, const std::string& name, const MacroData& macro) {
    ReadAhead ahead(inSkippedBranch);
    std::string rest;
    if (!FindEmptyCall(s.work, s.walk.OffsetOf(s.t.second), s.source, &rest, &ahead)) {
        ahead.Rollback(s.source);
        host.ReportRule(rules::kMacroArgumentCountMismatch, name);
        s.t = s.walk.Next(s.t);
        return false;
    }
    TakeOver(ahead, s.source);
    s.CopyPending();
    std::string value;
    if (macro.text != kNoBodyText) {
        produced += macro.text.size() + 1;
        activeMacros.push_back(macro.seq);
        value = ExpandMacros(PastedBody(macro.text), s.source, s.depth, 0);
        activeMacros.pop_back();
    }
    CarryTrailingCallee(value, macro.seq, rest);
    if (!value.empty()) AppendPart(s.out, value);
    s.seg->rest = rest;
    return true;
}

bool MacroExpander::ExpandCall(SegmentWalk& s, const std::string& name, const MacroData& macro) {
    TokenRange open = s.walk.Next(s.t);
    if (s.walk.AtEnd(open) || !CTokenScanner::IsWordAt(open, "(")) {
        s.t = open;
        return false;
    }
    int expected = macro.params.back() == "..." ? -1 : static_cast<int>(macro.params.size());
    std::vector<std::string> arguments;
    std::string rest;
    ReadAhead ahead(inSkippedBranch);
    CollectArguments(s.work, s.walk.OffsetOf(open.first), expected, s.source, &arguments, &rest, &ahead);
    if (!ArgumentsFit(macro.params, arguments.size(), host.GetFileKind())) {
        ahead.Rollback(s.source);
        for (const std::string& argument : arguments) CheckParamSideEffect(argument);
        host.ReportRule(rules::kMacroArgumentCountMismatch, name);
        s.t = open;
        return false;
    }
    TakeOver(ahead, s.source);
    for (const std::string& argument : arguments) CheckParamSideEffect(argument);
    s.CopyPending();
    if (macro.text != kNoBodyText) {
        produced += macro.text.size() + 1;
        std::string value = ReplaceMacroCall(macro, s.source, s.depth, arguments);
        CarryTrailingCallee(value, macro.seq, rest);
        if (!value.empty()) AppendPart(s.out, value);
    }
    s.seg->rest = rest;
    return true;
}

void MacroExpander::CarryTrailingCallee(std::string& value, int seq, std::string& rest) {
    // The macro whose expansion made the name is not expanded again by it.
    std::string callee = TrailingCallee(value, rest, 0, seq);
    if (callee.empty()) return;
    value.erase(value.size() - callee.size());
    rest.insert(0, callee);
}

std::string MacroExpander::ExpandMacroText(const std::string& text, int seq, const std::string& nameAsWritten,
                                           LineSource* source, int depth) {
    if (IsActive(seq)) return nameAsWritten;
    activeMacros.push_back(seq);
    std::string result = ExpandMacros(PastedBody(text), source, depth, 0);
    activeMacros.pop_back();
    return result;
}

std::string MacroExpander::PastedBody(const std::string& body) {
    if (body.find("##") == std::string::npos) return body;
    static const std::vector<std::string> kNone;
    return GetPosterReplaceMacroVal(body, kNone, kNone, kNone);
}

std::string MacroExpander::ReplaceMacroCall(const MacroData& macro, LineSource* source, int depth,
                                            const std::vector<std::string>& arguments) {
    if (IsActive(macro.seq)) return macro.signature;
    std::string text = macro.text;
    if (EndsWithLineFeed(text)) text.pop_back();
    std::vector<std::string> expanded = ExpandActualParams(arguments, source, macro.seq, depth);
    std::string body = GetPosterReplaceMacroVal(text, expanded, macro.params, arguments);
    activeMacros.push_back(macro.seq);
    std::string result = ExpandMacros(body, source, depth, 0);
    activeMacros.pop_back();
    return result;
}

std::vector<std::string> MacroExpander::ExpandActualParams(const std::vector<std::string>& arguments,
                                                           LineSource* source, int /*seq*/, int depth) {
    std::vector<std::string> result;
    for (const std::string& argument : arguments) {
        if (argument.empty()) {
            result.push_back(argument);
            continue;
        }
        // A use of the same macro inside its own argument is expanded, as in C.
        std::string expanded = ExpandMacros(argument, source, depth - 1, 0);
        if (IsDirectiveLine(expanded)) host.ReportRule(rules::kDirectiveInMacroArgument, expanded);
        result.push_back(expanded);
    }
    return result;
}

std::string MacroExpander::GetPosterReplaceMacroVal(const std::string& body, const std::vector<std::string>& arguments,
                                                    const std::vector<std::string>& params) {
    return GetPosterReplaceMacroVal(body, arguments, params, arguments);
}

std::string MacroExpander::GetPosterReplaceMacroVal(const std::string& body, const std::vector<std::string>& arguments,
                                                    const std::vector<std::string>& params,
                                                    const std::vector<std::string>& written) {
    TokenWalk walk(body, host.GetFileKind());
    ReplacementText out;
    TokenRange t = walk.First();
    BrenStream::iterator pending = t.first;
    TokenRange previous = t;
    std::string previousText;
    bool previousPutNothing = false;  // the token before was a parameter put in as nothing
    auto variadic = std::find(params.begin(), params.end(), "...");
    while (!walk.AtEnd(t)) {
        std::string text = RangeString(t);
        TokenRange next = walk.Next(t);
        auto param = IsWordByte(text[0]) ? std::find(params.begin(), params.end(), text) : params.end();
        bool sharp = previousText == "#";
        const bool nextIsPaste = !walk.AtEnd(next) && CTokenScanner::IsWordAt(next, "##");
        // The operands of '#' and '##' take the arguments as written.
        const std::vector<std::string>& source = sharp || previousText == "##" || nextIsPaste ? written : arguments;
        bool putNothing = false;
        if (text == "##" && !previousText.empty() && !walk.AtEnd(next)) {
            // A '##' at either end of a body has no operand and stays as written.
            out.Add(Span(body, walk, pending, t.first));
            out.Paste(previousPutNothing);
            pending = next.first;
        } else if (param != params.end()) {
            std::size_t j = static_cast<std::size_t>(param - params.begin());
            std::string argument = j < source.size() ? source[j] : std::string();
            if (sharp) argument = StringizeArgument(argument);
            out.Add(Span(body, walk, pending, sharp ? previous.first : t.first));
            out.Add(argument);
            putNothing = argument.empty();
            pending = next.first;
        } else if (text == "__VA_ARGS__" && variadic != params.end()) {
            std::string joined;
            const std::size_t first = static_cast<std::size_t>(variadic - params.begin());
            for (std::size_t k = first; k < source.size(); ++k) {
                if (k > first) joined += ",";
                joined += source[k];
            }
            out.Add(Span(body, walk, pending, sharp ? previous.first : t.first));
            out.Add(joined);
            putNothing = joined.empty();
            pending = next.first;
        }
        previous = t;
        previousText = text;
        previousPutNothing = putNothing;
        t = next;
    }
    out.Add(Span(body, walk, pending, walk.End()));
    return out.Take();
}

bool MacroExpander::CollectArguments(const std::string& lineText, std::size_t openPos, int expectedCount,
                                     LineSource* source, std::vector<std::string>* arguments, std::string* rest,
                                     ReadAhead* ahead) {
    // Each line read ahead is walked once: the next walk starts where the last token walked
    // ended (a comment left open there goes on in the new line), with the arguments and the
    // bracket depth found so far.
    std::string gathered = lineText.substr(openPos);
    ArgumentScan scan;
    std::size_t resume = 0;
    bool afterOpen = false;
    while (true) {
        const std::string tail = gathered.substr(resume);
        TokenWalk walk(tail, host.GetFileKind());
        TokenRange t = walk.First();
        std::size_t walkedTo = resume;
        if (!afterOpen && !walk.AtEnd(t)) {
            walkedTo = walk.OffsetOf(t.second);
            t = walk.Next(t);  // the token after the call's '('
        }
        afterOpen = true;
        for (; !walk.AtEnd(t); t = walk.Next(t)) {
            walkedTo = resume + walk.OffsetOf(t.second);
            if (scan.Take(RangeString(t))) {
                *arguments = std::move(scan.found);
                *rest = gathered.substr(walkedTo);
                return true;
            }
        }
        resume = walkedTo;
        rest->clear();
        std::string next;
        const bool enough = expectedCount != -1 && static_cast<int>(scan.found.size()) >= expectedCount;
        if (enough || !ahead->Read(source, &next)) {
            *arguments = std::move(scan.found);
            return false;
        }
        gathered += next;
    }
}

bool MacroExpander::FindEmptyCall(const std::string& lineText, std::size_t afterName, LineSource* source,
                                  std::string* rest, ReadAhead* ahead) {
    std::string text = lineText.substr(afterName);
    bool sawOpen = false;
    while (true) {
        TokenWalk walk(text, host.GetFileKind());
        for (TokenRange t = walk.First(); !walk.AtEnd(t); t = walk.Next(t)) {
            if (!sawOpen) {
                if (!CTokenScanner::IsWordAt(t, "(")) return false;
                sawOpen = true;
                continue;
            }
            if (!CTokenScanner::IsWordAt(t, ")")) return false;
            *rest = text.substr(walk.OffsetOf(t.second));
            return true;
        }
        if (!ahead->Read(source, &text)) return false;
    }
}

void MacroExpander::TakeOver(ReadAhead& ahead, LineSource* source) {
    if (!ahead.active || source == nullptr) return;
    source->Seek(ahead.mark);
    for (int i = 0; i < ahead.logicalLines; ++i) {
        std::string first;
        if (!source->ReadLine(first)) break;
        host.TakeOverLine(first, *source);
    }
    takenOver += ahead.physicalLines;
    ahead.active = false;
}

void MacroExpander::CheckParamSideEffect(const std::string& argument) {
    if (argument.find("++") != std::string::npos || argument.find("--") != std::string::npos) {
        host.ReportRule(rules::kIncrementInMacroArgument, argument);
    }
}

}  // namespace preprocess
