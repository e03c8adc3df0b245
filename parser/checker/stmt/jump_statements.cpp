// Jump statements: goto, break, continue and return. Each records its jump in the table
// the flow graph draws the jump's edge from; return also checks what it returns.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kContextFunctionBody = 8;
constexpr int kReturnWithoutValue = 2;
constexpr int kReturnNested = 1;
constexpr int kReturnInFunctionBody = 0;

// The type resolution keeps the storage words: "static" is what rule kReturnedStaticLocal
// looks for.
constexpr int kKeepStorageWords = 1;

constexpr int kScopeWhile = 3;
constexpr int kScopeFor = 4;
constexpr int kScopeDo = 6;
constexpr int kScopeBlock = 51;

// What a jump records when no scope of the kinds it looks for is open.
constexpr int kNoScopeLine = -1;
constexpr int kNoScopeKind = 0;

}  // namespace

const ScopeRecord* StatementChecker::InnermostScopeOf(std::initializer_list<int> kinds) const {
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        for (int kind : kinds) {
            if (it->kind == kind) return &*it;
        }
    }
    return nullptr;
}

TokenRange StatementChecker::FinishJumpExpression(TokenRange stop, iterator end) {
    if (IsEnd(stop)) return stop;
    if (Is(stop, ";")) return Advance(stop, end);
    // A '}' that the parse stopped at closes the enclosing block: it is not ours to read.
    if (Is(stop, "}")) return stop;
    return SkipStatement(stop, end);
}

bool StatementChecker::StopsInsideBrackets(TokenRange first, TokenRange stop, iterator end) {
    int depth = 0;
    for (TokenRange t = first; !IsEnd(t) && !(t.first == stop.first); t = PeekToken(t.second, end)) {
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            ++depth;
        } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            --depth;
        }
    }
    return depth > 0;
}

TokenRange StatementChecker::CheckGoto(TokenRange token, iterator end) {
    TokenRange label = Advance(token, end);
    const std::string name = IsEnd(label) ? std::string() : CTokenScanner::TokenText(label);
    AddViolation(currentLine, rules::kGotoStatement, ViolationKind::kOrdinary, "goto", -1);

    GotoData jump;
    jump.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    jump.gotoLine = currentLine;
    jump.nestLevel = function.nestingDepth;
    jump.targetLabel = name;
    file.tables.gotoTable.push_back(jump);
    function.functionGotoMap.emplace(jump.gotoLine, jump);

    // The dispatcher counts goto among the control keywords in run mode 1; counting it
    // here as well would count one goto twice.
    if (file.runMode != 1) {
        file.distinctOperatorSet.emplace("goto", 1);
        file.distinctOperatorCount = static_cast<int>(file.distinctOperatorSet.size());
        ++file.operatorCounter;
    }
    return IsEnd(label) ? label : SkipStatement(label, end);
}

TokenRange StatementChecker::CheckBreak(TokenRange token, iterator end, int contextKind) {
    BreakData jump;
    jump.ownerLine = kNoScopeLine;
    jump.exitLine = kNoScopeLine;
    jump.ownerType = kNoScopeKind;
    jump.exitType = kNoScopeKind;
    bool innermostFound = false;
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        if (it->kind == kScopeBlock) continue;
        if (!innermostFound) {
            innermostFound = true;
            jump.ownerLine = it->key;
            jump.ownerType = it->kind;
        }
        if (it->kind == kScopeWhile || it->kind == kScopeFor || it->kind == kScopeCase || it->kind == kScopeDo) {
            jump.exitLine = it->key;
            jump.exitType = it->kind;
            break;
        }
    }
    jump.breakLine = currentLine;
    jump.breakArg = contextKind;
    file.tables.breakTable.push_back(jump);
    return SkipStatement(token, end);
}

TokenRange StatementChecker::CheckContinue(TokenRange token, iterator end) {
    ContinueData jump;
    jump.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    jump.exitLine = kNoScopeLine;
    jump.exitType = kNoScopeKind;
    if (const ScopeRecord* loop = InnermostScopeOf({kScopeWhile, kScopeFor, kScopeDo})) {
        jump.exitLine = loop->key;
        jump.exitType = loop->kind;
    }
    jump.continueLine = currentLine;
    AddViolation(currentLine, rules::kContinueStatement, ViolationKind::kOrdinary, "continue", -1);
    file.tables.continueTable.emplace(jump.continueLine, jump);
    return SkipStatement(token, end);
}

TokenRange StatementChecker::CheckReturn(TokenRange token, iterator end, int contextKind, int depth) {
    TokenRange first = Advance(token, end);
    // The value may begin on a later line than the keyword; a value passed over is walked
    // again from its first token, on that token's line.
    const int valueLine = currentLine;
    RetData record;
    record.index = static_cast<int>(function.returnTypeList.size()) + 1;
    record.funId = function.functionIndex;
    record.line = currentLine;
    record.endLine = currentLine;
    record.spare = function.nestingDepth;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.intCol42 = scopes.blockMarks.empty() ? 0 : scopes.blockMarks.back();

    TokenRange after;
    if (IsEnd(first) || Is(first, ";")) {
        record.intCol12 = kReturnWithoutValue;
        AddViolation(record.line, rules::kReturnWithoutValue, ViolationKind::kOrdinary, "return", -1);
        after = IsEnd(first) ? first : Advance(first, end);
    } else {
        record.intCol12 = contextKind == kContextFunctionBody ? kReturnInFunctionBody : kReturnNested;
        CExpBinTreeParser parser(first, end, currentLine);
        if (file.fileKind == kCppFile) SetTemplateNamesOf(parser);
        parser.fileKind = file.fileKind;
        parser.SetOutStream(nullptr);
        parser.SetMode(37);
        parser.SetValueAtStart(true);
        TokenRange stop = parser.Parse();
        currentLine = parser.GetLine();
        nodNew* root = parser.GetRoot();
        if (root != nullptr) {
            walk.operandStack.clear();
            record.text = Expressions().CheckExpression(root, root, 0, 0);
            if (file.fileKind == kCppFile) Expressions().AddReturnedListConstructorCall(root);
            nodNew* operand = root;
            if (!walk.operandStack.empty()) {
                CheckTypeCompat(std::string(), 0);
                CheckReturnedVariables(operand, 0);
            }
            if (file.runMode == 1) CheckReturnType(operand, record.line);
        }
        const bool readWhole = Is(stop, ";") && !StopsInsideBrackets(first, stop, end);
        if (IsEnd(stop) || readWhole || Is(stop, "}")) {
            after = FinishJumpExpression(stop, end);
        } else {
            // A value the parser cannot read to its own ';' (a statement expression, a
            // struct defined in __builtin_offsetof's type argument) is passed as an
            // expression statement is, with its brackets paired: a ';' inside them ends
            // nothing.
            currentLine = valueLine;
            after = PassStatement(first, end, depth);
        }
    }
    function.returnTypeList.push_back(record);
    return after;
}

void StatementChecker::CheckReturnType(nodNew* operand, int returnLine) {
    if (function.functionIndex < 1 || function.functionIndex > static_cast<int>(file.tables.funNameTable.size())) return;
    CTypeInfo types;
    types.ViewTypedefLists(file.tables.typedefTable);
    std::string declared = file.tables.funNameTable[function.functionIndex - 1].text2;
    if (!declared.empty()) declared = types.GetUltimateType(declared, 0);
    std::string returned = Expressions().LiteralType(operand);
    if (!returned.empty()) returned = types.GetUltimateType(returned, 0);
    if (returned.empty()) return;
    // OperandTypesDiffer also passes a type that depends on a template parameter in force.
    if (types.IsIntegerExpr(declared, returned) || !Expressions().OperandTypesDiffer(declared, returned)) return;
    // The literal 0 is the null pointer of a pointer-returning function.
    if (operand->kind == kExpLeaf && operand->text2 == "0" && types.IsPointerOrCharType(declared, 0)) return;
    if (Expressions().IsBooleanConstantFor(declared, operand)) return;
    AddViolation(returnLine, rules::kReturnTypeMismatch, ViolationKind::kOrdinary,
                 "返回值类型：" + declared + "," + returned, -1);
}

void StatementChecker::CheckReturnedVariables(nodNew*& operand, std::size_t firstRecord) {
    const std::vector<OperandRecord> returned(walk.operandStack.begin() + static_cast<std::ptrdiff_t>(firstRecord),
                                              walk.operandStack.end());
    for (const OperandRecord& record : returned) {
        while (operand->kind == kExpParen && operand->right != nullptr) operand = operand->right;
        const VariantData variable = Expressions().FindVariable(record.varId);
        if (variable.id <= 0) continue;
        const std::string text = "return " + variable.name;
        if (variable.kind == kStorageParameter) {
            // A parameter the function writes through hands back what the caller gave it.
            if (file.returnTable.count(variable.id) != 0) {
                AddViolation(currentLine, rules::kReturnedWrittenParameter, ViolationKind::kOrdinary, text, -1);
            }
        } else if (variable.kind == kStorageFileScope) {
            AddViolation(currentLine, rules::kReturnedGlobal, ViolationKind::kOrdinary, text, -1);
        } else if (variable.kind == kStorageLocal) {
            // The declaration's storage words are kept apart from its type text.
            CTypeInfo types;
            types.ViewTypedefLists(file.tables.typedefTable);
            if (variable.isStatic ||
                types.HasToken(types.GetUltimateType(variable.typeText, kKeepStorageWords), "static")) {
                AddViolation(currentLine, rules::kReturnedStaticLocal, ViolationKind::kOrdinary, text, -1);
            }
            // A pointer into the local's own storage outlives it.
            const std::string type = Expressions().LiteralType(operand);
            const std::size_t star = type.find('*');
            if (star != std::string::npos && star >= 1) {
                AddViolation(currentLine, rules::kReturnedLocalAddress, ViolationKind::kOrdinary, variable.name, -1);
            }
        }
    }
}
