// Arithmetic type ranks, common types, type-text parts and predicates on type and
// expression texts.

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/paths/file_kind.h"
#include "core/scanner/token_check.h"
#include "core/types/trim_leading_space.h"
#include "core/types/type_info.h"
#include "core/types/type_text_helpers.h"

using token_check::AtEnd;
using type_text::IsDigit;
using type_text::IsLetter;
using type_text::IsOneOf;
using type_text::IsSpace;
using type_text::StartsWith;
using type_text::TrimRight;

namespace {

struct RankEntry {
    const char* type;
    int rank;
};

// Tried in this order; the first type that matches gives the rank (a lower rank wins).
constexpr RankEntry kRanks[] = {
    {"QK_ADDR_TYPE", 5}, {"long double", 11},   {"double", 12},   {"float", 13}, {"unsigned long", 14},
    {"long", 15},        {"unsigned int", 16},  {"unsigned", 16}, {"int", 17},   {"unsigned short", 18},
    {"short", 19},       {"unsigned char", 20}, {"char", 21},
};
// Kept out of kRanks so that "byte" gets a rank only in Java files, where GetTypeRank tries it
// last. GetRankTypeText reads 22 back whatever the file kind.
constexpr RankEntry kJavaByte = {"byte", 22};

const char* const kArithmeticWords[] = {"int",  "float",    "double",       "long",          "short",
                                        "char", "unsigned", "unsigned int", "unsigned long", "unsigned short"};

// The value of the leading part of a numeric literal, read in the C locale whatever the
// process locale is; a value too large for a double is not zero.
bool LiteralIsZero(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    double value = 0.0;
    std::from_chars_result parsed{};
    // std::from_chars takes no "0x" prefix even in hex format, so the two characters are skipped
    // here. Parsing stops at the first character that does not fit, which leaves a suffix unread:
    // "0.0L" gives 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        parsed = std::from_chars(first + 2, last, value, std::chars_format::hex);
    } else {
        parsed = std::from_chars(first, last, value);
    }
    // On this error from_chars leaves value at its initial 0.0, so without the test "1.0e999"
    // would count as zero.
    if (parsed.ec == std::errc::result_out_of_range) return false;
    return value == 0.0;
}

}  // namespace

// --- same, float, int, arithmetic ---

bool CTypeInfo::IsSameType(std::string a, std::string b) {
    return TypeTextsEqual(StripStorageClass(std::move(a)), StripStorageClass(std::move(b)));
}

bool CTypeInfo::IsCompatibleType(std::string a, std::string b) {
    if (a == b) return true;
    // SkipLeadingParens takes off one pair matched by tokens, then IsSameType removes the storage
    // words: "(static int)" becomes "static int", then "int".
    return IsSameType(SkipLeadingParens(std::move(a)), SkipLeadingParens(std::move(b)));
}

bool CTypeInfo::TypeTextsEqual(std::string a, std::string b) {
    // The token ranges are iterators into these streams, so both must stay alive until the
    // comparison is done.
    BrenStream streamA(a);
    BrenStream streamB(b);
    return TokenSequencesEqual(FirstToken(streamA), streamA.end(), FirstToken(streamB), streamB.end());
}

bool CTypeInfo::IsFloatType(std::string text) const {
    return IsOneOf(StripStorageClass(std::move(text)),
                   {"float", "double", "long double", "float_n", "double_c", "float_c"});
}

bool CTypeInfo::IsIntType(std::string text) const {
    return IsOneOf(StripStorageClass(std::move(text)),
                   {"int", "long", "short", "signed", "signed int", "unsigned", "int00_n"});
}

bool CTypeInfo::IsArithmeticType(std::string text) {
    for (const char* word : kArithmeticWords) {
        if (IsIntegerExpr(text, word)) return true;
    }
    return false;
}

// --- ranks and common types ---

int CTypeInfo::GetTypeRank(std::string text) {
    for (const RankEntry& entry : kRanks) {
        if (IsIntegerExpr(text, entry.type)) return entry.rank;
    }
    // Reached only when no entry of kRanks matched, so a type of the common table keeps its rank
    // in Java files too.
    if (fileKind == FILE_KIND_JAVA && IsIntegerExpr(text, kJavaByte.type)) return kJavaByte.rank;
    return 0;
}

std::string CTypeInfo::GetRankTypeText(int rank) const {
    if (rank == kJavaByte.rank) return kJavaByte.type;
    for (const RankEntry& entry : kRanks) {
        // "unsigned int" comes before "unsigned", so rank 16 reads back as "unsigned int".
        if (entry.rank == rank) return entry.type;
    }
    return "";
}

std::string CTypeInfo::GetCommonType(std::string a, std::string b) {
    // Every word of kArithmeticWords also stands in kRanks, so past this test neither rank is 0.
    // That matters because 0 would win std::min and read back as "". Ranks 17 and 12, for example,
    // give 12, "double". A word added to one table needs an entry in the other.
    if (!IsArithmeticType(a) || !IsArithmeticType(b)) return "";
    return GetRankTypeText(std::min(GetTypeRank(a), GetTypeRank(b)));
}

bool CTypeInfo::IsBuiltinType(std::string text, int flag) {
    // Only parentheses are removed here, not storage classes: "(int)" matches a word below,
    // "static int" does not.
    const std::string s = SkipLeadingParens(std::move(text));
    if (IsOneOf(s, {"int", "float", "double", "char", "short", "long", "bool", "BOOL"})) return true;
    if (fileKind == FILE_KIND_JAVA && s == "byte") return true;
    if (flag != 0) return false;
    // The alias alone decides; what the typedef stands for is not looked at, so an alias of a
    // struct counts as well. The name map is not searched.
    for (std::span<const TypedefData> records : TypedefLists()) {
        if (std::any_of(records.begin(), records.end(), [&](const TypedefData& entry) { return entry.secondText == s; }))
            return true;
    }
    return false;
}

// --- taking type texts apart ---

std::string CTypeInfo::SkipLeadingParens(std::string text) {
    if (text.find('(') == std::string::npos) return text;  // no token can be "("
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    const TokenRange open = FirstToken(stream);
    if (!IsWordAt(open, "(")) return text;

    // The result starts at the first inner token, which drops blanks after the opening
    // parenthesis. For "()" this token is the closing parenthesis itself, and the result is empty.
    const TokenRange inner = NextToken(open, end);
    TokenRange token = open;
    int depth = 1;
    // Counts nesting to find the partner of the first parenthesis: "((a))" takes depth through 2,
    // 1 and 0. The end test comes before the word tests, so an unclosed text cannot keep the loop
    // running.
    while (depth > 0) {
        token = NextToken(token, end);
        if (AtEnd(token, end)) return text;  // the parentheses never close
        if (IsWordAt(token, "(")) ++depth;
        if (IsWordAt(token, ")")) --depth;
    }
    if (!AtEnd(NextToken(token, end), end)) return text;  // "(a) + (b)", "(int)x"
    return GetRangeText(inner.first, token.first);
}

std::string CTypeInfo::GetPointerPart(std::string text) const {
    const size_t star = text.find('*');
    // A star in first place has no type before it, so "*p" gives "".
    if (star == std::string::npos || star == 0) return "";
    const size_t bracket = text.find('[');
    if (bracket != std::string::npos && bracket < star) return "";
    std::string stars;
    for (size_t i = star; i < text.size(); ++i) {
        if (text[i] == '*') {
            // Blanks between stars are passed over, and any other character ends the run: "char
            // *const *p" gives "*".
            stars += '*';
        } else if (!IsSpace(text[i])) {
            break;
        }
    }
    return stars;
}

std::string CTypeInfo::GetBaseTypePart(std::string text) {
    std::string s = SkipLeadingParens(std::move(text));
    size_t cut = std::string::npos;
    for (char mark : {'*', '['}) {
        const size_t pos = s.find(mark);
        // The earlier mark wins, and a mark in first place is ignored: "int *a[3]" is cut at 4 and
        // gives "int", while "*p[2]" is cut at the bracket and gives "*p".
        if (pos != std::string::npos && pos > 0) cut = std::min(cut, pos);
    }
    if (cut != std::string::npos) s.resize(cut);
    return TrimRight(std::move(s));
}

std::vector<std::string> CTypeInfo::GetArrayDims(std::string text) const {
    std::vector<std::string> dims;
    const size_t open = text.find('[');
    if (open == std::string::npos || open == 0) return dims;
    // The first bracket is already consumed, hence depth 1 and a start just behind it.
    int depth = 1;
    size_t start = open + 1;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            // Only a bracket opened at depth 0 starts a dimension; nested ones stay part of the
            // text. "a[b[1]][2]" gives "b[1]" and "2", "a[]" gives one empty string, and a bracket
            // that never closes adds nothing.
            if (depth++ == 0) start = i + 1;
        } else if (c == ']' && depth > 0) {
            // A "]" between two dimensions has nothing to close and is passed over.
            if (--depth == 0) dims.push_back(TrimLeadingSpace(text.substr(start, i - start)));
        }
    }
    return dims;
}

std::string CTypeInfo::ParseBaseType(std::string text) {
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    for (TokenRange token = FirstToken(stream); !AtEnd(token, end); token = NextToken(token, end)) {
        const std::string word = TokenString(token);
        if (IsOneOf(word, {"signed", "unsigned", "const", "struct", "union", "enum", "static", "extern",
                           "register", "auto", "*", "&"})) {
            continue;
        }
        // Looks one token ahead only for this pair; "long int" and "unsigned long" both give
        // "long".
        if (word == "long" && IsWordAt(NextToken(token, end), "double")) return "double";
        return word;
    }
    // Reached when every word was skipped, as for "unsigned" alone, or when the text has no
    // tokens.
    return "int";
}

// --- words in texts ---

bool CTypeInfo::HasToken(std::string text, std::string word) {
    // A token is a stretch of the text: a word that is nowhere in it is no token of it.
    if (text.find(word) == std::string::npos) return false;
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    for (TokenRange token = FirstToken(stream); !AtEnd(token, end); token = NextToken(token, end)) {
        // The substring search above can only rule a word out: "int" occurs in "integer" but is
        // not a token of it.
        if (IsWordAt(token, word.c_str())) return true;
    }
    return false;
}

std::string CTypeInfo::RemoveToken(std::string text, std::string word) {
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    TokenRange token = FirstToken(stream);
    // Start of the stretch not yet copied. Each match copies the text up to itself and moves this
    // behind the word, so blanks on both sides survive: "int const x" without "const" becomes "int
    // x" with two blanks.
    BrenStream::iterator keptFrom = token.first;
    std::string result;
    for (; !AtEnd(token, end); token = NextToken(token, end)) {
        if (!IsWordAt(token, word.c_str())) continue;
        result += GetRangeText(keptFrom, token.first);
        keptFrom = token.second;
    }
    result += GetRangeText(keptFrom, end);
    // A text that consists of the word alone, such as "const", comes back unchanged instead of
    // empty.
    if (result.empty()) return text;
    return TrimLeadingSpace(std::move(result));
}

// --- expression texts ---

bool CTypeInfo::IsNumericExpr(std::string text) {
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    for (TokenRange token = FirstToken(stream); !AtEnd(token, end); token = NextToken(token, end)) {
        // Only the first character of a token is tested, so letters further inside it do not
        // matter. An empty text has no tokens and gives true, unlike in IsConstantExpr.
        const char c = *token.first;  // a token short of the end is never empty
        if (IsLetter(c) || c == '\'' || c == '"') return false;
    }
    return true;
}

bool CTypeInfo::IsConstantExpr(std::string text) {
    if (text.empty()) return false;
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    for (TokenRange token = FirstToken(stream); !AtEnd(token, end); token = NextToken(token, end)) {
        const char c = *token.first;  // a token short of the end is never empty
        if (c == '"') return false;
        // Tokens that begin with neither a letter nor a double quote pass without a lookup,
        // including one that begins with a single quote, which IsNumericExpr refuses. With N in
        // the constant map, "N + 1" is constant.
        if (!IsLetter(c)) continue;
        const std::string name = TokenString(token);
        if (ConstMap().count(name) == 0 || name == "frexp" || name == "modf") return false;
    }
    return true;
}

bool CTypeInfo::IsNullPointerConstant(std::string leaf) const {
    if (IsOneOf(leaf, {"NULL", "null", "0"})) return true;
    if (StartsWith(leaf, "QK_ADDR_")) return leaf == "QK_ADDR_0";
    // The syntax check must come before LiteralIsZero, which reads only the leading part and would
    // take "0.0abc" for zero. The empty test guards leaf[0].
    if (leaf.empty() || !IsDigit(leaf[0]) || !IsNumericLiteral(leaf, 100)) return false;
    // The point is required, so "0L" is refused here although its value is zero, while "0.0" is
    // accepted.
    return leaf.find('.') != std::string::npos && LiteralIsZero(leaf);
}
