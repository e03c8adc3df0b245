// Return statements and the blocks of exception handling: try, __try, catch, __finally.
// The exception blocks use the second variant of the controlled body layout, which
// writes its line breaks directly.
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealReturn(TokenRange keyword, iterator end) {
    Put(keyword);
    if (Is(Peek(keyword), ";")) return EmitToSemicolon(keyword, end);
    TokenRange value = Advance(keyword);
    if (IsEnd(value)) return value;
    // C++: a value that holds a lambda's body is copied as it stands, as an expression
    // statement that holds one is.
    if (fileKind == FILE_KIND_CPP && (Is(value, "[") || HoldsStatementExpression(value))) return PassOver(value);
    const int startLine = curLine;
    const int startOutLine = outLine;
    std::unique_ptr<CExpBinTreeParser> parser = MakeParser(value, false);
    TokenRange stop = parser->Parse();
    ReportExpressionNames(*parser, 0);
    // A line break inside the value is written by the parser's scanner while it reads.
    TakeParserLines(*parser, true, value, stop);
    PrintExpression(parser->GetRoot(), parser->GetRoot());
    if (curLine > startLine) MapSpreadStatement(startLine, startOutLine, outLine);
    return FinishStatement(stop);
}

TokenRange CSrcReformer::DealTry(TokenRange keyword, iterator /*end*/) {
    ++tryCounter;
    Put(keyword);
    const int firstOutLine = outLine;
    TokenRange body = Advance(keyword);
    headState.braceLines.push_back(curLine);
    TokenRange after = DealControlledBodyB(10, 0, firstOutLine, keyword, body);
    PopBraceLine();
    return after;
}

TokenRange CSrcReformer::DealCatch(TokenRange keyword, iterator /*end*/) {
    ++catchCounter;
    Put(keyword);
    const int firstOutLine = outLine;
    TokenRange head = Advance(keyword);
    if (IsEnd(head)) return head;
    Put(head);
    if (Is(head, "(")) {
        // The parameter list token by token, as in the source.
        int parens = 1;
        while (parens > 0) {
            head = Advance(head);
            if (IsEnd(head)) return head;
            Put(head);
            if (Is(head, "(")) ++parens;
            if (Is(head, ")")) --parens;
        }
    }
    headState.braceLines.push_back(curLine);
    TokenRange after = DealControlledBodyB(11, 0, firstOutLine, head, Advance(head));
    PopBraceLine();
    return after;
}

TokenRange CSrcReformer::DealFinally(TokenRange keyword, iterator /*end*/) {
    const int number = elseCounter;
    Put(keyword);
    const int firstOutLine = outLine;
    TokenRange body = Advance(keyword);
    headState.braceLines.push_back(curLine);
    TokenRange after = DealControlledBodyB(34, number, firstOutLine, keyword, body);
    PopBraceLine();
    return after;
}
