// Small services the statement handlers share: reading on and looking ahead, passing a
// parenthesised head, empty blocks, the blank before a '(' and the comment after a body.
#include <cctype>

#include "core/stream/scan_token.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;

bool IsLineBreak(const TokenRange& token) { return token.first.ptr != nullptr && *token.first == '\n'; }

// The text rule kCommentAfterClosingBrace names a construct by; empty for constructs it
// does not apply to.
const char* ConstructWord(int construct) {
    switch (construct) {
        case 1: return "if";
        case 2: return "else";
        case 3: return "while";
        case 4: return "for";
        case 6: return "do";
        case 9: return "switch";
        case 42: return "else if";
        default: return "";
    }
}

}  // namespace

TokenRange StatementChecker::PassParenGroup(TokenRange open, iterator end) {
    if (!Is(open, "(")) return open;
    lexer.SetLine(currentLine);
    TokenRange after = lexer.FindMatchingParen(open, end, true);
    currentLine = lexer.GetLine();
    return after;
}

TokenRange StatementChecker::WalkConstructBody(TokenRange body, iterator end, int contextKind, int depth) {
    const bool braced = Is(body, "{");
    TokenRange t = CheckStatement(body, end, currentLine, contextKind, depth);
    if (IsEnd(t) || parseFailed) return TokenRange{};
    // Only a braced body hands back its own '}'; any other statement has been read past.
    return braced && Is(t, "}") ? Advance(t, end) : t;
}

bool StatementChecker::SkipBlock(TokenRange brace, iterator end) {
    // Counted rather than recursive, so any nesting of empty blocks is inspected in
    // constant stack; the result is the same: only ';', '{' and '}' up to the match.
    int depth = 1;
    TokenRange t = PeekToken(brace.second, end);
    while (!IsEnd(t)) {
        if (Is(t, "{")) {
            ++depth;
        } else if (Is(t, "}")) {
            if (--depth == 0) return true;
        } else if (!Is(t, ";")) {
            return false;
        }
        t = PeekToken(t.second, end);
    }
    return true;
}

void StatementChecker::CheckCppOnlyConstruct(const std::string& text, ViolationKind kind) {
    if (file.fileKind == kCFile) AddViolation(currentLine, rules::kCppConstructInCFile, kind, text, -1);
}

void StatementChecker::CheckEmptyBody(TokenRange body, iterator end, int line, rules::RuleId rule, const char* word) {
    if (Is(body, "{") && SkipBlock(body, end)) AddViolation(line, rule, ViolationKind::kOrdinary, word, -1);
}

bool StatementChecker::HasBlankBefore(const std::string& text, char c) {
    const std::size_t at = text.find(c);
    if (at == std::string::npos || at == 0) return false;
    return std::isspace(static_cast<unsigned char>(text[at - 1])) != 0;
}

void StatementChecker::CheckBlankAfterKeyword(TokenRange keyword, TokenRange open, const char* word) {
    if (!HasBlankBefore(TokenRangeText(keyword.first, open.second), '(')) {
        AddViolation(currentLine, rules::kNoBlankAfterKeyword, ViolationKind::kOrdinary, word, -1);
    }
}

void StatementChecker::CheckCommentAfter(TokenRange token, iterator end, int construct, int line) {
    bool tripleForLine = false;
    for (const auto& triple : lineTripleList) {
        if (triple[2] == line) {
            tripleForLine = true;
            break;
        }
    }
    iterator pos = tripleForLine && !IsEnd(lastToken) ? lastToken.second : token.second;
    if (pos.ptr == nullptr) return;
    int breaks = 0;
    TokenRange t = ScanToken(pos, end);
    while (IsLineBreak(t) && breaks < 2) {
        ++breaks;
        t = ScanToken(t.second, end);
    }
    const bool commentFollows = !IsEnd(t) && *t.first == '/';
    if (breaks <= 1 && commentFollows) return;
    const std::string word = ConstructWord(construct);
    if (!word.empty()) AddViolation(currentLine, rules::kCommentAfterClosingBrace, ViolationKind::kOrdinary, word, -1);
}
