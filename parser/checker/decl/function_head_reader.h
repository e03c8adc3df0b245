#pragma once
// FunctionHeadReader: reads the head of a function definition, from its first specifier up to
// the body's '{' (or the "try" of a function-try-block): the specifiers, the name with its
// class qualification, the parameters, a constructor's member initialisers and C's old-style
// parameter declarations (decl/definition_header.cpp, function_name.cpp,
// definition_params.cpp, ctor_initialiser.cpp,
// ctor_initialiser_calls.cpp). It leaves what the body's walk reads next in
// the file state: the current function's name and owner class, the parameter list, the
// inline and main flags. A parameter's declarator is the declaration part's to check.
#include <string>
#include <vector>

#include "core/scanner/head_groups.h"
#include "parser/checker/core/checker_base.h"
#include "parser/checker/stmt/statement_checker.h"

class FunctionHeadReader : public CheckerBase {
public:
    explicit FunctionHeadReader(CheckerContext& shared) : CheckerBase(shared) {}

    // The head from its first token; the body's '{', what stands before the body in C++,
    // or the end when the walk failed.
    TokenRange CheckFunctionHeader(TokenRange token, iterator end);
    // The name of a definition from its scanned tokens: current function name, owner
    // class, inline and main flags, the parameter name map; the token after the name.
    TokenRange CheckFunctionName(std::vector<std::string> tokens, TokenRange current, TokenRange previous,
                                 iterator end, bool operatorFlag);
    // A definition's parameters from the token after its '('; the ')' that closes them.
    TokenRange CheckDefinitionParams(TokenRange first, iterator end);
    // A constructor's member initialiser list after its ':'; where the parse stopped.
    TokenRange CheckCtorInitialiser(TokenRange first, iterator end);
    // The arguments of the initialisers (noted while the head was read) checked as the
    // expressions of the body they belong to: the reads of the parameters, the calls.
    void CheckCtorArguments();
    // An argument the parse of the arguments stopped in, "Latency { 0 }", from its '{': its
    // elements are read; the start of the next argument, or an empty range.
    TokenRange ReadBracedArgument(TokenRange brace, iterator end, int line);

private:
    // The specifier scan runs up to the name's '(': the words read and where it stopped; a
    // name made by a macro ("CONCAT2 ( prefix_ , callback ) (") is the last word, with
    // nameEnd at the arguments' ')'.
    struct HeaderScan {
        std::vector<std::string> tokens;
        TokenRange current{};
        TokenRange previous{};
        TokenRange beforePrevious{};
        bool haveBefore = false;
        bool operatorFlag = false;
        bool macroName = false;
        TokenRange nameEnd{};
    };
    HeaderScan ScanHeaderSpecifiers(TokenRange token, iterator end);
    // "size_t ( htab_size ) ( ... )": the name in brackets taken as the name; false when the
    // '(' at current opens no such group.
    bool SkipBracketedName(TokenRange& beforePrevious, TokenRange& previous, TokenRange& current,
                           std::vector<std::string>& tokens, iterator end);
    // The template-argument records of the list that opens at '<' (a look-ahead).
    std::vector<TypeSpec> TemplateArgsAt(TokenRange open, iterator end);
    // The scope record a definition's header stands in (under its own function scope).
    ScopeRecord HeaderScopeRecord() const;
    // The parameter list from its '(' and a "const" after it; the token after them.
    TokenRange ReadHeaderParameters(TokenRange current, iterator end, int entryLine, const std::string& nameText);
    // A parameter "T (*name)(...)" or "T (*name)[n]" from its '(' (the group after it at
    // afterGroup).
    TokenRange CheckPointerParameter(TokenRange paramStart, TokenRange open, TokenRange afterGroup, iterator end);
    bool OpensMemberPointer(TokenRange open, iterator end);
    TokenRange SkipMethodQualifiers(TokenRange t, iterator end);
    // A pointer-to-array parameter "(*rows)[10]" from its '('; the token after its brackets.
    TokenRange CheckFunctionPointerArray(std::string typeText, TokenRange open, iterator end, int kind);
    // "int (*f (int x)) (int) {", "int (*f (a)) [3] int a; {": the name and parameters
    // inside the declarator's brackets, then old-style declarations up to the body.
    TokenRange CheckPointerReturningHead(const head_groups::PointerReturningDeclarator& declarator, TokenRange open,
                                         iterator end, int entryLine);
    // Rule kConstructorWithoutInitialiserList for a constructor of a derived class.
    void CheckMissingInitialiserList(TokenRange current, int entryLine);
    // The member initialisers from the ':'; the body's '{' or where the parse stopped.
    TokenRange SkipSpecBeforeInitialisers(TokenRange current, iterator end);
    TokenRange ReadCtorInitialisers(TokenRange colon, iterator end);
    // The initialisers from the first one up to the end of the stream or the body's '{'.
    TokenRange ReadInitialiserList(TokenRange current, iterator end);
    // (C++) A list whose initialisers hold lambdas, which the expression parser cannot
    // read, read from a copy in which each lambda stands as one operand; the body's '{'.
    // An empty range when the list holds none.
    TokenRange ReadInitialisersWithLambdas(TokenRange first, iterator end);
    // The token after an initialiser's name at t, qualified and with template arguments.
    TokenRange PassInitialiserName(TokenRange t, iterator end);
    // The lambdas an initialiser's text holds, read from withEnd (the text and a ';'); what
    // the walk of their bodies needs is kept in lambdas. The text with each lambda as one
    // operand and its line breaks kept, or the text itself when it holds none.
    struct TextLambdas {
        StatementChecker::LambdaStatement scan;
        std::vector<int> captureLines;
        std::vector<int> bodyLines;
    };
    std::string WithoutLambdas(const std::string& text, int line, BrenStream& withEnd, TextLambdas& lambdas);
    // Whether the initialiser at first names a template ("Base<T>(x)", "a::B<int>{x}"):
    // a base class, which the expression parser cannot read and names no member.
    bool NamesTemplateInitialiser(TokenRange first, iterator end);
    // Steps over such an initialiser; the token after its bracket group (and a '...').
    TokenRange SkipTemplateInitialiser(TokenRange first, iterator end);
    // Notes the text in the bracket group of the initialiser at first ("m(a, b)", "B<T>{x}")
    // for the body's check (ctorArgumentTexts); a look-ahead, the walk stays where it is.
    void NoteCtorArguments(TokenRange first, iterator end);
    // The constructor call of an initialiser of a constructor's list (ctor_initialiser_calls.cpp):
    // the base class's, or the class of the member's type, chosen by the arguments.
    void AddInitialiserConstructorCall(const std::string& initialised, const std::vector<std::string>& argTypes,
                                       int line);
    // The class an initialiser's name makes an object of: the member's class type (not
    // through a pointer or reference), else the base class named; 0 for none.
    int InitialisedClass(const std::string& initialised, int line);
    // Old-style parameter declarations up to the body's '{'.
    TokenRange ReadOldStyleDeclarations(TokenRange current, iterator end, int entryLine);
    // Old-style declarations paired with the parameters they name.
    void PairOldStyleParameters();
    // The header's exit: the body's function index set.
    TokenRange FinishFunctionHeader(TokenRange current);
};
