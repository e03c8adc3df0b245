// The parameter list of a function header or prototype, read into parameter records
// (kind 2): type words, pointer marks, name, array dimensions and default value.
#include <cctype>
#include <utility>

#include "parser/checker/decl/decl_kinds.h"
#include "parser/checker/rule_checker.h"

namespace {

using namespace decl_kinds;

bool IsWord(const std::string& text) {
    if (text.empty()) return false;
    unsigned char first = static_cast<unsigned char>(text[0]);
    return (first < 128 && std::isalpha(first)) || first == '_';
}

bool IsTagKeyword(const std::string& word) {
    return word == "struct" || word == "union" || word == "enum" || word == "class";
}

bool IsTypeKeyword(const std::string& word) {
    for (const char* keyword : {"void", "int", "char", "short", "long", "float", "double", "signed", "unsigned",
                                "const", "volatile", "bool", "BOOL", "wchar_t", "register", "auto"}) {
        if (word == keyword) return true;
    }
    return false;
}

std::string Join(const std::vector<CRuleChecker::ParamToken>& tokens, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += tokens[i].text;
    }
    return text;
}

}  // namespace

TokenRange CRuleChecker::ReadParameterList(TokenRange open, iterator end, std::vector<VariantData>& params) {
    std::vector<std::vector<ParamToken>> groups(1);
    int depth = 0;
    int angles = 0;
    lastToken = open;
    TokenRange t = NextToken(open.second, end, 1);
    bool closed = false;
    while (!IsEnd(t)) {
        std::string text = CTokenScanner::TokenText(t);
        if (depth == 0 && (text == "{" || text == ";")) break;  // the list never closed
        if (text == ")" && depth == 0) {
            closed = true;
            break;
        }
        if (text == "(" || text == "[") ++depth;
        if ((text == ")" || text == "]") && depth > 0) --depth;
        if (text == "<") ++angles;
        if (text == ">" && angles > 0) --angles;
        if (text == ">>") angles = angles > 2 ? angles - 2 : 0;
        if (text == "," && depth == 0 && angles == 0) {
            groups.emplace_back();
        } else {
            groups.back().push_back({text, currentLine});
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    bool onlyVoid = groups.size() == 1 && groups[0].size() == 1 && groups[0][0].text == "void";
    if (!onlyVoid) {
        for (const auto& group : groups) {
            if (group.empty() || (group.size() == 1 && group[0].text == "...")) continue;
            params.push_back(MakeParameterRecord(group));
        }
    }
    if (!closed) return t;
    lastToken = t;
    return NextToken(t.second, end, 1);
}

VariantData CRuleChecker::MakeParameterRecord(const std::vector<ParamToken>& tokens) {
    VariantData param;
    param.kind = 2;
    param.funSeq = currentFunctionIndex;
    param.namespaceId = -1;
    param.ownerTypeId = -1;
    param.intCol36 = -1;
    param.intCol72 = 1;
    param.intCol90 = -1;
    param.intCol18 = tokens.empty() ? currentLine : tokens.front().line;

    std::size_t stop = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].text == "=") {
            param.flagCol42 = true;
            param.defaultVal = Join(tokens, i + 1, tokens.size());
            stop = i;
            break;
        }
    }
    std::vector<std::string> words;
    std::vector<int> wordLines;
    for (std::size_t i = 0; i < stop; ++i) {
        const std::string& text = tokens[i].text;
        if (text == "(" && i + 1 < stop && (tokens[i + 1].text == "*" || tokens[i + 1].text == "&")) {
            // A pointer to a function: the name stands inside the first group.
            param.intCol72 = 2;
            param.prefix = tokens[i + 1].text;
            for (std::size_t j = i + 2; j < stop && tokens[j].text != ")"; ++j) {
                if (IsWord(tokens[j].text)) {
                    param.name = tokens[j].text;
                    param.intCol18 = tokens[j].line;
                }
            }
            break;
        }
        if (text == "[") {
            std::size_t close = i + 1;
            int depth = 0;
            while (close < stop && !(tokens[close].text == "]" && depth == 0)) {
                if (tokens[close].text == "[") ++depth;
                if (tokens[close].text == "]") --depth;
                ++close;
            }
            std::string dim = Join(tokens, i + 1, close);
            param.dimList.push_back(dim.empty() ? "-1" : dim);
            i = close;
            continue;
        }
        if (text == "*" || text == "&" || text == "&&") {
            param.prefix += text;
            continue;
        }
        words.push_back(text);
        wordLines.push_back(tokens[i].line);
    }

    if (param.name.empty() && !words.empty()) {
        const std::string& last = words.back();
        bool lastIsType = !IsWord(last) || IsTypeKeyword(last) ||
                          (words.size() >= 2 && IsTagKeyword(words[words.size() - 2]));
        if (words.size() == 1) {
            lastIsType = lastIsType || !param.prefix.empty() || IsParameterTypeWord(last);
        }
        if (!lastIsType) {
            param.name = last;
            param.intCol18 = wordLines.back();
            words.pop_back();
        }
    }
    for (const std::string& word : words) {
        if (!param.typeText.empty()) param.typeText += ' ';
        param.typeText += word;
    }
    if (param.name.empty()) param.name = kUnnamed;
    return param;
}

bool CRuleChecker::IsParameterTypeWord(const std::string& word) const {
    // A lone word in a parameter list is a type when something names it so; otherwise it
    // is the name of an old-style parameter.
    if (IsTypeKeyword(word) || IsTypedefName(word) || IsClassTypeName(word)) return true;
    if (sysTypeNameMap.count(word) != 0) return true;
    return word.size() > 2 && word.compare(word.size() - 2, 2, "_t") == 0;
}

std::vector<std::string> CRuleChecker::ParameterTypeTexts(const std::vector<VariantData>& params) {
    std::vector<std::string> texts;
    CTypeInfo types;
    for (const VariantData& param : params) {
        types.SetCurVariant(param);
        texts.push_back(types.GetCurVariantType(std::string()));
    }
    return texts;
}
