// Type texts: storage classes, signedness, declarators, typedefs and the current variable.

#include "core/paths/file_kind.h"
#include "core/types/trim_leading_space.h"
#include "core/types/type_info.h"
#include "core/types/type_name_text.h"
#include "core/types/type_text_helpers.h"

using type_text::FindAfterFirst;
using type_text::IsDigit;
using type_text::PositionOr;
using type_text::StartsWith;
using type_text::TrimRight;

namespace {

std::string Trim(std::string text) { return TrimRight(TrimLeadingSpace(std::move(text))); }

// Drops everything up to and including the first occurrence of keyword (which ends in a
// blank); reports whether it was there.
bool DropThrough(std::string& text, const std::string& keyword) {
    size_t pos = text.find(keyword);
    if (pos == std::string::npos) return false;
    text = TrimLeadingSpace(text.substr(pos + keyword.size()));
    return true;
}

// "static int" loses everything through "static"; a text that is only the word loses it all.
void DropStorageWord(std::string& text, const std::string& word) {
    if (!DropThrough(text, word + " ") && text == word) text.clear();
}

// The first "const " or, failing that, the first " const" becomes one blank.
void DropConst(std::string& text) {
    size_t pos = text.find("const ");
    if (pos == std::string::npos) pos = text.find(" const");
    if (pos != std::string::npos) text = text.substr(0, pos) + " " + text.substr(pos + 6);
}

// Cuts the text before the first c when c stands after the first character.
bool CutBefore(std::string& text, char c) {
    size_t pos = FindAfterFirst(text, c);
    if (pos == std::string::npos) return false;
    text = TrimRight(text.substr(0, pos));
    return true;
}

bool IsHexLetter(char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool IsSuffixLetter(char c) { return c == 'L' || c == 'S' || c == 'U' || c == 'l' || c == 's' || c == 'u'; }

// Literal syntax of C, C++ and the system's own code 1: digits, one "." between digits,
// an exponent, a hexadecimal prefix and digits, and suffix letters at the end.
bool IsCNumericLiteral(const std::string& text) {
    const size_t n = text.size();
    bool hex = false;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        if (i == 0) return false;
        const bool last = i + 1 == n;
        if (c == '.') {
            if (!last && IsDigit(text[i - 1]) && IsDigit(text[i + 1])) continue;
            return false;
        }
        if (c == 'E' || c == 'e') {
            if ((!last && IsDigit(text[i + 1])) || (hex && i > 1)) continue;
            return false;
        }
        if (IsSuffixLetter(c)) {
            if (i + 2 >= n) continue;
            return false;
        }
        if (c == 'X' || c == 'x') {
            if (i != 1) return false;
            hex = true;
            continue;
        }
        if (hex && i > 1 && IsHexLetter(c)) continue;
        return false;
    }
    return true;
}

// Other languages: digits only, or digits up to a "." between two digits.
bool IsOtherNumericLiteral(const std::string& text) {
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        if (i == 0) return false;
        if (c == '.' && i + 1 < n && IsDigit(text[i - 1]) && IsDigit(text[i + 1])) return true;
        return false;
    }
    return true;
}

}  // namespace

std::string CTypeInfo::StripStorageClass(std::string text) const {
    text = Trim(std::move(text));
    DropStorageWord(text, "static");
    DropStorageWord(text, "extern");
    DropThrough(text, "register ");
    DropThrough(text, "volatile ");
    DropThrough(text, "auto ");
    DropConst(text);
    text = Trim(std::move(text));
    while (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = TrimRight(text.substr(1, text.size() - 2));
    }
    return text;
}

std::string CTypeInfo::StripSignedness(std::string text) const {
    text = StripStorageClass(std::move(text));
    size_t pos = text.find("unsigned ");
    if (pos != std::string::npos) {
        text.erase(pos, 9);
    } else if ((pos = text.find("signed ")) != std::string::npos) {
        text.erase(pos, 7);
    }
    return Trim(std::move(text));
}

std::string CTypeInfo::StripDeclarators(std::string text) const {
    CutBefore(text, '[');
    if (!CutBefore(text, '*')) CutBefore(text, '&');
    return TrimLeadingSpace(std::move(text));
}

std::string CTypeInfo::DimensionSuffix(const std::vector<std::string>& dims) {
    std::string suffix;
    for (const std::string& dim : dims) suffix += dim == "-1" ? std::string("[]") : "[" + dim + "]";
    return suffix;
}

const TypedefData* CTypeInfo::FindTypedefByName(const std::string& alias) const { return FindTypedef(alias, true); }

const TypedefData* CTypeInfo::FindTypedef(const std::string& name, bool withNameMap) const {
    for (std::span<const TypedefData> records : TypedefLists()) {
        if (const TypedefData* entry = FindTypedefByAlias(records, name)) return entry;
    }
    if (!withNameMap) return nullptr;
    const auto& names = NameMap();
    auto it = names.lower_bound(name);  // the first entry of that name
    return it != names.end() && it->first == name ? &it->second : nullptr;
}

std::string CTypeInfo::ResolveTypedef(std::string text) const {
    std::string type = StripStorageClass(std::move(text));
    if (const TypedefData* entry = FindTypedef(type, false)) {
        type = entry->name;
        if (!entry->fixedText.empty()) {
            type += ' ';
            type += entry->fixedText;
        }
        type += DimensionSuffix(entry->firstList);
    }
    return TrimLeadingSpace(std::move(type));
}

std::string CTypeInfo::GetUltimateType(std::string text, int keepQualifiers) {
    const std::string marked = SkipLeadingParens(std::move(text));
    std::string bare = StripDeclarators(marked);
    if (keepQualifiers == 0) bare = StripStorageClass(bare);

    std::string result = bare;
    if (const TypedefData* entry = FindTypedef(bare, true)) {
        result = entry->name + entry->fixedText + DimensionSuffix(entry->firstList);
    }

    // Put back the declarator marks written after the name.
    size_t pos = FindAfterFirst(marked, '*');
    if (pos == std::string::npos) pos = FindAfterFirst(marked, '&');
    if (pos != std::string::npos) {
        result += ' ';
        result.append(marked, pos);
    } else if ((pos = FindAfterFirst(marked, '[')) != std::string::npos) {
        result.append(marked, pos);
    }
    return result;
}

std::string CTypeInfo::ComposeVariantType(const std::string& base, const std::string& pointerPart,
                                          const std::vector<std::string>& dims, const std::string& expr) {
    // A subscripted use takes one dimension away, never more.
    const size_t taken = FindAfterFirst(expr, '[') != std::string::npos ? 1 : 0;
    const size_t kept = dims.size() > taken ? dims.size() - taken : 0;
    const std::string suffix = DimensionSuffix(std::vector<std::string>(dims.begin(), dims.begin() + kept));
    if (pointerPart.empty()) return base + suffix;
    return base + " " + pointerPart + suffix;
}

std::string CTypeInfo::GetCurVariantType(std::string expr) const {
    return ComposeVariantType(curVariant.typeText, curVariant.prefix, curVariant.dimList, expr);
}

bool CTypeInfo::IsNumericLiteral(std::string text, int language) const {
    if (text.empty()) return false;
    if (language == 1 || language == FILE_KIND_C || language == FILE_KIND_CPP) return IsCNumericLiteral(text);
    return IsOtherNumericLiteral(text);
}

bool CTypeInfo::IsArrayType(std::string text) const {
    if (text.empty()) return !curVariant.dimList.empty();
    return PositionOr(text, '[') + PositionOr(text, ']') > 0;
}

bool CTypeInfo::IsPointerOrCharType(std::string text, int mode) const {
    if (text.empty()) text = curVariant.typeText + " " + curVariant.prefix;
    if (mode == 1) return HasPointerOrReference(text);
    // A plain character pointer is a string, not a pointer.
    if (text.size() > 4 && StartsWith(text, "char") && Trim(text.substr(4)) == "*") return false;
    return PositionOr(text, '*') + PositionOr(text, '&') > 0;
}

bool CTypeInfo::HasPointerOrReference(std::string text) const {
    return text.find_first_of("*&") != std::string::npos;
}
