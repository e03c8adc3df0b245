// The constructor calls of a constructor's initialiser list: ": Base(x), m_loc(f, 1)" calls
// Base's constructor and the constructor of m_loc's class, as a compiler makes the objects.
// An initialiser of a member of a built-in, pointer or reference type calls nothing.
#include <string>
#include <vector>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/function_head_reader.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"

int FunctionHeadReader::InitialisedClass(const std::string& initialised, int line) {
    const std::string name = checker_helpers::WithoutArgumentsOrBlanks(initialised);
    if (name.empty()) return 0;
    if (name.find("::") == std::string::npos && initialised.find('<') == std::string::npos) {
        const VariantData member = Expressions().ResolveName(name, line);
        if (member.id > 0) {
            const bool indirect = member.prefix.find_first_of("*&") != std::string::npos;
            if (indirect) return 0;
            // A member of a class template's instance ("Point<T> pos;") has no class number of its own.
            return member.intCol90 > 0 ? member.intCol90 : TypeNames().ConstructedClass(member.typeText).classNumber;
        }
    }
    const int base = TypeNames().ResolveTypeName(name).classId;
    return base > 0 ? base : 0;
}

void FunctionHeadReader::AddInitialiserConstructorCall(const std::string& initialised,
                                                       const std::vector<std::string>& argTypes, int line) {
    if (file.fileKind != checker_kinds::kCppFile || function.currentFunctionIndex <= 0) return;
    const int classNumber = InitialisedClass(initialised, line);
    if (classNumber <= 0) return;
    const std::string className = checker_helpers::LastNamePart(checker_helpers::WithoutArgumentsOrBlanks(TypeNames().GetClassRecord(classNumber).className));
    if (className.empty()) return;
    const int constructor = Expressions().FindConstructor(classNumber, className, argTypes);
    if (constructor == 0) return;
    FunUseData call = Expressions().MakeCallUseRecord(className, line, line, constructor);
    file.tables.funUseTable[++file.functionUseNumber] = std::move(call);
}
