#pragma once
// DESIGN parser/checker/stmt/: StatementChecker (this header), the handlers of statements
// (stmt/). CheckStatement (stmt/statements.cpp) picks the handler of a statement by its first
// token: one source per kind (stmt/loops.cpp has CheckWhile and CheckDo,
// stmt/if_statements.cpp CheckIf, stmt/switch_statements.cpp CheckSwitch ...); beside them:
// blocks and the body-block bookkeeping, class bodies, jumps, labels and exceptions. Parts of
// their own: NamespaceChecker (namespace_checker.h, namespaces, using and qualified names) and
// RefLineChecker (ref_line_checker.h, the line pass over the .ref text after the walk).
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "parser/checker/core/checker_base.h"

class StatementChecker : public CheckerBase {
public:
    explicit StatementChecker(CheckerContext& shared) : CheckerBase(shared) {}

public:
    // ---- Statements and classes ------------------------------------------------------
    // A statement the handlers cannot read is passed over (PassOverFailed) and counted, and so
    // is one whose handler gave up inside it and handed back the end of the text.
    TokenRange CheckStatement(TokenRange token, iterator end, int line, int statementKind, int depth);
    TokenRange CheckBlockStatement(TokenRange brace, iterator end, int line, int statementKind, int depth);
    TokenRange CheckClassBody(TokenRange token, iterator end, int inTypedef);
    // "Outer<T>::Inner": from the enclosing template's '<' to the "::" after its list.
    TokenRange PassEnclosingTemplateArgs(TokenRange t, iterator end);
    // The head of a named class from its name: the name (the last part of "Outer::Inner")
    // with its rules (a struct's are its tag's), template arguments, "final" and the base
    // list; the token after it.
    TokenRange ReadClassHead(TokenRange nameToken, iterator end, ClassInfo& record, bool isStruct);
    // Brace placement of the '{' of a construct that begins at the current line.
    void CheckBracePlacement(int construct);

    TokenRange CheckDelete(TokenRange token, iterator end);
    TokenRange CheckLeave(TokenRange token, iterator end);
    void CheckTypeCompat(const std::string& text, int flag);

    // ---- Statement dispatcher, loops and the body-block bookkeeping (stmt/) ----------
    // Handlers of statements that start with their keyword; each returns the token at
    // which its caller goes on, or the end of the stream.
    TokenRange DispatchStatement(TokenRange token, iterator end, int statementKind, int depth);
    // A statement that holds lambda expressions (stmt/lambda_statements.cpp): where each
    // lambda begins, its body's '{' and the token after its '}', and the statement's ';'.
    struct LambdaStatement {
        struct Lambda {
            iterator first;
            TokenRange captures{};  // the '[' of the capture list
            TokenRange body{};
            TokenRange after{};
        };
        std::vector<Lambda> lambdas;
        TokenRange semicolon{};
    };
    // True when the simple statement at token (C++) holds lambdas; scan gets them.
    bool FindLambdas(TokenRange token, iterator end, LambdaStatement& scan);
    bool FindLambdaBody(TokenRange open, iterator end, LambdaStatement::Lambda& lambda);
    // The statement checked with each lambda as one operand, then each lambda's body walked
    // as a block of the enclosing function; the token after the statement.
    TokenRange CheckLambdaStatement(TokenRange token, iterator end, const LambdaStatement& scan, int statementKind,
                                    int depth);
    // The copy of the statement; the lines where each lambda begins and where its body opens.
    std::string LambdaStatementCopy(TokenRange token, const LambdaStatement& scan, int& line,
                                    std::vector<int>& captureLines, std::vector<int>& bodyLines) const;
    // Each lambda of scan as a block of the enclosing function: the names its capture list
    // reads (at captureLines[i]), then its body (from bodyLines[i]).
    void WalkLambdas(const LambdaStatement& scan, iterator end, const std::vector<int>& captureLines,
                     const std::vector<int>& bodyLines, int depth);
    // The names a capture list reads, recorded as reads at the lambda's line: "p", "&p",
    // "p..." and the names an initialiser reads ("x = p"), not the names it introduces.
    void RecordCaptures(TokenRange open, iterator end, int line);
    // A declaration outside a function read the same way; the ';' that ends it.
    TokenRange CheckLambdaDeclaration(TokenRange token, const LambdaStatement& scan);
    TokenRange CheckWhile(TokenRange token, iterator end);
    TokenRange CheckDo(TokenRange token, iterator end);
    TokenRange CheckIf(TokenRange token, iterator end);
    // (C++) The first token of an if's or a while's condition value after a declaration
    // whose type is a qualified name, "if (const ns::R r = f(x))"; first itself otherwise.
    TokenRange SkipQualifiedConditionDeclaration(TokenRange first, iterator end);
    TokenRange CheckFor(TokenRange token, iterator end);
    TokenRange CheckSwitch(TokenRange token, iterator end);
    // The braced body of a switch from its '{': code before the first label passed, each
    // label and its statements walked; the closing '}' (or where the walk stopped).
    TokenRange WalkSwitchBody(TokenRange body, iterator end, int beginLine);
    TokenRange CheckGoto(TokenRange token, iterator end);
    TokenRange CheckReturn(TokenRange token, iterator end, int contextKind, int depth);
    TokenRange CheckContinue(TokenRange token, iterator end);
    TokenRange CheckBreak(TokenRange token, iterator end, int contextKind);
    TokenRange CheckTry(TokenRange token, iterator end);
    TokenRange CheckSehTry(TokenRange token, iterator end);
    TokenRange CheckThrow(TokenRange token, iterator end);
    // The statements after a jump up to the closing '}' or a label.
    TokenRange CheckCodeAfterJump(TokenRange token, iterator end, int line, int jumpCode);
    TokenRange CheckLocalTypeDecl(TokenRange token, iterator end, int contextKind, int depth, int aggregateCode);
    // A class or struct defined in a function body of C++: its methods are walked as
    // functions of their own, then the enclosing function's walk goes on as before.
    TokenRange CheckLocalClass(TokenRange token, iterator end);
    TokenRange CheckDeclOrExpr(TokenRange token, iterator end, int contextKind, int depth);
    TokenRange CheckLocalExtern(TokenRange token, iterator end);
    TokenRange CheckLabel(TokenRange token, iterator end);
    // True when the block that the '{' opens holds nothing but ';', '{' and '}'.
    bool SkipBlock(TokenRange brace, iterator end);
    // True when c occurs in text at a position of 1 or more with white space before it.
    static bool HasBlankBefore(const std::string& text, char c);
    // Rule kNoBlankAfterKeyword, with `word` as its text, when no white space stands before
    // the '(' that follows a statement keyword (if, while, for, the while of a do).
    void CheckBlankAfterKeyword(TokenRange keyword, TokenRange open, const char* word);
    // Rule kCommentAfterClosingBrace: no comment right after the '}' that closes a
    // construct's body.
    void CheckCommentAfter(TokenRange token, iterator end, int construct, int line);

private:
    // ---- Statements and loops (stmt/) ----
    // One open construct body: its line, its kind and the scope record pushed for it.
    struct BodyBlock {
        int line = 0;
        int kind = 0;
        ScopeRecord scope{};
    };
    // What the check of a loop condition found.
    struct LoopCondition {
        TokenRange stop{};     // where the parse stopped: the condition's ')'
        int firstLine = 0;     // line of the condition's first token
        int rootLine = 0;      // line held by the tree's root (the first line without one)
        std::string text{};    // the condition as the expression checks give it back
        bool constant = false;
        double value = 0.0;
    };
    BodyBlock OpenBodyBlock(int kind, bool raiseDepth);
    // Closes the scope of the body; a loop also enters its loop entry.
    void CloseBodyBlock(const BodyBlock& block, const LoopJumpEntry* loop);
    // After the token behind the construct has been read: the block stacks shrink.
    void LeaveBodyBlock(bool lowerDepth);
    // How a condition is read: an if or else-if condition and a loop condition clear the
    // condition flags first, a loop condition also collects the variables it names; a
    // switch expression leaves the flags alone.
    enum class ConditionUse { Branch, Loop, Switch };
    // Parses and checks a condition with a parser set up at its first token.
    LoopCondition CheckLoopCondition(CExpBinTreeParser& parser, ConditionUse use);
    // Passes a parenthesised head from its '(' and returns the token after its ')'.
    TokenRange PassParenGroup(TokenRange open, iterator end);
    // Walks a construct body (a braced block in the normalised text) and returns the
    // token after its '}'.
    TokenRange WalkConstructBody(TokenRange body, iterator end, int contextKind, int depth);
    TokenRange CheckAsmStatement(TokenRange token, iterator end);
    // Passes a statement from its first token up to its ';' with its brackets paired;
    // braces inside are walked as blocks.
    TokenRange PassStatement(TokenRange token, iterator end, int depth);
    // Passes a bracketed group from its '(' to the token after its ')'; the braces of a
    // GNU statement expression in it, "({ ...; v; })", are walked as a block, so that what
    // its statements declare and use is recorded.
    TokenRange PassGroupWalkingStatements(TokenRange open, iterator end, int depth);
    // Whether the statement from token (or the group, when token is a '(') holds a
    // statement expression before its ';'.
    bool HoldsStatementExpression(TokenRange token, iterator end);
    // The '=' after a declarator's name whose initialiser holds a statement expression;
    // an empty range for any other declarator.
    TokenRange StatementExpressionInitialiser(TokenRange name, iterator end);
    // Whether the ';' at stop ends the last statement of a statement expression.
    bool EndsStatementExpression(TokenRange stop, iterator end);
    // Whether a bracket opened from first on is still open at stop: a parse that stopped
    // at a ';' inside a statement expression's braces.
    bool StopsInsideBrackets(TokenRange first, TokenRange stop, iterator end);

public:
    // ---- Local declarations, local extern declarations and pointer-to-function
    // declarations (stmt/decl_or_expr.cpp, stmt/local_extern.cpp, decl/function_pointer_decl.cpp)
    // An extern declaration inside a body that names a type, from its first token after
    // "extern"; the first token after the declaration.
    TokenRange CheckLocalExternDecl(TokenRange token, iterator end);
    // A declarator list from its first token, parsed and handed to CheckDeclList; the
    // token where the parse stopped (the ';' is the caller's).
    TokenRange ParseDeclaratorList(TokenRange first, iterator end);

private:
    TokenRange CheckLocalDeclaration(TokenRange token, iterator end, int entryLine, int depth);
    TokenRange CheckLocalPrototype(TokenRange token, TokenRange second, iterator end);
    TokenRange CheckExpressionStatement(TokenRange token, iterator end, int depth);
    // The declarator's name: the first token from start on that is no '*' or '&' (a look-ahead).
    TokenRange DeclaratorNameAt(TokenRange start, iterator end);
    // A declaration among a block's statements: the first statement of its block leaves the
    // block's first-statement line for the next statement; a later one gets rule
    // kDeclarationAfterStatement with the text, when withRule.
    void NoteDeclarationInBlock(int line, const std::string& text, bool withRule);

public:
    // The type words from first up to the declarator start, joined by single blanks, a
    // template argument list included; rule kAutoKeyword for "auto" outside such a list
    // when autoRule. lastWord gets the last type word. The current line stays.
    std::string CollectTypeWords(TokenRange first, TokenRange declaratorStart, iterator end, bool autoRule,
                                 TokenRange& lastWord);

private:
    // The parse of ParseDeclaratorList; rooted tells whether the parser gave a tree.
    TokenRange ParseDeclarators(TokenRange first, iterator end, bool& rooted);
    // At a ';' the token after it; otherwise the statement is skipped from position.
    TokenRange FinishLocalStatement(TokenRange position, iterator end);
    // The extern flag for every variable record filed after counterAtEntry.
    void MarkExternSince(int counterAtEntry);

public:
    // ---- If, else and else-if branches, for loops and switch statements (stmt/) ----
    // The branches after an if's body: CheckElse takes every else of the chain and hands
    // an else-if to CheckElseIf; both get the line of the chain's if and the line of the
    // keyword before the branch.
    TokenRange CheckElse(TokenRange token, iterator end, int firstIfLine, int precedingLine);
    TokenRange CheckElseIf(TokenRange token, iterator end, int firstIfLine, int precedingLine);
    // The head of a for loop from its '(': the three clauses into the loop's working
    // record; the token after the head's ')'.
    TokenRange CheckForHeader(TokenRange open, iterator end);
    // Rules kSwitchWithOnlyDefault, kSwitchWithOneCase, kSwitchWithoutDefault,
    // kDefaultNotLast and kSeveralDefaults of the switch that begins at beginLine, judged
    // on the case records from firstCase on that name this switch (nested switches' labels
    // name their own).
    void JudgeSwitchLabels(int beginLine, std::size_t firstCase);

private:
    // The sizes of the walk's stacks and the nesting depth before a body is opened: a body
    // the text ends inside gives back what was pushed for it and in it.
    struct StackMarks {
        std::size_t scopes = 0;
        std::size_t blockLines = 0;
        std::size_t blockKinds = 0;
        int depth = 0;
    };
    StackMarks MarkStacks() const { return {scopes.records.size(), scopes.blockLines.size(), scopes.blockMarks.size(), function.nestingDepth}; }
    void RestoreStacks(const StackMarks& marks);
    // A branch condition: the condition check with rule kNonBooleanCondition of if and
    // else-if.
    LoopCondition CheckBranchCondition(CExpBinTreeParser& parser, bool alwaysNameMap);
    // The condition flags cleared before a condition: assignment, bitwise and, bitwise
    // or, and the expression depth.
    void ClearConditionFlags();
    // Rules kAssignmentInCondition, kBitwiseAndInCondition, kBitwiseOrInCondition and
    // (withDepth) kConditionTooDeep of the condition just checked, at its first line.
    void CheckConditionFlags(const LoopCondition& condition, bool withDepth);
    // A branch condition that is a constant: rule kConstantTrueCondition at `line` for a
    // nonzero value (0.5 holds); a value of 0 files the branch (startLine to endLine, its
    // construct code) in the condition table as never taken.
    void CheckConstantBranch(const LoopCondition& condition, int line, int startLine, int endLine, int construct);
    // A loop condition that is the constant `value`: rule kEndlessLoop for a nonzero value
    // (0.5 holds), kLoopNeverEntered for 0, at `line` with the condition's text; true for
    // the endless loop.
    bool CheckConstantLoop(double value, int line, const std::string& conditionText);

public:
    // Rule `rule` with `word` at `line` when the body is a braced block that holds nothing
    // but empty statements (if, else, else if, case, switch).
    void CheckEmptyBody(TokenRange body, iterator end, int line, rules::RuleId rule, const char* word);
    // Rule kCppConstructInCFile at the current line, with `text`, when the checked file is
    // a C file.
    void CheckCppOnlyConstruct(const std::string& text, ViolationKind kind);

private:
    // The operand of the condition just checked (parentheses stepped through): rule
    // kNonBooleanCondition when it names a variable of no boolean type; an operand that is
    // a name, a subscript or a member access hands its operand record to the type check and
    // drops it.
    void CheckBooleanOperand(nodNew* root, const std::string& text, int line);
    // Rule kSeveralVariablesInWhileCondition when a while condition names more than one
    // variable.
    void CheckConditionVariables(int line);
    // Rule kForStepVariableNotInCondition for each variable the step of a for head assigns
    // that its condition does not use.
    void CheckStepAssignments(int line);
    // The running count of a construct code of the brace-placement rule (0: none).
    int ConstructCount(int construct) const;
    // The variable an operand names: true for a name (resolved or not), false for a
    // literal or any other node.
    bool NamedVariable(const nodNew* operand, VariantData& variable);
    // The switch expression's type rules (kBooleanSwitchExpression,
    // kSwitchOnNonEnumVariable) and the enumeration it switches on.
    void CheckSwitchOperand(nodNew* root, const std::string& text, int beginLine);
    // One clause of a for head from its first token: its text, its rules, its lines in the
    // working record; the clause's separator.
    TokenRange CheckForClause(TokenRange first, iterator end, int clause, ForData& loop);
    // What a for head's clauses leave in the loop's working record, with the rules of
    // each: the initialisation, the condition (value: its constant value, null when it
    // has none) and the step.
    void RecordForInit(ForData& loop, nodNew* node, const std::string& text);
    void RecordForCondition(ForData& loop, nodNew* node, const std::string& text, const double* value);
    void RecordForStep(ForData& loop, nodNew* node, const std::string& text);

public:

    // Expression-wide state, read by the statement checks and by tests.
    int GetGreatestDepth() const { return expressionWork.greatestDepth; }
    bool GetBitwiseAndSeen() const { return expressionWork.bitwiseAndSeen; }
    bool GetBitwiseOrSeen() const { return expressionWork.bitwiseOrSeen; }
    // The statement checks clear these before a condition and read them after.
    void ResetConditionState() {
        expressionWork.greatestDepth = 0;
        expressionWork.bitwiseAndSeen = false;
        expressionWork.bitwiseOrSeen = false;
    }

    // The formatted line of the control statement that encloses the expression.
    void SetControlStatementLine(int line) { statementWork.controlStatementLine = line; }

    // The trail position of the latest mark of each && and || being checked (not those
    // inside library-call arguments), innermost last.

    // ---- Jumps, labels and exception statements (stmt/) ------------------------------
    TokenRange CheckCatch(TokenRange token, iterator end, int tryLine);
    TokenRange CheckFinally(TokenRange token, iterator end);
    // The end line of the innermost for, while or do loop whose lines hold line, with the
    // loop's code (509 for, 510 while, 511 do) in loopKind; 1000000 and loopKind as it
    // was when no loop holds the line.
    int FindEnclosingLoop(int line, int& loopKind) const;

private:
    // The innermost open scope (from the top of the scope stack) whose kind is one of
    // kinds; null when none is open.
    const ScopeRecord* InnermostScopeOf(std::initializer_list<int> kinds) const;
    // The token after a construct body that CheckStatement has walked: a braced body
    // hands back its own '}', any other statement has been read past already.
    TokenRange PassBodyEnd(TokenRange body, TokenRange closing, iterator end);
    // Where the walk goes on after an expression statement whose parse stopped at stop:
    // the token after its ';'; anything else is passed up to the statement's end.
    TokenRange FinishJumpExpression(TokenRange stop, iterator end);

public:
    // Rule kReturnTypeMismatch: the returned expression against the declared return type.
    void CheckReturnType(nodNew* operand, int returnLine);

private:
    // Rules kReturnedWrittenParameter, kReturnedGlobal, kReturnedStaticLocal and
    // kReturnedLocalAddress on the variables that the returned expression left on the
    // operand stack from firstRecord on; operand is moved inside any parentheses when there
    // is one to check.
    void CheckReturnedVariables(nodNew*& operand, std::size_t firstRecord);
    // Rules kThrownCException and kThrowOfPointer on the last variable of a thrown
    // expression whose outermost node without parentheses is thrown.
    void CheckThrownVariable(const nodNew* thrown, int throwLine);
    // The last line the walk after a jump may reach: the closing line of the function
    // being checked, or no bound when the function list does not know it.
    int JumpWalkLastLine() const;
    // One exception block (try, catch, __finally) from the token after its head: the
    // block entered and walked; its '}' (or the end) comes back, the caller leaves it.
    TokenRange WalkExceptionBody(TokenRange body, iterator end, int kind, int contextKind, BodyBlock& block);

public:
    const std::map<int, int>& GetForHeaderReadSet() const { return statementWork.forHeaderReadSet; }
    const std::map<int, int>& GetForHeaderWrittenSet() const { return statementWork.forHeaderWrittenSet; }
    void SetForHeaderFlag(bool value) { flags.forHeaderFlag = value; }
    void ClearForHeaderSets() {
        statementWork.forHeaderReadSet.clear();
        statementWork.forHeaderWrittenSet.clear();
    }
    const std::map<int, VariantData>& GetLoopConditionVariableMap() const { return statementWork.loopConditionVariableMap; }
    void ClearLoopConditionVariableMap() { statementWork.loopConditionVariableMap.clear(); }

    // ---- Library and variadic call arguments (stmt/variadic_calls.cpp) ---------------
    // The arguments of a call of a function the file does not define (argument subtree,
    // possibly null; the called name; the call text): CheckLibFunctionUse for a name that
    // resolves, CheckVariadicArgs for one that does not. Each argument is checked with the
    // defer-use flag set, then its variable is recorded as read, written or as a variadic
    // argument, as the called function's argument class says (lib_functions.h).
    void CheckLibFunctionUse(nodNew* arguments, std::string name, std::string text);
    void CheckVariadicArgs(nodNew* arguments, std::string name, std::string text);
    // The arguments in source order with their class; writtenPosition is 2 for class 6.
    void CheckLibArguments(std::vector<nodNew*> arguments, int argumentClass, std::string name, std::string text,
                           int writtenPosition);
    // A bare name of a function of the file passed as an argument counts as a call of it.
    void CheckFunctionArgument(nodNew* argument);
    // The argument's variable references collected by the last expression check, recorded
    // as written (the argument checks mark the write) or as a variadic argument.
    void CheckAssignCompat(const std::string& text, int previousWrite, int marked);
    void CheckArgCompat(const std::string& text);

private:
    // Checks one argument with the defer-use flag set; true when it pushed operand records.
    bool CheckOneLibArgument(nodNew* argument);
    // The library argument's variable, recorded as read.
    void RecordLibArgumentRead();

public:
    // ---- Class bodies (stmt/class_bodies.cpp) --------------------------------------
    // Rule kNestedTypeDefinition: a type keyword among the token and the two after it while
    // the walk is in the body of a class, a struct or a union; 1 when recorded.
    int CheckNestedType(TokenRange token, iterator end);
    // The arguments of the template list that opens at `open`, one record each.
    std::vector<TypeSpec> CheckMemberDeclarator(TokenRange open, iterator end);
    // One template argument from its tokens first up to, not including, stop.
    TypeSpec BuildTypeRecord(TokenRange first, TokenRange stop, iterator end);
    // Uses the class's inline member functions made of names declared further down: bound
    // to the class's data members now that the body is complete.
    void BindMemberUses(int classId);
    // The pure virtual methods a class leaves without a definition of its own, its bases'
    // (those found in the class table) included: a class with any is abstract.
    std::set<std::string> OpenPureMethods(int classId, const std::map<std::string, int>& bases) const;
    // The scope record under the innermost one (block scopes not counted); owner 0 and
    // key -1 when there is none.
    ScopeRecord EnclosingScopeRecord() const;

private:
    // The class's head and body, with what the walk sets for the body given back to an
    // enclosing class body at the end; `withBody` tells a definition from a declaration.
    TokenRange ReadClassDefinition(TokenRange token, iterator end, ClassInfo& record, bool& withBody);
    // The base list after ':' up to the body's '{' (or whatever ends it): one entry per
    // base, its last name part with its access code.
    TokenRange ReadBaseList(TokenRange colon, iterator end, std::map<std::string, int>& bases, bool isStruct);
    // The rules and the duplicate-name entry of a class name.
    void CheckClassName(const std::string& name, int line);
    // The body from its '{': scope opened, members walked (public or private until the first
    // label), record built and filed, scope closed; the token after the closing '}'.
    TokenRange WalkClassBody(TokenRange brace, iterator end, ClassInfo& record, int defaultAccess);
    // The attributes before a class's name ("alignas(8)", "[[nodiscard]]"); the name token.
    TokenRange SkipClassAttributes(TokenRange t, iterator end);
    // A struct walked as a class, filed in the struct table as well.
    void FileStructOfClass(const ClassInfo& record, const ScopeRecord& enclosing, int braceLine);
    // What follows a class body: the objects it declares, or the ';'.
    TokenRange CheckClassDeclarators(TokenRange after, iterator end, const std::string& typeText, int inTypedef);
};
