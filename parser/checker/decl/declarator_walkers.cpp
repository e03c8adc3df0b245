// The declarator checks the declaration handler dispatches to. A prototype is filed as a
// function-declaration record (what the prototype lookups and scope closing read).
#include "parser/checker/rule_checker.h"

namespace {

bool IsSpecifierWord(const std::string& word) {
    for (const char* keyword : {"static", "extern", "friend", "virtual", "inline", "explicit"}) {
        if (word == keyword) return true;
    }
    return false;
}

}  // namespace

TokenRange CRuleChecker::PassToSemicolon(TokenRange token, iterator end) {
    int depth = 0;
    TokenRange t = token;
    while (!IsEnd(t)) {
        if (depth == 0 && Is(t, ";")) return t;
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) ++depth;
        if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            if (depth == 0) return t;  // the enclosing body ends
            --depth;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}

TokenRange CRuleChecker::CheckDeclarator(TokenRange token, iterator end) {
    const ScopeRecord top = CurrentScopeRecord();
    FunDeclData record;
    record.intCol6 = currentLine;
    record.intCol18 = 1;
    record.spareInt1 = top.key;
    record.spareInt2 = -1;
    record.spareMapB = templateParamMap;
    if (top.kind == 12 || top.kind == 22) record.intCol42 = accessKind;
    record.classId = top.kind == 12 ? classCounter : top.kind == 22 ? structCounter : -1;
    if (top.kind == 36 && top.key >= 0) {
        record.namespaceId = 0;
    } else if (top.kind == 102 && top.key > 0) {
        record.namespaceId = top.ownerId;
    } else {
        record.namespaceId = -1;
    }

    std::vector<std::string> words;
    TokenRange t = token;
    while (!IsEnd(t) && !Is(t, "(") && !Is(t, ";") && !Is(t, "}")) {
        words.push_back(CTokenScanner::TokenText(t));
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (!Is(t, "(")) return t;
    if (!words.empty()) {
        record.name = words.back();
        words.pop_back();
    }
    for (const std::string& word : words) {
        if (word == "static") record.isStatic = 1;
        if (word == "extern") record.spareInt3 = 1;
        if (word == "friend") record.intCol30 = 1;
        if (word == "virtual" && fileKind == 101 && word == words.front()) record.intCol18 = 2;
        if (IsSpecifierWord(word)) continue;
        if (!record.text2.empty()) record.text2 += ' ';
        record.text2 += word;
    }
    t = ReadParameterList(t, end, record.params);
    record.paramTypes = ParameterTypeTexts(record.params);
    for (const VariantData& param : record.params) {
        if (param.flagCol42) ++record.intCol48;
    }
    bool sawEquals = false;
    while (!IsEnd(t) && !Is(t, ";") && !Is(t, ",") && !Is(t, "}")) {
        if (Is(t, "const")) record.intCol36 = 1;
        if (Is(t, "=")) sawEquals = true;
        if (sawEquals && Is(t, "0")) record.intCol18 = 3;
        if (Is(t, "(")) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    record.id = ++functionDeclCounter;
    prototypeMap.emplace(record.name, record);
    declaratorNameMap.emplace(record.spareInt1, record.name);
    functionDeclTable.emplace(record.name, std::move(record));
    return Is(t, ",") ? PassToSemicolon(t, end) : t;
}
