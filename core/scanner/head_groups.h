#pragma once
// Bracket groups in the head of a function definition that belong to a word instead of
// opening the parameter list: the arguments of a macro, left unexpanded, that makes the
// function's name ("CONCAT2 (prefix_, callback) (bfd *abfd)"), and the operand of GNU
// typeof in the return type ("__typeof__ (impl) * resolver (void)"). The declaration
// classifier, the reformatter and the rule checker read them alike.
#include <string>

#include "core/scanner/token_scanner.h"

namespace head_groups {

// A bracket group read ahead (without echo) from its '('.
struct BracketGroup {
    std::string text;     // the group's token texts joined without blanks, brackets included
    TokenRange close;     // its ')'; the end when the stream ends first
    int innerTokens = 0;  // tokens between the brackets, nested ones included
    bool closed = false;  // the ')' was found before the end
};

BracketGroup ReadBracketGroup(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end);

// typeof, __typeof__ or __typeof: a type word whose bracket group belongs to it.
bool IsTypeofWord(const TokenRange& t);
// A word of a C++ head whose bracket group belongs to it, never a parameter list: GNU
// typeof, decltype, alignas, and requires with its constraint ("template <class T>
// requires (sizeof(T) > 4) int f(T t)").
bool IsGroupWord(const TokenRange& t);

// The group at open, after a word, holds the arguments of a macro that makes a function's
// name with that word: more than one token, the first of them a name, and a '(' after the
// group. One bracketed word stays the "type (name) (params)" form; "(*f (int))" stays a
// declarator.
bool IsMacroNameGroup(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end);

// An old-style definition starts: the parameter group at names is a list of names only
// ("(a, b)"), and a declaration of them begins at follow, the first token after the
// declarator ("int a; ..."). A C keyword is no parameter name, so "(void)" and
// "(const char *, int)" are prototypes; and one word before a ';' declares nothing, so in
// "(size_t) ATTRIBUTE_PURE;" the word is a macro left unexpanded.
bool OpensOldStyleDeclarations(CTokenScanner& scanner, TokenRange names, TokenRange follow,
                               BrenStream::iterator end);

// A declarator that makes a function return a pointer, to a function or to an array:
// "int (*f (int x)) (int)", "int (*f (a, b)) (int) int a; ...", "int (*f (int)) [3]",
// "void (*(*f (void)) (int)) (long)". From the '(' that opens it: pointer marks (with const,
// volatile or restrict after them), the function's name and parameter list (or such a
// declarator again), the ')', then the returned type's groups, '(' and '[' alike.
struct PointerReturningDeclarator {
    bool found = false;
    TokenRange name;    // the function's name
    TokenRange params;  // the '(' of its parameter list
    TokenRange after;   // the first token after the returned type's groups
};

PointerReturningDeclarator ReadPointerReturningDeclarator(CTokenScanner& scanner, TokenRange open,
                                                          BrenStream::iterator end);

// The words a C++ function declarator carries after its parameter list: cv and reference
// qualifiers, noexcept and throw with their groups, override and final, attributes
// ([[...]], __attribute__((...))), a trailing return type, and an annotation macro left
// unexpanded (LOCKS_EXCLUDED(mu_)). From t, the first token after the list, gives the first
// token after those words: the body's '{', ':', '=', ';', ',', try, or whatever else stops
// them (a statement keyword is never taken for a macro).
TokenRange SkipFunctionTail(CTokenScanner& scanner, TokenRange t, BrenStream::iterator end);

// A C++ partial specialisation's head, "struct F<T, decltype(g(x))> {" from its keyword:
// a name, its template arguments (a bracket group in them taken whole), then the body or
// the base list. The declaration classifier does not take it for an aggregate with a body.
bool IsSpecialisationHead(CTokenScanner& scanner, TokenRange keyword, BrenStream::iterator end);

// A C++ class head whose base list holds a bracket group or a comparison "==" in template
// arguments, "struct N : B<bool, bool(!P::value)> {" or "struct M : B<N % 2 == 1> {" from
// its keyword: a name (a qualified one, or one after an annotation macro's word), its
// template arguments, final, then the base list up to the body's '{'. The declaration
// classifier stops at the first '(' or '=' and reads a declaration.
bool IsClassHeadWithBracketedBaseArguments(CTokenScanner& scanner, TokenRange keyword, BrenStream::iterator end);

// A C++ macro call left unexpanded with no ';' of its own before the next declaration
// ("BEGIN_IGNORE_WARNINGS (4514 4996) namespace n {", "END_IGNORE_WARNINGS class A {"): a
// name with its bracket group, or a name written in capitals, followed by a word that only
// starts a declaration, or by another such call. From the name, gives that word; gives name
// itself when the tokens are no such calls.
TokenRange SkipMacroCallBeforeDeclaration(CTokenScanner& scanner, TokenRange name, BrenStream::iterator end);

}  // namespace head_groups
