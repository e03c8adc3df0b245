// Template declarations: the head is written in one form, "template<" and its parameters
// joined by blanks, and its parameters are kept in the template-parameter table while the
// declaration under it is walked.
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealTemplate(TokenRange keyword, iterator end) {
    if (!Is(Peek(keyword), "<")) return DealExplicitInstantiation(keyword, end);
    WriteText("template<");
    TokenRange t = Advance(keyword);
    if (Is(t, "<")) {
        std::string text;
        TokenRange closer{};  // the '>' that closes the list
        TokenRange x = Peek(t);
        if (BeginsWith(x, '>')) {
            text = ">";
        } else {
            TokenRange start = x;
            int angles = 1;
            while (!IsEnd(x)) {
                if (Is(x, "<")) {
                    text += "<";
                    ++angles;
                } else if (BeginsWith(x, '>')) {
                    // ">>" closes two levels.
                    const std::string closers = Text(x);
                    text += closers;
                    for (char c : closers) angles -= c == '>' ? 1 : 0;
                    if (angles <= 0) {
                        AddTemplateParam(start, x, end);
                        closer = x;
                        break;
                    }
                } else {
                    if (!text.empty()) text += ' ';
                    text += Text(x);
                    if (Is(x, "class") || Is(x, "typename")) {
                        start = Peek(x);
                    } else if (Is(x, ",")) {
                        AddTemplateParam(start, x, end);
                        start = Peek(x);
                    } else if (Is(x, "(")) {
                        // A bracket group ("decltype (a << b)", "(sizeof (T) > 1)") is written
                        // whole; its '<' and '>' are no angle brackets of the list.
                        const TokenRange close = AppendParenGroup(x, text);
                        if (IsEnd(close)) break;
                        x = Peek(close);
                        continue;
                    }
                }
                x = Peek(x);
            }
        }
        WriteText(text);
        // The head's own tokens are read, not written: its comments and line breaks are
        // echoed after the written form.
        t = IsEnd(closer) ? MatchAngle(t) : ReadUpTo(t, Peek(closer));
    }
    TokenRange after = DealDeclaration(t, end);
    headState.templateParams.clear();
    return after;
}

// "template class V<int>;", "template void f<int>(int);": an explicit instantiation defines
// nothing of its own. It is written with the empty list of an explicit specialisation, a
// declaration of the same names that the checker reads.
TokenRange CSrcReformer::DealExplicitInstantiation(TokenRange keyword, iterator end) {
    WriteText("template<>");
    TokenRange after = DealDeclaration(Advance(keyword), end);
    headState.templateParams.clear();
    return after;
}

void CSrcReformer::AddTemplateParam(TokenRange first, TokenRange last, iterator /*end*/) {
    TemplateParamData param;
    bool inDefault = false;
    for (TokenRange t = first; !IsEnd(t) && !(t.first == last.first); t = Peek(t)) {
        if (!inDefault && Is(t, "=")) {
            inDefault = true;
            continue;
        }
        std::string& text = inDefault ? param.defaultText : param.text;
        if (!text.empty()) text += ' ';
        text += Text(t);
    }
    param.seq = static_cast<int>(headState.templateParams.size());
    param.line = curLine;
    headState.templateParams.try_emplace(param.text, param);
}

TokenRange CSrcReformer::AppendParenGroup(TokenRange open, std::string& text) {
    // The '(' is in the text already; the tokens after it up to its ')' follow, one blank apart.
    int depth = 1;
    TokenRange x = open;
    while (depth > 0) {
        x = Peek(x);
        if (IsEnd(x)) return x;
        if (Is(x, "(")) ++depth;
        if (Is(x, ")")) --depth;
        text += ' ';
        text += Text(x);
    }
    return x;
}
