#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "model/records/classes.h"
#include "model/records/declarations.h"

// The type module: knows the declarations of the file under analysis (structs, enums,
// typedefs, unions, classes, the variable under examination) and answers questions about
// type texts, the strings in which declarations and expressions spell their types
// ("unsigned int", "struct tag *", "char [10]", or a class word such as "int_n").
//
// Callers load the lists with the setters and then ask; no question changes the loaded
// members. Questions that read texts token by token use the inherited scanner (always
// without echo) and are therefore not const. The file kind is the scanner's
// (SetFileKind, 100 at construction): 101 C++ and 103 Java change some answers.
// Texts pass by value and results come back by value; the object copies whole (a copy
// reads the same viewed tables).
class CTypeInfo : public CTokenScanner {
public:
    CTypeInfo();

    // ---- Loading ---------------------------------------------------------------------
    void SetCurVariant(VariantData variant);
    void SetStructList(std::vector<StructData> structs);
    void SetEnumList(std::vector<EnumData> enums);
    void SetTypedefList(std::vector<TypedefData> typedefs);
    void SetUnionList(std::vector<UnionData> unions);
    // The classes of the file, read by IsClassType (its only source of class names).
    void SetClassMap(std::map<int, ClassInfo> classes);
    // Names that count as constants in IsConstantExpr; only the keys are read.
    void SetConstMap(std::map<std::string, int> constants);
    // Typedefs reachable by alias beyond the typedef list, read by GetUltimateType.
    void SetNameMap(std::multimap<std::string, TypedefData> typedefsByName);

    // ---- Reading the caller's tables in place --------------------------------------------
    // Each view stands for the matching setter without copying: the caller's own list or
    // map is read where it lies, and the caller keeps it alive while it asks. A viewed list
    // counts the records it held when viewed, so records appended later stay unseen, as in
    // a copy. The typedef lists are searched first, then second. The setters drop a view.
    void ViewTypedefLists(const std::vector<TypedefData>& first, const std::vector<TypedefData>* second = nullptr);
    void ViewStructList(const std::vector<StructData>& structs);
    void ViewNameMap(const std::multimap<std::string, TypedefData>& typedefsByName);
    void ViewConstMap(const std::map<std::string, int>& constants);

    // ---- Type texts and typedefs -----------------------------------------------------
    // The characters from `from` up to `to` (or the end of the stream), across blocks.
    std::string GetRangeText(BrenStream::iterator from, BrenStream::iterator to) const;
    // Drops static, extern (each with what stands before it), register, volatile, auto
    // and one const; trims; removes enclosing parentheses. "int const" -> "int".
    std::string StripStorageClass(std::string text) const;
    // StripStorageClass, then the first "unsigned " or else "signed " removed.
    std::string StripSignedness(std::string text) const;
    // Cut before the first '[', then before the first '*' (else '&'), each only when it
    // stands after the first character. "unsigned char *p[4]" -> "unsigned char".
    std::string StripDeclarators(std::string text) const;
    // One level of the typedef list: type text, " " + pointer marks, dimensions
    // ("[]" for "-1"). A name that is no typedef comes back stripped of storage classes.
    std::string ResolveTypedef(std::string text) const;
    // One level of typedef through the list, then the name map, with the declarator
    // marks of the text put back; keepQualifiers 0 strips storage classes first.
    std::string GetUltimateType(std::string text, int keepQualifiers);
    // The typedef that declares the name: the first of the typedef lists, else of the name
    // map; null when none.
    const TypedefData* FindTypedefByName(const std::string& alias) const;
    // The current variable's type text, " " + its pointer part, and its dimensions less
    // one when expr is subscripted: "int[3][]", "int[3]" for "a[i]".
    std::string GetCurVariantType(std::string expr) const;
    // GetCurVariantType with the base type resolved through one typedef, "(*)" as the
    // pointer part of a pointer to an array (declarator form 3), and every dimension that
    // is a constant expression but no literal evaluated: "int (*)[10]", "2*8" -> "16".
    std::string GetDeclaredType(std::string expr);
    // Number syntax; language 1, 100 and 101 accept C literal forms ("0x1F", "10UL",
    // "1e5", "3.14"), any other only digits with one '.' between digits.
    bool IsNumericLiteral(std::string text, int language) const;
    // Whether the text holds brackets; an empty text asks the current variable.
    bool IsArrayType(std::string text) const;
    // mode 1: holds '*' or '&'; other modes: the same but "char *" is a string, not a
    // pointer. An empty text stands for the current variable's type and pointer part.
    bool IsPointerOrCharType(std::string text, int mode) const;
    bool HasPointerOrReference(std::string text) const;

    // ---- Type names --------------------------------------------------------------------
    // Asked of a fresh type table loaded with the struct / union / enum list and the
    // typedef list.
    bool IsStructType(std::string name) const;
    bool IsUnionType(std::string name) const;
    bool IsEnumType(std::string name) const;
    // A class of the class map has exactly this name (storage classes stripped).
    bool IsClassType(std::string name) const;
    // GetPredefinedTypeCode of the stripped text is not 0.
    bool IsPredefinedType(std::string text);
    // Predefined, struct, union, enum or class type.
    bool IsUserType(std::string name);

    // ---- Expression type classes ("int_n", "int_u", "int_l", "int_ul", "int_e",
    //      "int_bool_c", "char_c", "string_c", "float_c", "double_c") --------------------
    // Whether type sequence A, which may hold class words, matches the declared type
    // sequence B. Not symmetric. The ends are those of the two sequences.
    bool MatchTypeTokens(TokenRange a, BrenStream::iterator endA, TokenRange b, BrenStream::iterator endB);
    // Whether two types match: equal texts, an address against "int_n", "int_u",
    // "int_l" or "int", or MatchTypeTokens either way (arrays decayed to pointers).
    bool IsIntegerExpr(std::string a, std::string b);
    // Each bracket group becomes " *", each other token " " + token: "char [ 10 ]" -> " char *".
    std::string DecayArrayType(std::string text);
    // A char array, a char pointer (also unsigned, also through one typedef), or
    // "CString", "string", "act_string".
    bool IsStringType(std::string text) const;
    // A char array with one bracket group: "char[8]", "char [N]".
    bool IsCharType(std::string text) const;
    // Exactly a pointer to char: "char *", "const char*".
    bool IsCharPointerType(std::string text) const;
    // 0 when the text is no predefined type, else 1 to 39 by the type word and whether
    // '[' or '*' follows ("char" 5, "const char *" 6, "long double" 9, an enum 1).
    int GetPredefinedTypeCode(std::string text);

    // ---- Arithmetic ranks, common types and predicates ---------------------------------
    // TypeTextsEqual of the texts without storage classes.
    bool IsSameType(std::string a, std::string b);
    // Equal texts, or the same type once storage classes and enclosing parentheses are
    // removed from both: "static int" and "(int)" are compatible with "int".
    bool IsCompatibleType(std::string a, std::string b);
    // Equal token sequences: "char*" equals "char *".
    bool TypeTextsEqual(std::string a, std::string b);
    // float, double, long double, float_n, double_c, float_c (storage classes stripped).
    bool IsFloatType(std::string text) const;
    // int, long, short, signed, signed int, unsigned, int00_n (storage classes stripped).
    bool IsIntType(std::string text) const;
    // IsIntegerExpr with one of the arithmetic words; every pointer or array counts.
    bool IsArithmeticType(std::string text);
    // Rank for the usual arithmetic conversions (lower wins): 5 "QK_ADDR_TYPE",
    // 11 "long double" ... 21 "char", 22 "byte" in Java files, 0 for anything else.
    int GetTypeRank(std::string text);
    // The type text of a rank ("unsigned int" for 16), "" for an unknown rank.
    std::string GetRankTypeText(int rank) const;
    // The type of the lower rank when both types are arithmetic, else "".
    std::string GetCommonType(std::string a, std::string b);
    // int, float, double, char, short, long, bool, BOOL (byte in Java files), and with
    // flag 0 also the typedef aliases; one pair of enclosing parentheses is removed.
    bool IsBuiltinType(std::string text, int flag);
    // The text inside one pair of parentheses that encloses the whole text: "(int)" ->
    // "int"; any other text unchanged.
    std::string SkipLeadingParens(std::string text);
    // The run of '*' from the first '*' (after the first character, before any '['):
    // "char * *p" -> "**".
    std::string GetPointerPart(std::string text) const;
    // The text before the first '*' or '[' (after the first character), right-trimmed,
    // after one pair of enclosing parentheses is removed: "(char *)" -> "char".
    std::string GetBaseTypePart(std::string text);
    // The texts inside the bracket pairs, in order: "int a[3][N + 1]" -> "3", "N + 1".
    std::vector<std::string> GetArrayDims(std::string text) const;
    // The first word that is not a sign, qualifier, storage class, tag word, '*' or '&'
    // ("long double" gives "double"); "int" when there is none.
    std::string ParseBaseType(std::string text);
    // The word occurs as a whole token.
    bool HasToken(std::string text, std::string word);
    // Every whole-token occurrence of the word cut out, left-trimmed; the text itself
    // when nothing would be left.
    std::string RemoveToken(std::string text, std::string word);
    // No token begins with a letter or a quote.
    bool IsNumericExpr(std::string text);
    // Not empty, no string literal, every name a key of the constant map (never "modf"
    // or "frexp").
    bool IsConstantExpr(std::string text);
    // A leaf text that is a null-pointer constant: "NULL", "null", "0", "QK_ADDR_0", or
    // a C floating literal of value zero ("0.0").
    bool IsNullPointerConstant(std::string leaf) const;
    // The expression, read through parentheses, unary signs and casts, ends in a leaf that
    // is a null-pointer constant: "0", "NULL", "(void *)0", "-0", "((0))"; not "0 + 0".
    bool IsNullPointerExpr(std::string text);

private:
    // Full type text of a variable: base, pointer part and the dimensions that remain
    // after a subscripted use in expr.
    static std::string ComposeVariantType(const std::string& base, const std::string& pointerPart,
                                          const std::vector<std::string>& dims, const std::string& expr);
    // "[]" for an unsized dimension ("-1"), "[d]" otherwise, for each dimension in order.
    static std::string DimensionSuffix(const std::vector<std::string>& dims);
    // A typedef of the list (or, when withNameMap, of the name map) whose alias is name.
    const TypedefData* FindTypedef(const std::string& name, bool withNameMap) const;

    // A caller's list and how many of its records count.
    template <typename Record>
    struct ListView {
        const std::vector<Record>* list = nullptr;
        std::size_t count = 0;
        std::span<const Record> Records() const;
    };
    using TypedefListView = ListView<TypedefData>;
    // The struct list: the viewed one, else the own.
    std::span<const StructData> StructRecords() const;
    // The typedef lists in search order: the viewed ones, else the own list and nothing.
    std::array<std::span<const TypedefData>, 2> TypedefLists() const;
    // The typedef lists joined, for the enum table, which keeps its own.
    std::vector<TypedefData> JoinedTypedefLists() const;
    const std::multimap<std::string, TypedefData>& NameMap() const;
    const std::map<std::string, int>& ConstMap() const;

    // Token reading over a text held in a one-string stream.
    TokenRange FirstToken(const BrenStream& stream);
    TokenRange NextToken(TokenRange token, BrenStream::iterator end);
    std::string TokenString(TokenRange token) const;

    int ClassifyPredefinedWord(TokenRange first, BrenStream::iterator end);

    VariantData curVariant;
    std::vector<StructData> structList;
    std::vector<EnumData> enumList;
    std::vector<TypedefData> typedefList;
    std::vector<UnionData> unionList;
    std::map<int, ClassInfo> classMap;
    std::map<std::string, int> constMap;
    std::multimap<std::string, TypedefData> typedefNameMap;
    // Set by the views; while typedefViews[0].list is null the own typedef list counts.
    std::array<TypedefListView, 2> typedefViews;
    ListView<StructData> structView;  // set by ViewStructList; the own list counts while null
    const std::multimap<std::string, TypedefData>* nameMapView = nullptr;
    const std::map<std::string, int>* constMapView = nullptr;
};
