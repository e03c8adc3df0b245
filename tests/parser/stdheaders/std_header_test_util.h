#pragma once
// Helpers for the header library tests: build a header, list its macros in the
// order of addition, and follow macro texts by plain word substitution.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "parser/stdheaders/std_header_lib.h"

namespace stdheader_test {

struct Built {
    CStdHeaderLib::MacroMap macros;
    std::vector<StructData> structs;
    std::vector<UnionData> unions;
    std::vector<TypedefData> typedefs;
    std::vector<EnumData> enums;
    std::vector<VariantData> variables;
};

inline Built Build(int id, CStdHeaderLib::MacroMap given = {}) {
    CStdHeaderLib lib;
    lib.SetMacroMap(std::move(given));
    lib.BuildHeader(id);
    return {lib.GetMacroMap(), lib.GetStructList(), lib.GetUnionList(), lib.GetTypedefList(),
            lib.GetEnumList(), lib.GetVariantList()};
}

// The entries in the order in which they were added.
inline std::vector<MacroData> InOrder(const CStdHeaderLib::MacroMap& macros) {
    std::vector<MacroData> out;
    for (const auto& entry : macros) out.push_back(entry.second);
    std::sort(out.begin(), out.end(), [](const MacroData& a, const MacroData& b) { return a.seq < b.seq; });
    return out;
}

// "The" entry of a name is the first one of its equal range.
inline const MacroData* First(const CStdHeaderLib::MacroMap& macros, const std::string& name) {
    auto it = macros.lower_bound(name);
    return it != macros.end() && it->first == name ? &it->second : nullptr;
}

// The name a record declares (a typedef keeps its target type in `name`).
inline const std::string& NameOf(const MacroData& r) { return r.name; }
inline const std::string& NameOf(const TypedefData& r) { return r.secondText; }
inline const std::string& NameOf(const StructData& r) { return r.typeName; }
inline const std::string& NameOf(const EnumData& r) { return r.name; }
inline const std::string& NameOf(const VariantData& r) { return r.name; }

inline bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Replaces every whole word `from` in `text` by `to`.
inline std::string ReplaceWord(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (IsWordChar(text[i])) {
            size_t j = i;
            while (j < text.size() && IsWordChar(text[j])) ++j;
            const std::string word = text.substr(i, j - i);
            out += word == from ? to : word;
            i = j;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Applies a function-like macro to one argument: substitutes the parameter and
// joins the pieces around "##".
inline std::string Apply(const MacroData& macro, const std::string& argument) {
    std::string body = macro.text;
    if (!macro.params.empty()) body = ReplaceWord(body, macro.params.front(), argument);
    std::string out;
    size_t from = 0;
    for (size_t at = body.find("##"); at != std::string::npos; at = body.find("##", from)) {
        std::string left = body.substr(from, at - from);
        while (!left.empty() && left.back() == ' ') left.pop_back();
        out += left;
        from = at + 2;
        while (from < body.size() && body[from] == ' ') ++from;
    }
    return out + body.substr(from);
}

// Follows a chain of object-like macros whose whole text is one name, as in
// AF_INET -> PF_INET -> 2, and expands the object-like names inside the final
// text once more. Bounded, so a cycle cannot loop.
inline std::string Expand(const CStdHeaderLib::MacroMap& macros, const std::string& name) {
    std::string text = name;
    for (int step = 0; step < 16; ++step) {
        const MacroData* macro = First(macros, text);
        if (macro == nullptr || macro->isFunctionLike != 0) break;
        text = macro->text;
    }
    for (int pass = 0; pass < 16; ++pass) {
        std::string next = text;
        for (const auto& [key, macro] : macros) {
            if (macro.isFunctionLike == 0 && First(macros, key) == &macro) next = ReplaceWord(next, key, macro.text);
        }
        if (next == text) break;
        text = next;
    }
    return text;
}

// Evaluates "(a | b | c)" of decimal, octal and hexadecimal literals; blanks
// and the outer parentheses are ignored. -1 for anything else.
inline long long EvalOrOfLiterals(const std::string& text) {
    std::string body;
    for (char c : text) {
        if (c != ' ' && c != '(' && c != ')') body += c;
    }
    long long value = 0;
    size_t from = 0;
    while (from <= body.size()) {
        size_t bar = body.find('|', from);
        if (bar == std::string::npos) bar = body.size();
        const std::string literal = body.substr(from, bar - from);
        if (literal.empty()) return -1;
        size_t used = 0;
        const long long part = std::stoll(literal, &used, 0);
        if (used != literal.size()) return -1;
        value |= part;
        from = bar + 1;
    }
    return value;
}

}  // namespace stdheader_test
