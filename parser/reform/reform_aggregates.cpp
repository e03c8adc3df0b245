// Struct, union and enum bodies and typedef: the '{' of a body starts a line, members go
// through the declaration walker, enumerators are written as they stand, and the
// declarators after the body finish the declaration.
#include <cctype>

#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::WriteAggregateHead(TokenRange keyword) {
    Put(keyword);
    TokenRange last = keyword;
    TokenRange look = Peek(keyword);
    while (!IsEnd(look) && !Is(look, "{")) {
        last = Advance(last);
        Put(last);
        look = Peek(last);
    }
    if (IsEnd(look)) return look;
    if (!LineEndsAfter(last)) NewLine(curLine);
    return Advance(last);
}

TokenRange CSrcReformer::FinishAggregate(TokenRange closing, int inTypedef) {
    PopBraceLine();
    if (IsEnd(closing)) return closing;
    Put(closing);
    TokenRange t = Advance(closing);
    // Inside a typedef the names after the body, and the ';' that ends the declaration,
    // are the typedef's.
    if (inTypedef) return t;
    return WriteThroughSemicolon(t);
}

TokenRange CSrcReformer::WriteThroughSemicolon(TokenRange t) {
    while (!IsEnd(t) && !Is(t, ";")) {
        Put(t);
        t = Advance(t);
    }
    if (Is(t, ";")) {
        Put(t);
        t = Advance(t);
    }
    return t;
}

std::string CSrcReformer::StructClassName(TokenRange keyword) {
    // In C++ a named struct outside a typedef is a class: its methods belong to it. The name
    // is the last word before the body, the base list or template arguments.
    if (fileKind != FILE_KIND_CPP || !Is(keyword, "struct")) return std::string();
    std::string name;
    TokenRange t = Peek(keyword);
    for (int steps = 0; steps < kMaxStructHeadWords && !IsEnd(t); ++steps) {
        const std::string text = Text(t);
        if (text == "{" || text == ":" || text == "<" || text == ";" || text == "(") break;
        if (!text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) != 0 || text[0] == '_')) name = text;
        t = Peek(t);
    }
    return Is(t, "{") || Is(t, ":") || Is(t, "<") ? name : std::string();
}

TokenRange CSrcReformer::DealStructBody(TokenRange keyword, iterator end, int inTypedef) {
    if (curLine > kBodyProgressLine) SendProgress(curLine);
    const std::string className = inTypedef ? std::string() : StructClassName(keyword);
    TokenRange brace = WriteAggregateHead(keyword);
    headState.braceLines.push_back(curLine);
    if (!Is(brace, "{")) {  // the stream ended in the head
        PopBraceLine();
        return brace;
    }
    // Numbered as the checker numbers classes, so that the methods name their class.
    const bool asClass = !className.empty();
    if (asClass) {
        ClassInfo info;
        info.classId = static_cast<int>(classTable.size()) + 1;
        info.namespaceId = !classStack.empty() || !openFunctions.empty() ? -1
                           : namespaceStack.empty()                       ? 0
                                                                          : namespaceStack.back().id;
        info.className = className;
        info.templateParams = headState.templateParams;
        classTable.emplace(info.classId, info);
        classStack.push_back(info.classId);
    }
    Put(brace);
    TokenRange t = Advance(brace);
    int braces = 1;
    while (!IsEnd(t)) {
        if (Is(t, "}")) {
            if (--braces == 0) break;
            t = Advance(t);  // a brace without a declaration around it is left out
        } else if (Is(t, "{")) {
            ++braces;
            t = Advance(t);
        } else {
            t = MoveOn(DealDeclaration(t, end), t);
        }
    }
    if (asClass) classStack.pop_back();
    return FinishAggregate(t, inTypedef);
}

TokenRange CSrcReformer::DealUnionBody(TokenRange keyword, iterator end, int inTypedef) {
    return DealStructBody(keyword, end, inTypedef);
}

TokenRange CSrcReformer::DealEnumBody(TokenRange keyword, iterator /*end*/, int inTypedef) {
    TokenRange brace = WriteAggregateHead(keyword);
    headState.braceLines.push_back(curLine);
    if (!Is(brace, "{")) {
        PopBraceLine();
        return brace;
    }
    Put(brace);
    // The enumerators, values and commas as they stand, up to and including the '}'.
    TokenRange t = Advance(brace);
    while (!IsEnd(t) && !Is(t, "}")) {
        Put(t);
        t = Advance(t);
    }
    return FinishAggregate(t, inTypedef);
}

TokenRange CSrcReformer::DealTypedef(TokenRange keyword, iterator end) {
    Put(keyword);
    TokenRange t = Advance(keyword);
    if (Is(t, "const")) {
        Put(t);
        t = Advance(t);
    }
    const bool isStruct = Is(t, "struct");
    const bool isUnion = Is(t, "union");
    if ((isStruct || isUnion || Is(t, "enum")) && tokens.ScanDeclKind(t, end) == 3) {
        t = isStruct ? DealStructBody(t, end, 1) : isUnion ? DealUnionBody(t, end, 1) : DealEnumBody(t, end, 1);
        if (IsEnd(t)) return t;
        if (!Is(t, ";")) {  // the first name declared
            Put(t);
            t = Advance(t);
        }
    }
    if (IsEnd(t)) return t;
    Put(t);
    return EmitToSemicolon(t, end);
}
