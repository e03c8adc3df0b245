// Declaration, class and exception records of .qk.
#include "core/paths/file_kind.h"
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/qk_declaration_records.h"
#include "parser/writer/record_text.h"

namespace writer {

namespace layouts = model::auxformat::layouts;

namespace {


// The values of a map from int to itself, ascending, joined by ",".
std::string JoinIdSet(const std::map<int, int>& ids) { return JoinIntKeys(ids, ','); }

// Writes one record per C++ class in ascending order of class id. The key serves only for that
// order; the two lists are joined into texts here and passed as named values beside the fields of
// the class.
void WriteClassRecords(const FileTables& tables, AuxFileOutput& qk) {
    for (const auto& [classId, info] : tables.classTable) {
        WriteRecord(qk, kRecordStart, layouts::kCppClass, info,
                    {{"relatedIds", JoinIdSet(info.relatedIds)}, {"baseClasses", JoinNameCodes(info.baseClasses)}});
    }
}

// A list item never holds "$" in this system (nothing fills Java tables), so the lists
// are written as they are.
void WriteJavaRecords(const FileTables& tables, AuxFileOutput& qk) {
    // Java classes take a layout of their own, with the keys of nameTable as a third joined list
    // beyond the two that the C++ record gets.
    for (const auto& [classId, info] : tables.classTable) {
        WriteRecord(qk, kRecordStart, layouts::kJavaClass, info,
                    {{"relatedIds", JoinIdSet(info.relatedIds)},
                     {"baseClasses", JoinNameCodes(info.baseClasses)},
                     {"nameTable", JoinNameKeys(info.nameTable)}});
    }
    // Methods follow after all the classes, sorted by name. The table is a multimap, so methods
    // sharing a name get a record each, in the order they were inserted.
    for (const auto& [name, method] : tables.javaMethodTable) {
        WriteRecord(qk, kRecordStart, layouts::kJavaMethod, method, {{"nameCodes", JoinNameCodes(method.nameCodes)}});
    }
}

}  // namespace

// The four record kinds are written strictly one after the other, so the order of these loops is
// the order in the file. Unions and structs carry no ordinal from here; gotos and exit calls are
// numbered, each kind separately.
void WriteTypeAndCallRecords(const FileTables& tables, AuxFileOutput& qk) {
    for (const UnionData& type : tables.unionTable) WriteRecord(qk, kRecordStart, layouts::kUnion, type);
    for (const StructData& type : tables.structTable) WriteRecord(qk, kRecordStart, layouts::kStruct, type);
    WriteNumberedRecords(qk, QkRecordStart(), layouts::kGoto, tables.gotoTable);
    // The ordinal runs on across functions instead of restarting for each: calls filed under
    // functions 2, 2 and 5 get ordinals 1, 2 and 3.
    int ordinal = 0;
    for (const auto& [functionNumber, call] : tables.exitCallTable) {
        WriteRecord(qk, kRecordStart, layouts::kExitCall, call,
                    {{"ordinal", ++ordinal}, {"functionNumber", functionNumber}});
    }
}

// The file kind picks the class layout. For a C or header file neither branch runs, so entries in
// classTable leave no record there.
void WriteClassAndExceptionRecords(const FileTables& tables, AuxFileOutput& qk) {
    if (tables.fileKind == FILE_KIND_JAVA) {
        WriteJavaRecords(tables, qk);
    } else if (tables.fileKind == FILE_KIND_CPP) {
        WriteClassRecords(tables, qk);
    }
    // Namespaces are not tied to the file kind: whatever the table holds is written, in key order.
    for (const auto& [key, space] : tables.namespaceTable) {
        WriteRecord(qk, kRecordStart, layouts::kNamespace, space,
                    {{"recordKey", key},
                     {"outsideClasses", JoinIdSet(space.outsideClasses)},
                     {"outsideFunctions", JoinIdSet(space.outsideFunctions)}});
    }
    // C and header files carry no exception records, whatever the checker's walk of a C
    // "__try" or "throw" filed.
    if (tables.fileKind == FILE_KIND_CPP || tables.fileKind == FILE_KIND_JAVA) {
        for (const auto& [line, block] : tables.tryTable) WriteRecord(qk, kRecordStart, layouts::kTry, block);
        for (const auto& [line, jump] : tables.throwTable) WriteRecord(qk, kRecordStart, layouts::kThrow, jump);
        for (const auto& [line, clause] : tables.catchTable) WriteRecord(qk, kRecordStart, layouts::kCatch, clause);
    }
    // These two loops stand outside the test of the file kind; an empty table simply adds nothing.
    for (const auto& [line, block] : tables.finallyTable) WriteRecord(qk, kRecordStart, layouts::kFinally, block);
    for (const auto& [number, block] : tables.syncTable) WriteRecord(qk, kRecordStart, layouts::kSync, block);
}

// Scopes come out in the byte order of their names, and the ordinal counts that order, not the
// order in which they were found.
void WriteNamedScopeRecords(const FileTables& tables, AuxFileOutput& qk) {
    int ordinal = 0;
    for (const auto& [name, scope] : tables.namedScopeTable) {
        WriteRecord(qk, kRecordStart, layouts::kNamedScope, scope, {{"ordinal", ++ordinal}, {"name", name}});
    }
}

}  // namespace writer
