#pragma once
// CallResolver: which function a call names (expr/function_resolution.cpp): a definition, a
// declaration or nothing, chosen by the called name and the argument types through the
// namespaces and classes in sight and the using records met so far. It files nothing; the
// call handlers record what it answers.
#include <set>
#include <string>
#include <vector>

#include "parser/checker/core/checker_base.h"

class CallResolver : public CheckerBase {
public:
    explicit CallResolver(CheckerContext& shared) : CheckerBase(shared) {}

    // What a call names: a definition (above 0), minus a declaration's number, or 0.
    int ResolveCallTarget(nodNew* callNode);
    // The function a name denotes for these argument types: a definition (above 0), minus
    // a declaration's number, or 0.
    int ResolveNameType(const std::vector<std::string>& argTypes, const std::string& name);
    // Whether a definition takes this many arguments (defaults, "..." and packs counted).
    bool TakesArgumentCount(const FunNameData& d, const std::vector<std::string>& argTypes) const;
    // The literal type of each argument of a call, first argument first; empty for none.
    std::vector<std::string> ArgumentTypes(nodNew* arguments);
    // The parameter-type test with indirection levels compared and template parameters
    // accepting any base type; a variadic list ("...") takes any arguments past its own.
    bool ParamTypesMatchStrict(const std::vector<std::string>& paramTypes, int defaultCount, bool variadic,
                               const std::vector<std::string>& argTypes, const TemplateParamMap& templateParams);
    // The definition number when definition serves a call with these arguments from the
    // class (its own, or a public member of a base); 0 otherwise.
    int MatchMemberDefinition(int definition, int classNumber, const std::vector<std::string>& argTypes);
    // The line from which the definition is known to accept these arguments; 0 when not.
    int MatchDefinitionLine(int namespaceNumber, int classNumber, int definition, const std::string& name,
                            const std::vector<std::string>& argTypes);
    // The first declaration of the name in that namespace and class with exactly these
    // parameter types; id 0 when there is none.
    FunDeclData FindFunctionDeclExact(int namespaceNumber, int classNumber, const std::string& name,
                                      const std::vector<std::string>& paramTypes) const;
    // The innermost function-body scope; start line -1 when no body is open.
    ScopeRecord InnermostFunctionScope() const;
    // The line where a namespace opens (its record, else its open scope); -1 when unknown.
    int NamespaceStartLine(int namespaceNumber) const;
    // The namespaces whose declarations a call by name may take.
    std::set<int> NamespaceCandidates() const;
    // The constructor of the class that an object made with these arguments takes when the
    // argument types do not tell: of the class's constructors with a fitting number of
    // arguments the first whose types fit, else the first; else a declaration of the class
    // with a fitting number (as minus its number); 0 when none fits, or when the one
    // argument is an object of the class itself (its copy or move constructor, which the
    // compiler makes unless the class declares one).
    int ChooseConstructor(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // A free function of that namespace (or of an unnamed one inside it) named by a
    // qualified call whose argument types did not tell: by the number of arguments, then
    // by the name; 0 when the file defines none there.
    int ResolveQualifiedByCount(int namespaceNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // The copy or move constructor the class defines (its first parameter an object of the
    // class, the others defaulted); 0 when the compiler's own serves.
    int DeclaredCopyConstructor(int classNumber, const std::string& name);

private:
    // Steps shared by the resolution of a name and of a call; with lastWins the last
    // matching definition of one namespace is taken instead of the first.
    int ResolveByArgumentTypes(const std::vector<std::string>& argTypes, const std::string& name, bool lastWins);
    int RedirectThroughUsing(const std::string& name, int acceptanceLine);
    int DeclarationFallback(const std::string& name);
    int ResolveCFunction(const std::string& name) const;
    // The defaulted parameters of a definition, or of the class's declaration of it.
    int DefaultedCount(const FunNameData& d) const;
    // Of these definitions (indexes of the name table), the one a call with these arguments
    // takes: among those with a fitting number of arguments the first whose types fit, else
    // the first of them, else the first of all; 0 when there are none.
    int ChooseOverload(const std::vector<std::size_t>& overloads, const std::vector<std::string>& argTypes);
    // The member a call by name from inside the class takes: of the class's own
    // definitions, else of its bases'; 0 when neither defines the name.
    int ResolveClassMember(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // A free function of that name whose argument types could not be told: visible ones
    // first; 0 when the file defines none.
    int ResolveFreeByCount(const std::string& name, const std::vector<std::string>& argTypes);
};
