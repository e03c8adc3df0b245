// Classes and structs defined in a function body. Their methods are definitions of their
// own and set what the walk keeps for the function being walked; the enclosing function's
// state is kept across the class so its walk goes on where the class ends.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"

TokenRange StatementChecker::CheckLocalClass(TokenRange token, iterator end) {
    FunctionStack::Nested enclosing(context.functions);
    // The declarators after a class's body set the declaration mode; past a class with
    // methods the function's statements read on in the mode of the function.
    ScopedValue<int> mode(flags.declarationMode);
    // Each member's declaration ends by clearing the function and class it stands in: the
    // statements after the class are still the enclosing function's and resolve its names.
    ScopedValue<int> enclosingFunction(function.currentFunctionIndex);
    ScopedValue<std::string> enclosingClassName(function.ownerClassName);
    ScopedValue<int> enclosingClass(function.currentOwnerClassId);
    const int definitionsBefore = file.highestFunctionIndex;
    const TokenRange after =
        Is(token, "class") ? CheckClassBody(token, end, 0) : Declarations().CheckStructDef(token, end, 0);
    // A class without methods changes nothing of the function; what its declarators add
    // (the local names of "struct { ... } table[] = ...") stays.
    if (file.highestFunctionIndex == definitionsBefore) {
        enclosing.Keep();
        mode.Keep();
    }
    return after;
}
