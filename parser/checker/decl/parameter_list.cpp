// The parameter list of a function declarator: cut at its outer commas, each parameter
// handed to the parameter declarator check, a pointer-to-function parameter stood in for
// by one synthetic record, and every record of the list checked at the end.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

// What a pointer-to-function parameter is recorded as; its own name is not kept.
VariantData PointerToFunctionParameter(int functionIndex, int line) {
    VariantData record;
    record.id = -1;
    record.funSeq = functionIndex;
    record.intCol18 = line;
    record.kind = 2;
    record.typeText = "pointer_to_fun";
    record.name = "qk_pointertofun";
    return record;
}

}  // namespace

TokenRange DeclarationChecker::OpenDeclaratorParamList(TokenRange open, iterator end) {
    declarationWork.declaratorLineMap.clear();
    lastToken = open;
    TokenRange t = NextToken(open.second, end, 1);
    if (Is(t, "void") && Is(PeekToken(t.second, end), ")")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}

TokenRange DeclarationChecker::CheckDeclaratorParamList(TokenRange open, iterator end) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    // Past the list the flag is clear, within an enclosing pointer-to-function list too.
    ScopedValue<bool> pointerList(flags.tagNameFlag, true, false);
    TokenRange t = OpenDeclaratorParamList(open, end);
    TokenRange previous = t;
    TokenRange paramStart = t;
    int paramLine = currentLine;
    int depth = 1;
    // One synthetic record per parameter, however many groups its declarator nests.
    bool pointerRecorded = false;
    auto advance = [&]() {
        previous = t;
        lastToken = t;
        t = NextToken(t.second, end, 1);
    };
    auto startParameter = [&]() {
        advance();
        paramStart = t;
        pointerRecorded = false;
    };

    // "()" and "(void)" hold no parameter.
    const bool emptyList = Is(t, ")");
    while (!emptyList && !IsEnd(t) && !parseFailed) {
        if (Is(t, "(")) {
            if (++depth > kMaxDeclaratorNesting) return FailBeyondPassOver();
            if (Is(previous, ")")) {
                // The pointed-to function's own list: passed whole.
                lexer.SetLine(currentLine);
                t = lexer.FindMatchingParen(t, end, true);
                currentLine = lexer.GetLine();
                --depth;
                if (!pointerRecorded) function.declaratorList.push_back(PointerToFunctionParameter(function.functionIndex, currentLine));
                pointerRecorded = true;
                if (IsEnd(t)) break;
                if (Is(t, ",") && depth == 1) {
                    startParameter();
                    continue;
                }
                if (Is(t, ")")) {
                    // One ')' closes one level: the list's own at depth 1, an enclosing
                    // declarator group of a nested pointer otherwise.
                    if (--depth == 0) break;
                    advance();
                    continue;
                }
                continue;
            }
        } else if (Is(t, ")")) {
            if (--depth == 0) {
                if (!pointerRecorded && !StartsWith(paramStart, '.') && !Is(previous, "void")) RecheckParameter(paramStart, t, paramLine);
                break;
            }
        } else if (Is(t, "<")) {
            previous = t;
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingAngle(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        } else if (Is(t, ",") && depth == 1) {
            if (!pointerRecorded) RecheckParameter(paramStart, t, paramLine);
            startParameter();
            paramLine = currentLine;
            continue;
        }
        advance();
    }
    pointerList.End();
    if (parseFailed) return TokenRange{};
    for (const VariantData& record : std::vector<VariantData>(function.declaratorList)) CheckVariableRecord(record);
    if (IsEnd(t)) return t;
    lastToken = t;
    return NextToken(t.second, end, 1);
}

std::vector<std::string> DeclarationChecker::ParameterTypeTexts(const std::vector<VariantData>& params) {
    std::vector<std::string> texts;
    CTypeInfo types;
    for (const VariantData& param : params) {
        types.SetCurVariant(param);
        texts.push_back(types.GetCurVariantType(std::string()));
    }
    return texts;
}

void DeclarationChecker::StoreParameters(FunDeclData& record, const std::vector<VariantData>& params) {
    record.paramTypes = ParameterTypeTexts(params);
    record.intCol48 = 0;
    for (const VariantData& param : params) {
        if (param.flagCol42) ++record.intCol48;
    }
    record.params = params;
}

void DeclarationChecker::RecheckParameter(TokenRange paramStart, TokenRange stop, int paramLine) {
    // The parameter tokens were read once already: the declarator check reads them again
    // without counting their line breaks twice.
    const int line = currentLine;
    CheckParamDeclarator(paramStart, stop.first, paramLine, 1);
    currentLine = line;
}
