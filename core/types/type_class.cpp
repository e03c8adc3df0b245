// Expression type classes: how class words such as "int_n" or "string_c" match declared
// types, string and char type tests, and the predefined-type codes.

#include <algorithm>

#include "core/paths/file_kind.h"
#include "core/scanner/token_check.h"
#include "core/types/trim_leading_space.h"
#include "core/types/type_info.h"
#include "core/types/type_text_helpers.h"

using token_check::AtEnd;
using token_check::BeginsWith;
using type_text::IsOneOf;
using type_text::StartsWith;
using type_text::TrimRight;

namespace {

// Two type texts walked side by side: A may hold class words, B is a declared type.
class TypeWalk {
public:
    TypeWalk(CTokenScanner& tokenScanner, int kind, TokenRange a, BrenStream::iterator endA, TokenRange b,
             BrenStream::iterator endB)
        : scanner(tokenScanner), fileKind(kind), classText(a), classTextEnd(endA), declaredText(b),
          declaredTextEnd(endB) {}

    // Every pass steps at least one side or returns, so the walk ends with the texts.
    bool Run() {
        for (;;) {
            if (AEnded()) return BEnded();
            if (BEnded()) return false;
            SkipQualifiers();
            if (CTokenScanner::TokensEqual(classText, declaredText)) {
                StepEqualTokens();
                continue;
            }
            const Outcome outcome = MatchClassWord(CTokenScanner::TokenText(classText));
            if (outcome == kNoMatch) return false;
            if (outcome == kFinish) return AEnded() && BEnded();
        }
    }

private:
    // What a class-word row does after its steps.
    enum Outcome { kNoMatch, kNextPass, kFinish };

    bool AEnded() const { return AtEnd(classText, classTextEnd); }
    bool BEnded() const { return AtEnd(declaredText, declaredTextEnd); }
    void StepA() { classText = scanner.GetToken(classText.second, classTextEnd, false); }
    void StepB() { declaredText = scanner.GetToken(declaredText.second, declaredTextEnd, false); }
    void StepBoth() {
        StepA();
        StepB();
    }
    bool AIs(const char* word) const { return CTokenScanner::IsWordAt(classText, word); }
    bool BIs(const char* word) const { return CTokenScanner::IsWordAt(declaredText, word); }
    bool BBegins(char c) const { return !BEnded() && BeginsWith(declaredText, c); }
    bool ABegins(char c) const { return !AEnded() && BeginsWith(classText, c); }
    // "short" and the sized words may be followed by "int".
    void OptionalInt() {
        if (BIs("int")) StepB();
    }

    // One test per word and side in each pass: in "const static int" only "const" goes.
    void SkipQualifiers() {
        for (const char* word : {"static", "extern", "const", "volatile", "register"}) {
            if (AIs(word)) StepA();
            if (BIs(word)) StepB();
        }
        if (fileKind != FILE_KIND_CPP) return;
        for (const char* word : {"struct", "union", "enum"}) {
            if (AIs(word)) StepA();
        }
        for (const char* word : {"struct", "union", "enum"}) {
            if (BIs(word)) StepB();
        }
    }

    void StepEqualTokens() {
        const bool bracket = ABegins('[');
        StepBoth();
        // An empty bracket pair in A accepts any dimension in B.
        if (bracket && ABegins(']')) {
            while (!BBegins(']') && !BEnded()) StepB();
        }
    }

    Outcome MatchClassWord(const std::string& word) {
        if (word == "string_c") return MatchString();
        if (word == "char_c") return MatchChar();
        if (word == "int_n") return MatchPlainInt(false);
        if (word == "int_e" || word == "int_bool_c") return MatchPlainInt(true);
        if (word == "int_u") return MatchSized("unsigned", {"int", "short"});
        if (word == "int_ul") return MatchSized("unsigned", {"long"});
        if (word == "int_l") {
            if (!BIs("long")) return MatchSized("signed", {"long"});
            StepBoth();
            OptionalInt();
            return kNextPass;
        }
        if ((word == "double_c" && BIs("double")) || (word == "float_c" && BIs("float"))) {
            StepBoth();
            return kNextPass;
        }
        return kNoMatch;
    }

    Outcome MatchString() {
        if (fileKind == FILE_KIND_JAVA) {
            if (!BIs("String") && !BIs("StringBuffer")) return kNoMatch;
            StepBoth();
            return kNextPass;
        }
        if (BIs("string") || BIs("CString")) {
            StepBoth();
            return kFinish;
        }
        if (!BIs("char")) return kNoMatch;
        StepB();
        if (BIs("*")) {
            StepBoth();
            return kNextPass;
        }
        if (!BBegins('[')) return kNoMatch;
        declaredText = scanner.FindMatchingBracket(declaredText, declaredTextEnd, false);
        StepA();
        return kNextPass;
    }

    Outcome MatchChar() {
        if (BIs("signed") || BIs("unsigned")) StepB();
        if (!BIs("char")) return kNoMatch;
        // The rest of A (a bracket group, if any) is passed over.
        classText = scanner.FindMatchingBracket(classText, classTextEnd, false);
        StepB();
        return kNextPass;
    }

    // "int_n" and, with logical set, "int_e" and "int_bool_c".
    Outcome MatchPlainInt(bool logical) {
        if (BIs("int") || (logical && (BIs("long") || BIs("bool") || BIs("BOOL")))) {
            StepBoth();
            return kNextPass;
        }
        if (BIs("short")) {
            StepBoth();
            OptionalInt();
            return kNextPass;
        }
        if (!BIs("signed") && !(logical && BIs("unsigned"))) return kNoMatch;
        StepB();
        if (BIs("char")) return kNoMatch;
        // "int", "short", or any other word after the sign, which is passed over with it.
        const bool isShort = BIs("short");
        StepBoth();
        if (isShort) OptionalInt();
        return kNextPass;
    }

    // A sign word followed by one of the accepted size words, then an optional "int".
    Outcome MatchSized(const char* sign, std::initializer_list<const char*> sizes) {
        if (!BIs(sign)) return kNoMatch;
        StepB();
        if (std::none_of(sizes.begin(), sizes.end(), [&](const char* w) { return BIs(w); })) return kNoMatch;
        const bool sizeWord = !BIs("int");
        StepBoth();
        if (sizeWord) OptionalInt();
        return kNextPass;
    }

    CTokenScanner& scanner;
    int fileKind;
    TokenRange classText;
    BrenStream::iterator classTextEnd;
    TokenRange declaredText;
    BrenStream::iterator declaredTextEnd;
};

}  // namespace

// --- the token walk ---

bool CTypeInfo::MatchTypeTokens(TokenRange a, BrenStream::iterator endA, TokenRange b, BrenStream::iterator endB) {
    return TypeWalk(*this, fileKind, a, endA, b, endB).Run();
}

bool CTypeInfo::IsIntegerExpr(std::string a, std::string b) {
    if (a == b) return true;
    std::string ta = SkipLeadingParens(a);
    std::string tb = SkipLeadingParens(b);
    if (IsArrayType(ta)) ta = DecayArrayType(ta);
    if (IsArrayType(tb)) tb = DecayArrayType(tb);

    // An address goes with the plain integer words.
    auto isAddressPartner = [](const std::string& t) { return IsOneOf(t, {"int_n", "int_u", "int_l", "int"}); };
    if (HasPointerOrReference(ta) || IsArrayType(ta)) {
        if (isAddressPartner(tb)) return true;
    } else if (HasPointerOrReference(tb) || IsArrayType(tb)) {
        if (isAddressPartner(ta)) return true;
    }

    BrenStream streamA(ta);
    BrenStream streamB(tb);
    if (MatchTypeTokens(FirstToken(streamA), streamA.end(), FirstToken(streamB), streamB.end())) return true;
    return MatchTypeTokens(FirstToken(streamB), streamB.end(), FirstToken(streamA), streamA.end());
}

std::string CTypeInfo::DecayArrayType(std::string text) {
    std::string result;
    BrenStream stream(text);
    const BrenStream::iterator end = stream.end();
    TokenRange token = FirstToken(stream);
    while (!AtEnd(token, end)) {
        if (IsWordAt(token, "[")) {
            token = FindMatchingBracket(token, end, false);
            result += " *";
            continue;
        }
        result += ' ';
        result += TokenString(token);
        token = NextToken(token, end);
    }
    return result;
}

// --- string and char types ---

bool CTypeInfo::IsStringType(std::string text) const {
    std::string resolved = TrimLeadingSpace(ResolveTypedef(text));
    if (resolved.size() > 9 && StartsWith(resolved, "unsigned ")) resolved = TrimLeadingSpace(resolved.substr(9));
    if (IsCharType(resolved)) return true;
    if (IsOneOf(text, {"CString", "string", "act_string"})) return true;
    return IsCharPointerType(resolved);
}

bool CTypeInfo::IsCharType(std::string text) const {
    const std::string s = StripStorageClass(std::move(text));
    if (s.size() < 6 || !StartsWith(s, "char")) return false;
    const std::string rest = TrimLeadingSpace(s.substr(4));
    if (rest.size() < 2 || rest[0] != '[') return false;
    return rest.find(']', 1) == rest.size() - 1;
}

bool CTypeInfo::IsCharPointerType(std::string text) const {
    const std::string s = TrimLeadingSpace(StripStorageClass(std::move(text)));
    if (s.size() < 5 || !StartsWith(s, "char")) return false;
    return TrimRight(TrimLeadingSpace(s.substr(4))) == "*";
}

// --- predefined-type codes ---

namespace {

// The codes of a type word for: nothing after it, "[" after it, "*" after it.
struct WordCodes {
    const char* word;
    int alone;
    int bracket;
    int star;
};

// Words whose code depends only on the token after them.
constexpr WordCodes kInt = {"int", 1, 11, 21};
constexpr WordCodes kSimpleWords[] = {
    {"char", 5, 7, 6},       kInt,
    {"float", 3, 13, 23},    {"double", 4, 14, 24},
    {"bool", 18, 20, 29},    {"string", 15, 25, 27},
    {"CString", 16, 26, 28}, {"BOOL", 17, 19, 30},
    {"wchar_t", 37, 38, 39},
};
constexpr WordCodes kLongLong = {"long", 32, 34, 33};
constexpr WordCodes kLongDouble = {"double", 9, 36, 35};
constexpr WordCodes kLong = {"long", 2, 12, 22};

// The first word is compared in this order; the C++ class words only in C++ files.
const char* const kPredefinedOrder[] = {"char",     "int",  "short",  "float",   "double", "long",
                                        "unsigned", "bool", "string", "CString", "BOOL",   "wchar_t"};

bool IsCppOnlyWord(const std::string& word) { return word == "string" || word == "CString" || word == "BOOL"; }

}  // namespace

int CTypeInfo::ClassifyPredefinedWord(TokenRange first, BrenStream::iterator end) {
    auto codeAfter = [&](const WordCodes& codes, TokenRange word) {
        const TokenRange next = GetToken(word.second, end, false);
        if (AtEnd(next, end)) return codes.alone;
        if (BeginsWith(next, '[')) return codes.bracket;
        if (BeginsWith(next, '*')) return codes.star;
        return 0;
    };
    const std::string word = TokenString(first);
    for (const WordCodes& codes : kSimpleWords) {
        if (word == codes.word) return codeAfter(codes, first);
    }
    const TokenRange next = GetToken(first.second, end, false);
    const bool alone = AtEnd(next, end);
    if (word == "short") {
        if (alone) return 1;
        return IsWordAt(next, "int") ? codeAfter(kInt, next) : 0;
    }
    if (word == "long") {
        if (IsWordAt(next, "long")) return codeAfter(kLongLong, next);
        if (IsWordAt(next, "double")) return codeAfter(kLongDouble, next);
        return codeAfter(kLong, first);
    }
    if (word == "unsigned") {
        if (alone) return 1;
        const bool last = AtEnd(GetToken(next.second, end, false), end);
        if (IsWordAt(next, "char")) return last ? 8 : 0;
        if (IsWordAt(next, "int") || IsWordAt(next, "short")) return last ? 1 : 0;
        if (IsWordAt(next, "long")) {
            const TokenRange after = GetToken(next.second, end, false);
            if (AtEnd(after, end)) return 2;
            return BeginsWith(after, '[') ? 12 : 0;
        }
    }
    return 0;
}

int CTypeInfo::GetPredefinedTypeCode(std::string text) {
    const std::string base = GetBaseTypePart(text);
    std::string s = StripStorageClass(text);
    if (base != "wchar_t") s = ResolveTypedef(s);
    // The type is read from a buffer of 256 bytes: at most 255 characters take part.
    if (s.size() > 255) s.resize(255);
    if (IsEnumType(s)) return 1;

    BrenStream stream(s);
    const TokenRange first = FirstToken(stream);
    if (AtEnd(first, stream.end())) return 0;
    for (const char* word : kPredefinedOrder) {
        if (!IsWordAt(first, word)) continue;
        if (IsCppOnlyWord(word) && fileKind != FILE_KIND_CPP) return 0;
        return ClassifyPredefinedWord(first, stream.end());
    }
    return 0;
}
