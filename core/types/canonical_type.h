#pragma once
// Canonical type texts: one spelling for each type, so that the rules that compare the type
// of a value with the type that receives it (an argument and its parameter, a returned value
// and the return type, the two operands of an operator, a value and the variable it is
// assigned to) compare types, not the words a declaration happened to use.
#include <optional>
#include <set>
#include <string>

class CTypeInfo;

enum class TypeLanguage { kC, kCpp };

// A type text read as the language reads it and written one way.
struct CanonicalType {
    // The tokens joined by single blanks: the base type, then the declarator marks
    // ("unsigned char * *", "long [10]").
    std::string text;
    // A C++ type the compiler deduces ("auto", "const auto &", "decltype (x)"): it is the
    // type of whatever initialises it, so no other type can differ from it.
    bool deduced = false;
};

// The canonical form of a type text, with the typedefs that `types` knows (its typedef lists
// and name map):
//  - the integer, character and floating types in one spelling whatever the order and the
//    optional words: "unsigned", "int unsigned" -> "unsigned int"; "long signed int" ->
//    "long"; "signed" -> "int"; "long long int" -> "long long"; "double long" -> "long
//    double"; "_Bool" -> "bool" (the name <stdbool.h> gives it); "char", "signed char" and
//    "unsigned char" stay three types;
//  - a typedef name replaced by the type it names, down its chain, also under pointers and
//    arrays (a scoped name by its last part, as the typedef lists hold plain names); a chain that comes back to a name, or runs longer than kMaxTypedefChain, stops
//    there; function typedefs stay names; the compiler's type macros that <stddef.h> names
//    types by (__SIZE_TYPE__, __PTRDIFF_TYPE__, ...) replaced by their x86-64 Linux types;
//  - qualifiers (const, volatile, restrict) and the specifiers that do not change a type
//    (static, extern, register, inline, constexpr, ...) dropped at every level: the type
//    module's match skips them, and a value's type is its unqualified type;
//  - in C++ also the tag words (struct, class, union, enum), "typename", "friend", "virtual",
//    "explicit" and a leading "::",
//    and a reference at the outermost level, since an expression of type "reference to T"
//    is an expression of type T.
// Class words ("int_n", "char_c", ...) and names that are no typedef stay as written. A
// function type's parameter list is kept as written.
CanonicalType CanonicalTypeOf(const CTypeInfo& types, const std::string& text, TypeLanguage language);

// Whether two non-empty type texts name matching types once both are canonical: the type
// module's match (CTypeInfo::IsIntegerExpr) of the canonical forms, one of them deduced
// (C++), a pointer and void * (the conversion the languages make without a cast), or in C++
// one class named with more of its scopes than the other. The type rules ask it when the texts as written do not match.
bool CanonicalTypesMatch(CTypeInfo& types, const std::string& first, const std::string& second,
                         TypeLanguage language);

// The type of a built-in addition or subtraction of a pointer (or array) and an integer of
// any type: the pointer's type as written; of the subtraction of two pointers to one type:
// "long" (ptrdiff_t on x86-64 Linux). Nothing when the operands are no such pair: pointer
// arithmetic is no clash of types for the rules that compare them.
std::optional<std::string> PointerArithmeticType(const CTypeInfo& types, const std::string& left,
                                                 const std::string& right, bool subtraction, TypeLanguage language);

// Whether a C++ type text, once canonical, is a class, struct, union or enum, or a name the
// tables do not resolve: neither an arithmetic type, void nor a literal class, and no
// pointer, array or function. An operator on such an operand may be an overloaded one or
// go through a conversion function, so it is a call rather than a built-in operation.
bool IsClassLikeType(const CTypeInfo& types, const std::string& text);

// Whether a type text, as written or canonical, names one of the template parameters (a
// name of `names`) anywhere: "T", "const T &", "T *", "std :: vector < T >", "typename T ::
// size_type". Such a type is not known until the template is instantiated.
bool DependsOnTypeParameter(const CTypeInfo& types, const std::string& text, const std::set<std::string>& names);
