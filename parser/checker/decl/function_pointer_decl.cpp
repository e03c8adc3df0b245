// Pointer-to-function declarators: "int (*f)(void);" as a declaration and "(*cb)(int)" as
// a parameter or list item.
//
// Minimal for now: a declaration is passed up to its ';' without rules; a declarator
// makes its record. The storage-class rules come with the class and namespace checks.
#include "parser/checker/rule_checker.h"

TokenRange CRuleChecker::CheckStorageClass(TokenRange token, iterator end) {
    TokenRange stop = PassToSemicolon(token, end);
    if (!Is(stop, ";")) return stop;
    lastToken = stop;
    return NextToken(stop.second, end, 1);
}

TokenRange CRuleChecker::CheckStorageSpec(TokenRange open, iterator end) {
    const int savedLine = currentLine;
    TokenRange star = NextToken(open.second, end, 0);
    TokenRange name = Is(star, "*") ? NextToken(star.second, end, 0) : star;
    TokenRange close = NextToken(name.second, end, 0);
    currentLine = savedLine;
    // "(*)(int)" names nothing: no record, and the caller gets its '(' back.
    if (!Is(star, "*") || !Is(close, ")") || IsEnd(name) || Is(name, ")")) return open;

    CTypeInfo types;
    VariantData record;
    record.id = -1;
    record.funSeq = functionIndex;
    record.kind = 2;
    record.intCol18 = currentLine;
    record.intCol72 = 3;
    record.prefix = "*";
    record.name = CTokenScanner::TokenText(name);
    record.typeText = types.RemoveToken(types.RemoveToken(declaredTypeText, "static"), "extern");
    (declarationFlag ? initialiserList : declaratorList).push_back(record);

    // Past the name group and the parameter list.
    lexer.SetLine(currentLine);
    TokenRange after = lexer.FindMatchingParen(open, end, true);
    if (StartsWith(after, '(')) after = lexer.FindMatchingParen(after, end, true);
    currentLine = lexer.GetLine();
    if (!IsEnd(after)) lastToken = after;
    return after;
}
