// The passes that need the whole file, run after the walk: call arguments whose parameter
// was not known at the call, arguments passed where the callee writes through its pointer
// parameter (rule kArgumentWrittenByCallee), typedefs of the file that no variable uses (rule
// kUnusedTypedef) and tag declarations of aggregates that are never defined (rule
// kUndefinedAggregateType).
#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <set>
#include <string>
#include <tuple>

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
// Source lines around a declaration's line where the mark of its name may stand: a head
// broken over lines.
constexpr int kDeclarationHeadSpan = 2;
// The scope of a name counted over every class and none.
constexpr int kAnyClass = std::numeric_limits<int>::min();

// Whether the names hold `name` in the file of that include number between two source
// lines.
bool MarkedBetween(const MarkedNameSet& names, int fileSeq, int firstLine, int lastLine, const std::string& name) {
    for (auto it = names.lower_bound({fileSeq, firstLine, std::string()});
         it != names.end() && std::get<0>(*it) == fileSeq && std::get<1>(*it) <= lastLine; ++it) {
        if (std::get<2>(*it) == name) return true;
    }
    return false;
}

// The name a call text ends with: "Fail" of "p.Fail", "p->Fail" and "Owner::Fail".
std::string CalledMemberName(const std::string& callee) {
    const std::size_t cut = callee.find_last_of(".>:");
    return cut == std::string::npos ? callee : callee.substr(cut + 1);
}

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

void CRuleChecker::MarkNoReturnCalls() {
    const MarkedNameSet& names = inputs.noReturnNames;
    if (names.empty()) return;
    // Whether a head that runs over those formatted lines is marked: the source lines of
    // its first line, down to those of its last (when both lie in one file).
    auto headMarked = [&](const std::string& name, int firstLine, int lastLine, int span) {
        const auto first = lineMap.find(firstLine);
        if (first == lineMap.end()) return false;
        const SourceLineEntry& start = first->second;
        int lastSource = start.sourceLine + span;
        const auto last = lineMap.find(lastLine);
        if (last != lineMap.end() && last->second.fileSeq == start.fileSeq) {
            lastSource = std::max(lastSource, last->second.sourceLine);
        }
        return MarkedBetween(names, start.fileSeq, start.sourceLine - span, lastSource, name);
    };
    // A call the walk could not resolve (a member called before its class is complete, an
    // argument of a type it cannot match) goes by its name: the functions of that name in
    // the caller's class when it has some, else those of the whole file, all marked.
    std::map<std::pair<int, std::string>, bool> allMarked;  // (class or kAnyClass, name)
    auto note = [&](std::set<int>& marked, int number, int classId, const std::string& name, bool isMarked) {
        if (isMarked) marked.insert(number);
        for (int scope : {classId > 0 ? classId : kAnyClass, kAnyClass}) {
            auto [entry, fresh] = allMarked.try_emplace({scope, name}, isMarked);
            if (!fresh) entry->second = entry->second && isMarked;
        }
    };
    std::set<int> declarations;
    std::set<int> markedDeclarations;
    for (const auto& [name, declaration] : file.tables.funDeclTable) {
        declarations.insert(declaration.id);
        const int line = declaration.DeclLine();
        note(markedDeclarations, declaration.id, declaration.classId, name,
             headMarked(name, line, line, kDeclarationHeadSpan));
    }
    std::set<int> markedDefinitions;
    for (const auto& [number, definition] : file.tables.functionTable) {
        note(markedDefinitions, number, definition.classId, definition.name,
             markedDeclarations.contains(definition.MatchingDeclaration()) ||
                 headMarked(definition.name, definition.declStartLine, definition.bodyStartLine, 0));
    }
    auto markedByName = [&](const FunUseData& call) {
        const std::string name = CalledMemberName(call.serverFunName);
        const auto caller = file.tables.functionTable.find(call.clientFunSeq);
        if (caller != file.tables.functionTable.end() && caller->second.classId > 0) {
            const auto inClass = allMarked.find({caller->second.classId, name});
            if (inClass != allMarked.end()) return inClass->second;
        }
        const auto anywhere = allMarked.find({kAnyClass, name});
        return anywhere != allMarked.end() && anywhere->second;
    };
    for (auto& [key, call] : file.tables.funUseTable) {
        const int callee = call.serverFunSeq;
        bool marked = false;
        if (callee > 0 && file.tables.functionTable.contains(callee)) {
            marked = markedDefinitions.contains(callee);
        } else if (callee < 0 && declarations.contains(-callee)) {
            marked = markedDeclarations.contains(-callee);
        } else {
            marked = markedByName(call);
        }
        if (marked) call.MarkCallsNoReturn();
    }
}

bool CRuleChecker::IsReturnedParam(int functionNumber, int position) const {
    // A function without a parameter list entry counts as one without parameters.
    auto params = file.parameterListMap.find(functionNumber);
    if (params == file.parameterListMap.end() || position < 1) return false;
    if (static_cast<int>(params->second.size()) < position) return false;
    // The pointer and array parameters the callee writes (the write check keeps them in
    // the return table): what the caller passes there comes back changed.
    return file.returnTable.count(params->second[position - 1].id) != 0;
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
