// The parameter list of a function definition, with the parameters it reads itself:
// pointers to functions (rule kFunctionPointerParameter) and pointers to arrays; the
// ellipsis (rule kVariadicParameters); and the header of a function that returns a pointer
// to an array, "int (*f(int n))[4]".
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"
#include "core/recursion/depth_guard.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

}  // namespace

TokenRange FunctionHeadReader::CheckDefinitionParams(TokenRange first, iterator end) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    // Past the list the flag is clear, for the rest of the head too.
    ScopedValue<bool> header(flags.headerFlag, true, false);
    declarationWork.declaratorLineMap.clear();
    TokenRange t = first;
    TokenRange paramStart = first;
    int paramLine = currentLine;
    int depth = 1;
    bool closed = false;
    auto advance = [&]() {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    };
    // After a parameter the walk read itself: on past its ',' to the next one.
    auto nextParameter = [&]() {
        if (Is(t, ",")) advance();
        paramStart = t;
    };

    while (!IsEnd(t) && !parseFailed) {
        if (Is(t, "(")) {
            lexer.SetLine(currentLine);
            const TokenRange afterGroup = lexer.FindMatchingParen(t, end, false);
            const TokenRange inside = PeekToken(t.second, end);
            if (IsEnd(inside)) {
                FailWalk();
                break;
            }
            if ((Is(inside, "&") || Is(inside, "&&")) && Is(afterGroup, "[")) {
                // "const T (&a)[N]": a reference to an array, named and sized as a pointer to one.
                t = CheckPointerParameter(paramStart, t, afterGroup, end);
                nextParameter();
                continue;
            }
            if (Is(inside, "*") || (file.fileKind == kCppFile && OpensMemberPointer(t, end))) {
                if (IsEnd(afterGroup)) {
                    FailWalk();
                    break;
                }
                if (Is(afterGroup, "[") || Is(afterGroup, "(")) {
                    t = CheckPointerParameter(paramStart, t, afterGroup, end);
                    if (file.fileKind == kCppFile) t = SkipMethodQualifiers(t, end);
                    nextParameter();
                    continue;
                }
            }
            if (++depth > DeclarationChecker::kMaxDeclaratorNesting) {
                FailBeyondPassOver();
                break;
            }
            advance();
        } else if (Is(t, "<")) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingAngle(t, end, true);
            currentLine = lexer.GetLine();
        } else if (Is(t, ")")) {
            if (--depth == 0) {
                closed = true;
                break;
            }
            advance();
        } else if (Is(t, ",") && depth == 1) {
            Declarations().RecheckParameter(paramStart, t, paramLine);
            advance();
            paramStart = t;
            paramLine = currentLine;
        } else {
            advance();
        }
    }
    if (closed && !parseFailed) {
        if (StartsWith(paramStart, '.')) {
            AddViolation(currentLine, rules::kVariadicParameters, ViolationKind::kOrdinary, function.currentFunctionName, -1);
        } else if (!(paramStart.first == t.first)) {
            Declarations().RecheckParameter(paramStart, t, paramLine);
        }
    }
    header.End();
    return parseFailed ? TokenRange{} : t;
}

bool FunctionHeadReader::OpensMemberPointer(TokenRange open, iterator end) {
    // "(C::*m)", "(::ns::C<T>::*m)": a pointer to a member of a class.
    TokenRange t = PeekToken(open.second, end);
    if (Is(t, "::")) t = PeekToken(t.second, end);
    bool qualified = false;
    for (int words = 0; StartsWithWordChar(t) && words < DeclarationChecker::kMaxDeclaratorNesting; ++words) {
        t = PeekToken(t.second, end);
        if (Is(t, "<")) {
            const int line = lexer.GetLine();
            t = lexer.FindMatchingAngle(t, end, false);
            lexer.SetLine(line);
        }
        if (!Is(t, "::")) return false;
        qualified = true;
        t = PeekToken(t.second, end);
    }
    return qualified && Is(t, "*");
}

TokenRange FunctionHeadReader::SkipMethodQualifiers(TokenRange t, iterator end) {
    // "R (C::*m)() const&": the qualifiers of the pointed-to method.
    while (Is(t, "const") || Is(t, "volatile") || Is(t, "&") || Is(t, "&&") || Is(t, "noexcept")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}

TokenRange FunctionHeadReader::CheckPointerParameter(TokenRange paramStart, TokenRange open, TokenRange afterGroup,
                                                     iterator end) {
    const std::string typeText = TrimRight(TokenRangeText(paramStart.first, open.first));
    if (Is(afterGroup, "[")) return CheckFunctionPointerArray(typeText, open, end, 2);
    declarationWork.declaredTypeText = typeText;
    TokenRange t = Declarations().CheckStorageSpec(open, end);
    if (t.first == open.first) {
        // "(*)(int)" names nothing: one unnamed parameter, past both groups.
        VariantData unnamed;
        unnamed.id = -1;
        unnamed.funSeq = function.functionIndex;
        unnamed.kind = 2;
        unnamed.intCol18 = currentLine;
        unnamed.intCol72 = 3;
        unnamed.prefix = "*";
        unnamed.typeText = typeText;
        unnamed.name = kUnnamed;
        function.declaratorList.push_back(unnamed);
        lexer.SetLine(currentLine);
        t = lexer.FindMatchingParen(open, end, true);
        if (Is(t, "(")) t = lexer.FindMatchingParen(t, end, true);
        currentLine = lexer.GetLine();
    }
    AddViolation(currentLine, rules::kFunctionPointerParameter, ViolationKind::kOrdinary, function.currentFunctionName, -1);
    return t;
}

TokenRange FunctionHeadReader::CheckFunctionPointerArray(std::string typeText, TokenRange open, iterator end,
                                                         int kind) {
    VariantData record;
    record.id = -1;
    record.funSeq = function.functionIndex;
    record.kind = kind;
    record.intCol24 = 1;
    record.intCol30 = CurrentScopeRecord().key;
    record.ownerTypeId = 0;
    if (kind == 2 && file.fileKind == kCppFile) {
        // A parameter belongs to no namespace and no class and its scope is open while the
        // body is read, so the body's uses resolve to it. (C keeps the record it always
        // had: its outputs stay as they were.)
        record.namespaceId = -1;
        record.ownerTypeId = -1;
        record.intCol36 = -1;  // its scope, the body, is still open
    }
    record.intCol72 = 2;
    record.typeText = std::move(typeText);

    lastToken = open;
    TokenRange t = NextToken(open.second, end, 1);
    while (Is(t, "*") || Is(t, "&") || Is(t, "&&")) {
        record.prefix += CTokenScanner::TokenText(t);
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    // C++: "const T (&)[N]" names no parameter. (C keeps the record it always had.)
    const bool unnamed = file.fileKind == kCppFile && Is(t, ")");
    record.name = unnamed ? std::string(kUnnamed) : CTokenScanner::TokenText(t);
    for (int step = unnamed ? 1 : 0; step < 2 && !IsEnd(t); ++step) {  // the name, then its ')'
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    while (Is(t, "[")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
        if (IsEnd(t)) break;
        if (Is(t, "]")) {
            record.dimList.push_back("-1");
            lastToken = t;
            t = NextToken(t.second, end, 1);
            continue;
        }
        CExpBinTreeParser parser(t, end, 1);
        parser.fileKind = kCFile;
        parser.SetOutStream(nullptr);
        parser.SetMode(kScannerMode);
        const TokenRange stop = parser.Parse();
        if (IsEnd(stop)) {
            t = stop;
            break;  // the size ran to the end of the text: dropped
        }
        const std::string size = parser.ExpTreeToString(parser.GetRoot(), parser.GetRoot());
        if (Is(stop, "]")) {
            lastToken = stop;
            t = NextToken(stop.second, end, 1);
        } else {
            t = stop;
        }
        record.dimList.push_back(size);
    }
    record.intCol18 = currentLine;
    if (kind == 2) function.declaratorList.push_back(record);
    return t;
}

TokenRange FunctionHeadReader::CheckPointerReturningHead(const head_groups::PointerReturningDeclarator& declarator,
                                                        TokenRange open, iterator end, int entryLine) {
    // The pointer marks and brackets before the name are read as they stand.
    TokenRange t = open;
    while (!IsEnd(t) && !(t.first == declarator.name.first)) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t)) return t;
    function.currentFunctionName = CTokenScanner::TokenText(t);
    lastToken = t;
    t = ReadHeaderParameters(NextToken(t.second, end, 1), end, entryLine, function.currentFunctionName);
    // The ')' closing the declarator and the returned type's groups.
    while (!IsEnd(t) && !(t.first == declarator.after.first)) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t) || Is(t, "{") || parseFailed || file.fileKind != kCFile) {
        while (!IsEnd(t) && !Is(t, "{")) {
            lastToken = t;
            t = NextToken(t.second, end, 1);
        }
        return t;
    }
    return ReadOldStyleDeclarations(t, end, entryLine);
}
