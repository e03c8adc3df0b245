// Class and namespace definitions: the head is written as it stands, the body member by
// member through the declaration walker, and the class and namespace tables keep what
// function records later attach to.
#include "parser/reform/src_reformer.h"

namespace {

constexpr const char* kUnnamedNamespace = "QK_NONAME_NS";

}  // namespace

TokenRange CSrcReformer::OpenBodyBrace(TokenRange lastHead) {
    if (LineEndsAfter(lastHead)) return Advance(lastHead);  // the line break or comment is echoed
    // The '{' gets a line of its own; the break belongs to no source line of its own.
    WriteText("\n");
    ++outLine;
    lastOutLine = outLine;
    return Advance(lastHead);
}

TokenRange CSrcReformer::WalkMemberBody(TokenRange brace) {
    Put(brace);
    TokenRange t = Advance(brace);
    int braces = 1;
    while (true) {
        // A body the stream ends in would swallow the rest of the file as members.
        if (IsEnd(t)) return Fail();
        if (Is(t, "}") && --braces == 0) return t;
        if (Is(t, "{")) ++braces;
        t = MoveOn(DealDeclaration(t, streamEnd), t);
    }
}

TokenRange CSrcReformer::DealClass(TokenRange keyword, iterator end) {
    Put(keyword);
    TokenRange name = Peek(keyword);
    if (Is(name, "__declspec")) {
        WriteText(" ");
        TokenRange open = Peek(name);
        name = Is(open, "(") ? tokens.FindMatchingParen(open, end, false) : open;
    }
    // "class Outer::Inner { ... }" defines Inner: the class is named by its last part.
    while (!IsEnd(name) && Is(Peek(name), "::") && !IsEnd(Peek(Peek(name)))) name = Peek(Peek(name));
    const std::string className = Text(name);
    std::vector<TypeSpec> classArgs;
    if (!IsEnd(name) && Is(Peek(name), "<")) classArgs = ReadTemplateArgs(Peek(name), end);

    TokenRange last = keyword;
    TokenRange look = Peek(keyword);
    while (!IsEnd(look) && !Is(look, "{") && !Is(look, ";")) {
        last = Advance(last);
        Put(last);
        look = Peek(last);
    }
    if (!Is(look, "{")) {  // a declaration (class A;), or the stream ended
        TokenRange semicolon = Advance(last);
        if (IsEnd(semicolon)) return semicolon;
        Put(semicolon);
        return Advance(semicolon);
    }

    headState.braceLines.push_back(curLine);
    ClassInfo info;
    info.classId = static_cast<int>(classTable.size()) + 1;
    if (!classStack.empty() || !openFunctions.empty()) {
        info.namespaceId = -1;  // a class in a class or function body
    } else {
        info.namespaceId = namespaceStack.empty() ? 0 : namespaceStack.back().id;
    }
    info.className = className;
    info.templateArgs = std::move(classArgs);
    info.templateParams = headState.templateParams;
    classTable.emplace(info.classId, info);
    classStack.push_back(info.classId);
    inClass = true;
    headState.curClassName = className;
    definedClassNames.try_emplace(className, 1);
    knownClassNames.try_emplace(className, 0);

    scopeBodyWalked = true;
    TokenRange t = WalkMemberBody(OpenBodyBrace(last));
    if (!IsEnd(t)) {
        Put(t);
        t = Advance(t);
        t = WriteBodyTail(t);
    }
    PopBraceLine();
    classStack.pop_back();
    inClass = false;
    return t;
}

// After a body's closing brace: its ';', or, inside a function, the objects a local class
// declares after its body, written as they stand (as after a struct body) up to the ';'.
TokenRange CSrcReformer::WriteBodyTail(TokenRange t) {
    if (Is(t, ";")) {
        Put(t);
        return Advance(t);
    }
    if (IsEnd(t) || openFunctions.empty()) return t;
    return WriteThroughSemicolon(t);
}

TokenRange CSrcReformer::DealNamespace(TokenRange keyword, iterator end) {
    Put(keyword);
    // The name: the head's tokens up to '{' (A, or A::B for a nested definition).
    std::string name;
    TokenRange look = Peek(keyword);
    while (!IsEnd(look) && !Is(look, "{") && !Is(look, ";") && !Is(look, "=")) {
        name += Text(look);
        look = Peek(look);
    }
    // A namespace alias (namespace A = B;) or anything else without a body is one
    // declaration; it opens nothing.
    if (!Is(look, "{")) return EmitToSemicolon(keyword, end);
    if (name.empty()) name = kUnnamedNamespace;

    std::string path;
    for (const NamespaceScope& scope : namespaceStack) path += scope.name + "::";
    path += name;
    auto entry = namespaceTable.try_emplace(path, static_cast<int>(namespaceTable.size()) + 1).first;
    namespaceStack.push_back(NamespaceScope{entry->second, outLine, name});

    TokenRange last = keyword;
    while (!Is(Peek(last), "{")) {
        last = Advance(last);
        Put(last);
    }
    headState.braceLines.push_back(curLine);
    scopeBodyWalked = true;
    TokenRange t = WalkMemberBody(OpenBodyBrace(last));
    if (!IsEnd(t)) {
        Put(t);
        t = Advance(t);
        t = WriteBodyTail(t);
    }
    PopBraceLine();
    namespaceStack.pop_back();
    inClass = false;
    return t;
}

std::vector<TypeSpec> CSrcReformer::ReadTemplateArgs(TokenRange open, iterator end) {
    std::vector<TypeSpec> items;
    TokenRange t = Peek(open);
    if (BeginsWith(t, '>')) return items;
    TokenRange itemStart = t;
    int angles = 1;
    auto closeItem = [&](TokenRange stop) {
        TypeSpec item = SplitTypeText(itemStart, stop, end);
        item.spareInt1 = static_cast<int>(items.size());
        item.spareInt2 = curLine;
        items.push_back(std::move(item));
    };
    while (!IsEnd(t)) {
        if (Is(t, "<")) {
            ++angles;
        } else if (BeginsWith(t, '>')) {
            // ">>" closes two levels.
            for (char c : Text(t)) angles -= c == '>' ? 1 : 0;
            if (angles <= 0) {
                closeItem(t);
                break;
            }
        } else if (Is(t, "(")) {
            t = tokens.FindMatchingParen(t, end, false);
            continue;
        } else if (Is(t, ",")) {
            closeItem(t);
            itemStart = Peek(t);
        }
        t = Peek(t);
    }
    return items;
}

TypeSpec CSrcReformer::SplitTypeText(TokenRange first, TokenRange last, iterator /*end*/) {
    TypeSpec item;
    for (TokenRange t = first; !IsEnd(t) && !(t.first == last.first); t = Peek(t)) {
        if (BeginsWith(t, '*') || BeginsWith(t, '&')) {
            item.ptrMarks += Text(t);
        } else {
            if (!item.typeWords.empty()) item.typeWords += ' ';
            item.typeWords += Text(t);
        }
    }
    return item;
}

bool CSrcReformer::SameTemplateArgs(std::vector<TypeSpec> qualifier, std::vector<TypeSpec> classArgs,
                                    TemplateParamMap params) {
    if (qualifier.size() != classArgs.size()) return classArgs.empty() && qualifier.size() == params.size();
    for (std::size_t i = 0; i < qualifier.size(); ++i) {
        if (qualifier[i].typeWords != classArgs[i].typeWords || qualifier[i].ptrMarks != classArgs[i].ptrMarks) {
            return false;
        }
    }
    return true;
}
