#pragma once
// Scope records of the rule checker's walk: one ScopeRecord per open scope (the scope
// stack) and per scope met (the scope map), and one DeclNameData per name declared in a
// scope (the scope name table: scope number -> multimap name -> record).
//
// Members are listed in record order. A new record holds 0 and empty everywhere.
#include <string>

#include "model/records/field_table.h"

struct ScopeRecord {
    int ownerId = 0;       // 1: function index, namespace, class, struct or union number
    int startLine = 0;     // 2: line where the scope opens
    int key = 0;           // 3: scope number: the line where the scope opens (0: file scope)
    int spareInt1 = 0;     // 4
    int parentKey = 0;     // 5: enclosing scope's number (-1 for the file scope)
    int kind = 0;          // 6: 36 file, 102 namespace, 12 class, 8 function, 51 block,
                           //    5 case body, 22 struct body, 25 union body; 3, 4, 6 statements
    int spareInt2 = 0;     // 7
    int spareInt3 = 0;     // 8
    int pendingLine = 0;   // 9: line where a pending declaration began (0 none)
    std::string name{};    // 10

    bool operator==(const ScopeRecord&) const = default;
};

// One declared name of a scope.
struct DeclNameData {
    std::string name{};       // 1
    int nameKind = 0;         // 2: 1 variable, 2 parameter, 3 function, 4 typedef name, 5 label,
                              //    6 enumerator, 7 struct tag, 8 union tag, 9 enum tag, 10 macro
    int spareInt = 0;         // 3
    int line = 0;             // 4: formatted line (0 for macros)
    std::string text1{};      // 5
    std::string text2{};      // 6

    bool operator==(const DeclNameData&) const = default;
};

// One using directive or using declaration met by the walk (the scope-name list).
struct ScopeNameRecord {
    int spareInt1 = 0;          // 1
    int line = 0;               // 2: line of the using
    int spareInt3 = 0;          // 3
    int scopeKey = 0;           // 4: number of the scope that holds the using
    int endLine = 0;            // 5: line where that scope closes
    int usingKind = 0;          // 6: 1 using declaration of one name, 0 using directive
    int spareInt7 = 0;          // 7
    std::string namespacePath{};  // 8: the namespace that the using names
    std::string spareText{};      // 9
    std::string declaredName{};   // 10: the name of a using declaration

    bool operator==(const ScopeNameRecord&) const = default;
};

namespace model {

template <>
struct RecordFields<ScopeRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ScopeRecord, ownerId),   KELVO_FIELD(ScopeRecord, startLine),
        KELVO_FIELD(ScopeRecord, key),       KELVO_FIELD(ScopeRecord, spareInt1),
        KELVO_FIELD(ScopeRecord, parentKey), KELVO_FIELD(ScopeRecord, kind),
        KELVO_FIELD(ScopeRecord, spareInt2), KELVO_FIELD(ScopeRecord, spareInt3),
        KELVO_FIELD(ScopeRecord, pendingLine), KELVO_FIELD(ScopeRecord, name)};
};

template <>
struct RecordFields<DeclNameData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(DeclNameData, name),  KELVO_FIELD(DeclNameData, nameKind), KELVO_FIELD(DeclNameData, spareInt),
        KELVO_FIELD(DeclNameData, line),  KELVO_FIELD(DeclNameData, text1),    KELVO_FIELD(DeclNameData, text2)};
};

}  // namespace model
