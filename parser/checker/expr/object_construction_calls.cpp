// Objects made without a call written out, each a call of its class's constructor as a
// compiler makes it: "T x{a, b};", "T x = y;" (the copy or converting constructor),
// "return {a, b};" (the returned type's). The brace list's elements are counted, their types
// not worked out: the constructor that takes that many arguments is chosen.
#include <string>
#include <vector>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"

namespace object_construction {

std::size_t CountListElements(const std::string& text) {
    std::size_t count = 0;
    bool inElement = false;
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == '\\') ++i;
            else if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            inElement = false;
            continue;
        }
        if (!inElement && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            inElement = true;
            ++count;
        }
    }
    return count;
}

}  // namespace object_construction

int ExpressionChecker::ListConstructor(const std::string& typeText, std::size_t elements, std::string& name) {
    if (file.fileKind != checker_kinds::kCppFile || function.currentFunctionIndex <= 0) return 0;
    const auto made = TypeNames().ConstructedClass(typeText);
    if (made.classNumber <= 0) return 0;
    name = made.constructorName;
    return FindConstructor(made.classNumber, made.constructorName, std::vector<std::string>(elements));
}

void ExpressionChecker::AddListConstructorCall(const std::string& typeText, const std::string& listText, int line) {
    std::string name;
    const int constructor = ListConstructor(typeText, object_construction::CountListElements(listText), name);
    if (constructor == 0) return;
    file.tables.funUseTable[++file.functionUseNumber] = MakeCallUseRecord(name, line, line, constructor);
}

void ExpressionChecker::ChooseBraceDeclaratorConstructor(int useNumberBefore, const std::string& listText, int line) {
    std::string name;
    const int constructor = ListConstructor(declarationWork.declaredTypeText,
                                            object_construction::CountListElements(listText), name);
    // The declarator's walk filed the constructor without arguments; the list chooses.
    if (file.functionUseNumber > useNumberBefore) {
        auto filed = file.tables.funUseTable.find(file.functionUseNumber);
        if (filed != file.tables.funUseTable.end() && filed->second.serverFunName == name) {
            if (constructor != 0) filed->second.serverFunSeq = constructor;
            return;
        }
    }
    if (constructor != 0) file.tables.funUseTable[++file.functionUseNumber] = MakeCallUseRecord(name, line, line, constructor);
}

void ExpressionChecker::AddCopyInitialisationCall(const std::string& typeText, const std::string& marks,
                                                  nodNew* initialiser) {
    if (initialiser == nullptr || marks.find_first_of("*&") != std::string::npos) return;
    if (initialiser->kind == kExpBraceList) {
        const std::string list = initialiser->right != nullptr ? initialiser->right->text2 : std::string();
        AddListConstructorCall(typeText, list, initialiser->firstLine);
        return;
    }
    // A value the expression makes ("T x = T(1);", "T x = f();") is the object itself; only a
    // named object or a value of another type passes through a constructor.
    if (initialiser->kind != kExpLeaf && initialiser->kind != kExpDot && initialiser->kind != kExpArrow &&
        initialiser->kind != kExpSubscript && initialiser->kind != kExpDeref) {
        return;
    }
    if (file.fileKind != checker_kinds::kCppFile || function.currentFunctionIndex <= 0) return;
    const std::string argType = LiteralType(initialiser);
    if (argType.empty()) return;
    const auto made = TypeNames().ConstructedClass(typeText);
    if (made.classNumber <= 0) return;
    const int constructor = FindConstructor(made.classNumber, made.constructorName, {argType});
    if (constructor == 0) return;
    file.tables.funUseTable[++file.functionUseNumber] =
        MakeCallUseRecord(made.constructorName, initialiser->firstLine, initialiser->endLine, constructor);
}

void ExpressionChecker::AddReturnedListConstructorCall(nodNew* returned) {
    if (returned == nullptr || returned->kind != kExpBraceList) return;
    if (function.functionIndex < 1 || function.functionIndex > static_cast<int>(file.tables.funNameTable.size())) return;
    const std::string& declared = file.tables.funNameTable[static_cast<std::size_t>(function.functionIndex - 1)].text2;
    const std::string list = returned->right != nullptr ? returned->right->text2 : std::string();
    AddListConstructorCall(declared, list, returned->firstLine);
}
