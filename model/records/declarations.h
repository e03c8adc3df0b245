#pragma once
// Declaration records: variables and members, structs, unions, enums, typedefs, the
// storage record of a tag declaration, and the template parameter and template argument entries that functions and classes carry.
//
// One layout serves the first stage, the declaration scanner, the header library, the
// rule checker, the intermediate file writer and the loader. Members are listed in record
// order; the comment of each gives its position (as the file layouts count it) and what
// the stages put there. A new record holds 0, false and empty everywhere.
#include <map>
#include <string>
#include <vector>

#include "model/records/field_table.h"

// One entry of a template-parameter table, keyed by the parameter text.
struct TemplateParamData {
    int seq = 0;                // 1: entries in the table before this one
    int line = 0;               // 2: line at which the parameter was recorded
    std::string text{};         // 3: the parameter text (the key)
    std::string defaultText{};  // 4: text after '=', empty without a default

    bool operator==(const TemplateParamData&) const = default;
};

// Template parameters in force at a declaration, by parameter text.
using TemplateParamMap = std::map<std::string, TemplateParamData>;

// One type written in a template argument list.
struct TypeSpec {
    int spareInt1 = 0;        // 1
    int spareInt2 = 0;        // 2
    std::string typeWords{};  // 3: the type's tokens other than '*' and '&', joined by blanks
    std::string ptrMarks{};   // 4: the '*' and '&' tokens run together

    bool operator==(const TypeSpec&) const = default;
};

// One variable, parameter, or member of a struct, union or class.
struct VariantData {
    int id = 0;                                // 1: variable number; key of the variable table
    int namespaceId = 0;                       // 2: enclosing namespace (0 file scope, -1 elsewhere)
    int funSeq = 0;                            // 3: function whose body declares it; 0 or less: none
    int spareInt1 = 0;                         // 4
    int intCol18 = 0;                          // 5: declaration line
    int kind = 0;                              // 6: 1 file level, 2 parameter, 3 local, 5-7 class member,
                                               //    10 union member, 11-13 struct member
    int intCol24 = 0;                          // 7: block depth of the declaration
    int intCol30 = 0;                          // 8: scope key (line where the declaring scope opens)
    int intCol36 = 0;                          // 9: line where the declaring scope closes (-1 while open)
    int ownerTypeId = 0;                       // 10: owning union, struct or class; negative: none
    int intCol72 = 0;                          // 11: declarator form: 1 plain, 2 parenthesised pointer,
                                               //     3 call-shaped (read as a pointer to an array)
    bool flagCol42 = false;                    // 12: has an initialiser (a parameter: a default value)
    int spareInt2 = 0;                         // 13
    bool flagCol54 = false;                    // 14: a parameter marked [[maybe_unused]]
    bool isStatic = false;                     // 15
    bool spareFlag = false;                    // 16
    bool isExtern = false;                     // 17
    bool flagCol78 = false;                    // 18: the type held "const"
    int intCol90 = 0;                          // 19: class number of the declared type (-1 none)
    std::string defaultVal{};                  // 20: initialiser text
    std::vector<std::string> dimList{};        // 21: one text per array dimension ("-1": no size)
    std::string typeText{};                    // 22: base type as declared
    std::string prefix{};                      // 23: pointer part: "*", "**", "&" ...
    std::string name{};                        // 24: variable name
    std::string spareText{};                   // 25: argument type text of a constructed object
    std::string text5{};                       // 26
    int spareInt3 = 0;                         // 27
    std::vector<std::string> spareTextList{};  // 28: parameter texts of a pointer to function

    // The positional fields under what they hold, for the rules and metrics that read them.
    int DeclLine() const { return intCol18; }
    int BlockDepth() const { return intCol24; }
    bool HasInitialiser() const { return flagCol42; }
    int DeclaredTypeClass() const { return intCol90; }
    bool MarkedMaybeUnused() const { return flagCol54; }
    void MarkMaybeUnused() { flagCol54 = true; }

    bool operator==(const VariantData&) const = default;
};

// One struct definition.
struct StructData {
    int typeNumber = 0;                     // 1: struct number
    int namespaceId = 0;                    // 2: enclosing namespace (0 file scope, -1 elsewhere)
    int classId = 0;                        // 3: enclosing class, -1 none
    int funSeq = 0;                         // 4: enclosing function, -1 none
    int spareInt5 = 0;                      // 5
    std::string typeName{};                 // 6: the tag, possibly with "struct "
    std::vector<std::string> aliasNames{};  // 7: other names the struct is known by
    std::vector<VariantData> members{};     // 8
    int beginLine = 0;                      // 9: line of the keyword
    int startLine = 0;                      // 10: line of the opening brace
    int endLine = 0;                        // 11: line of the closing brace
    int scopeKey = 0;                       // 12: key of the enclosing scope

    bool operator==(const StructData&) const = default;
};

// One union definition.
struct UnionData {
    int typeNumber = 0;                     // 1: union number
    int namespaceId = 0;                    // 2
    int classId = 0;                        // 3
    int funSeq = 0;                         // 4
    int beginLine = 0;                      // 5: line of the keyword
    int startLine = 0;                      // 6: line of the opening brace
    int endLine = 0;                        // 7: line of the closing brace
    int spareInt8 = 0;                      // 8
    int scopeKey = 0;                       // 9
    std::string typeName{};                 // 10: the tag, possibly with "union "
    std::vector<std::string> aliasNames{};  // 11
    std::vector<VariantData> members{};     // 12

    bool operator==(const UnionData&) const = default;
};

// One enum definition.
struct EnumData {
    int ordinal = 0;                       // 1: line of the definition (.enm carries it in its first column)
    int intCol12 = 0;                      // 2: enclosing namespace (0 file scope, -1 elsewhere)
    int classId = 0;                       // 3
    int funSeq = 0;                        // 4
    int spareInt5 = 0;                     // 5
    int spareInt6 = 0;                     // 6
    int scopeKey = 0;                      // 7
    std::string name{};                    // 8: the tag, possibly with "enum "
    int intCol6 = 0;                       // 9: enum counter
    std::vector<std::string> enumNames{};  // 10: enumerators in declaration order
    std::vector<int> enumValues{};         // 11: one value per enumerator

    bool operator==(const EnumData&) const = default;
};

// One typedef declarator.
//
// Mind the two texts: `name` is the type the typedef stands for ("unsigned int",
// "struct _iobuf") and `secondText` is the name it declares ("size_t"); the file layouts
// call them so, the other stages call them type text and alias (new type) name.
struct TypedefData {
    int intCol12 = 0;                       // 1: kind: 1 struct, 3 union, 5 enum or class, 6 other type,
                                            //    7 function type, 8 pointer to function
    int intCol6 = 0;                        // 2: line of the typedef
    int intCol18 = 0;                       // 3: enclosing namespace (0 file scope, -1 elsewhere)
    int classId = 0;                        // 4
    int funSeq = 0;                         // 5
    int scopeKey = 0;                       // 6
    int spareInt7 = 0;                      // 7
    int spareInt8 = 0;                      // 8
    int declMode = 0;                       // 9: 1 at file level, 3 elsewhere
    std::string name{};                     // 10: type text: what the typedef stands for
    std::string spareText{};                // 11
    std::string secondText{};               // 12: alias: the name the typedef declares
    std::string fixedText{};                // 13: pointer marks written before the name
    std::vector<std::string> firstList{};   // 14: array dimensions ("-1": no size)
    std::vector<std::string> secondList{};  // 15: parameter texts of a function typedef

    // The positional field under what it holds.
    int Line() const { return intCol6; }

    bool operator==(const TypedefData&) const = default;
};

// The first declaration of a struct, union or enum tag; key of its table: the tag name.
struct StorageData {
    int line = 0;           // 1: line of the tag name
    std::string name{};     // 2: the tag name
    bool isStatic = false;  // 3: the declaration began with "static"
    int tagKind = 0;        // 4: 22 struct, 25 union, 23 enum, -1 other

    bool operator==(const StorageData&) const = default;
};

namespace model {

template <>
struct RecordFields<TemplateParamData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(TemplateParamData, seq), KELVO_FIELD(TemplateParamData, line),
        KELVO_FIELD(TemplateParamData, text), KELVO_FIELD(TemplateParamData, defaultText)};
};

template <>
struct RecordFields<TypeSpec> {
    static constexpr std::tuple kFields{KELVO_FIELD(TypeSpec, spareInt1), KELVO_FIELD(TypeSpec, spareInt2),
                                        KELVO_FIELD(TypeSpec, typeWords), KELVO_FIELD(TypeSpec, ptrMarks)};
};

template <>
struct RecordFields<VariantData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(VariantData, id),          KELVO_FIELD(VariantData, namespaceId),
        KELVO_FIELD(VariantData, funSeq),      KELVO_FIELD(VariantData, spareInt1),
        KELVO_FIELD(VariantData, intCol18),    KELVO_FIELD(VariantData, kind),
        KELVO_FIELD(VariantData, intCol24),    KELVO_FIELD(VariantData, intCol30),
        KELVO_FIELD(VariantData, intCol36),    KELVO_FIELD(VariantData, ownerTypeId),
        KELVO_FIELD(VariantData, intCol72),    KELVO_FIELD(VariantData, flagCol42),
        KELVO_FIELD(VariantData, spareInt2),   KELVO_FIELD(VariantData, flagCol54),
        KELVO_FIELD(VariantData, isStatic),    KELVO_FIELD(VariantData, spareFlag),
        KELVO_FIELD(VariantData, isExtern),    KELVO_FIELD(VariantData, flagCol78),
        KELVO_FIELD(VariantData, intCol90),    KELVO_FIELD(VariantData, defaultVal),
        KELVO_FIELD(VariantData, dimList),     KELVO_FIELD(VariantData, typeText),
        KELVO_FIELD(VariantData, prefix),      KELVO_FIELD(VariantData, name),
        KELVO_FIELD(VariantData, spareText),   KELVO_FIELD(VariantData, text5),
        KELVO_FIELD(VariantData, spareInt3),   KELVO_FIELD(VariantData, spareTextList)};
};

template <>
struct RecordFields<StructData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(StructData, typeNumber), KELVO_FIELD(StructData, namespaceId),
        KELVO_FIELD(StructData, classId),    KELVO_FIELD(StructData, funSeq),
        KELVO_FIELD(StructData, spareInt5),  KELVO_FIELD(StructData, typeName),
        KELVO_FIELD(StructData, aliasNames), KELVO_FIELD(StructData, members),
        KELVO_FIELD(StructData, beginLine),  KELVO_FIELD(StructData, startLine),
        KELVO_FIELD(StructData, endLine),    KELVO_FIELD(StructData, scopeKey)};
};

template <>
struct RecordFields<UnionData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(UnionData, typeNumber), KELVO_FIELD(UnionData, namespaceId),
        KELVO_FIELD(UnionData, classId),    KELVO_FIELD(UnionData, funSeq),
        KELVO_FIELD(UnionData, beginLine),  KELVO_FIELD(UnionData, startLine),
        KELVO_FIELD(UnionData, endLine),    KELVO_FIELD(UnionData, spareInt8),
        KELVO_FIELD(UnionData, scopeKey),   KELVO_FIELD(UnionData, typeName),
        KELVO_FIELD(UnionData, aliasNames), KELVO_FIELD(UnionData, members)};
};

template <>
struct RecordFields<EnumData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(EnumData, ordinal),   KELVO_FIELD(EnumData, intCol12),
        KELVO_FIELD(EnumData, classId),   KELVO_FIELD(EnumData, funSeq),
        KELVO_FIELD(EnumData, spareInt5), KELVO_FIELD(EnumData, spareInt6),
        KELVO_FIELD(EnumData, scopeKey),  KELVO_FIELD(EnumData, name),
        KELVO_FIELD(EnumData, intCol6),   KELVO_FIELD(EnumData, enumNames),
        KELVO_FIELD(EnumData, enumValues)};
};

template <>
struct RecordFields<TypedefData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(TypedefData, intCol12),   KELVO_FIELD(TypedefData, intCol6),
        KELVO_FIELD(TypedefData, intCol18),   KELVO_FIELD(TypedefData, classId),
        KELVO_FIELD(TypedefData, funSeq),     KELVO_FIELD(TypedefData, scopeKey),
        KELVO_FIELD(TypedefData, spareInt7),  KELVO_FIELD(TypedefData, spareInt8),
        KELVO_FIELD(TypedefData, declMode),   KELVO_FIELD(TypedefData, name),
        KELVO_FIELD(TypedefData, spareText),  KELVO_FIELD(TypedefData, secondText),
        KELVO_FIELD(TypedefData, fixedText),  KELVO_FIELD(TypedefData, firstList),
        KELVO_FIELD(TypedefData, secondList)};
};

template <>
struct RecordFields<StorageData> {
    static constexpr std::tuple kFields{KELVO_FIELD(StorageData, line), KELVO_FIELD(StorageData, name),
                                        KELVO_FIELD(StorageData, isStatic), KELVO_FIELD(StorageData, tagKind)};
};

}  // namespace model
