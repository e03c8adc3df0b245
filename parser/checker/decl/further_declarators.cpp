// The declarators after the first one of a function declaration ("int f(int), *g(char),
// x;"): a further function declarator is filed from a copy of the first one's record; a
// variable is passed over.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

using namespace checker_kinds;

}  // namespace

TokenRange DeclarationChecker::CheckNextDeclarator(TokenRange token, iterator end, FunDeclData record) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    TokenRange t = token;
    while (Is(t, "*")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t)) return t;
    const std::string name = CTokenScanner::TokenText(t);
    lastToken = t;
    t = NextToken(t.second, end, 1);
    const int scopeKind = CurrentScopeRecord().kind;
    flags.declarationMode = 2;
    if (!Is(t, "(")) return t;

    if (!PushParameterScope()) return TokenRange{};
    record.name = name;
    function.declaratorList.clear();
    t = CheckDeclaratorParamList(t, end);
    if (!scopes.records.empty()) scopes.records.pop_back();
    if (parseFailed) return TokenRange{};

    // The copy of the first declarator's record says nothing of this one's "= delete".
    record.intCol24 = 0;
    t = ReadPureAndConst(t, end, record);
    if (scopeKind == kClassBody || scopeKind == kStructBody) {
        record.intCol42 = flags.accessKind;
        record.classId = scopeKind == kClassBody ? file.classCounter : file.structCounter;
    } else {
        record.intCol42 = 0;
        record.classId = 0;
    }
    StoreParameters(record, function.declaratorList);
    file.FileFunctionDecl(record);
    function.prototypeMap.emplace(record.name, record);
    CheckNamedAndUnnamedParameters(record.intCol6, ViolationKindOf(scopeKind), record.name);
    return t;
}
