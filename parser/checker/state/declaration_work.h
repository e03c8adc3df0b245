#pragma once
// DeclarationWork: what the handlers of the declaration or definition being read hand on
// from one step of it to the next: its type texts, the working lists of a definition's head
// and parameters, the "T X::m" member a declarator defines, and the class body being read.
// Each value is set where its construct starts (or its guard sets it) and read before the
// construct ends; none of it is a result of the file.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/records/records.h"

struct DeclarationWork {
    std::string declaredTypeText;    // type text of the declaration being checked
    std::string declaratorTypeText;  // the declarator's full type, for the literal-type rule
    int initialiserNesting = 0;      // brace lists open in the initialiser walk

    // ---- A definition's head and parameter lists ----
    std::vector<TypeSpec> paramWorkList;     // the template arguments of "A<T>::f ("
    std::vector<VariantData> initialiserList;  // old-style parameter declarations read
    std::map<int, int> declaratorLineMap;    // (1,1) unnamed parameter, (2,2) named
    bool inlineFlag = false;                 // the definition's head said inline
    // A constructor's initialiser arguments with their lines, checked as expressions once
    // the parameters are known.
    std::vector<std::pair<std::string, int>> ctorArgumentTexts;
    // The name each of those initialisers sets, a member or a base ("m", "ns::Base<T>").
    std::vector<std::string> ctorInitialisedNames;

    // ---- While the declarators of "T X::m = ...;" are read ----
    // The class X, and the variable number that the next new variable follows (the
    // member's definition files no variable).
    int qualifiedMemberClass = 0;
    int variableNumberBeforeMember = 0;
    std::string qualifiedMemberName;  // the member a "T* X::p" declarator names

    // ---- The class body being read ----
    std::string currentClassName;  // empty outside class bodies
    bool pureVirtualFlag = false;  // a member function was declared "= 0"
};
