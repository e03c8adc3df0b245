// Canonical type texts: one spelling for each built-in type, typedefs followed down their
// chains, qualifiers and non-type specifiers dropped, C++ tags, scopes and outer references
// read as the language reads them; and the match of two types through their canonical forms.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/types/canonical_type.h"
#include "core/types/type_info.h"
#include "core/types/type_name_text.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Typedef;

struct CanonicalCase {
    const char* in;
    const char* expected;
    TypeLanguage language = TypeLanguage::kC;
};

CTypeInfo TypesWithTypedefs() {
    CTypeInfo types;
    types.SetTypedefList({Typedef("byte_t", "unsigned char"), Typedef("u32", "unsigned"), Typedef("word", "u32"),
                          Typedef("dword", "word"), Typedef("str_t", "char", "*"), Typedef("vec3", "float", "", {"3"}),
                          Typedef("cstr", "const char", "*"), Typedef("S", "struct S"), Typedef("loop_a", "loop_b"),
                          Typedef("loop_b", "loop_a"), Typedef("size_t", "__SIZE_TYPE__")});
    return types;
}

TEST(CanonicalType, OneSpellingPerType) {
    const CanonicalCase cases[] = {
        // The int family: order and optional words do not matter.
        {"unsigned", "unsigned int"},
        {"unsigned int", "unsigned int"},
        {"int unsigned", "unsigned int"},
        {"signed", "int"},
        {"signed int", "int"},
        {"int", "int"},
        {"long", "long"},
        {"long int", "long"},
        {"signed long", "long"},
        {"long signed int", "long"},
        {"int long", "long"},
        {"unsigned long", "unsigned long"},
        {"long unsigned int", "unsigned long"},
        {"short", "short"},
        {"short int", "short"},
        {"signed short", "short"},
        {"short unsigned", "unsigned short"},
        {"long long", "long long"},
        {"long long int", "long long"},
        {"signed long long", "long long"},
        {"long int long", "long long"},
        {"unsigned long long int", "unsigned long long"},
        {"long double", "long double"},
        {"double long", "long double"},
        // char, signed char and unsigned char are three types.
        {"char", "char"},
        {"signed char", "signed char"},
        {"char signed", "signed char"},
        {"unsigned char", "unsigned char"},
        {"_Bool", "bool"},
        {"const _Bool", "bool"},
        // Qualifiers and storage classes, wherever written.
        {"const unsigned", "unsigned int"},
        {"unsigned const", "unsigned int"},
        {"static volatile long int", "long"},
        {"char * const", "char *"},
        {"const char *restrict", "char *"},
        {"register int", "int"},
        // Declarator marks stay, in one spelling.
        {"unsigned int*", "unsigned int *"},
        {"char**", "char * *"},
        {"int [ 10 ]", "int [10]"},
        // A cast's type keeps its brackets.
        {"(unsigned)", "unsigned int"},
        {"( ( const char * ) )", "char *"},
        // What is no type word stays as written.
        {"int_n", "int_n"},
        {"char_c", "char_c"},
        {"struct node *", "struct node *"},
        {"long foo", "long foo"},
        {"unsigned unsigned", "unsigned unsigned"},
        {"", ""},
        // C++: tags, the global scope, typename, constexpr and an outer reference.
        {"enum EditType", "EditType", TypeLanguage::kCpp},
        {":: std :: ostream", "std :: ostream", TypeLanguage::kCpp},
        {"const std :: string &", "std :: string", TypeLanguage::kCpp},
        {"std :: vector < std :: string > &&", "std :: vector < std :: string >", TypeLanguage::kCpp},
        {"char * &", "char *", TypeLanguage::kCpp},
        {"Widget & *", "Widget *", TypeLanguage::kCpp},  // the address of a reference
        {"constexpr bool", "bool", TypeLanguage::kCpp},
        {"typename T :: value_type", "T :: value_type", TypeLanguage::kCpp},
        {"bool", "bool", TypeLanguage::kCpp},
        {"wchar_t", "wchar_t", TypeLanguage::kCpp},
        // A C type text has no references and keeps its tags.
        {"enum color", "enum color"},
    };
    CTypeInfo types;
    for (const CanonicalCase& c : cases) {
        EXPECT_EQ(CanonicalTypeOf(types, c.in, c.language).text, c.expected) << '"' << c.in << '"';
    }
}

TEST(CanonicalType, TypedefsFollowedDownTheirChains) {
    const CanonicalCase cases[] = {
        {"byte_t", "unsigned char"},
        {"byte_t *", "unsigned char *"},
        {"const byte_t", "unsigned char"},
        {"u32", "unsigned int"},
        {"dword", "unsigned int"},  // dword -> word -> u32 -> unsigned
        {"dword *", "unsigned int *"},
        {"str_t", "char *"},
        {"str_t *", "char * *"},
        {"cstr", "char *"},
        {"vec3", "float [3]"},
        {"size_t", "unsigned long"},  // through the compiler's type macro
        {"__PTRDIFF_TYPE__", "long"},
        {"S", "struct S"},
        {"S", "S", TypeLanguage::kCpp},  // the tag goes, and the chain stops where it began
        {"loop_a", "loop_a"},            // a cycle ends at the name met again
        {"loop_b", "loop_b"},
        {"missing", "missing"},
        {"lib :: u32", "unsigned int", TypeLanguage::kCpp},  // a scoped typedef name by its last part
        {"std :: vector < u32 >", "std :: vector < u32 >", TypeLanguage::kCpp},
    };
    CTypeInfo types = TypesWithTypedefs();
    for (const CanonicalCase& c : cases) {
        EXPECT_EQ(CanonicalTypeOf(types, c.in, c.language).text, c.expected) << '"' << c.in << '"';
    }
}

TEST(CanonicalType, ChainsEndAtTheirBound) {
    std::vector<TypedefData> chain;
    for (int i = 0; i < 2 * kMaxTypedefChain; ++i) {
        chain.push_back(Typedef("t" + std::to_string(i), "t" + std::to_string(i + 1)));
    }
    CTypeInfo types;
    types.SetTypedefList(chain);
    const std::string text = CanonicalTypeOf(types, "t0", TypeLanguage::kC).text;
    EXPECT_EQ(text, "t" + std::to_string(kMaxTypedefChain));
}

TEST(CanonicalType, DeducedTypesOfCpp) {
    CTypeInfo types;
    for (const char* text : {"auto", "const auto &", "auto *", "decltype ( x )", "decltype ( a + b ) &"}) {
        EXPECT_TRUE(CanonicalTypeOf(types, text, TypeLanguage::kCpp).deduced) << text;
    }
    EXPECT_FALSE(CanonicalTypeOf(types, "auto int", TypeLanguage::kC).deduced);  // a storage class in C
    EXPECT_EQ(CanonicalTypeOf(types, "auto int", TypeLanguage::kC).text, "int");
    EXPECT_FALSE(CanonicalTypeOf(types, "int", TypeLanguage::kCpp).deduced);
}

TEST(CanonicalType, TypesMatchThroughTheirCanonicalForms) {
    struct MatchCase {
        const char* first;
        const char* second;
        bool match;
        TypeLanguage language = TypeLanguage::kC;
    };
    const MatchCase cases[] = {
        {"unsigned", "unsigned int", true},
        {"long int", "signed long", true},
        {"byte_t", "unsigned char", true},
        {"byte_t *", "unsigned char *", true},
        {"dword", "unsigned int", true},
        {"size_t", "long unsigned int", true},
        {"int const", "int", true},
        {"char * const", "char *", true},
        // The literal classes meet the canonical spellings.
        {"unsigned", "int_u", true},
        {"long int", "int_e", true},
        {"signed", "int_n", true},
        {"_Bool", "int_e", true},  // a comparison's value is a boolean
        {"_Bool", "bool", true},
        {"u32", "int_u", true},
        // Different types stay different.
        {"char", "signed char", false},
        {"char", "unsigned char", false},
        {"signed char", "unsigned char", false},
        {"byte_t", "char", false},
        {"unsigned", "int", false},
        {"long", "long long", false},
        {"unsigned long", "unsigned long long", false},
        {"double", "long double", false},
        {"unsigned", "int_n", false},
        {"short", "unsigned short", false},
        {"str_t", "unsigned char *", false},
        {"loop_a", "loop_b", false},
        {"", "int", false},
        // C++: references, tags, scopes and deduced types.
        {"const std :: string &", "std :: string", true, TypeLanguage::kCpp},
        {"EditType", "enum EditType", true, TypeLanguage::kCpp},
        {":: std :: ostream", "std :: ostream", true, TypeLanguage::kCpp},
        {"auto", "int_n", true, TypeLanguage::kCpp},
        {"constexpr bool", "bool", true, TypeLanguage::kCpp},
        {"std :: string &", "string_c", false, TypeLanguage::kCpp},
        {"EditType", "enum EditType", false},  // in C the tag names another thing than the name
    };
    CTypeInfo types = TypesWithTypedefs();
    for (const MatchCase& c : cases) {
        EXPECT_EQ(CanonicalTypesMatch(types, c.first, c.second, c.language), c.match) << c.first << " / " << c.second;
        EXPECT_EQ(CanonicalTypesMatch(types, c.second, c.first, c.language), c.match) << c.second << " / " << c.first;
    }
}

TEST(CanonicalType, PointerArithmeticGivesThePointersType) {
    const CTypeInfo types = TypesWithTypedefs();
    struct ArithmeticCase {
        const char* left;
        const char* right;
        bool subtraction;
        std::optional<std::string> type;
    };
    const ArithmeticCase cases[] = {
        {"char *", "unsigned long", false, "char *"},
        {"unsigned long", "char *", false, "char *"},
        {"byte_t *", "size_t", true, "byte_t *"},
        {"int [4]", "int_n", false, "int [4]"},
        {"str_t", "u32", false, "str_t"},
        {"const char *", "char *", true, "long"},  // two pointers' distance
        {"int", "char *", true, std::nullopt},     // no integer minus a pointer
        {"char *", "int *", true, std::nullopt},   // pointers to two types
        {"char *", "double", false, std::nullopt},
        {"int", "long", false, std::nullopt},
    };
    for (const ArithmeticCase& c : cases) {
        EXPECT_EQ(PointerArithmeticType(types, c.left, c.right, c.subtraction, TypeLanguage::kC), c.type)
            << c.left << " " << (c.subtraction ? '-' : '+') << " " << c.right;
    }
}

TEST(CanonicalType, ClassTypesAndTypesThatDependOnTemplateParameters) {
    const CTypeInfo types = TypesWithTypedefs();
    for (const char* text : {"std :: string", "const Widget &", "Matcher < T >", "S", "UnknownName"}) {
        EXPECT_TRUE(IsClassLikeType(types, text)) << text;
    }
    for (const char* text : {"int", "unsigned long", "byte_t", "double", "string_c", "int_n", "Widget *", "char [3]",
                             "void", "bool"}) {
        EXPECT_FALSE(IsClassLikeType(types, text)) << text;
    }
    const std::set<std::string> names = {"T", "N"};
    for (const char* text : {"T", "const T &", "T *", "std :: vector < T >", "typename T :: size_type", "Array < int , N >"}) {
        EXPECT_TRUE(DependsOnTypeParameter(types, text, names)) << text;
    }
    for (const char* text : {"int", "Tree *", "std :: vector < int >", "TT"}) {
        EXPECT_FALSE(DependsOnTypeParameter(types, text, names)) << text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
