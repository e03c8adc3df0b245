#pragma once
// The class record: one C++ (or Java) class with its bases, members and methods; the
// namespace record: one namespace body; and the two Java-only records that the main
// intermediate file keeps a layout for although nothing in this system fills them.
//
// Members are listed in record order; the comment of each gives its position (as the
// file layouts count it). A new record holds 0, false and empty everywhere.
#include <map>
#include <string>
#include <vector>

#include "model/records/declarations.h"
#include "model/records/field_table.h"
#include "model/records/functions.h"

struct ClassInfo {
    int classId = 0;                                        // 1: class number; key of the class table
    int namespaceId = 0;                                    // 2: enclosing namespace (0 file scope, -1 elsewhere)
    int classNum3 = 0;                                      // 3
    std::string className{};                                // 4
    int classNum5 = 0;                                      // 5
    int startLine = 0;                                      // 6: line of the class keyword
    int endLine = 0;                                        // 7: line after the closing brace
    int startLine2 = 0;                                     // 8: copy of 6
    int endLine2 = 0;                                       // 9: copy of 7
    int isAbstract = 0;                                     // 10: 1 when a member function is declared "= 0"
    int classNum11 = 0;                                     // 11
    std::map<std::string, int> baseClasses{};               // 12: base name -> access (5, 6, 7)
    std::vector<VariantData> memberVars{};                  // 13: data members by variable number
    std::multimap<std::string, FunDeclData> methodDecls{};  // 14: member declarations by name
    std::map<int, FunctionInfo> memberFunctions{};          // 15: member definitions by number
    std::map<int, int> relatedIds{};                        // 16: each id maps to itself
    int classNum17 = 0;                                     // 17
    int classNum18 = 0;                                     // 18
    int classNum19 = 0;                                     // 19
    std::map<int, int> relatedIds2{};                       // 20
    std::map<std::string, int> nameTable{};                 // 21
    int scopeKey = 0;                                       // 22: key of the enclosing scope
    TemplateParamMap templateParams{};                      // 23: template parameters in force
    std::vector<TypeSpec> templateArgs{};                   // 24: the list after the class name

    bool operator==(const ClassInfo&) const = default;
};

// One namespace body; key of its table: the record key.
struct NamespaceInfo {
    int recordKey = 0;                      // 1: bodies numbered in the order they open
    int namespaceId = 0;                    // 2: shared by the bodies of one qualified name
    int parentId = 0;                       // 3: enclosing namespace (0 file level)
    int startLine = 0;                      // 4: line of the namespace keyword
    int openLine = 0;                       // 5: line of the '{'
    int closeLine = 0;                      // 6: line of the '}'
    std::string name{};                     // 7: own name (generated for an unnamed namespace)
    std::string wholeName{};                // 8: names of the enclosing namespaces and its own, joined by "::"
    std::map<int, int> outsideClasses{};    // 9: classes outside it that its functions use (the keys count)
    std::map<int, int> outsideFunctions{};  // 10: functions outside it that its functions name (the keys count)

    bool operator==(const NamespaceInfo&) const = default;
};

// A Java method (record 293); key of its table: the method name.
struct JavaMethodData {
    int id = 0;                              // 1
    std::string name{};                      // 2
    int intCol12 = 0;                        // 3
    int intCol18 = 0;                        // 4
    int spareInt5 = 0;                       // 5
    std::map<std::string, int> nameCodes{};  // 6: name -> code
    std::vector<std::string> spareList1{};   // 7
    std::vector<std::string> spareList2{};   // 8
    std::vector<std::string> spareList3{};   // 9
    std::vector<std::string> spareList4{};   // 10
    int intCol30 = 0;                        // 11
    int intCol24 = 0;                        // 12
    int spareInt13 = 0;                      // 13
    std::multimap<std::string, FunDeclData> methodDecls{};  // 14: declarations of its class, by name

    bool operator==(const JavaMethodData&) const = default;
};

// Record 294, a named scope; key of its table: the name.
struct Kind294Data {
    int spareInt1 = 0;   // 1
    int intCol12 = 0;    // 2: first line of the scope
    int spareInt3 = 0;   // 3
    int intCol18 = 0;    // 4: last line of the scope
    int spareInt5 = 0;   // 5
    int spareInt6 = 0;   // 6
    int spareInt7 = 0;   // 7
    int spareInt8 = 0;   // 8
    int spareInt9 = 0;   // 9
    std::string text{};  // 10

    // The positional fields under what they hold, for the project checks that read them.
    int FirstLine() const { return intCol12; }
    int LastLine() const { return intCol18; }
    bool Contains(int line) const { return FirstLine() <= line && line <= LastLine(); }

    bool operator==(const Kind294Data&) const = default;
};

namespace model {

template <>
struct RecordFields<ClassInfo> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ClassInfo, classId),         KELVO_FIELD(ClassInfo, namespaceId),
        KELVO_FIELD(ClassInfo, classNum3),       KELVO_FIELD(ClassInfo, className),
        KELVO_FIELD(ClassInfo, classNum5),       KELVO_FIELD(ClassInfo, startLine),
        KELVO_FIELD(ClassInfo, endLine),         KELVO_FIELD(ClassInfo, startLine2),
        KELVO_FIELD(ClassInfo, endLine2),        KELVO_FIELD(ClassInfo, isAbstract),
        KELVO_FIELD(ClassInfo, classNum11),      KELVO_FIELD(ClassInfo, baseClasses),
        KELVO_FIELD(ClassInfo, memberVars),      KELVO_FIELD(ClassInfo, methodDecls),
        KELVO_FIELD(ClassInfo, memberFunctions), KELVO_FIELD(ClassInfo, relatedIds),
        KELVO_FIELD(ClassInfo, classNum17),      KELVO_FIELD(ClassInfo, classNum18),
        KELVO_FIELD(ClassInfo, classNum19),      KELVO_FIELD(ClassInfo, relatedIds2),
        KELVO_FIELD(ClassInfo, nameTable),       KELVO_FIELD(ClassInfo, scopeKey),
        KELVO_FIELD(ClassInfo, templateParams),  KELVO_FIELD(ClassInfo, templateArgs)};
};

template <>
struct RecordFields<NamespaceInfo> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(NamespaceInfo, recordKey),      KELVO_FIELD(NamespaceInfo, namespaceId),
        KELVO_FIELD(NamespaceInfo, parentId),       KELVO_FIELD(NamespaceInfo, startLine),
        KELVO_FIELD(NamespaceInfo, openLine),       KELVO_FIELD(NamespaceInfo, closeLine),
        KELVO_FIELD(NamespaceInfo, name),           KELVO_FIELD(NamespaceInfo, wholeName),
        KELVO_FIELD(NamespaceInfo, outsideClasses), KELVO_FIELD(NamespaceInfo, outsideFunctions)};
};

template <>
struct RecordFields<JavaMethodData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(JavaMethodData, id),         KELVO_FIELD(JavaMethodData, name),
        KELVO_FIELD(JavaMethodData, intCol12),   KELVO_FIELD(JavaMethodData, intCol18),
        KELVO_FIELD(JavaMethodData, spareInt5),  KELVO_FIELD(JavaMethodData, nameCodes),
        KELVO_FIELD(JavaMethodData, spareList1), KELVO_FIELD(JavaMethodData, spareList2),
        KELVO_FIELD(JavaMethodData, spareList3), KELVO_FIELD(JavaMethodData, spareList4),
        KELVO_FIELD(JavaMethodData, intCol30),   KELVO_FIELD(JavaMethodData, intCol24),
        KELVO_FIELD(JavaMethodData, spareInt13), KELVO_FIELD(JavaMethodData, methodDecls)};
};

template <>
struct RecordFields<Kind294Data> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(Kind294Data, spareInt1), KELVO_FIELD(Kind294Data, intCol12),
        KELVO_FIELD(Kind294Data, spareInt3), KELVO_FIELD(Kind294Data, intCol18),
        KELVO_FIELD(Kind294Data, spareInt5), KELVO_FIELD(Kind294Data, spareInt6),
        KELVO_FIELD(Kind294Data, spareInt7), KELVO_FIELD(Kind294Data, spareInt8),
        KELVO_FIELD(Kind294Data, spareInt9), KELVO_FIELD(Kind294Data, text)};
};

}  // namespace model
