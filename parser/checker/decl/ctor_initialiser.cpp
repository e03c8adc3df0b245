// A constructor's member initialiser list ": m_count(0), m_name(n)": each member that
// names a known variable is noted as a variable use of the function. A base class named
// with its template arguments, ": Base<T>(x)", is stepped over by its brackets.
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_kinds;
using checker_helpers::StartsWithWordChar;

// The initialisers of a comma expression, in source order.
std::vector<nodNew*> SplitInitialisers(nodNew* root) {
    std::vector<nodNew*> reversed;
    nodNew* node = root;
    while (node != nullptr && node->kind == kExpComma) {
        if (node->right != nullptr) reversed.push_back(node->right);
        node = node->left;
    }
    if (node != nullptr) reversed.push_back(node);
    return std::vector<nodNew*>(reversed.rbegin(), reversed.rend());
}

// The name an initialiser sets: the callee of "m(a)"; the name before the '{' of "m{a}",
// where the parse stops.
nodNew* InitialisedName(nodNew* initialiser, bool beforeBrace) {
    if (initialiser->kind == kExpCall && initialiser->right != nullptr && initialiser->right->kind == kExpParen &&
        initialiser->right->right != nullptr && initialiser->left != nullptr) {
        return initialiser->left;
    }
    return beforeBrace && initialiser->kind == kExpLeaf ? initialiser : nullptr;
}

}  // namespace

TokenRange FunctionHeadReader::CheckCtorInitialiser(TokenRange first, iterator end) {
    const int lineAtFirst = currentLine;
    CExpBinTreeParser parser(first, end, currentLine);
    SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    const TokenRange stop = parser.Parse();
    if (parser.GetRoot() == nullptr && file.fileKind == kCppFile) {
        // An initialiser the expression parser cannot read, such as a call given template
        // arguments that hold a type ("m(Cast<const T<A, B>&>(x))"), is stepped over by its
        // brackets; where it stopped inside the brackets the rest would be read as more
        // initialisers and the body taken for one. Its arguments were noted apart.
        currentLine = lineAtFirst;
        return SkipTemplateInitialiser(first, end);
    }
    currentLine = parser.GetLine();
    const ScopeRecord top = CurrentScopeRecord();
    // The definition's own scope is open already: the class body, when there is one, is
    // the record under it.
    const ScopeRecord owner = scopes.records.size() >= 2 ? scopes.records[scopes.records.size() - 2] : top;
    const std::vector<nodNew*> initialisers = SplitInitialisers(parser.GetRoot());
    for (nodNew* initialiser : initialisers) {
        nodNew* named = InitialisedName(initialiser, initialiser == initialisers.back() && Is(stop, "{"));
        if (named == nullptr) continue;
        const std::string member = parser.ExpTreeToString(named, named);
        const VariantData variable = Expressions().ResolveName(member, currentLine);
        // A member the class declares further down is known when the class closes.
        const bool laterMember = variable.id <= 0 && file.fileKind == kCppFile && owner.kind == kClassBody;
        if (variable.id <= 0 && !laterMember) continue;
        VarUseData use;
        use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
        use.varId = variable.id;
        use.varKind = variable.kind;
        use.useLine = initialiser->firstLine;
        use.intCol30 = function.nestingDepth;
        use.intCol12 = function.functionStartLine;
        // The value of "m(a)"; a brace list's was not part of this parse.
        if (named != initialiser) use.valueText = parser.ExpTreeToString(initialiser->right->right, initialiser->right->right);
        use.ptToFunSeq = 0;
        use.intCol12Copy = function.functionStartLine;
        use.useType = 0;
        use.intCol36 = top.key;
        use.spareInt2 = 1;
        use.text2 = member;
        use.funSeq = function.functionIndex;
        if (laterMember) {
            file.pendingMemberInitialisers.emplace_back(owner.ownerId, use);
        } else {
            file.tables.varUseTable.emplace(function.functionIndex, use);
        }
    }
    return stop;
}

void FunctionHeadReader::CheckCtorArguments() {
    const std::vector<std::string> initialised = std::exchange(declarationWork.ctorInitialisedNames, {});
    std::size_t index = 0;
    for (const auto& [noted, line] : std::exchange(declarationWork.ctorArgumentTexts, {})) {
        std::vector<std::string> argTypes;
        // Lambdas among the arguments are read as one operand each; their bodies are walked
        // after the arguments, as blocks of the constructor's body.
        BrenStream withEnd(noted + "\n;");
        TextLambdas lambdas;
        const std::string text = WithoutLambdas(noted, line, withEnd, lambdas);
        // Read from a stream of its own: the walk's position stays where it is.
        BrenStream stream(text);
        const int lineAfter = currentLine;
        const TokenRange lastRead = lastToken;
        currentLine = line;
        TokenRange first = NextToken(stream.begin(), stream.end(), 1);
        while (!IsEnd(first)) {
            CExpBinTreeParser parser(first, stream.end(), currentLine);
            SetTemplateNamesOf(parser);
            parser.fileKind = file.fileKind;
            parser.SetOutStream(nullptr);
            parser.SetMode(kScannerMode);
            const TokenRange stop = parser.Parse();
            const int lineAtStop = parser.GetLine();
            // The names are looked up from the body, where the parameters are in scope (they
            // are declared on the head's line, and a name is found only after its line).
            currentLine = lineAfter;
            for (nodNew* argument : SplitInitialisers(parser.GetRoot())) {
                const std::size_t operands = walk.operandStack.size();
                Expressions().CheckExpression(argument, argument, 0, 0);
                argTypes.push_back(typeModule.GetUltimateType(Expressions().LiteralType(argument), 0));
                while (walk.operandStack.size() > operands) {
                    VariableUses().RecordVarRead(std::string(), 0);
                    walk.operandStack.pop_back();
                }
            }
            // A brace-initialised argument is one argument of a type not worked out.
            if (file.fileKind == kCppFile && Is(stop, "{")) argTypes.emplace_back();
            first = ReadBracedArgument(stop, stream.end(), lineAtStop);
            currentLine = lineAfter;
        }
        if (index < initialised.size()) AddInitialiserConstructorCall(initialised[index], argTypes, line);
        ++index;
        {
            ScopedValue<int> fromBody(flags.nameLookupFloor, lineAfter);
            Statements().WalkLambdas(lambdas.scan, withEnd.end(), lambdas.captureLines, lambdas.bodyLines,
                                     function.nestingDepth);
        }
        currentLine = lineAfter;
        lastToken = lastRead;
    }
}

std::string FunctionHeadReader::WithoutLambdas(const std::string& text, int line, BrenStream& withEnd,
                                               TextLambdas& lambdas) {
    if (file.fileKind != kCppFile || text.find('[') == std::string::npos) return text;
    const int lineBefore = currentLine;
    currentLine = line;
    const TokenRange first = NextToken(withEnd.begin(), withEnd.end(), 1);
    int copyLine = currentLine;
    currentLine = lineBefore;
    if (!Statements().FindLambdas(first, withEnd.end(), lambdas.scan)) {
        lambdas = TextLambdas{};
        return text;
    }
    // The blanks before the first token are kept, so that the copy starts on the text's line.
    std::string copy = TokenRangeText(withEnd.begin(), first.first) +
                       Statements().LambdaStatementCopy(first, lambdas.scan, copyLine, lambdas.captureLines,
                                                        lambdas.bodyLines);
    // Less the ';' the scan needed.
    constexpr std::string_view kAddedEnd = "\n;\n";
    if (copy.ends_with(kAddedEnd)) copy.resize(copy.size() - kAddedEnd.size());
    return copy;
}

TokenRange FunctionHeadReader::PassInitialiserName(TokenRange t, iterator end) {
    // A member's or a base's name, qualified and with template arguments: "ns::Base<T>".
    while (!IsEnd(t) && (StartsWithWordChar(t) || Is(t, "::") || StartsWith(t, '<'))) {
        if (StartsWith(t, '<')) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingAngle(t, end, true);
            currentLine = lexer.GetLine();
        } else {
            t = NextToken(t.second, end, 1);
        }
    }
    return t;
}

TokenRange FunctionHeadReader::ReadInitialisersWithLambdas(TokenRange first, iterator end) {
    const int lineAtFirst = currentLine;
    const TokenRange lastRead = lastToken;
    // The list's end, initialiser by initialiser as NoteCtorArguments reads them.
    TokenRange t = first;
    TokenRange lastComma = lastRead;
    while (!IsEnd(t)) {
        t = PassInitialiserName(t, end);
        if (!Is(t, "(") && !Is(t, "{")) break;
        lexer.SetLine(currentLine);
        t = Is(t, "(") ? lexer.FindMatchingParen(t, end, true) : lexer.FindMatchingBrace(t, end, true);
        currentLine = lexer.GetLine();
        if (Is(t, "...")) t = NextToken(t.second, end, 1);
        if (!Is(t, ",")) break;
        lastComma = t;
        t = NextToken(t.second, end, 1);
    }
    const int lineAtEnd = currentLine;
    currentLine = lineAtFirst;
    lastToken = lastRead;
    if (!Is(t, "{")) return TokenRange{};
    const std::string text = TokenRangeText(first.first, t.first);
    if (text.find('[') == std::string::npos) return TokenRange{};
    BrenStream withEnd(text + "\n;");
    TextLambdas lambdas;
    const std::string copy = WithoutLambdas(text, lineAtFirst, withEnd, lambdas);
    if (lambdas.scan.lambdas.empty()) return TokenRange{};
    {
        // The members the list initialises; the arguments were noted for the body.
        BrenStream stream(copy);
        ReadInitialiserList(NextToken(stream.begin(), stream.end(), 1), stream.end());
    }
    // Nothing of the copy outlives it.
    lastToken = lastComma;
    if (parseFailed) return TokenRange{};
    currentLine = lineAtEnd;
    return t;
}

TokenRange FunctionHeadReader::ReadBracedArgument(TokenRange brace, iterator end, int line) {
    // The parse stops at the '{' of a brace-initialised argument, "Base(Latency { 0 }, q)":
    // its elements are read, and the arguments after it are parsed from the next one.
    if (file.fileKind != kCppFile || !Is(brace, "{")) return TokenRange{};
    // Its names are looked up from the body, as the other arguments' are.
    const int lookupLine = currentLine;
    currentLine = line;
    lexer.SetLine(currentLine);
    const TokenRange after = lexer.FindMatchingBrace(brace, end, true);
    currentLine = lexer.GetLine();
    std::string text = TokenRangeText(brace.second, IsEnd(after) ? end : after.first);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty() && text.back() == '}') text.pop_back();
    Expressions().CheckBraceListInExpression(text, lookupLine);
    if (!Is(after, ",")) return TokenRange{};
    return NextToken(after.second, end, 1);
}

void FunctionHeadReader::NoteCtorArguments(TokenRange first, iterator end) {
    const int lineAtFirst = currentLine;
    const TokenRange lastRead = lastToken;
    // Initialiser by initialiser: its name (qualified, with template arguments), its
    // bracket group, then a '...' or a ',' before the next one.
    TokenRange t = first;
    while (!IsEnd(t)) {
        const TokenRange nameStart = t;
        t = PassInitialiserName(t, end);
        if (!Is(t, "(") && !Is(t, "{")) break;
        const int openLine = currentLine;
        lexer.SetLine(currentLine);
        const TokenRange after = Is(t, "(") ? lexer.FindMatchingParen(t, end, true) : lexer.FindMatchingBrace(t, end, true);
        currentLine = lexer.GetLine();
        if (IsEnd(after)) break;
        // The group's text up to the token after it, less its closing bracket.
        std::string text = TokenRangeText(t.second, after.first);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        if (!text.empty()) text.pop_back();
        declarationWork.ctorArgumentTexts.emplace_back(std::move(text), openLine);
        declarationWork.ctorInitialisedNames.push_back(TokenRangeText(nameStart.first, t.first));
        t = Is(after, "...") ? NextToken(after.second, end, 1) : after;
        if (!Is(t, ",")) break;
        t = NextToken(t.second, end, 1);
    }
    currentLine = lineAtFirst;
    lastToken = lastRead;
}

bool FunctionHeadReader::NamesTemplateInitialiser(TokenRange first, iterator end) {
    const int savedLine = currentLine;
    TokenRange t = first;
    while (!IsEnd(t) && (StartsWithWordChar(t) || Is(t, "::"))) t = NextToken(t.second, end, 0);
    currentLine = savedLine;
    return Is(t, "<");
}

TokenRange FunctionHeadReader::SkipTemplateInitialiser(TokenRange first, iterator end) {
    TokenRange t = first;
    while (!IsEnd(t) && !Is(t, "(") && !Is(t, "{")) {
        if (StartsWith(t, '<')) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingAngle(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t)) return t;
    lexer.SetLine(currentLine);
    t = Is(t, "(") ? lexer.FindMatchingParen(t, end, true) : lexer.FindMatchingBrace(t, end, true);
    currentLine = lexer.GetLine();
    // A pack expansion, "Bases<T>(x)...".
    if (Is(t, "...")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}
