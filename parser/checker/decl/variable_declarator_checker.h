#pragma once
// VariableDeclaratorChecker: the declarators of a declarator list that declare variables and
// objects, read from the expression parser's tree: with an "=" initialiser
// (decl/variable_initialisers.cpp), with a brace initialiser walked element by element
// against the type each element takes (decl/aggregate_initialisers.cpp), or without one
// (decl/object_declarators.cpp). Each gets its variable record filed, its definition's use
// recorded and, for an object of a class, the constructor it calls (decl/declarator_records.cpp
// holds what they share). The declaration part hands it each declarator of a list.
#include <string>
#include <vector>

#include "parser/checker/core/checker_base.h"

class VariableDeclaratorChecker : public CheckerBase {
public:
    explicit VariableDeclaratorChecker(CheckerContext& shared) : CheckerBase(shared) {}

    // Brace lists nested deeper than this inside one initialiser fail the file.
    static constexpr int kMaxInitialiserNesting = 256;

    // A declarator with an "=" initialiser (the assignment node): its record registered,
    // its use and constructor call noted; marks, name, dimensions, "=" and initialiser.
    std::string CheckVarDefinition(nodNew* assignment);
    // Rule kMismatchedAssignedType when a scalar initialiser's type does not match the
    // declarator's.
    void CheckInitLiteralType(nodNew* initialiser);
    // Rules kUnbracedAggregateElement and kMismatchedAssignedType over a brace initialiser,
    // element by element.
    void CheckAggregateInit(VariantData record, std::string initialiserText);
    // One element at `position` of a list of typeText; where the walk of it stopped.
    TokenRange CheckInitList(const std::string& text, const std::string& typeText, int position,
                             TokenRange current, iterator end);
    // The type an element at `position` of a list of typeText takes; empty when unknown.
    std::string ElementTypeAt(const std::string& typeText, int position);
    // How many elements a list of that type takes; -1 when unknown.
    int ExpectedInitCount(std::string baseType, std::vector<std::string> dims, std::string pointerPart);
    // Past one scalar element: at its ',' or after the '}' that closes its list.
    TokenRange SkipInitElement(TokenRange current, iterator end);
    // The texts of a (parenthesised) comma list's operands, in source order.
    std::vector<std::string> SplitCommaList(nodNew* node);

    // A declarator without initialiser: a variable, an object (with or without
    // constructor arguments), a pointer to function or an unnamed declarator.
    std::string CheckObjectDecl(nodNew* root);
    std::string CheckObjectWithArgs(nodNew* root, nodNew* call, const std::string& marks);
    // Whether a call-shaped declarator's brackets hold an expression (int x(h());) rather
    // than parameters: an argument made only of literals and names of variables or
    // functions in sight, or one that holds what no parameter declaration does ("new", a
    // member access, a cast, braces, a prefix "*" or "&").
    bool HoldsExpression(nodNew* call);
    bool IsExpressionOperand(nodNew* node, int depth);
    // Whether a name (qualified or not) in such brackets names a value: a variable in sight
    // or a function, not a type.
    bool NamesValue(const std::string& name);
    bool IsTypeConversion(nodNew* call, int depth);
    std::string CheckObjectDeclarator(nodNew* root, nodNew* node, const std::string& marks);
    std::string CheckFunctionPointerObject(nodNew* call, const std::string& marks, int line);
    // A parameter of function type ("void (f)(int)"), which is a pointer to function.
    void FileFunctionTypeParameter(const std::string& name, int line);
    // A declarator's finished record: a parameter's goes to the parameter list; a variable is
    // registered, and an object of a class type in C++ gets its default-constructor use.
    void FileObjectRecord(VariantData& record, nodNew* nameNode, int scopeKind);
    // A constructor of the type accepts the arguments of the call-shaped declarator.
    bool HasConstructorForArgs(nodNew* root, const std::string& typeText);
    // The number of the first class of the class table with that name; 0: none.
    int ClassNumberByName(const std::string& name) const;
    static std::vector<std::string> ReverseTexts(std::vector<std::string> texts);
    // "int X ::" (the type text before a qualified declarator) loses its qualifiers; the class
    // of the innermost one, 0 when no class of the file has that name (a namespace).
    int TakeMemberQualifier(std::string& typeText) const;

private:
    // A pointer-to-function record with its name, marks, dimensions, line and parameter
    // texts set: the rest of its fields, then filed.
    std::string FileFunctionPointerRecord(VariantData& record, nodNew* nameNode, const std::string& dimText);
    // The owner fields that follow the kind of the top scope record; functionIndexOf is
    // the function index a local declarator takes. The file scope sets declaration mode 1.
    void SetScopeFields(VariantData& record, const ScopeRecord& top, int functionIndexOf, bool aggregateCounters);
    // Removes const, static and extern from the record's type text into its flags.
    static void TakeStorageWords(VariantData& record);
    // A record filed under a new variable number in the variable table and the
    // declared-name map.
    void RegisterVariable(VariantData& record);
    // The member variable of the class that a qualified declarator names: its number, 0 when
    // the class has none of that name; the member takes the definition's initial value.
    int DefineMemberVariable(int classId, VariantData& record);
    // The class of classId's name (itself or a specialisation) that declares the member.
    int ClassDeclaringMember(int classId, const std::string& name) const;
    // A record of a declarator read inside a parameter list.
    void AppendParameterRecord(VariantData& record);
    // The variable-use record of a constructed object.
    void AddObjectUse(const VariantData& record, int useLine, int declarationLine, const char* marker, int topKind);
    // The constructor of the class that takes these argument types: a definition
    // (above 0), minus a declaration's number, 0 when none fits.
    int FindConstructorCallee(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // One call record of a constructor call.
    void AddConstructorCall(const std::string& className, int callee, nodNew* node, std::vector<std::string> argTexts);
    // The arguments of a comma expression in source order.
    static std::vector<nodNew*> CommaOperands(nodNew* node);
    // What the declarator side of a definition holds once taken apart.
    struct DefinitionDeclarator {
        std::string marks;    // "*", "&" ... before the name
        std::string written;  // the name with its brackets, as the result text writes it
        std::string name;
        std::vector<std::string> dims;    // from the root of the declarator down
        std::vector<std::string> params;  // of a pointer to function
        nodNew* nameNode = nullptr;
        int form = 1;  // 1 plain, 2 pointer in parentheses, 3 pointer to function
    };
    // The steps of CheckVarDefinition: the declarator taken apart (its type text into
    // the declarator type), the dimensions of an array declarator (the node below them),
    // the function a pointer to function is set to, the use record of the definition and
    // the constructor call of "new T(...)".
    DefinitionDeclarator ReadDefinitionDeclarator(nodNew* left);
    nodNew* ReadDefinitionDimensions(nodNew* subscript, DefinitionDeclarator& d);
    int FunctionPointerTarget(const DefinitionDeclarator& d, nodNew* initialiser);
    void AddDefinitionUse(const VariantData& record, const DefinitionDeclarator& d, const std::string& initText,
                          int target);
    // A token of the initialiser stream and the one after it.
    TokenRange NextInitToken(TokenRange token, iterator end);
};
