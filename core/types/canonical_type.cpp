// Canonical type texts: the words of a type text sorted into base type and declarator marks,
// typedefs followed down their chains, and the base written in one spelling.

#include "core/types/canonical_type.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/types/type_info.h"
#include "core/types/type_name_text.h"
#include "core/types/type_text_helpers.h"

namespace {

using Tokens = std::vector<std::string>;

bool IsNameChar(char c) { return type_text::IsLetter(c) || type_text::IsDigit(c) || c == '_' || c == '$'; }

// Words, "::", "&&", "..." and single marks; blanks separate and are dropped.
Tokens Tokenise(std::string_view text) {
    Tokens tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (type_text::IsSpace(c)) {
            ++i;
            continue;
        }
        std::size_t length = 1;
        if (IsNameChar(c)) {
            while (i + length < text.size() && IsNameChar(text[i + length])) ++length;
        } else if (text.substr(i, 3) == "...") {
            length = 3;
        } else if (text.substr(i, 2) == "::" || text.substr(i, 2) == "&&") {
            length = 2;
        }
        tokens.emplace_back(text.substr(i, length));
        i += length;
    }
    return tokens;
}

std::string Join(const Tokens& tokens, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += tokens[i];
    }
    return text;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Words that qualify or store a type without making another type.
bool IsDroppedWord(std::string_view word, TypeLanguage language) {
    if (IsOneOf(word, {"const", "volatile", "restrict", "__restrict", "__restrict__", "__const", "__volatile__",
                       "static", "extern", "register", "inline", "__inline", "__inline__", "__extension__"})) {
        return true;
    }
    if (language == TypeLanguage::kC) return word == "auto";  // a storage class in C
    return IsOneOf(word, {"constexpr", "consteval", "constinit", "thread_local", "mutable", "typename", "struct",
                          "class", "union", "enum", "friend", "virtual", "explicit"});
}

// The words of the built-in arithmetic and void types; "bool" is one only in C++, where it
// is a keyword (in C it may be a typedef of the program).
bool IsFundamentalWord(std::string_view word, TypeLanguage language) {
    if (IsOneOf(word, {"signed", "unsigned", "char", "short", "int", "long", "float", "double", "void", "_Bool",
                       "__int128", "__signed__", "__signed"})) {
        return true;
    }
    return language == TypeLanguage::kCpp && IsOneOf(word, {"bool", "wchar_t", "char16_t", "char32_t", "char8_t"});
}

// The one spelling of a combination of built-in type words, "" when the words make no type.
std::string FundamentalSpelling(const Tokens& words) {
    int sign = 0, isUnsigned = 0, shorts = 0, longs = 0;
    std::string base;
    for (const std::string& word : words) {
        if (word == "signed" || word == "__signed__" || word == "__signed") {
            ++sign;
        } else if (word == "unsigned") {
            ++sign;
            ++isUnsigned;
        } else if (word == "short") {
            ++shorts;
        } else if (word == "long") {
            ++longs;
        } else if (base.empty()) {
            base = word;
        } else {
            return std::string();
        }
    }
    if (sign > 1 || shorts > 1 || longs > 2 || (shorts != 0 && longs != 0)) return std::string();
    const std::string signWord = isUnsigned != 0 ? "unsigned " : std::string();
    const bool sized = shorts != 0 || longs != 0;
    if (base == "char") {
        if (sized) return std::string();
        return sign == 0 ? "char" : (isUnsigned != 0 ? "unsigned char" : "signed char");
    }
    if (base == "__int128") return sized ? std::string() : signWord + base;
    // C spells its boolean type _Bool, and <stdbool.h> names it bool.
    if (base == "_Bool") return sign == 0 && !sized ? "bool" : std::string();
    if (base == "double") return sign == 0 && shorts == 0 && longs <= 1 ? (longs == 1 ? "long double" : "double") : "";
    if (!base.empty() && base != "int") return sign == 0 && !sized ? base : std::string();
    if (base.empty() && sign == 0 && !sized) return std::string();
    const char* size = shorts != 0 ? "short" : longs == 1 ? "long" : longs == 2 ? "long long" : "int";
    return signWord + size;
}

// The types the compiler's type macros stand for on x86-64 Linux (<stddef.h> writes size_t,
// ptrdiff_t and wchar_t through them).
std::string CompilerTypeMacro(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kMacros{{
        {"__SIZE_TYPE__", "unsigned long"},
        {"__PTRDIFF_TYPE__", "long"},
        {"__WCHAR_TYPE__", "int"},
        {"__WINT_TYPE__", "unsigned int"},
        {"__INTMAX_TYPE__", "long"},
        {"__UINTMAX_TYPE__", "unsigned long"},
        {"__INTPTR_TYPE__", "long"},
        {"__UINTPTR_TYPE__", "unsigned long"},
        {"__CHAR16_TYPE__", "unsigned short"},
        {"__CHAR32_TYPE__", "unsigned int"},
    }};
    for (const auto& [macro, type] : kMacros) {
        if (macro == name) return std::string(type);
    }
    return std::string();
}

// The index after the bracket group that opens at `open` ("<", "(" or "["), nested groups
// of all three kinds counted; the end when it is not closed.
std::size_t AfterGroup(const Tokens& tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t == "<" || t == "(" || t == "[") ++depth;
        if ((t == ">" || t == ")" || t == "]") && --depth == 0) return i + 1;
    }
    return tokens.size();
}

// A type text taken apart: the built-in type words, the name (a typedef, class, tag or class
// word, with its scopes and template arguments) and the declarator marks after them.
struct TypeParts {
    Tokens words;
    Tokens name;
    Tokens marks;
    bool written = false;  // marks the canonical form cannot read (a function type) kept as written
};

TypeParts SplitType(const Tokens& tokens, TypeLanguage language) {
    TypeParts parts;
    std::size_t i = 0;
    for (; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (IsDroppedWord(t, language)) continue;
        if (IsFundamentalWord(t, language)) {
            parts.words.push_back(t);
        } else if (t == "::" && parts.name.empty() && language == TypeLanguage::kCpp) {
            continue;  // the global scope written out
        } else if (t == "<" || (t == "(" && !parts.name.empty() && parts.name.back() == "decltype")) {
            const std::size_t after = AfterGroup(tokens, i);
            parts.name.insert(parts.name.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                              tokens.begin() + static_cast<std::ptrdiff_t>(after));
            i = after - 1;
        } else if (t == "*" || t == "&" || t == "&&" || t == "[" || t == "(") {
            break;
        } else {
            parts.name.push_back(t);
        }
    }
    for (; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (IsDroppedWord(t, language)) continue;
        if (t == "*" || t == "&" || t == "&&") {
            parts.marks.push_back(t);
        } else if (t == "[") {
            const std::size_t after = AfterGroup(tokens, i);
            std::string dimension;
            for (std::size_t k = i; k < after; ++k) dimension += tokens[k];
            parts.marks.push_back(dimension);
            i = after - 1;
        } else {
            parts.written = true;
            parts.marks.insert(parts.marks.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.end());
            break;
        }
    }
    // A reference is the type it refers to: at the outermost level, and under a pointer,
    // where it can only stand for the address of a reference ("Widget & *" is "Widget *").
    if (language == TypeLanguage::kCpp && !parts.written) {
        std::erase_if(parts.marks, [](const std::string& mark) { return mark == "&" || mark == "&&"; });
    }
    return parts;
}

std::string DimensionText(const TypedefData& record) {
    std::string text;
    for (const std::string& dimension : record.firstList) text += dimension == "-1" ? "[]" : "[" + dimension + "]";
    return text;
}

class Canonicaliser {
public:
    Canonicaliser(const CTypeInfo& types, TypeLanguage language) : types(types), language(language) {}

    CanonicalType Read(std::string current) {
        for (int step = 0; step < kMaxTypedefChain; ++step) {
            const TypeParts parts = SplitType(Unbracketed(Tokenise(current)), language);
            const std::string marks = Join(parts.marks);
            const std::string name = Join(parts.name);
            if (parts.words.empty() && !parts.name.empty()) {
                if (language == TypeLanguage::kCpp && (name == "auto" || parts.name.front() == "decltype")) {
                    return {Compose(name, marks), true};
                }
                std::string named = NamedType(name);
                if (named.empty()) return {Compose(name, marks), false};
                current = named + " " + marks;
                continue;
            }
            std::string base = FundamentalSpelling(parts.words);
            if (base.empty() || !parts.name.empty()) {
                Tokens written = parts.words;
                written.insert(written.end(), parts.name.begin(), parts.name.end());
                base = Join(written);
            }
            return {Compose(base, marks), false};
        }
        return {Join(Tokenise(current)), false};  // a chain past the bound: as far as it went
    }

private:
    // A cast's type keeps its brackets ("(unsigned)"): they are no part of the type.
    static Tokens Unbracketed(Tokens tokens) {
        while (tokens.size() > 2 && tokens.front() == "(" && AfterGroup(tokens, 0) == tokens.size()) {
            tokens.pop_back();
            tokens.erase(tokens.begin());
        }
        return tokens;
    }

    static std::string Compose(const std::string& base, const std::string& marks) {
        return marks.empty() ? base : base + " " + marks;
    }

    // The type text a name stands for (a typedef or a type macro of the compiler), "" when
    // none or when the chain has been here before.
    std::string NamedType(const std::string& name) {
        if (!followed.insert(name).second) return std::string();
        std::string macro = CompilerTypeMacro(name);
        if (!macro.empty()) return macro;
        const TypedefData* record = types.FindTypedefByName(name);
        // The typedef lists hold plain names: a scoped name ("juce :: int32") is looked up by
        // its last part.
        const std::size_t scope = name.rfind(" :: ");
        if (record == nullptr && scope != std::string::npos && name.find('<') == std::string::npos) {
            record = types.FindTypedefByName(name.substr(scope + 4));
        }
        if (record == nullptr || record->intCol12 == kFunctionTypedef || record->intCol12 == kFunctionPointerTypedef ||
            record->name.empty()) {
            return std::string();
        }
        return record->name + " " + record->fixedText + DimensionText(*record);
    }

    static constexpr int kFunctionTypedef = 7;
    static constexpr int kFunctionPointerTypedef = 8;

    const CTypeInfo& types;
    TypeLanguage language;
    std::set<std::string> followed;
};

}  // namespace

CanonicalType CanonicalTypeOf(const CTypeInfo& types, const std::string& text, TypeLanguage language) {
    return Canonicaliser(types, language).Read(text);
}

bool CanonicalTypesMatch(CTypeInfo& types, const std::string& first, const std::string& second,
                         TypeLanguage language) {
    if (first.empty() || second.empty()) return false;
    const CanonicalType a = CanonicalTypeOf(types, first, language);
    const CanonicalType b = CanonicalTypeOf(types, second, language);
    if (a.deduced || b.deduced) return true;
    if (types.IsIntegerExpr(a.text, b.text)) return true;
    // A pointer to an object converts to void * and back (C), to void * (C++) without a cast.
    auto isPointer = [](const std::string& t) { return t.size() > 2 && t.compare(t.size() - 2, 2, " *") == 0; };
    if ((a.text == "void *" && isPointer(b.text)) || (b.text == "void *" && isPointer(a.text))) return true;
    // C++: one class named with more of its scopes than the other ("testing :: internal ::
    // Random *", "internal :: Random *"): the tables do not tell the namespaces apart.
    if (language == TypeLanguage::kCpp) {
        const std::string& longer = a.text.size() >= b.text.size() ? a.text : b.text;
        const std::string& shorter = a.text.size() >= b.text.size() ? b.text : a.text;
        if (longer.size() > shorter.size() + 4 && longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0 &&
            longer.compare(longer.size() - shorter.size() - 4, 4, " :: ") == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// Integer types as the canonical form spells them, and the silent typing's integer classes
// (literals, character constants).
bool IsIntegerCanonical(const std::string& text) {
    static const std::set<std::string, std::less<>> kIntegers = {
        "char",          "signed char",   "unsigned char", "short",     "unsigned short",     "int",
        "unsigned int",  "long",          "unsigned long", "long long", "unsigned long long", "__int128",
        "unsigned __int128", "bool",      "wchar_t",       "char16_t",  "char32_t",           "char8_t",
        "int_n",         "int_u",         "int_l",         "char_c",    "int_e"};
    return kIntegers.count(text) != 0;
}

bool IsPointerCanonical(const std::string& text) {
    return !text.empty() && (text.back() == '*' || text.back() == ']');
}

}  // namespace

std::optional<std::string> PointerArithmeticType(const CTypeInfo& types, const std::string& left,
                                                 const std::string& right, bool subtraction, TypeLanguage language) {
    if (left.empty() || right.empty()) return std::nullopt;
    const std::string a = CanonicalTypeOf(types, left, language).text;
    const std::string b = CanonicalTypeOf(types, right, language).text;
    const bool pointerA = IsPointerCanonical(a);
    const bool pointerB = IsPointerCanonical(b);
    if (pointerA && IsIntegerCanonical(b)) return left;
    if (pointerB && IsIntegerCanonical(a) && !subtraction) return right;
    // The distance between two pointers to one type is a ptrdiff_t, a long on x86-64 Linux.
    if (pointerA && pointerB && subtraction && a == b) return std::string("long");
    return std::nullopt;
}

bool IsClassLikeType(const CTypeInfo& types, const std::string& text) {
    if (text.empty()) return false;
    const std::string canonical = CanonicalTypeOf(types, text, TypeLanguage::kCpp).text;
    if (canonical.empty() || canonical.find_first_of("*[(") != std::string::npos) return false;
    if (IsIntegerCanonical(canonical)) return false;
    const Tokens words = Tokenise(canonical);
    // Floating types, void and the literal classes of strings and floating constants.
    if (IsOneOf(canonical, {"float", "double", "long double", "void", "string_c", "float_c", "float_n", "double_c"})) {
        return false;
    }
    return !words.empty() && !IsFundamentalWord(words.front(), TypeLanguage::kCpp);
}

bool DependsOnTypeParameter(const CTypeInfo& types, const std::string& text, const std::set<std::string>& names) {
    if (text.empty() || names.empty()) return false;
    auto namesOne = [&names](const std::string& typeText) {
        const Tokens words = Tokenise(typeText);
        return std::any_of(words.begin(), words.end(), [&names](const std::string& w) { return names.count(w) != 0; });
    };
    return namesOne(text) || namesOne(CanonicalTypeOf(types, text, TypeLanguage::kCpp).text);
}
