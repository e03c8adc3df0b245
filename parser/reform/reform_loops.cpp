// Loop statements: while, do and for. Conditions go through DealCondition, the clauses
// of a for header through the expression printer one by one.
#include "core/expr/exp_parser.h"
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealWhile(TokenRange keyword, iterator end) {
    const int firstOutLine = outLine;
    const int number = ++whileCounter;
    TokenRange head = DealCondition(keyword, end);
    if (IsEnd(head)) return head;
    headState.braceLines.push_back(curLine);
    TokenRange after = DealControlledBody(3, number, firstOutLine, head, Advance(head));
    PopBraceLine();
    return after;
}

TokenRange CSrcReformer::DealDo(TokenRange keyword, iterator end) {
    const int number = ++doCounter;
    Put(keyword);
    const int firstOutLine = outLine;
    TokenRange body = Advance(keyword);
    const bool braced = Is(body, "{");
    OpenControlledBody(braced, keyword, body);
    headState.braceLines.push_back(curLine);
    TokenRange after = DealStatement(body, end);
    if (!braced) CloseControlledBody(6, number, firstOutLine, after);
    PopBraceLine();
    if (IsEnd(after)) return after;

    // The token here is taken for the closing while, whatever it is.
    TokenRange stop = DealCondition(after, end);
    if (IsEnd(stop)) return stop;
    TokenRange semicolon = Advance(stop);
    // Only the loop's own ';' is taken; anything else (a block's '}') is left to the caller.
    if (!Is(semicolon, ";")) return semicolon;
    Put(semicolon);
    return Advance(semicolon);
}

TokenRange CSrcReformer::DealFor(TokenRange keyword, iterator end) {
    const int firstOutLine = outLine;
    const int number = ++forCounter;
    TokenRange open = Advance(keyword);
    if (IsEnd(open)) {
        Put(keyword);
        return open;
    }
    // "for" and "(" keep what stood between them in the source.
    PutToken(keyword.first, open.second);
    TokenRange head = DealForHeader(open, end);
    if (IsEnd(head)) return head;
    headState.braceLines.push_back(curLine);
    TokenRange after = DealControlledBody(4, number, firstOutLine, head, Advance(head));
    PopBraceLine();
    return after;
}

TokenRange CSrcReformer::DealForHeader(TokenRange open, iterator end) {
    int clause = 0;
    int parens = 1;
    TokenRange t = Advance(open);
    if (Is(t, ";")) {  // empty clauses at the start
        Put(t);
        t = Advance(t);
        clause = 1;
        if (Is(t, ";")) {
            Put(t);
            t = Advance(t);
            clause = 2;
        }
    }
    while (!IsEnd(t)) {
        if (Is(t, ")") && --parens == 0) break;
        if (Is(t, "(")) ++parens;
        // The parser reads the clause without the reformatter's token reads, so nothing
        // else claims its output line for its source line: a clause that starts a source
        // line of its own (a condition below the initialiser) would map to no line.
        MapOutputLines(curLine, outLine, outLine);
        if (clause == 0 && tokens.IsDeclarationStart(t, end)) {
            // The type of a declaration in the first clause as it stands.
            TokenRange declarator = FindDeclarator(t, end);
            if (!IsEnd(declarator)) t = WriteUpTo(t, declarator);
            if (IsEnd(t)) return t;
        }
        std::unique_ptr<CExpBinTreeParser> parser = MakeParser(t, false);
        TokenRange stop = parser->Parse();
        ReportExpressionNames(*parser, 0);
        // The parser's scanner wrote the line breaks inside the clause while it read.
        TakeParserLines(*parser, true, t, stop);
        PrintExpression(parser->GetRoot(), parser->GetRoot());
        ++clause;
        // The third clause has been written, or the header's ')' closes a shorter list
        // (a range-based for): no body token is taken for a clause.
        if (clause == 3 || (Is(stop, ")") && parens == 1)) {
            t = stop;
            break;
        }
        if (IsEnd(stop)) return stop;
        Put(stop);
        t = Advance(stop);
    }
    if (IsEnd(t)) return t;
    Put(t);
    return t;
}
