#pragma once
// The class record: one C++ (or Java) class with its bases, members and methods.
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

}  // namespace model
