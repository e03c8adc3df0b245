// The small text-level macro expander: the argument list of a function-like macro use, the
// test for a use with an empty list, and a body with its parameters replaced ("#"
// stringizing and "__VA_ARGS__" included). Texts between stream positions are taken as
// written, blanks and line breaks included.
#include <cctype>
#include <string>
#include <vector>

#include "flow/control_flow.h"
#include "flow/query/query_text.h"

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position of the first formal equal to the name; -1 for none.
int FormalPosition(const std::vector<std::string>& formals, const std::string& name) {
    for (std::size_t i = 0; i < formals.size(); ++i) {
        if (formals[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The replacement text of a parameter that follows "#".
std::string Stringize(const std::string& text) {
    const bool opens = !text.empty() && text.front() == '"';
    const bool closes = text.size() >= 2 && text.back() == '"';
    if (opens && closes) return "\"\\" + text.substr(0, text.size() - 1) + "\\\"\"";
    if (opens) return "\"\\" + text;
    return "\"" + text + "\"";
}

// The actuals from `first` on, joined by "," without blanks.
std::string JoinFrom(const std::vector<std::string>& actuals, std::size_t first) {
    std::string joined;
    for (std::size_t i = first; i < actuals.size(); ++i) {
        if (i > first) joined += ',';
        joined += actuals[i];
    }
    return joined;
}

}  // namespace

std::string CControlFlow::CombinTwoStrPart(std::string first, std::string second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    const bool blank = IsWordChar(first.back()) && (IsWordChar(second.front()) || second.front() == '*');
    return blank ? first + " " + second : first + second;
}

std::string CControlFlow::GetPosterReplaceMacroVal(std::string body, std::vector<std::string> actuals,
                                                   std::vector<std::string> formals) {
    BrenStream stream(body);
    const BrenStream::iterator end = stream.end();
    TokenRange token = get_token(stream.begin(), end, false);
    TokenRange previous(end, end);
    std::string previousText;
    BrenStream::iterator pendingStart = token.first;
    std::string out;
    while (!pathwork::AtTokenEnd(token, end)) {
        const std::string text = GetFirstTokenString(token);
        const int formal = IsWordChar(text.front()) ? FormalPosition(formals, text) : -1;
        const int variadic = formal < 0 && text == "__VA_ARGS__" ? FormalPosition(formals, "...") : -1;
        if (formal < 0 && variadic < 0) {
            // Any other token, "__VA_ARGS__" without a "..." formal included, stays as text.
            previous = token;
            previousText = text;
            token = get_token(token.second, end, false);
            continue;
        }
        std::string replacement;
        if (formal >= 0) {
            // A formal without an actual at its position is replaced by nothing.
            if (static_cast<std::size_t>(formal) < actuals.size()) replacement = actuals[static_cast<std::size_t>(formal)];
            if (previousText == "#") replacement = Stringize(replacement);
        } else {
            replacement = JoinFrom(actuals, static_cast<std::size_t>(variadic));
        }
        if (!(pendingStart == token.first)) {
            const BrenStream::iterator spanEnd = previousText == "#" ? previous.first : token.first;
            out = CombinTwoStrPart(out, GetFirstTokenString(TokenRange(pendingStart, spanEnd)));
        }
        if (!replacement.empty()) out = CombinTwoStrPart(out, replacement);
        previous = token;
        previousText = text;
        token = get_token(token.second, end, false);
        pendingStart = token.first;
    }
    if (pendingStart.ptr != nullptr) out = CombinTwoStrPart(out, GetFirstTokenString(TokenRange(pendingStart, end)));
    return out;
}

bool CControlFlow::IfEmptyParmMacroUse(TokenRange name, BrenStream::iterator end, std::string& out) {
    out.clear();
    const TokenRange open = get_token(name.second, end, false);
    if (pathwork::AtTokenEnd(open, end) || GetFirstTokenString(open) != "(") return false;
    const TokenRange close = get_token(open.second, end, false);
    if (pathwork::AtTokenEnd(close, end) || GetFirstTokenString(close) != ")") return false;
    const TokenRange after = get_token(close.second, end, false);
    if (!pathwork::AtTokenEnd(after, end)) out = GetFirstTokenString(TokenRange(after.first, end));
    return true;
}

std::vector<std::string> CControlFlow::GetActualParmList(TokenRange name, BrenStream::iterator end, int wanted,
                                                         std::string& out, int /*unused*/) {
    std::vector<std::string> list;
    out.clear();
    if (wanted < 1) return list;
    BrenStream::iterator position = name.second;
    for (;;) {
        TokenRange token = get_token(position, end, false);
        if (pathwork::AtTokenEnd(token, end) || GetFirstTokenString(token) != "(") return list;
        token = get_token(token.second, end, false);
        if (pathwork::AtTokenEnd(token, end)) return list;
        bool complete = false;
        if (GetFirstTokenString(token) != ")") {
            // One argument list: "," at depth 1 separates, the ")" at depth 0 closes.
            list.clear();
            BrenStream::iterator argumentStart = token.first;
            int depth = 1;
            while (!complete) {
                if (pathwork::AtTokenEnd(token, end)) {
                    out.clear();  // an unclosed list ends with what was read, no text after it
                    return list;
                }
                const std::string text = GetFirstTokenString(token);
                if (text == ")" && --depth == 0) {
                    list.push_back(GetFirstTokenString(TokenRange(argumentStart, token.first)));
                    complete = true;
                    break;
                }
                if (text == "(") ++depth;
                const TokenRange next = get_token(token.second, end, false);
                if (text == "," && depth == 1) {
                    list.push_back(GetFirstTokenString(TokenRange(argumentStart, token.first)));
                    argumentStart = next.first;
                }
                token = next;
            }
        }
        position = token.second;
        const TokenRange after = get_token(position, end, false);
        out = pathwork::AtTokenEnd(after, end) ? std::string() : GetFirstTokenString(TokenRange(after.first, end));
        if (complete || static_cast<int>(list.size()) >= wanted || pathwork::AtTokenEnd(after, end)) return list;
    }
}
