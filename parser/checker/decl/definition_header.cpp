// The part of a function definition before its body: specifiers, name (with template
// arguments and class qualification), parameter list, "const", a constructor's member
// initialisers and old-style parameter declarations; rules kReturnTypeOnNameLine,
// kBlankBeforeCallParenthesis, kEmptyParameterList, kConstructorWithoutInitialiserList,
// kOldStyleParameterDeclarations.
#include "core/scanner/head_groups.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"

using namespace checker_kinds;
using namespace checker_helpers;

namespace {

// Reads the bracket group at current for real and appends its text, without blanks, to the
// last scan token: the operand of typeof belongs to its type word, a macro's arguments to the
// name the macro makes. Returns the group's ')'; current is the token after it.
TokenRange AppendGroupToWord(CheckerBase& checker, CTokenScanner& lexer, TokenRange& lastToken, TokenRange& current,
                             std::vector<std::string>& tokens, BrenStream::iterator end) {
    const head_groups::BracketGroup group = head_groups::ReadBracketGroup(lexer, current, end);
    if (!tokens.empty()) tokens.back() += group.text;
    auto atEnd = [](const TokenRange& t) { return t.first.ptr == nullptr; };
    while (!atEnd(current) && !(current.first == group.close.first)) {
        lastToken = current;
        current = checker.NextToken(current.second, end, 1);
    }
    const TokenRange close = current;
    if (!atEnd(current)) {
        lastToken = current;
        current = checker.NextToken(current.second, end, 1);
    }
    return close;
}

}  // namespace

std::vector<TypeSpec> FunctionHeadReader::TemplateArgsAt(TokenRange open, iterator end) {
    lexer.SetLine(currentLine);
    const TokenRange after = lexer.FindMatchingAngle(open, end, false);
    const iterator stop = IsEnd(after) ? end : after.first;
    return Declarations().ReadTemplateArgs(TokenRangeText(open.first, stop));
}

// "size_t ( htab_size ) ( htab_t h )": a name in brackets, which keeps a function-like macro
// of that name from expanding. The bracketed word is the name and the '(' after the ')' opens
// the parameters; without this the type word would be taken for the name and the parameter
// list for old-style declarations. On return the three scan tokens are the type word, the
// name and that '('.
bool FunctionHeadReader::SkipBracketedName(TokenRange& beforePrevious, TokenRange& previous, TokenRange& current,
                                           std::vector<std::string>& tokens, iterator end) {
    const TokenRange name = PeekToken(current.second, end);
    if (!StartsWithWordChar(name)) return false;
    const TokenRange close = PeekToken(name.second, end);
    if (!Is(close, ")") || !Is(PeekToken(close.second, end), "(")) return false;
    beforePrevious = previous;
    previous = NextToken(current.second, end, 1);
    tokens.push_back(CTokenScanner::TokenText(previous));
    lastToken = NextToken(previous.second, end, 1);
    current = NextToken(lastToken.second, end, 1);
    return true;
}

TokenRange FunctionHeadReader::CheckFunctionHeader(TokenRange token, iterator end) {
    // The head is read in the parameter mode; the declaration mode before it comes back.
    ScopedValue<int> mode(flags.declarationMode, 2);
    ScopedValue<bool> header(flags.headerFlag, true, false);
    declarationWork.ctorArgumentTexts.clear();
    declarationWork.ctorInitialisedNames.clear();
    function.declaratorList.clear();
    declarationWork.initialiserList.clear();
    declarationWork.paramWorkList.clear();
    flags.declarationFlag = false;
    declarationWork.inlineFlag = false;
    const int entryLine = currentLine;

    HeaderScan scan = ScanHeaderSpecifiers(token, end);
    TokenRange current = scan.current;
    const TokenRange previous = scan.previous;
    std::vector<std::string>& tokens = scan.tokens;

    if (Is(current, "(")) {
        const head_groups::PointerReturningDeclarator declarator =
            head_groups::ReadPointerReturningDeclarator(lexer, current, end);
        if (declarator.found) {
            current = CheckPointerReturningHead(declarator, current, end, entryLine);
            return FinishFunctionHeader(current);
        }
    }
    if (file.fileKind == kCFile && scan.haveBefore && !IsEnd(previous)) {
        const std::string typeAndName = TokenRangeText(scan.beforePrevious.first, previous.second);
        if (typeAndName.find('\n') == std::string::npos) {
            AddViolation(currentLine, rules::kReturnTypeOnNameLine, ViolationKind::kOrdinary,
                         scan.macroName ? tokens.back() : CTokenScanner::TokenText(previous), -1);
        }
    }
    // A blank inside a macro's arguments is no blank between the name and the '('.
    const std::string nameText = scan.macroName ? tokens.back() + TokenRangeText(scan.nameEnd.second, current.second)
                                                : TokenRangeText(previous.first, current.second);
    Declarations().CheckBlankAfterFunctionName(nameText, ViolationKind::kOrdinary);

    // Given the ')' of a macro-made name, the name check takes the last scan token.
    current = CheckFunctionName(tokens, current, scan.macroName ? scan.nameEnd : previous, end, scan.operatorFlag);
    current = ReadHeaderParameters(current, end, entryLine, nameText);
    if (file.fileKind == kCppFile) current = SkipSpecBeforeInitialisers(current, end);
    CheckMissingInitialiserList(current, entryLine);
    if (Is(current, ":")) current = ReadCtorInitialisers(current, end);
    if (IsEnd(current) || Is(current, "{") || parseFailed) return FinishFunctionHeader(current);
    if (file.fileKind == kCppFile) {
        // C++ has no old-style parameter declarations: what stands before the body (the
        // declarator's tail, "try" of a function-try-block) is left to the caller.
        return FinishFunctionHeader(current);
    }

    current = ReadOldStyleDeclarations(current, end, entryLine);
    return FinishFunctionHeader(current);
}

FunctionHeadReader::HeaderScan FunctionHeadReader::ScanHeaderSpecifiers(TokenRange token, iterator end) {
    // The specifier scan, up to the name's '('.
    HeaderScan scan;
    std::vector<std::string>& tokens = scan.tokens;
    TokenRange& current = scan.current;
    TokenRange& previous = scan.previous;
    TokenRange& beforePrevious = scan.beforePrevious;
    current = token;
    previous = token;
    while (!IsEnd(current)) {
        Declarations().CheckScanMarks(scan.haveBefore ? &beforePrevious : nullptr, previous, current);
        beforePrevious = previous;
        scan.haveBefore = true;
        previous = current;
        const std::string text = CTokenScanner::TokenText(current);
        tokens.push_back(text);
        if (file.fileKind == kCppFile && text == "operator") {
            scan.operatorFlag = true;
            break;
        }
        lastToken = current;
        current = NextToken(current.second, end, 1);
        if (Is(current, "<")) {
            lexer.SetLine(currentLine);
            const TokenRange ahead = lexer.FindMatchingAngle(current, end, false);
            if (Is(ahead, "(")) {
                // "f < int > (": the arguments belong to the name.
                lexer.SetLine(currentLine);
                current = lexer.FindMatchingAngle(current, end, true);
                currentLine = lexer.GetLine();
                break;
            }
            if (Is(ahead, "::")) declarationWork.paramWorkList = TemplateArgsAt(current, end);  // "A < T > :: f ("
            if (file.fileKind == kCppFile && !IsEnd(ahead) &&
                TokenRangeText(current.first, ahead.first).find('(') != std::string::npos) {
                // "F < void ( int n ) > :: R f (": a function type among the arguments is
                // no name's group; its words are the type's.
                while (!IsEnd(current) && !(current.first == ahead.first)) {
                    tokens.push_back(CTokenScanner::TokenText(current));
                    lastToken = current;
                    current = NextToken(current.second, end, 1);
                }
            }
        }
        if (IsEnd(current)) break;
        // "struct s * (*f (void)) (int)": the declarator's brackets hold the name.
        if (Is(current, "(") && head_groups::ReadPointerReturningDeclarator(lexer, current, end).found) break;
        if (Declarations().IsGroupWordOfHead(previous) && Is(current, "(")) {
            // "__typeof__ ( impl ) * resolver (": the group is part of the type word.
            previous = AppendGroupToWord(*this, lexer, lastToken, current, tokens, end);
            if (IsEnd(current)) break;
        }
        if ((Is(previous, "*") || Is(previous, "&")) && Is(current, "(") &&
            SkipBracketedName(beforePrevious, previous, current, tokens, end)) {
            break;  // "int * (f) (void)": the name in brackets after the pointer mark
        }
        if (StartsWithWordChar(previous) && Is(current, "(")) {
            if (!SkipBracketedName(beforePrevious, previous, current, tokens, end) &&
                head_groups::IsMacroNameGroup(lexer, current, end)) {
                scan.nameEnd = AppendGroupToWord(*this, lexer, lastToken, current, tokens, end);
                scan.macroName = true;
            }
            break;
        }
        if (Is(current, ";") || Is(current, "{")) break;
    }
    return scan;
}

TokenRange FunctionHeadReader::ReadHeaderParameters(TokenRange current, iterator end, int entryLine,
                                                    const std::string& nameText) {
    if (Is(current, "(")) {
        lastToken = current;
        current = NextToken(current.second, end, 1);
        if (Is(current, ")")) {
            if (file.fileKind == kCFile) {
                AddViolation(entryLine, rules::kEmptyParameterList, ViolationKind::kOrdinary, nameText, -1);
            }
        } else if (Is(current, "void") && Is(PeekToken(current.second, end), ")")) {
            lastToken = current;
            current = NextToken(current.second, end, 1);
        } else {
            current = CheckDefinitionParams(current, end);
        }
        if (!IsEnd(current)) {
            lastToken = current;
            current = NextToken(current.second, end, 1);
        }
    }
    if (Is(current, "const")) {
        lastToken = current;
        current = NextToken(current.second, end, 1);
    }
    return current;
}

void FunctionHeadReader::CheckMissingInitialiserList(TokenRange current, int entryLine) {
    if (function.currentFunctionName.empty() || function.currentFunctionName != function.ownerClassName) return;
    for (const ClassInfo* named : file.classTable.Named(function.ownerClassName)) {
        const ClassInfo& record = *named;
        if (!record.baseClasses.empty() && !Is(current, ":")) {
            AddViolation(entryLine, rules::kConstructorWithoutInitialiserList, ViolationKind::kOrdinary,
                         function.currentFunctionName, -1);
        }
        break;
    }
}

TokenRange FunctionHeadReader::SkipSpecBeforeInitialisers(TokenRange current, iterator end) {
    // "A(A&& o) noexcept : v(o.v) {}": a noexcept or throw() after the parameters stands
    // before the list, which is then read as after a plain head. Anything else is left as is.
    if (!Is(current, "noexcept") && !Is(current, "throw")) return current;
    const int savedLine = currentLine;
    const TokenRange savedLast = lastToken;
    TokenRange t = NextToken(current.second, end, 1);
    if (Is(t, "(")) {
        lexer.SetLine(currentLine);
        t = lexer.FindMatchingParen(t, end, true);
        currentLine = lexer.GetLine();
    }
    if (Is(t, ":")) return t;
    currentLine = savedLine;
    lastToken = savedLast;
    return current;
}

TokenRange FunctionHeadReader::ReadCtorInitialisers(TokenRange colon, iterator end) {
    lastToken = colon;
    const TokenRange current = NextToken(colon.second, end, 1);
    if (file.fileKind == kCppFile) {
        NoteCtorArguments(current, end);
        if (const TokenRange body = ReadInitialisersWithLambdas(current, end); !IsEnd(body)) return body;
    }
    return ReadInitialiserList(current, end);
}

TokenRange FunctionHeadReader::ReadInitialiserList(TokenRange current, iterator end) {
    // The expression parser stops at the '{' of "m { 0 }"; a body is followed neither by
    // another initialiser nor by the body.
    auto isBraceInitialiser = [&](TokenRange brace) {
        lexer.SetLine(currentLine);
        const TokenRange after = lexer.FindMatchingBrace(brace, end, false);
        return Is(after, ",") || Is(after, "{");
    };
    while (!IsEnd(current) && !parseFailed) {
        current = NamesTemplateInitialiser(current, end) ? SkipTemplateInitialiser(current, end)
                                                         : CheckCtorInitialiser(current, end);
        if (Is(current, "{") && isBraceInitialiser(current)) {
            // "value { 0 } ," : a member's brace initialiser, not the body.
            lexer.SetLine(currentLine);
            current = lexer.FindMatchingBrace(current, end, true);
            currentLine = lexer.GetLine();
            if (Is(current, "{")) break;
        }
        if (IsEnd(current) || Is(current, "{")) break;
        lastToken = current;
        current = NextToken(current.second, end, 1);
    }
    return current;
}

TokenRange FunctionHeadReader::ReadOldStyleDeclarations(TokenRange current, iterator end, int entryLine) {
    // Old-style parameter declarations: "int h ( a , b ) int a ; char * b ; {".
    AddViolation(entryLine, rules::kOldStyleParameterDeclarations, ViolationKind::kOrdinary, function.currentFunctionName, -1);
    ScopedValue<bool> oldStyle(flags.declarationFlag, true, false);
    while (!IsEnd(current) && !Is(current, "{") && !parseFailed) {
        const TokenRange start = current;
        current = Declarations().CheckParamDeclarator(current, end, currentLine, 0);
        if (Is(current, ";") || Is(current, ",") || (current.first == start.first && !IsEnd(current))) {
            // A declaration read up to its ';' or ','; a token the check could not start
            // with is passed, so the walk always moves on.
            lastToken = current;
            current = NextToken(current.second, end, 1);
        }
    }
    oldStyle.End();
    PairOldStyleParameters();
    return current;
}

TokenRange FunctionHeadReader::FinishFunctionHeader(TokenRange current) {
    function.currentFunctionIndex = function.functionIndex;
    return parseFailed ? TokenRange{} : current;
}

void FunctionHeadReader::PairOldStyleParameters() {
    std::vector<VariantData> unnamed;
    for (const VariantData& declared : declarationWork.initialiserList) {
        if (declared.name == kUnnamed) unnamed.push_back(declared);
    }
    std::size_t nextUnnamed = 0;
    std::vector<VariantData> paired;
    for (const VariantData& param : function.declaratorList) {
        if (!param.typeText.empty()) {
            paired.push_back(param);
            paired.back().id = -1;
            continue;
        }
        bool found = false;
        for (const VariantData& declared : declarationWork.initialiserList) {
            if (declared.name == param.name) {
                paired.push_back(declared);
                paired.back().id = -1;
                found = true;
                break;
            }
        }
        if (found) continue;
        if (nextUnnamed < unnamed.size()) {
            paired.push_back(param);
            paired.back().typeText = unnamed[nextUnnamed++].typeText;
        }
        // Otherwise the parameter is neither typed nor declared: it is dropped.
    }
    function.declaratorList = std::move(paired);
}
