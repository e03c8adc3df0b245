// Tag declarations without a body (struct S; static union U, V;), and the two queries
// the aggregate checks share: whether a typedef names a tag, and the members of a body.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
constexpr int kEnumTag = 23;

}  // namespace

TokenRange DeclarationChecker::CheckTagDeclaration(TokenRange token, iterator end) {
    StorageData record;
    record.tagKind = -1;
    TokenRange t = token;
    if (Is(t, "extern")) {
        t = Advance(t, end);
    } else if (Is(t, "static")) {
        record.isStatic = true;
        t = Advance(t, end);
    }
    if (Is(t, "union")) {
        record.tagKind = kUnionBody;
    } else if (Is(t, "struct")) {
        record.tagKind = kStructBody;
    } else if (Is(t, "enum")) {
        record.tagKind = kEnumTag;
    }
    t = Advance(t, end);
    record.line = currentLine;
    record.name = CTokenScanner::TokenText(t);
    if (!IsEnd(t)) file.tables.storageTable.emplace(record.name, record);  // the first declaration stays
    t = Advance(t, end);
    while (Is(t, ",")) {
        t = Advance(t, end);
        if (IsEnd(t)) break;
        StorageData further = record;
        further.name = CTokenScanner::TokenText(t);
        file.tables.storageTable.emplace(further.name, further);
        t = Advance(t, end);
    }
    if (Is(t, ";")) t = Advance(t, end);
    return t;
}

bool DeclarationChecker::IfTagHasTypedef(const std::string& name, int tagKind) {
    std::string probe = name;
    if (tagKind == kStructBody) probe = "struct " + name;
    if (tagKind == kEnumTag) probe = "enum " + name;
    if (tagKind == kUnionBody) probe = "union " + name;
    CTypeInfo types;
    for (const TypedefData& record : file.tables.typedefTable) {
        if (record.name == name) return true;
        if (types.TypeTextsEqual(probe, record.name)) return true;
    }
    return false;
}

std::vector<VariantData> DeclarationChecker::GetAggregateMembers(int number, int tagKind) const {
    std::vector<VariantData> members;
    if (tagKind != kStructBody && tagKind != kUnionBody) return members;
    for (const auto& [id, record] : file.variableTable) {
        if (record.ownerTypeId != number) continue;
        const int kind = record.kind;
        // A struct member carries the access kind of its body: 11, or 5 to 7 after an
        // access specifier of a C++ struct.
        const bool member = tagKind == kUnionBody ? kind == 10 : (kind >= 11 && kind <= 13) || (kind >= 5 && kind <= 7);
        if (member) members.push_back(record);
    }
    return members;
}

bool DeclarationChecker::IsAggregateDefined(const std::string& name, int tagKind) const {
    if (tagKind == kStructBody) {
        for (const StructData& record : file.tables.structTable) {
            if (record.typeName == name) return true;
        }
        return sysStructTable.count(name) != 0;
    }
    for (const UnionData& record : file.tables.unionTable) {
        if (record.typeName == name) return true;
    }
    return sysUnionTable.count(name) != 0;
}
