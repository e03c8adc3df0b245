// Classes and structs defined in a function body. Their methods are definitions of their
// own and set what the walk keeps for the function being walked; the enclosing function's
// state is kept across the class so its walk goes on where the class ends.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

// What a method definition sets or clears for its own body.
struct EnclosingFunction {
    int functionIndex = 0;
    int currentFunctionIndex = 0;
    std::string currentFunctionName;
    int functionStartLine = 0;
    int variableCountAtFunctionStart = 0;
    bool listEntryFromHeader = false;
    std::string ownerClassName;
    int currentOwnerClassId = 0;
    std::map<std::string, FunDeclData> prototypeMap;
    std::multimap<std::string, VariantData> localNameMap;
    std::vector<VariantData> declaratorList;
    std::vector<int> switchStack;
    bool inLoopFlag = false;
    int declarationMode = 0;
    int nestingDepth = 0;
    FunctionState function;
};

}  // namespace

TokenRange StatementChecker::CheckLocalClass(TokenRange token, iterator end) {
    EnclosingFunction saved{file.functionIndex,        file.currentFunctionIndex,
                            file.currentFunctionName,  file.functionStartLine,
                            file.variableCountAtFunctionStart, file.listEntryFromHeader,
                            file.ownerClassName,       file.currentOwnerClassId,
                            file.prototypeMap,         file.localNameMap,
                            file.declaratorList,       file.switchStack,
                            file.inLoopFlag,           file.declarationMode,
                            scopes.nestingDepth,       function};
    const int definitionsBefore = file.highestFunctionIndex;
    const TokenRange after =
        Is(token, "class") ? CheckClassBody(token, end, 0) : Declarations().CheckStructDef(token, end, 0);
    // A class without methods changes nothing of the function; what its declarators add
    // (the local names of "struct { ... } table[] = ...") stays.
    if (file.highestFunctionIndex == definitionsBefore) return after;
    file.functionIndex = saved.functionIndex;
    file.currentFunctionIndex = saved.currentFunctionIndex;
    file.currentFunctionName = std::move(saved.currentFunctionName);
    file.functionStartLine = saved.functionStartLine;
    file.variableCountAtFunctionStart = saved.variableCountAtFunctionStart;
    file.listEntryFromHeader = saved.listEntryFromHeader;
    file.ownerClassName = std::move(saved.ownerClassName);
    file.currentOwnerClassId = saved.currentOwnerClassId;
    file.prototypeMap = std::move(saved.prototypeMap);
    file.localNameMap = std::move(saved.localNameMap);
    file.declaratorList = std::move(saved.declaratorList);
    file.switchStack = std::move(saved.switchStack);
    file.inLoopFlag = saved.inLoopFlag;
    file.declarationMode = saved.declarationMode;
    scopes.nestingDepth = saved.nestingDepth;
    function = std::move(saved.function);
    return after;
}
