// The passes that need the whole file, run after the walk: call arguments whose parameter
// was not known at the call, arguments passed where a function returns its parameter (rule
// kArgumentWrittenByCallee), typedefs of the file that no variable uses (rule
// kUnusedTypedef) and tag declarations of aggregates that are never defined (rule
// kUndefinedAggregateType).
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/rule_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kReadUse = 1;
// Function numbers of calls that rule kArgumentWrittenByCallee looks at: definitions of the
// file.
constexpr int kFirstFunctionNumber = 1;
constexpr int kFunctionNumberLimit = 10000;
constexpr int kStructTag = 22;
constexpr int kUnionTag = 25;

}  // namespace

void CRuleChecker::ResolvePendingArguments() {
    for (const auto& [caller, pending] : file.pendingArgumentMap) {
        const VariantData argument = Expressions().FindVariable(pending.variable);
        const int parameter = FindMultiRecords(pending.callee, pending.position);
        if (parameter <= 0) {
            // An argument that the "..." of a function of the file takes is used as any
            // variadic argument is; one of a callee still unknown is dropped in C. In C++
            // the name may stand for an overload or a constructor the file does not
            // define: the argument is read all the same.
            if (TakesExtraArguments(pending.callee)) {
                FilePendingUse(caller, pending, argument, kVariadicArgumentUse);
            } else if (file.fileKind == kCppFile) {
                FilePendingUse(caller, pending, argument, kReadUse);
            }
            continue;
        }

        // A pointer, an array or a reference parameter may be written through by the
        // callee: the argument counts as written when the callee writes the parameter.
        bool passedForWrite = !argument.prefix.empty() || !argument.dimList.empty();
        if (!passedForWrite) passedForWrite = Expressions().FindVariable(parameter).prefix == "&";
        const int useType = passedForWrite && FindVarUses(pending.callee, parameter) ? kWriteUse : kReadUse;
        FilePendingUse(caller, pending, argument, useType);
    }
}

bool CRuleChecker::TakesExtraArguments(int callee) const {
    if (callee < 1 || callee > static_cast<int>(file.tables.funNameTable.size())) return false;
    return file.tables.funNameTable[static_cast<std::size_t>(callee - 1)].spareFlag;
}

void CRuleChecker::FilePendingUse(int caller, const PendingArgument& pending, const VariantData& argument,
                                  int useType) {
    VarUseData use;
    use.id = pending.useCount + 1;
    use.varId = pending.variable;
    use.varKind = argument.kind;
    use.useLine = pending.line;
    use.intCol30 = pending.braceDepth;
    use.intCol12 = pending.statementLine;
    use.intCol12Copy = pending.line;
    use.useType = useType;
    use.intCol36 = pending.blockLine;
    use.funSeq = caller;
    use.spareInt2 = 1;
    use.text2 = pending.text;
    ShiftVarUseNumbers(caller, pending.useCount);
    file.tables.varUseTable.emplace(caller, std::move(use));
}

void CRuleChecker::ShiftVarUseNumbers(int functionNumber, int useCount) {
    for (auto it = file.tables.varUseTable.lower_bound(functionNumber); it != file.tables.varUseTable.end(); ++it) {
        if (it->first > function.functionIndex) break;
        if (it->second.id > useCount) ++it->second.id;
    }
}

int CheckerBase::FindMultiRecords(int functionNumber, int position) const {
    int seen = 0;
    for (auto [it, last] = file.functionVariableMap.equal_range(functionNumber); it != last; ++it) {
        if (it->second.kind != kParameterKind) continue;
        if (seen++ == position) return it->second.id;
    }
    return 0;
}

bool CheckerBase::FindVarUses(int functionNumber, int variable) const {
    for (auto [it, last] = file.tables.varUseTable.equal_range(functionNumber); it != last; ++it) {
        if (it->second.varId == variable && it->second.useType == kWriteUse) return true;
    }
    return false;
}

void CRuleChecker::CheckArgsOfReturnedParams() {
    for (const auto& [key, call] : file.tables.funUseTable) {
        const int callee = call.serverFunSeq;
        if (callee < kFirstFunctionNumber || callee >= kFunctionNumberLimit) continue;
        for (std::size_t i = 0; i < call.textItems.size(); ++i) {
            if (IsReturnedParam(callee, static_cast<int>(i) + 1)) {
                AddViolation(call.callLine, rules::kArgumentWrittenByCallee, ViolationKind::kOrdinary,
                             call.textItems[i], -1);
            }
        }
    }
}

void CRuleChecker::MarkMaybeUnusedParameters() {
    if (inputs.maybeUnusedNames.empty()) return;
    for (auto& [number, variable] : file.variableTable) {
        if (variable.kind != kParameterKind) continue;
        const auto origin = lineMap.find(variable.DeclLine());
        if (origin == lineMap.end()) continue;
        const SourceLineEntry& source = origin->second;
        if (inputs.maybeUnusedNames.contains({source.fileSeq, source.sourceLine, variable.name})) {
            variable.MarkMaybeUnused();
        }
    }
}

bool CRuleChecker::IsReturnedParam(int functionNumber, int position) const {
    // A function without a parameter list entry counts as one without parameters.
    auto params = file.parameterListMap.find(functionNumber);
    if (params == file.parameterListMap.end() || position < 1) return false;
    if (static_cast<int>(params->second.size()) < position) return false;
    return file.returnedVariableMap.count(params->second[position - 1].id) != 0;
}

void CRuleChecker::CheckUnusedTypedefs() {
    const std::string checkedFile = RelativeSourcePath();
    for (const TypedefData& record : file.tables.typedefTable) {
        const int fileNumber = FileNumberOfLine(record.intCol6);
        if (fileNumber <= 0) continue;
        if (RelativePathOf(SourceFileOf(fileNumber)) != checkedFile) continue;  // a header's typedef
        if (file.usedTypeMap.count(record.secondText) != 0) continue;
        ViolationKind kind = ViolationKind::kFile;
        int scope = 0;
        if (record.intCol18 > 0) {
            kind = ViolationKind::kNamespace;
            scope = record.intCol18;
        } else if (record.classId > 0) {
            kind = ViolationKind::kClass;
            scope = record.classId;
        } else if (record.funSeq > 0) {
            kind = ViolationKind::kOrdinary;
            scope = record.funSeq;
        }
        AddViolationAt(record.intCol6, rules::kUnusedTypedef, kind, scope, record.secondText, -1);
    }
}

void CRuleChecker::CheckUndefinedAggregates() {
    for (const auto& [name, record] : file.tables.storageTable) {
        if (record.tagKind != kStructTag && record.tagKind != kUnionTag) continue;
        if (Declarations().IsAggregateDefined(name, record.tagKind)) continue;
        int owner = 0;
        const ViolationKind kind = FindOwnerOfLine(record.line, owner);
        AddViolationAt(record.line, rules::kUndefinedAggregateType, kind, owner, name, -1);
    }
}
