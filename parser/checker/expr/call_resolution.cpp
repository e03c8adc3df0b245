// Calls whose callee is a member access (obj.f(...), p->f(...)) or a '::' name (N::f(...),
// K::f(...), ::f(...)): which definition or declaration they call, recorded as one
// function-use record; and the two lookups the resolvers (and the constructor checks) use.
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/member_type_lookup.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

constexpr int kMemberNamespace = -1;

}  // namespace

int ExpressionChecker::FindFunctionByName(int classNumber, const std::string& name,
                                          const std::vector<std::string>& argTypes) {
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& d = file.tables.funNameTable[at];
        if (const int found = Calls().MatchMemberDefinition(d.ordinal, classNumber, argTypes); found != 0) return found;
    }
    return 0;
}

int ExpressionChecker::MatchFunctionDecl(int namespaceNumber, int classNumber, const std::string& name,
                                         const std::vector<std::string>& argTypes) {
    auto [first, last] = file.tables.funDeclTable.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& d = it->second;
        // A static member function is called like any member; only a static free function
        // is left to the name.
        const bool typedMatchAllowed = d.isStatic == 0 || d.classId > 0;
        const bool fits = typedMatchAllowed && Declarations().ParamTypesMatch(d.paramTypes, d.intCol48, false, argTypes);
        if (d.namespaceId == namespaceNumber && d.classId == classNumber && fits) return d.id;
        if (classNumber > 0) {
            if (d.classId == classNumber && fits) return d.id;
        } else if (d.namespaceId == namespaceNumber) {
            // In a namespace or at file scope the name decides once the types did not.
            return d.id;
        }
    }
    return kUnresolvedDeclaration;
}

int ExpressionChecker::FindConstructor(int classNumber, const std::string& name, const std::vector<std::string>& argTypes) {
    if (classNumber <= 0) return 0;
    if (const int defined = FindFunctionByName(classNumber, name, argTypes); defined > 0) return defined;
    if (const int declared = MatchFunctionDecl(kMemberNamespace, classNumber, name, argTypes); declared > 0) return -declared;
    // Argument types the checker cannot work out (a string literal for a std::string, a
    // call's result): the constructors that take that many arguments.
    return Calls().ChooseConstructor(classNumber, name, argTypes);
}

std::vector<std::string> ExpressionChecker::CallArgumentTypes(const std::vector<nodNew*>& lastFirst) {
    std::vector<std::string> types;
    for (auto it = lastFirst.rbegin(); it != lastFirst.rend(); ++it) {
        types.push_back(*it != nullptr ? typeModule.GetUltimateType(LiteralType(*it), 0) : std::string());
    }
    return types;
}

std::string ExpressionChecker::PassCallArguments(nodNew* call, std::vector<nodNew*>& lastFirst) {
    nodNew* part = call->right;
    if (part == nullptr) return std::string();
    if (part->kind != kExpParen) return part->text2;
    lastFirst = CollectCallArguments(part->right);
    return lastFirst.empty() ? std::string() : RecordArgPasses(lastFirst, -200);
}

void ExpressionChecker::AddCallUseRecord(nodNew* call, const std::string& calleeText, int resolved,
                                         std::vector<std::string> argumentTexts) {
    FunUseData use = MakeCallUseRecord(calleeText, call->firstLine, call->endLine, resolved);
    use.textItems = std::move(argumentTexts);
    file.tables.funUseTable[++file.functionUseNumber] = std::move(use);
}

std::string ExpressionChecker::CheckMemberCall(nodNew* call, int depth) {
    nodNew* access = call->left;
    const std::size_t recordsBeforeObject = walk.operandStack.size();
    const bool thisObject = access->left != nullptr && access->left->kind == kExpLeaf && access->left->text2 == "this";
    if (file.fileKind != checker_kinds::kCppFile && access->left != nullptr) {
        // In C a member call is a call through a pointer the object holds ("o->ops->wait(x)"):
        // the object expression is read like any operand.
        if (access->left->kind == kExpLeaf) {
            // "s.f(x)", "p->f(x)": a name under an access is left to the access, so the
            // variable named is noted here.
            NoteObjectOperand(access->left, access->left->firstLine);
        } else {
            CheckExpression(access->left, access, depth + 1, nullptr);
        }
    } else if (file.fileKind == checker_kinds::kCppFile && access->left != nullptr && !thisObject) {
        // C++: the object is read ("v.size()", "p->size()") and the calls in it count ("f().g()").
        // Checked as an operand of its own: under the access its name would wait for it.
        CheckExpression(access->left, access->left, depth + 1, nullptr);
    }
    while (walk.operandStack.size() > recordsBeforeObject) {
        VariableUses().RecordVarRead(std::string(), 0);
        walk.operandStack.pop_back();
    }
    const std::size_t recordsBefore = walk.operandStack.size();
    // "obj.template get<T>()": the member as filed, without the template arguments written.
    const std::string member = checker_helpers::TemplateNameOnly(CheckExpression(access->right, call, depth + 1, nullptr));
    if (walk.operandStack.size() > recordsBefore) {
        VariableUses().RecordVarRead(std::string(), 0);
        walk.operandStack.pop_back();
    }
    const std::size_t recordsAfterMember = walk.operandStack.size();

    std::vector<nodNew*> lastFirst;
    const std::string argumentText = PassCallArguments(call, lastFirst);
    const std::vector<std::string> argumentTexts =
        walk.argumentTextStack.empty() ? std::vector<std::string>() : walk.argumentTextStack.back();
    const std::vector<std::string> argTypes = CallArgumentTypes(lastFirst);
    CExpBinTreeParser printer;
    const std::string calleeText = printer.ExpTreeToString(access, call);

    // The object: through member accesses and subscripts to the variable that holds it.
    nodNew* object = access->left;
    for (int steps = 0; object != nullptr && (object->kind == kExpDot || object->kind == kExpArrow ||
                                              object->kind == kExpSubscript);
         ++steps) {
        if (steps > kMaxExpressionNesting) {
            object = nullptr;
            break;
        }
        object = object->left;
    }
    if (file.fileKind == checker_kinds::kCppFile) {
        // C++: the object's class is worked out from any object expression.
        const int resolved = ResolveMemberCallee(ObjectClassOf(access->left, access->kind == kExpArrow), member, argTypes);
        if (resolved != 0) {
            AddCallUseRecord(call, calleeText, resolved, argumentTexts);
        } else {
            KeepPendingMemberCall(access, calleeText, member, argTypes, argumentTexts);
        }
    } else if (object != nullptr && object->kind == kExpLeaf) {
        const VariantData variable = ResolveName(object->text2, currentLine);
        const bool nested = access->left != nullptr &&
                            (access->left->kind == kExpDot || access->left->kind == kExpArrow);
        const std::string typeText =
            variable.id <= 0 ? std::string() : nested ? MemberTypes().MemberType(access->left, {}) : variable.typeText;
        int classNumber = typeText.empty() ? -1 : TypeNames().ResolveTypeName(typeText).classId;
        // this->f(): a method of the class whose method is walked.
        if (!nested && file.fileKind == checker_kinds::kCppFile && object->text2 == "this") {
            classNumber = CurrentClassNumber();
        }
        if (classNumber > 0) {
            int resolved = FindFunctionByName(classNumber, member, argTypes);
            if (resolved <= 0) {
                const int declared = MatchFunctionDecl(kMemberNamespace, classNumber, member, argTypes);
                resolved = declared > 0 ? -declared : 0;
            }
            if (resolved != 0) AddCallUseRecord(call, calleeText, resolved, argumentTexts);
        }
    }

    while (walk.operandStack.size() > recordsAfterMember) {
        VariableUses().RecordVarRead(std::string(), 0);
        walk.operandStack.pop_back();
    }
    return member + "(" + argumentText + ")";
}

std::string ExpressionChecker::CheckQualifiedCall(nodNew* call, int depth) {
    nodNew* scope = call->left;
    int namespaceNumber = 0;
    int classNumber = -1;
    // A scope that names nothing known, or a class without the method, records no call: the
    // number -1 would name the file's first declaration.
    int resolved = kUnresolvedDeclaration;
    const std::string scopeText =
        scope->left != nullptr ? CheckExpression(scope->left, scope, depth + 1, nullptr) : std::string();
    // "Box<int>::Make()", "ns::F<int>(x)": the class and the function as filed, without the
    // template arguments written.
    if (!scopeText.empty()) {
        namespaceNumber = ResolveScopeName(ResolveScopePath(checker_helpers::TemplateNameOnly(scopeText)), classNumber);
    }
    const std::string writtenName =
        scope->right != nullptr ? CheckExpression(scope->right, scope, depth + 1, nullptr) : std::string();
    const std::string name = checker_helpers::TemplateNameOnly(writtenName);

    std::vector<nodNew*> lastFirst;
    const std::string argumentText = PassCallArguments(call, lastFirst);
    std::vector<std::string> argumentTexts;
    if (namespaceNumber >= 0 || classNumber > 0) {
        CExpBinTreeParser printer;
        for (auto it = lastFirst.rbegin(); it != lastFirst.rend(); ++it) {
            argumentTexts.push_back(*it != nullptr ? printer.ExpTreeToString(*it, (*it)->parent) : std::string());
        }
    }
    if (namespaceNumber >= 0) {
        const std::vector<std::string> argTypes = CallArgumentTypes(lastFirst);
        FunNameData definition = Declarations().FindFunctionDeclByArgs(name, argTypes, namespaceNumber, classNumber);
        // "m::Handle(1)" reaches a function of an unnamed namespace inside m too.
        for (const NamespaceInfo* inner : file.namespaceTable.ChildrenOf(namespaceNumber)) {
            if (definition.ordinal > 0 || namespaceNumber <= 0) break;
            if (!IsUnnamedNamespacePath(inner->name)) continue;
            definition = Declarations().FindFunctionDeclByArgs(name, argTypes, inner->namespaceId, classNumber);
        }
        if (definition.ordinal > 0) {
            resolved = definition.ordinal;
        } else {
            const int declared = MatchFunctionDecl(namespaceNumber, classNumber, name, argTypes);
            resolved = declared > 0 ? -declared : declared;
        }
        if (resolved <= 0 && classNumber <= 0) {
            // "n::S()" makes a temporary: a call of S's constructor.
            // (A class template's temporary, "n::S<T>(v...)", is left to the constructor checks.)
            if (const int constructor =
                    FindConstructor(TypeNames().FindClassByName(writtenName, namespaceNumber).classId, writtenName, argTypes);
                constructor != 0) {
                resolved = constructor;
            }
        }
        if (resolved == kUnresolvedDeclaration && classNumber <= 0 && file.fileKind == checker_kinds::kCppFile) {
            // The argument types did not tell ("n::f<long>(k)" of a template, a literal for a
            // class-typed parameter): the namespace's function of that name, as C links it.
            if (const int byCount = Calls().ResolveQualifiedByCount(namespaceNumber, name, argTypes); byCount > 0) {
                resolved = byCount;
            }
        }
    } else if (classNumber > 0) {
        const std::vector<std::string> argTypes = CallArgumentTypes(lastFirst);
        for (std::size_t at : file.FunctionsNamed(name)) {
            const FunNameData& d = file.tables.funNameTable[at];
            if (d.spareInt4 == classNumber && Declarations().ParamTypesMatch(d.paramTypes, d.intCol12, d.spareFlag, argTypes)) {
                resolved = d.ordinal;
                break;
            }
        }
        if (resolved <= 0) {
            // A static method the class declares and another file defines.
            const int declared = MatchFunctionDecl(kMemberNamespace, classNumber, name, argTypes);
            resolved = declared > 0 ? -declared : declared;
        }
        if (resolved == kUnresolvedDeclaration && file.fileKind == checker_kinds::kCppFile) {
            // The argument types did not tell: a member with a fitting number of arguments.
            if (const int member = ResolveMemberCallee(classNumber, name, argTypes, false); member > 0) resolved = member;
        }
    }
    if (resolved > 0) {
        // The checks against the definition's parameters add the use record.
        nodNew* part = call->right;
        nodNew* arguments = part != nullptr && part->kind == kExpParen ? part->right : nullptr;
        CheckNamedCallArgs(resolved, name, arguments, call->firstLine, call->endLine, depth);
    } else if (resolved > kUnresolvedDeclaration) {
        AddCallUseRecord(call, name, resolved, std::move(argumentTexts));
    } else {
        RecordStdNoReturnCall(call, scopeText, name);
    }
    // The call reads as written: its qualified name and its arguments.
    return scopeText + "::" + name + "(" + argumentText + ")";
}
