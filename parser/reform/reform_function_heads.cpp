// Function definition heads: the head is written nearly unchanged, and the function's
// name, declaration words and class qualifier are recorded for its FunNameData.
#include <algorithm>

#include "core/paths/file_kind.h"
#include "core/scanner/head_groups.h"
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealFunctionHead(TokenRange token, iterator end) {
    headState.paramList.clear();
    headState.oldStyleParams.clear();
    headState.qualifierArgs.clear();
    headState.funName.clear();

    Put(token);
    HeadWords head{{}, token, false, false};
    TokenRange x = ReadHeadWords(token, end, head);
    const std::string macroArguments = ReadBracketedName(x, end, head);
    if (IsEnd(x)) {
        RecordFunctionName(head.words, head.lastWord, x, head.isOperator);
        return x;
    }
    if (!head.isOperator && !head.templateCall && Is(x, "(")) {
        const head_groups::PointerReturningDeclarator declarator =
            head_groups::ReadPointerReturningDeclarator(tokens, x, end);
        if (declarator.found) return DealPointerReturningHead(head.words, x, declarator, end);
    }
    if (head.templateCall) x = WriteTemplateCallArgs(x);

    x = RecordFunctionName(head.words, head.lastWord, x, head.isOperator);
    headState.funName += macroArguments;
    return DealHeadAfterName(x, end);
}

bool CSrcReformer::HoldsBracketGroup(TokenRange open, TokenRange afterList) {
    for (TokenRange t = Peek(open); !IsEnd(t) && !(t.first == afterList.first); t = Peek(t)) {
        if (Is(t, "(")) return true;
    }
    return false;
}

std::string CSrcReformer::WriteBracketGroup(TokenRange& x, iterator end) {
    const head_groups::BracketGroup group = head_groups::ReadBracketGroup(tokens, x, end);
    while (!IsEnd(x) && !(x.first == group.close.first)) {
        x = Advance(x);
        if (!IsEnd(x)) Put(x);
    }
    return group.text;
}

TokenRange CSrcReformer::ReadHeadWords(TokenRange x, iterator end, HeadWords& head) {
    while (true) {
        head.words.push_back(Text(x));
        head.lastWord = x;
        if (fileKind == FILE_KIND_CPP && Is(x, "operator")) {
            head.isOperator = true;
            break;
        }
        x = Advance(x);
        if (Is(x, "<")) {
            TokenRange afterList = tokens.FindMatchingAngle(x, end, false);
            if (Is(afterList, "(")) {
                head.templateCall = true;  // f<int>(...): a function template named with its arguments
                break;
            }
            if (Is(afterList, "::")) headState.qualifierArgs = ReadTemplateArgs(x, end);  // A<T>::f
            if (fileKind == FILE_KIND_CPP && HoldsBracketGroup(x, afterList)) {
                // "std::function<int(int)> g(": the '(' of a function type among a type's
                // template arguments opens no parameter list; the list joins the type word.
                while (!IsEnd(x) && !(x.first == afterList.first)) {
                    Put(x);
                    head.words.back() += Text(x);
                    x = Advance(x);
                }
            }
        }
        if (Is(x, "inline")) {
            x = Advance(x);
            if (Is(x, "__attribute__")) {
                x = Advance(x);
                if (Is(x, "(")) x = MatchParen(x);
            }
        }
        if (IsEnd(x)) break;
        Put(x);
        if (Is(x, "(") && IsGroupWordOfHead(head.lastWord)) {
            // "__typeof__ (impl) * resolver (": the group is part of the type word.
            head.words.back() += WriteBracketGroup(x, end);
            head.lastWord = x;
            if (IsEnd(x)) break;
            x = Advance(x);
            if (IsEnd(x)) break;
            Put(x);
        }
        if ((BeginsName(head.lastWord) && Is(x, "(")) || Is(x, ";") || Is(x, "{")) break;
        // "struct s * (*f (void)) (int) {": the declarator's brackets hold the name.
        if (Is(x, "(") && head_groups::ReadPointerReturningDeclarator(tokens, x, end).found) break;
        if (IsPointerMark(head.lastWord) && IsBracketedNameAt(x)) break;  // "int * (f) (void)"
    }
    return x;
}

bool CSrcReformer::IsPointerMark(const TokenRange& token) { return Is(token, "*") || Is(token, "&"); }

bool CSrcReformer::IsBracketedNameAt(TokenRange open) {
    if (!Is(open, "(")) return false;
    const TokenRange inner = Peek(open);
    const TokenRange close = IsEnd(inner) ? inner : Peek(inner);
    return BeginsName(inner) && Is(close, ")") && Is(Peek(close), "(");
}

std::string CSrcReformer::ReadBracketedName(TokenRange& x, iterator end, HeadWords& head) {
    if (head.isOperator || head.templateCall || !Is(x, "(")) return {};
    if (!BeginsName(head.lastWord) && !IsPointerMark(head.lastWord)) return {};
    if (IsBracketedNameAt(x)) {
        // "size_t (htab_size) (htab_t h)", "int * (f) (void)": the bracketed word is the name.
        x = Advance(x);
        Put(x);
        head.words.push_back(Text(x));
        head.lastWord = x;
        x = Advance(x);
        Put(x);
        x = Advance(x);
        Put(x);
        return {};
    }
    if (!BeginsName(head.lastWord) || !head_groups::IsMacroNameGroup(tokens, x, end)) return {};
    // "CONCAT2 (prefix_, callback) (bfd *abfd)": the word and its macro arguments.
    std::string macroArguments = WriteBracketGroup(x, end);
    if (!IsEnd(x)) x = Advance(x);
    if (!IsEnd(x)) Put(x);
    return macroArguments;
}

TokenRange CSrcReformer::WriteTemplateCallArgs(TokenRange x) {
    Put(x);
    int angles = 1;
    while (angles > 0) {
        x = Advance(x);
        if (IsEnd(x)) break;
        Put(x);
        if (BeginsWith(x, '<')) ++angles;
        if (BeginsWith(x, '>')) --angles;
    }
    if (!IsEnd(x)) {
        x = Advance(x);
        if (!IsEnd(x)) Put(x);
    }
    return x;
}

TokenRange CSrcReformer::DealHeadAfterName(TokenRange x, iterator end) {
    if (Is(x, "(")) {
        x = Advance(x);
        if (IsEnd(x)) return x;
        Put(x);
        if (Is(x, "void") && Is(Peek(x), ")")) {
            x = Advance(x);
            Put(x);
        }
    }
    if (!Is(x, ")")) x = DealParamList(x, end);
    if (IsEnd(x)) return x;
    x = Advance(x);
    if (fileKind == FILE_KIND_CPP) {
        // noexcept, override, "&&", "-> type", an annotation macro ...: written as they stand.
        x = WriteUpTo(x, head_groups::SkipFunctionTail(tokens, x, streamEnd));
    }
    if (Is(x, "const")) {
        Put(x);
        x = Advance(x);
    }
    if (Is(x, ":")) x = WriteInitializerList(x);
    if (Is(x, "{")) {
        headState.oldStyle = false;
        if (!LineEndsBefore()) NewLine(curLine);  // the body's '{' starts a line
    } else if (!IsEnd(x)) {
        x = DealOldStyleParams(x, end);
    }
    return x;
}

TokenRange CSrcReformer::WriteInitializerList(TokenRange colon) {
    // A '{' right after a name or a template's '>' opens a member's brace initialiser
    // (x_{1}, Base<T>{}); one inside an initialiser's brackets belongs to it (Tag{}).
    int depth = 0;
    TokenRange previous = colon;
    TokenRange x = colon;
    while (!IsEnd(x)) {
        if (depth == 0 && Is(x, "{") && !BeginsName(previous) && !Is(previous, ">")) break;
        if (Is(x, "(") || Is(x, "{") || Is(x, "[")) ++depth;
        if (Is(x, ")") || Is(x, "}") || Is(x, "]")) --depth;
        Put(x);
        previous = x;
        x = Advance(x);
    }
    return x;
}

TokenRange CSrcReformer::RecordFunctionName(std::vector<std::string> words, TokenRange lastWord, TokenRange current,
                                            bool isOperator) {
    std::vector<std::string> k(words.begin(), words.empty() ? words.end() : words.end() - 1);
    std::string className;
    bool destructor = false;
    auto dropFirst = [&k](const char* word) {
        if (!k.empty() && k.front() == word) k.erase(k.begin());
    };
    if (!k.empty() && k.back() == "~") {
        k.pop_back();
        if (!k.empty() && k.back() == "::") {
            k.pop_back();
            if (!k.empty()) className = k.back();
        }
        k.clear();  // a destructor has no declaration words
        destructor = true;
    } else if (k.empty() || k.back() != "::") {
        dropFirst("virtual");
    } else {
        // "ns::Outer::Inner::f": the innermost qualifier is the class; the outer ones are
        // no part of the declaration words.
        bool innermost = true;
        while (!k.empty() && k.back() == "::") {
            k.pop_back();
            if (!k.empty() && k.back() == ">") {
                // A class template's arguments: back to the matching '<'.
                int angles = 0;
                while (k.size() >= 2) {
                    if (k.back() == ">") ++angles;
                    if (k.back() == "<") --angles;
                    k.pop_back();
                    if (angles == 0) break;
                }
            }
            if (k.empty()) break;
            if (innermost) {
                className = k.back();
                knownClassNames.try_emplace(className, 0);
                innermost = false;
            }
            k.pop_back();
        }
        dropFirst("virtual");
    }
    if (fileKind == FILE_KIND_CPP) dropFirst("inline");

    std::string name;
    TokenRange x = current;
    if (isOperator) {
        // The operator's symbol becomes the name: "==", "()", "new".
        // A conversion to a template, "operator A<R(Args...)>", keeps the '(' of its
        // arguments in the name.
        TokenRange before = x;
        int angles = 0;
        x = Advance(x);
        while (!IsEnd(x)) {
            Put(x);
            if (Is(x, "(") && !Is(before, "operator") && angles == 0) break;
            if (Is(x, "<") && BeginsName(before) && !Is(before, "operator")) ++angles;
            if (angles > 0 && (Is(x, ">") || Is(x, ">>"))) angles = std::max(0, angles - (Is(x, ">") ? 1 : 2));
            name += Text(x);
            lastWord = before = x;
            x = Advance(x);
        }
    }
    if (Is(x, "(") && BeginsName(lastWord)) name = Text(lastWord);

    headState.declWords = k;
    if (fileKind == FILE_KIND_CPP && !inClass) headState.curClassName = className;
    headState.funName = destructor ? "~" + name : name;
    return x;
}

TokenRange CSrcReformer::DealPointerReturningHead(std::vector<std::string> words, TokenRange open,
                                                  const head_groups::PointerReturningDeclarator& declarator,
                                                  iterator end) {
    // The declaration words take the declarator without its name and parameters:
    // "int (*f (int x)) (int)" returns "int (*) (int)".
    std::string marks = "(";
    TokenRange x = Advance(open);
    while (!IsEnd(x) && !(x.first == declarator.name.first)) {
        Put(x);
        marks += Text(x);
        x = Advance(x);
    }
    if (IsEnd(x)) return x;
    headState.funName = Text(x);
    Put(x);
    x = Advance(x);
    if (IsEnd(x)) return x;
    Put(x);  // the '(' of the parameter list
    x = Advance(x);
    if (IsEnd(x)) return x;
    Put(x);
    if (Is(x, "void") && Is(Peek(x), ")")) {
        x = Advance(x);
        Put(x);
    }
    if (!Is(x, ")")) x = DealParamList(x, end);
    if (IsEnd(x)) return x;
    std::string closes;
    std::string returned;
    x = Advance(x);
    while (!IsEnd(x) && !(x.first == declarator.after.first)) {
        Put(x);
        (Is(x, ")") && returned.empty() ? closes : returned) += Text(x);
        x = Advance(x);
    }
    words.push_back(marks + closes);
    words.push_back(returned);
    headState.declWords = words;
    if (IsEnd(x)) return x;
    if (Is(x, "{")) {
        headState.oldStyle = false;
        if (!LineEndsBefore()) NewLine(curLine);  // the body's '{' starts a line
        return x;
    }
    if (fileKind == FILE_KIND_CPP) return x;  // the caller writes the rest up to the body
    return DealOldStyleParams(x, end);
}
