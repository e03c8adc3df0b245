// Which function a name denotes when it is called with given argument types: a definition
// of the file (its number), a declaration only (minus its number) or nothing (0). Overload
// choice as far as the checks need it: parameter types against argument types, defaulted
// parameters, template parameters, the visible namespace with the greatest number, using
// directives after the choice, and public members of base classes.
#include <algorithm>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

constexpr int kPublicAccess = 5;

// The type given to an argument that expands a pack ("t..."): it stands for any number of
// arguments, of types known only where the template is instantiated.
constexpr const char* kExpandedPack = "...";

bool FitsAnyParameter(const std::string& argType) { return argType.empty() || argType == kUnknownType; }

// Indirection levels of a type: the run of '*' and the number of bracket groups.
struct Indirection {
    std::string pointer;
    std::size_t dims = 0;
};

Indirection IndirectionOf(const CTypeInfo& types, const std::string& text) {
    return {types.GetPointerPart(text), types.GetArrayDims(text).size()};
}

bool SameIndirection(const Indirection& a, const Indirection& p) {
    if (a.pointer == p.pointer && a.dims == p.dims) return true;
    return a.pointer.size() + a.dims == p.pointer.size() + p.dims;
}

// Whether a definition takes this many arguments: its defaulted parameters may be left out,
// a "..." or a parameter pack last takes any number more, an expanded pack among the
// arguments any number at all.
// (defaults: the defaulted parameters, which a member defined outside its class has on its
// declaration)
bool FitsArgumentCount(const std::vector<std::string>& paramTypes, int defaults, bool variadic,
                       const std::vector<std::string>& argTypes) {
    if (std::find(argTypes.begin(), argTypes.end(), kExpandedPack) != argTypes.end()) return true;
    std::size_t params = paramTypes.size();
    if (params == 1 && paramTypes.front() == "void") params = 0;
    const bool pack = params > 0 && DeclarationChecker::IsParameterPack(paramTypes.back());
    const std::size_t args = argTypes.size();
    if (args > params && !pack && !variadic) return false;
    const std::size_t required = params - std::min(params, static_cast<std::size_t>(std::max(defaults, 0)) + (pack ? 1 : 0));
    return args >= required;
}

}  // namespace

std::vector<std::string> CallResolver::ArgumentTypes(nodNew* arguments) {
    if (arguments == nullptr) return {};
    auto typeOf = [this](nodNew* argument) {
        return argument != nullptr && argument->packExpanded ? std::string(kExpandedPack)
                                                             : Expressions().LiteralType(argument);
    };
    if (arguments->kind != kExpComma) return {typeOf(arguments)};
    // Comma nodes lean to the left: (a , b) , c. The walk is bounded by the tree height.
    std::vector<nodNew*> lastFirst;
    nodNew* node = arguments;
    while (node != nullptr && node->kind == kExpComma && lastFirst.size() < CExpBinTreeParser::kMaxTreeHeight) {
        lastFirst.push_back(node->right);
        node = node->left;
    }
    lastFirst.push_back(node);
    std::vector<std::string> types;
    for (auto it = lastFirst.rbegin(); it != lastFirst.rend(); ++it) types.push_back(typeOf(*it));
    return types;
}

bool CallResolver::ParamTypesMatchStrict(const std::vector<std::string>& paramTypes, int defaultCount,
                                         bool variadic, const std::vector<std::string>& argTypes,
                                         const TemplateParamMap& templateParams) {
    // A parameter pack ("T ...") last takes every argument from its place on.
    const bool pack = file.fileKind == kCppFile && !paramTypes.empty() && DeclarationChecker::IsParameterPack(paramTypes.back());
    // An expanded pack among the arguments may be empty or fill any number of parameters:
    // the arguments before it have their places, those from it on have none known.
    const std::size_t placed = static_cast<std::size_t>(
        std::find(argTypes.begin(), argTypes.end(), kExpandedPack) - argTypes.begin());
    const bool expanded = placed < argTypes.size();
    const std::size_t fewest = expanded ? argTypes.size() - 1 : argTypes.size();
    if (fewest > paramTypes.size() && !pack && !variadic) return false;
    // The arguments that the "..." of a variadic list takes have no parameter type to meet.
    const std::size_t typed = pack ? placed : std::min(placed, paramTypes.size());
    for (std::size_t i = 0; i < typed; ++i) {
        // The elements of a pack ("T ...", "const Args& ...") are deduced from the arguments.
        if (pack && i + 1 >= paramTypes.size()) continue;
        const std::string& written = paramTypes[i];
        const std::string param = typeModule.GetUltimateType(written, 0);
        const std::string& arg = argTypes[i];
        if (!SameIndirection(IndirectionOf(typeModule, arg), IndirectionOf(typeModule, param))) return false;
        const std::string argBase = typeModule.ParseBaseType(arg);
        const std::string paramBase = typeModule.ParseBaseType(param);
        if (FitsAnyParameter(arg) || templateParams.count(paramBase) != 0) continue;
        if (!typeModule.IsIntegerExpr(paramBase, argBase)) return false;
    }
    return expanded ||
           static_cast<int>(argTypes.size()) >= static_cast<int>(paramTypes.size()) - defaultCount - (pack ? 1 : 0);
}

FunDeclData CallResolver::FindFunctionDeclExact(int namespaceNumber, int classNumber, const std::string& name,
                                                const std::vector<std::string>& paramTypes) const {
    auto [first, last] = file.tables.funDeclTable.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& decl = it->second;
        if (decl.namespaceId == namespaceNumber && decl.classId == classNumber && decl.paramTypes == paramTypes) {
            return decl;
        }
    }
    FunDeclData none;
    none.id = 0;
    return none;
}

int CallResolver::MatchMemberDefinition(int definition, int classNumber, const std::vector<std::string>& argTypes) {
    if (definition < 1 || definition > static_cast<int>(file.tables.funNameTable.size())) return 0;
    const FunNameData d = file.tables.funNameTable[static_cast<std::size_t>(definition - 1)];
    if (!Declarations().ParamTypesMatch(d.paramTypes, d.intCol12, d.spareFlag, argTypes)) return 0;
    if (d.spareInt4 == classNumber) return definition;
    // A member of another class serves the call when it is a public member of a base.
    const FunDeclData inClass = FindFunctionDeclExact(-1, d.spareInt4, d.name, d.paramTypes);
    if (inClass.id != 0 && inClass.intCol42 == kPublicAccess && Declarations().IsBaseClassOf(d.spareInt4, classNumber)) {
        return definition;
    }
    return 0;
}

ScopeRecord CallResolver::InnermostFunctionScope() const {
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        if (it->kind == kFunctionBody) return *it;
    }
    ScopeRecord none;
    none.startLine = -1;
    return none;
}

int CallResolver::MatchDefinitionLine(int namespaceNumber, int classNumber, int definition, const std::string& name,
                                      const std::vector<std::string>& argTypes) {
    if (definition < 1 || definition > static_cast<int>(file.tables.funNameTable.size())) return 0;
    const FunNameData d = file.tables.funNameTable[static_cast<std::size_t>(definition - 1)];
    if (definition > static_cast<int>(file.tables.functionTable.size())) {
        // The definition's own check is not complete: its declaration speaks for it.
        const FunDeclData decl = FindFunctionDeclExact(namespaceNumber, classNumber, name, d.paramTypes);
        if (decl.id != 0) {
            return ParamTypesMatchStrict(d.paramTypes, d.intCol12, d.spareFlag, argTypes, decl.spareMapB) ? decl.intCol6 : 0;
        }
        if (name != function.currentFunctionName) return 0;
        // A call of the function from inside its own body.
        const ScopeRecord body = InnermostFunctionScope();
        return body.startLine > 0 && body.startLine < currentLine ? body.startLine : 0;
    }
    const FunctionInfo record = Declarations().GetFunctionRecord(definition);
    if (record.id > 0 && ParamTypesMatchStrict(d.paramTypes, d.intCol12, d.spareFlag, argTypes, record.spareMapB)) {
        return record.declStartLine;
    }
    return 0;
}

int CallResolver::NamespaceStartLine(int namespaceNumber) const {
    if (const NamespaceInfo* body = file.namespaceTable.FirstOfNumber(namespaceNumber)) return body->openLine;
    // A namespace whose body is still open has no record yet.
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        if (it->kind == kNamespaceBody && it->ownerId == namespaceNumber) return it->startLine;
    }
    return -1;
}

std::set<int> CallResolver::NamespaceCandidates() const {
    // Keyed by start line; the first namespace under a line keeps it.
    std::map<int, int> byLine;
    for (int number : Expressions().VisibleNamespaceSet()) {
        const int line = NamespaceStartLine(number);
        if (line > 0) byLine.emplace(line, number);
    }
    for (const ScopeNameRecord& use : file.scopeNameList) {
        const NamespaceInfo* body = file.namespaceTable.FirstOfPath(PlainPath(use.namespacePath));
        if (body != nullptr && body->namespaceId > 0) byLine.emplace(body->openLine, body->namespaceId);
    }
    byLine.emplace(0, 0);
    std::set<int> candidates;
    for (const auto& [line, number] : byLine) candidates.insert(number);
    return candidates;
}

int CallResolver::RedirectThroughUsing(const std::string& name, int acceptanceLine) {
    for (auto use = file.scopeNameList.rbegin(); use != file.scopeNameList.rend(); ++use) {
        if (use->line <= acceptanceLine || use->usingKind == kUsingDeclaration) break;
        if (use->usingKind != kUsingDirective) continue;
        const std::string path = PlainPath(use->namespacePath);
        int redirected = 0;
        for (std::size_t at : file.FunctionsNamed(name)) {
            const FunNameData& d = file.tables.funNameTable[at];
            if (d.spareInt5 < 1) continue;
            const std::string owner = PlainPath(TypeNames().QualifiedScopeName(d.spareInt5));
            const bool below = owner.size() > path.size() + 2 && owner.compare(0, path.size(), path) == 0 &&
                               owner.compare(path.size(), 2, "::") == 0 &&
                               Expressions().IsUnnamedNamespacePath(owner.substr(path.size() + 2));
            if (owner == path || below) redirected = d.ordinal;
        }
        if (redirected != 0) return redirected;
    }
    return 0;
}

int CallResolver::DeclarationFallback(const std::string& name) {
    const std::set<int> candidates = NamespaceCandidates();
    int result = 0;
    auto [first, last] = file.tables.funDeclTable.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& decl = it->second;
        if (decl.classId == -1 && decl.isStatic == 0 && candidates.count(decl.namespaceId) != 0) result = -decl.id;
    }
    return result;
}

int CallResolver::DefaultedCount(const FunNameData& d) const {
    int defaults = d.intCol12;
    if (d.spareInt4 <= 0) return defaults;
    // A member defined outside its class has its defaults on the class's declaration.
    auto [first, last] = file.tables.funDeclTable.equal_range(d.name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& decl = it->second;
        if (decl.classId == d.spareInt4 && decl.paramTypes.size() == d.paramTypes.size() &&
            (decl.paramTypes == d.paramTypes || decl.intCol48 > 0)) {
            defaults = std::max(defaults, decl.intCol48);
        }
    }
    return defaults;
}

bool CallResolver::TakesArgumentCount(const FunNameData& d, const std::vector<std::string>& argTypes) const {
    return FitsArgumentCount(d.paramTypes, DefaultedCount(d), d.spareFlag, argTypes);
}

int CallResolver::ChooseOverload(const std::vector<std::size_t>& overloads, const std::vector<std::string>& argTypes) {
    if (overloads.empty()) return 0;
    std::vector<std::size_t> fitting;
    for (std::size_t at : overloads) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (TakesArgumentCount(d, argTypes)) fitting.push_back(at);
    }
    if (fitting.empty()) return file.tables.funNameTable[overloads.front()].ordinal;
    for (std::size_t at : fitting) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (ParamTypesMatchStrict(d.paramTypes, d.intCol12, d.spareFlag, argTypes, d.spareMapB)) return d.ordinal;
    }
    return file.tables.funNameTable[fitting.front()].ordinal;
}

int CallResolver::ResolveClassMember(int classNumber, const std::string& name, const std::vector<std::string>& argTypes) {
    // A name the class (or a base) defines hides the namesakes outside it.
    std::vector<std::size_t> own;
    std::vector<std::size_t> inherited;
    for (std::size_t at : file.FunctionsNamed(name)) {
        const int owner = file.tables.funNameTable[at].spareInt4;
        if (owner == classNumber) {
            own.push_back(at);
        } else if (owner > 0 && Declarations().IsBaseClassOf(owner, classNumber)) {
            inherited.push_back(at);
        }
    }
    const std::vector<std::size_t>& defined = own.empty() ? inherited : own;
    // A declaration of the class that takes the arguments where no definition of the file
    // takes that many: the call is the declared member's (defined elsewhere).
    bool anyFits = false;
    for (std::size_t at : defined) {
        const FunNameData& d = file.tables.funNameTable[at];
        anyFits = anyFits || TakesArgumentCount(d, argTypes);
    }
    if (!anyFits) {
        auto [first, last] = file.tables.funDeclTable.equal_range(name);
        for (auto it = first; it != last; ++it) {
            const FunDeclData& decl = it->second;
            if (decl.classId == classNumber && FitsArgumentCount(decl.paramTypes, decl.intCol48, false, argTypes)) {
                return -decl.id;
            }
        }
    }
    return ChooseOverload(defined, argTypes);
}

int CallResolver::ResolveFreeByCount(const std::string& name, const std::vector<std::string>& argTypes) {
    const std::set<int> visible = Expressions().VisibleNamespaceSet();
    std::vector<std::size_t> inSight;
    std::vector<std::size_t> elsewhere;
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (d.spareInt4 > 0) continue;
        (visible.count(d.spareInt5) != 0 ? inSight : elsewhere).push_back(at);
    }
    return ChooseOverload(inSight.empty() ? elsewhere : inSight, argTypes);
}

int CallResolver::ResolveQualifiedByCount(int namespaceNumber, const std::string& name,
                                          const std::vector<std::string>& argTypes) {
    std::vector<std::size_t> inNamespace;
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (d.spareInt4 > 0) continue;
        bool fits = d.spareInt5 == namespaceNumber;
        for (const NamespaceInfo* inner : file.namespaceTable.ChildrenOf(namespaceNumber)) {
            fits = fits || (inner->namespaceId == d.spareInt5 && Expressions().IsUnnamedNamespacePath(inner->name));
        }
        if (fits) inNamespace.push_back(at);
    }
    return ChooseOverload(inNamespace, argTypes);
}

int CallResolver::ResolveByArgumentTypes(const std::vector<std::string>& argTypes, const std::string& name,
                                         bool lastWins) {
    const std::set<int> visible = Expressions().VisibleNamespaceSet();
    const int classNumber = Expressions().CurrentClassNumber();
    if (file.fileKind == kCppFile && classNumber > 0) {
        if (const int member = ResolveClassMember(classNumber, name, argTypes); member != 0) return member;
    }
    int result = 0;
    int acceptanceLine = -1;
    bool haveBest = false;
    int best = 0;
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (visible.count(d.spareInt5) == 0) {
            if (classNumber > 0 && MatchMemberDefinition(d.ordinal, classNumber, argTypes) != 0) {
                const ScopeRecord body = InnermostFunctionScope();
                if (body.startLine > 0) {
                    result = d.ordinal;
                    acceptanceLine = body.startLine;
                    break;
                }
            }
            continue;
        }
        const bool better = !haveBest || d.spareInt5 > best || (lastWins && d.spareInt5 == best);
        if (!better) continue;
        const int line = MatchDefinitionLine(d.spareInt5, d.spareInt4, d.ordinal, name, argTypes);
        if (line > 0) {
            result = d.ordinal;
            acceptanceLine = line;
            best = d.spareInt5;
            haveBest = true;
        }
    }
    if (const int redirected = RedirectThroughUsing(name, acceptanceLine); redirected != 0) result = redirected;
    if (result == 0) result = DeclarationFallback(name);
    // Argument types the checker cannot work out: the overloads that take that many
    // arguments, then the name, as C links a call.
    if (result == 0 && file.fileKind == kCppFile) result = ResolveFreeByCount(name, argTypes);
    return result;
}

int CallResolver::ResolveNameType(const std::vector<std::string>& argTypes, const std::string& name) {
    return ResolveByArgumentTypes(argTypes, name, false);
}

int CallResolver::ResolveCFunction(const std::string& name) const {
    if (const std::vector<std::size_t> defined = file.FunctionsNamed(name); !defined.empty()) {
        return file.tables.funNameTable[defined.front()].ordinal;
    }
    // The first declaration under the name: equal keys keep their insertion order.
    auto declared = file.tables.funDeclTable.lower_bound(name);
    return declared != file.tables.funDeclTable.end() && declared->first == name ? -declared->second.id : 0;
}

int CallResolver::ResolveCallTarget(nodNew* callNode) {
    if (callNode == nullptr || callNode->left == nullptr) return 0;
    // Only a plain name names a function. A callee such as (*fp) or table[i] has no
    // name; its node texts must not match an operator function ("()", "*", "[]").
    const nodNew* callee = callNode->left;
    if (callee->kind != kExpLeaf || callee->text2.empty()) return 0;
    if (file.fileKind == kCFile) return ResolveCFunction(callee->text2);
    if (file.fileKind != kCppFile) return 0;
    // "f<A>(x)": the template f, its arguments given.
    const std::string name = TemplateNameOnly(callee->text2);
    std::vector<std::string> argTypes;
    if (callNode->right != nullptr) {
        callNode->right->kind = kExpParen;
        argTypes = ArgumentTypes(callNode->right->right);
    }
    return ResolveByArgumentTypes(argTypes, name, true);
}

namespace {

// Whether the type text names that class itself, less its qualifiers and reference marks
// ("const S &", "S&&", "n::S").
bool NamesOwnClass(std::string type, const std::string& className) {
    for (const char* word : {"const ", "volatile "}) {
        for (std::size_t at = type.find(word); at != std::string::npos; at = type.find(word)) type.erase(at, std::string(word).size());
    }
    while (!type.empty() && (type.back() == '&' || type.back() == ' ')) type.pop_back();
    type.erase(0, type.find_first_not_of(' '));
    if (const std::size_t split = type.rfind("::"); split != std::string::npos) type.erase(0, split + 2);
    type.erase(0, type.find_first_not_of(' '));
    return !type.empty() && type == className;
}

}  // namespace

int CallResolver::DeclaredCopyConstructor(int classNumber, const std::string& name) {
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (d.spareInt4 == classNumber && !d.paramTypes.empty() && NamesOwnClass(d.paramTypes.front(), name) &&
            FitsArgumentCount(d.paramTypes, DefaultedCount(d), d.spareFlag, {d.paramTypes.front()})) {
            return d.ordinal;
        }
    }
    return 0;
}

int CallResolver::ChooseConstructor(int classNumber, const std::string& name, const std::vector<std::string>& argTypes) {
    if (classNumber <= 0) return 0;
    // An object made from another of its class: the copy or move constructor the class
    // declares was matched by its types already; else the compiler's own serves it.
    if (argTypes.size() == 1 && NamesOwnClass(argTypes.front(), name)) return DeclaredCopyConstructor(classNumber, name);
    std::vector<std::size_t> fitting;
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (d.spareInt4 == classNumber && TakesArgumentCount(d, argTypes)) {
            fitting.push_back(at);
        }
    }
    if (!fitting.empty()) return ChooseOverload(fitting, argTypes);
    auto [first, last] = file.tables.funDeclTable.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& decl = it->second;
        if (decl.classId == classNumber && FitsArgumentCount(decl.paramTypes, decl.intCol48, false, argTypes)) {
            return -decl.id;
        }
    }
    return 0;
}
