// What follows a primary: postfix operators, member and subscript chains, calls, scope
// chains, literals, pair<...>, stream chains and the defined operator of #if lines.
#include <algorithm>
#include <string>

#include "core/expr/exp_parser.h"
#include "core/expr/exp_parser_internal.h"

using exp_detail::AppendWord;
using exp_detail::Begins;
using exp_detail::FirstChar;
using exp_detail::IsNameStart;
using exp_detail::IsRawStringLiteral;

namespace {

int MemberKind(const std::string& op) { return OperatorKind(ExpOpLevel::kMember, op); }

bool IsStreamName(const std::string& name) { return name == "cin" || name == "cout" || name == "cerr"; }

}  // namespace

nodNew* CExpBinTreeParser::ParsePostIncDec(nodNew* operand, const std::string& op) {
    nodNew* node = NewNodeOver(op == "++" ? kExpIncrement : kExpDecrement, op.c_str(), operand);
    RecordUnarySpacing();
    node->endLine = line;
    Advance();
    return node;
}

// The index of a subscript node whose '[' has been passed; a missing ']' is tolerated.
nodNew* CExpBinTreeParser::ParseIndex(nodNew* subscript) {
    if (!CurrentBegins(']')) LinkRight(subscript, ParseCommaExp());
    subscript->endLine = line;
    if (CurrentBegins(']')) Advance();
    return subscript;
}

nodNew* CExpBinTreeParser::ParseMemberChain(nodNew* object, std::string op) {
    nodNew* chain = object;
    int counter = 0;
    while (int kind = MemberPointerOperator().empty() ? MemberKind(op) : 0) {
        nodNew* node = NewNodeOver(kind, op.c_str(), chain);
        RecordPostfixSpacing(kind);
        Advance();
        RecordPostfixSpacing(kind);
        node->chainIndex = ++counter;
        if (kind == kExpSubscript) {
            ParseIndex(node);
        } else {
            const bool templateMember = SkipTemplateKeyword();
            nodNew* member = NewNode(kExpLeaf, "@");
            member->text2 = TextOf(current);
            member->mark = mark;
            mark = 0;
            LinkRight(node, member);
            // An explicit destructor call, "p->~T()": the member is the destructor's name.
            if (fileKind == FILE_KIND_CPP && member->text2 == "~" && IsNameStart(FirstChar(Peek(current)))) {
                Advance();
                member->text2 += TextOf(current);
            }
            Advance();
            // "obj.get<T>()": a member template's arguments, told from a comparison as an
            // unqualified name's are ("template" is not always written, nor kept).
            ParseTemplateArgs(member, member->text2, templateMember);
        }
        chain = node;
        if (AtEnd(current)) break;
        op = TextOf(current);
    }
    if (CurrentBegins('(')) return ParseCall(chain);
    return chain;
}

nodNew* CExpBinTreeParser::ParseArgumentGroup() {
    nodNew* group = NewNode(kExpParen, "()");
    Advance();
    if (!CurrentBegins(')')) {
        ++openArgumentGroups;
        nodNew* args = ParseCommaExp();
        --openArgumentGroups;
        if (!args) {
            FreeNode(group);
            return nullptr;
        }
        LinkRight(group, args);
    }
    if (!CurrentBegins(')')) {
        FreeExpTree(group);
        return nullptr;
    }
    Advance();
    group->endLine = line;
    return group;
}

nodNew* CExpBinTreeParser::ParseCall(nodNew* callee) {
    nodNew* call = callee;
    // "f(a)(b)": what a call returns is called in turn.
    do {
        RecordPostfixSpacing(kExpCall);
        nodNew* outer = NewNodeOver(kExpCall, "fun", call);
        nodNew* args = ParseArgumentGroup();
        if (!args) {
            FreeExpTree(outer);
            return nullptr;
        }
        LinkRight(outer, args);
        call = outer;
    } while (CurrentBegins('('));
    if (AtEnd(current)) return call;
    std::string op = TextOf(current);
    if (op == "++" || op == "--") {
        nodNew* post = NewNodeOver(op == "++" ? kExpIncrement : kExpDecrement, op.c_str(), call);
        Advance();
        return post;
    }
    nodNew* chain = call;
    while (int kind = MemberPointerOperator().empty() ? MemberKind(op) : 0) {
        Advance();
        nodNew* node = NewNodeOver(kind, op.c_str(), chain);
        RecordPostfixSpacing(kind);
        if (kind == kExpSubscript) {
            ParseIndex(node);
        } else {
            // f().g(x): the member is read as an operand of its own, call included.
            LinkRight(node, ParsePrimary(0));
        }
        node->endLine = line;
        chain = node;
        op = TextOf(current);
    }
    return chain;
}

// A call through a parenthesised callee: the arguments are kept as raw text leaves.
nodNew* CExpBinTreeParser::ParsePointerCall(nodNew* callee) {
    RecordPostfixSpacing(kExpCall);
    nodNew* call = NewNodeOver(kExpCall, "fun", callee);
    nodNew* group = NewNode(kExpParen, "()");
    LinkRight(call, group);
    Advance();
    if (!CurrentBegins(')')) {
        nodNew* args = ParseRawArgument();
        while (args && CurrentIs(",")) {
            nodNew* comma = NewNode(kExpComma, ",");
            LinkLeft(comma, args);
            args = comma;
            Advance();
            if (CurrentBegins('}')) break;
            nodNew* next = ParseRawArgument();
            if (!next) break;
            LinkRight(comma, next);
        }
        bool unfinished = args && args->kind == kExpComma && !args->right;
        if (!args || unfinished || AtEnd(current)) {
            FreeExpTree(args);
            FreeExpTree(call);
            return nullptr;
        }
        LinkRight(group, args);
    }
    group->endLine = line;
    call->endLine = line;
    Advance();
    return call;
}

nodNew* CExpBinTreeParser::ParseRawArgument() {
    nodNew* leaf = NewNode(kExpLeaf, "@");
    TokenRange start = current;
    int lastLine = line;
    int depth = 1;
    while (!AtEnd(current)) {
        if (CurrentBegins('(')) {
            ++depth;
        } else if (CurrentBegins(')')) {
            if (--depth == 0) break;
        } else if (CurrentBegins(',') && depth == 1) {
            break;
        } else {
            lastLine = line;
        }
        Step();
    }
    if (AtEnd(current)) {
        FreeNode(leaf);
        return nullptr;
    }
    leaf->text2 = RawText(start.first, current.first);
    leaf->endLine = lastLine;
    return leaf;
}

nodNew* CExpBinTreeParser::ParseScopeChain(nodNew* qualifier) {
    nodNew* chain = qualifier;
    while (CurrentIs("::")) {
        RecordPostfixSpacing(kExpScope);
        nodNew* scope = NewNodeOver(kExpScope, "::", chain);
        Advance();
        RecordPostfixSpacing(kExpScope);
        const bool templateMember = SkipTemplateKeyword();
        std::string name = TextOf(current);
        nodNew* nameLeaf = NewNode(kExpLeaf, "@");
        nameLeaf->text2 = name;
        LinkRight(scope, nameLeaf);
        if (IsStreamName(name)) return ParseQualifiedStream(scope, name);
        Advance();
        // (C++) "ns::v<int>", "std::is_same<A, B>::value": the arguments belong to the name.
        if (CurrentIs("<")) ParseTemplateArgs(nameLeaf, name, templateMember);
        if (CurrentIs("(")) {
            // The arguments are a group of their own, as an unqualified call's: what follows
            // the ')' ("ns::f(a).x", "ns::f(a)(b)", the '{' of a body after a constructor's
            // ": ns::Base(n)") applies to the call, not to a last argument read as a cast.
            chain = ParseCall(scope);
            if (!chain) return nullptr;
        } else {
            chain = scope;
        }
        // (C++) "B::Tag{}" makes a value of the qualified type, as "Tag{}" does.
        if (chain == scope && CurrentIs("{") && IsFunctionalCastBrace(nameLeaf)) return ParseFunctionalCast(chain);
    }
    // A member of the object the chain names: A::b.c(), A::b->c. (A '[' after the chain is
    // left to the caller: in a declarator it bounds an array.)
    if (chain->kind == kExpScope && (CurrentIs(".") || CurrentIs("->"))) return ParseMemberChain(chain, TextOf(current));
    return chain;
}

// std::cout << x: a joining node holds the qualified name (left) and the stream chain
// that starts at the stream name (right). It takes the kind of the chain's operator, or
// the scope kind when no operator follows.
nodNew* CExpBinTreeParser::ParseQualifiedStream(nodNew* scope, const std::string& name) {
    nodNew* join = NewNodeOver(kExpScope, "", scope);
    join->opLine = scope->opLine;
    nodNew* stream = NewNode(kExpLeaf, "@");
    stream->text2 = name;
    Advance();
    nodNew* chain = ParseStreamChain(stream, TextOf(current));
    LinkRight(join, chain);
    if (chain->kind == kExpStreamIn || chain->kind == kExpStreamOut) join->kind = chain->kind;
    join->endLine = line;
    return join;
}

nodNew* CExpBinTreeParser::ParseGlobalScope() {
    nodNew* scope = NewNode(kExpScope, "::");
    Advance();
    RecordPostfixSpacing(kExpScope);
    if (TextOf(current) == "new") {
        // "::new (p) T(x)", "::new T": the global allocation function's new is read as new.
        FreeNode(scope);
        return ParseNamed(TextOf(current), Peek(current));
    }
    if (exp_detail::IsNameStart(exp_detail::FirstChar(current)) && TextOf(Peek(current)) == "::") {
        // "::a::b<T>::c": the qualified name after the global scope is read as anywhere else.
        nodNew* qualified = ParseNamed(TextOf(current), Peek(current));
        if (!qualified) {
            FreeNode(scope);
            return nullptr;
        }
        LinkRight(scope, qualified);
        return scope;
    }
    nodNew* name = NewNode(kExpLeaf, "@");
    name->text2 = TextOf(current);
    LinkRight(scope, name);
    Advance();
    std::string op = TextOf(current);
    if (op == "(") {
        scope->right = nullptr;
        name->parent = nullptr;
        LinkRight(scope, ParseCall(name));
        return scope;
    }
    if (MemberKind(op)) return ParseMemberChain(scope, op);
    return scope;
}

nodNew* CExpBinTreeParser::ParseLiteral(bool wide) {
    nodNew* literal = NewNode(kExpLeaf, "@");
    literal->text2 = std::string(wide ? "L" : "") + TextOf(current);
    // A raw literal may span lines: its text is kept on one, for the lines it spans are
    // counted, and written, as the line breaks of the text around it.
    std::replace(literal->text2.begin(), literal->text2.end(), '\n', ' ');
    Advance();
    // Adjacent string literals are one literal. A raw one keeps its own delimiters (its
    // text could not be joined to another's), so the pieces stay apart, on one line.
    bool raw = IsRawStringLiteral(literal->text2);
    while (CurrentBegins('"') || IsRawStringLiteral(TextOf(current))) {
        std::string piece = TextOf(current);
        std::replace(piece.begin(), piece.end(), '\n', ' ');
        if (raw || IsRawStringLiteral(piece)) {
            literal->text2 += ' ' + piece;
            raw = true;
        } else {
            if (!literal->text2.empty()) literal->text2.pop_back();
            literal->text2 += piece.substr(1);
        }
        Advance();
    }
    nodNew* result = literal;
    while (CurrentIs("[")) {
        nodNew* subscript = NewNodeOver(kExpSubscript, "[", result);
        Advance();
        result = ParseIndex(subscript);
    }
    return result;
}

nodNew* CExpBinTreeParser::ParsePair() {
    nodNew* pair = NewNode(kExpPair, "pair");
    Step();
    if (!CurrentBegins('<')) return pair;
    nodNew* types = NewNode(kExpLeaf, "");
    types->text2.push_back('<');  // text2 starts empty
    Step();
    while (!AtEnd(current) && !CurrentBegins('>')) {
        AppendWord(types->text2, TextOf(current));
        Advance();
    }
    if (AtEnd(current)) {
        FreeNode(types);
        FreeNode(pair);
        return nullptr;
    }
    AppendWord(types->text2, TextOf(current));
    types->endLine = line;
    Advance();
    nodNew* args = CurrentBegins('(') ? ParsePostfix() : nullptr;
    if (!args) {
        FreeNode(types);
        FreeNode(pair);
        return nullptr;
    }
    LinkLeft(pair, types);
    LinkRight(pair, args);
    return pair;
}

nodNew* CExpBinTreeParser::ParseStreamChain(nodNew* stream, std::string op) {
    streamArgs = true;
    nodNew* chain = stream;
    int counter = 0;
    while (op == "<<" || op == ">>") {
        nodNew* node = NewNodeOver(op == "<<" ? kExpStreamOut : kExpStreamIn, op.c_str(), chain);
        Advance();
        node->chainIndex = ++counter;
        LinkRight(node, ParseCondExp());
        node->endLine = line;
        chain = node;
        op = TextOf(current);
    }
    streamArgs = false;
    return chain;
}

nodNew* CExpBinTreeParser::ParseDefinedParen(nodNew* definedLeaf) {
    nodNew* call = NewNode(kExpCall, "fun");
    LinkLeft(call, definedLeaf);
    nodNew* group = ParsePostfix();
    if (!group) {
        FreeExpTree(call);
        return nullptr;
    }
    LinkRight(call, group);
    return call;
}

nodNew* CExpBinTreeParser::ParseDefinedName(nodNew* definedLeaf) {
    nodNew* name = NewNode(kExpLeaf, "@");
    name->text2 = TextOf(current);
    name->mark = mark;
    nodNew* call = NewNode(kExpCall, "fun");
    LinkLeft(call, definedLeaf);
    LinkRight(call, name);
    Advance();
    return call;
}
