// The postfix level (groups, casts, parenthesised callees) and the primary level (names,
// numbers, literals and what may follow a name).
#include <algorithm>
#include <string>

#include "core/expr/exp_parser.h"
#include "core/expr/exp_parser_internal.h"
#include "core/paths/file_kind.h"

using exp_detail::AppendWord;
using exp_detail::Begins;
using exp_detail::Enclose;
using exp_detail::FirstChar;
using exp_detail::IsDigit;
using exp_detail::IsRawStringLiteral;
using exp_detail::OneLine;
using exp_detail::IsLetter;
using exp_detail::IsNameStart;
using exp_detail::IsWordChar;

namespace {

// How many template argument lists a token closes: one per '>' of a token made of '>'
// only (">>" closes two); 0 for any other token, ">=" among them.
int AngleCloses(const TokenRange& t) {
    int count = 0;
    for (auto it = t.first; it != t.second; ++it) {
        if (*it != '>') return 0;
        ++count;
    }
    return count;
}

// The words that name or qualify a type and never stand as an operand of a comparison.
bool IsTypeKeyword(const std::string& word) {
    static const char* const kWords[] = {"const",  "volatile", "typename", "class",   "struct",   "unsigned",
                                         "signed", "int",      "char",     "short",   "long",     "float",
                                         "double", "bool",     "void",     "wchar_t", "char16_t", "char32_t"};
    for (const char* w : kWords) {
        if (word == w) return true;
    }
    return false;
}

// The tokens that cannot begin an operand, so that a '>' before them closes a list of
// template arguments rather than comparing.
bool EndsOperandList(const TokenRange& t) {
    for (char c : {';', ')', ',', ']', '}'}) {
        if (Begins(t, c)) return true;
    }
    if (!Begins(t, ':')) return false;
    auto second = t.first;
    ++second;
    return second != t.second;  // "::", not a label's ':'
}

}  // namespace

nodNew* CExpBinTreeParser::ParsePostfix() {
    ExpNestGuard guard(*this);
    if (!guard.Ok()) return nullptr;
    nodNew* result = nullptr;
    if (!CurrentIs("(")) {
        result = ParsePrimary(0);
    } else {
        int savedLine = line;
        bool samePrevious = previous.first == current.first && previous.second == current.second;
        bool afterSizeof = !samePrevious && !AtEnd(previous) && CTokenScanner::IsWordAt(previous, "sizeof");
        bool typeGroup = false;
        if (afterSizeof) {
            TokenRange x = Peek(current);
            TokenRange y = Peek(x);
            typeGroup = IsWordChar(FirstChar(x)) &&
                        (IsWordChar(FirstChar(y)) || (Begins(y, ')') && typeInfo.IsPredefinedType(TextOf(x))));
        }
        if (typeGroup) {
            result = ParseSizeofType();
        } else {
            int follow = GetGroupFollowKind(current, end);
            line = savedLine;
            switch (follow) {
                case 1: result = afterSizeof ? ParseSizeofType() : ParseCast(); break;
                case 2: result = ParseCalleeGroup(); break;
                case 3: result = ParseStarGroup(); break;
                default: result = ParseParenGroup(); break;
            }
        }
    }
    if (result) result->endLine = line;
    return result;
}

// sizeof ( type ): a group node over the type leaf.
nodNew* CExpBinTreeParser::ParseSizeofType() {
    nodNew* group = NewNode(kExpParen, "()");
    LinkRight(group, ParseCastType());
    return group;
}

nodNew* CExpBinTreeParser::ParseCast() {
    nodNew* typeLeaf = NewNode(kExpLeaf, "@");
    Advance();
    TokenRange inside = current;
    int depth = 1;
    while (!AtEnd(current)) {
        if (CurrentBegins('(')) {
            ++depth;
        } else if (CurrentBegins(')') && --depth == 0) {
            break;
        }
        Advance();
    }
    typeLeaf->text2 = Enclose("(", RawText(inside.first, current.first), ")");
    typeLeaf->endLine = line;
    Advance();
    nodNew* cast = NewNodeOver(kExpCast, "cast", typeLeaf);
    nodNew* operand = ParseCastOperand();
    if (!operand) {
        FreeExpTree(cast);
        return nullptr;
    }
    LinkRight(cast, operand);
    return cast;
}

nodNew* CExpBinTreeParser::ParseCastOperand() {
    if (CurrentBegins('(')) return ParsePostfix();
    std::string t = TextOf(current);
    if (t == "&" || t == "*" || IfPrefixUnaryOp(")", t)) return ParseUnaryExp();
    if (CurrentBegins('{')) return ParseBraceExp();
    return ParsePrimary(0);
}

// (callee)(arguments), the callee being a pointer as in (*fp)(a).
nodNew* CExpBinTreeParser::ParseCalleeGroup() {
    nodNew* callee = nullptr;
    if (mode == 31) {
        // The reformatter keeps such a callee as written, on one line: the line breaks in
        // and after it are counted, and written, as those of the text around it.
        TokenRange after = scanner.FindMatchingParen(current, end, false);
        callee = NewNode(kExpLeaf, "");
        callee->text2 = OneLine(RawText(current.first, after.first));
        current = after;
    } else {
        Advance();
        callee = ParseCondExp();
        Step();
    }
    return ParsePointerCall(callee);
}

// A group of stars followed by subscripts, as in (*)[4].
nodNew* CExpBinTreeParser::ParseStarGroup() {
    nodNew* result = ParseArgumentGroup();
    while (result && CurrentIs("[")) {
        Advance();
        nodNew* subscript = NewNodeOver(kExpSubscript, "[", result);
        RecordPostfixSpacing(kExpSubscript);
        if (!CurrentBegins(']')) LinkRight(subscript, ParseCommaExp());
        if (!CurrentBegins(']')) {
            FreeExpTree(subscript);
            return nullptr;
        }
        Advance();
        result = subscript;
    }
    return result;
}

// A parenthesised expression, with at most one postfix operator after it.
nodNew* CExpBinTreeParser::ParseParenGroup() {
    nodNew* group = ParseArgumentGroup();
    if (!group || AtEnd(current)) return group;
    std::string t = TextOf(current);
    if (t == "++" || t == "--") {
        nodNew* post = NewNodeOver(t == "++" ? kExpIncrement : kExpDecrement, t.c_str(), group);
        Advance();
        return post;
    }
    if (t == "." || t == "->" || t == "[") return ParseMemberChain(group, t);
    return group;
}

nodNew* CExpBinTreeParser::ParsePrimary(int choice) {
    ExpNestGuard guard(*this);
    if (!guard.Ok() || AtEnd(current)) return nullptr;
    char c = FirstChar(current);
    if (c == ';' || c == '{' || c == '?' || c == ',' || c == ')' || CurrentIs("<<") || CurrentIs(">>") ||
        CurrentIs(":")) {
        return nullptr;
    }
    if (choice == 1) return ParseCondExp();
    nodNew* result = nullptr;
    if (c == '"') {
        numericFlag = false;
        result = ParseLiteral(false);
    } else if (c == '\'') {
        result = ParseLiteral(false);
    } else if (IsWordChar(c) || c == '.') {
        if (numericFlag && IsNameStart(c)) {
            Peek(current);
            numericFlag = false;
        }
        result = ParseNamed(TextOf(current), Peek(current));
    } else if (CurrentIs("::")) {
        result = ParseGlobalScope();
    } else {
        Advance();  // an operator that cannot start an operand is passed over
    }
    if (result) result->endLine = line;
    return result;
}

// A word (name, number, keyword) in current, next the token after it.
nodNew* CExpBinTreeParser::ParseNamed(const std::string& word, TokenRange next) {
    std::string nextText = TextOf(next);
    const std::string before = TextOf(previous);
    // After a ',' a value stands in a call's arguments, a declarator in a declaration's list.
    const bool commaBeforeDeclarator = before == "," && openArgumentGroups == 0;
    nameAfterOperator = (!before.empty() && !IsWordChar(before[0]) && !commaBeforeDeclarator && before != "{" &&
                         before != "}" && before != ";" && !(previous.first == current.first)) ||
                        (valueAtStart && AtEnd(previous));  // the parse's first token
    if (word == "L" && Begins(next, '"')) {
        Advance();
        return ParseLiteral(true);
    }
    if (word.size() > 2 && word[0] == 'L' && word[1] == '\'') return ParseLiteral(false);
    if (IsRawStringLiteral(word)) return ParseLiteral(false);
    // new is decided before names are merged, so that its type words stay its own.
    if (word == "new" && IsNameStart(FirstChar(next))) return ParseNewExp();
    if (word == "new" && Begins(next, '(')) return ParsePlacementNewExp();
    nodNew* leaf = MakeNameLeaf(word);
    if ((word == "cin" || word == "cout") && (nextText == "<<" || nextText == ">>")) {
        Advance();
        return ParseStreamChain(leaf, TextOf(current));
    }
    // "pair<A, B>(a, b)"; a variable named pair ("pair.first", "P pair{1, 2}", "f(pair, x)",
    // "int pair = 1") is a name like any other.
    if (fileKind == FILE_KIND_CPP && word == "pair" && nextText != "." && nextText != "->" && nextText != "{" &&
        nextText != "=" && nextText != "," && nextText != ";" && nextText != ")") {
        FreeNode(leaf);
        return ParsePair();
    }
    if (mode == 41 && word == "defined") {
        Advance();
        if (AtEnd(current)) {
            FreeNode(leaf);
            return nullptr;
        }
        return CurrentBegins('(') ? ParseDefinedParen(leaf) : ParseDefinedName(leaf);
    }
    return ParseAfterName(leaf, word);
}

// What follows a name: template arguments, a declarator, a postfix operator, a member
// chain, a call or a scope chain.
nodNew* CExpBinTreeParser::ParseAfterName(nodNew* leaf, const std::string& word) {
    previous = current;
    Step();  // at the end of the text this makes current the end
    if (AtEnd(current)) return leaf;
    std::string s = TextOf(current);
    if (s == "<") {
        ParseTemplateArgs(leaf, word);
        s = TextOf(current);
    }
    char c = FirstChar(current);
    if (IsNameStart(c)) return mode == 41 ? leaf : ParseDeclaredName(leaf, s);
    if (c == '*' || s == "&") return ParsePointerDeclarator(leaf);
    if (s == "++" || s == "--") return ParsePostIncDec(leaf, s);
    if (s == "." || s == "->" || s == "[") return ParseMemberChain(leaf, s);
    if (s == "(") return ParseCall(leaf);
    if (s == "::") return ParseScopeChain(leaf);
    if (s == "{" && IsFunctionalCastBrace(leaf)) return ParseFunctionalCast(leaf);
    return leaf;
}

namespace {

// Words that a brace can follow without making a value of a type: a block, a body or a
// brace list that belongs to the statement, not to the word.
bool OpensBlockAfter(const std::string& word) {
    static const char* const kWords[] = {"else",  "do",     "try",      "namespace", "struct",   "class",
                                         "union", "enum",   "return",   "const",     "noexcept", "mutable",
                                         "final", "override", "co_return", "co_yield", "requires", "throw"};
    for (const char* w : kWords) {
        if (word == w) return true;
    }
    return false;
}

}  // namespace

// (C++) T{...} after one type word makes a value of that type, as size_t{} or F{h()}, where
// an operator shows that a value stands (a declarator's x{1} stays the declaration's). A
// statement's own block holds a ';' between its braces; a value's brace list does not.
bool CExpBinTreeParser::IsFunctionalCastBrace(const nodNew* leaf) {
    if (fileKind != FILE_KIND_CPP || mode == 41 || !nameAfterOperator || leaf->text2.find(' ') != std::string::npos) return false;
    if (OpensBlockAfter(leaf->text2)) return false;
    int depth = 0;
    for (TokenRange t = current; !AtEnd(t); t = Peek(t)) {
        if (Begins(t, ';')) return false;
        if (Begins(t, '{')) {
            ++depth;
        } else if (Begins(t, '}') && --depth == 0) {
            return true;
        }
    }
    return false;
}

// The brace list with the type leaf as its left operand, then a member chain after it.
nodNew* CExpBinTreeParser::ParseFunctionalCast(nodNew* leaf) {
    nodNew* list = ParseBraceExp();
    if (!list) {
        FreeExpTree(leaf);
        return nullptr;
    }
    LinkLeft(list, leaf);
    list->firstLine = leaf->firstLine;
    const std::string s = TextOf(current);
    if (s == "." || s == "->" || s == "[") return ParseMemberChain(list, s);
    return list;
}

// The leaf of a name or number; following words are merged into it ("unsigned int"),
// except in #if lines.
nodNew* CExpBinTreeParser::MakeNameLeaf(const std::string& word) {
    nodNew* leaf = NewNode(kExpLeaf, "@");
    leaf->text2 = word;
    leaf->mark = mark;
    mark = 0;
    if (mode == 41 && word != "sWholeStr") return leaf;
    while (!(current.second == end)) {
        TokenRange next = Peek(current);
        if (AtEnd(next) || !IsWordChar(FirstChar(next))) break;
        Step();
        leaf->text2 += ' ';
        leaf->text2 += TextOf(current);
        if (AtEnd(current) || current.second == end) break;
    }
    return leaf;
}

bool CExpBinTreeParser::IsTemplateArgList(const std::string& name, TokenRange less) {
    if (fileKind == FILE_KIND_CPP && IsNamedCast(name)) return ClosesTypeList(less);
    if (fileKind != FILE_KIND_CPP) return false;
    const bool knownTemplate = nameMap.contains(name) || (templateNames != nullptr && templateNames->contains(name));
    if (!knownTemplate) return ClosesArgumentList(less);
    for (TokenRange t = Peek(less);; t = Peek(t)) {
        if (AtEnd(t) || Begins(t, ';')) return ClosesArgumentList(less);
        if (Begins(t, ',')) continue;
        if (Begins(t, '>')) return true;
        if (!IsWordChar(FirstChar(t))) return ClosesArgumentList(less);
    }
}

// Whether the '<' at less opens template arguments of any name rather than a comparison:
// the list closes before the statement or the bracket around it ends, and after its '>'
// stands what cannot begin an operand ("v<int>;", "T<A, B>::value"), or '(' when the list
// names a type keyword or expands a pack ("Cast<const T&>(x)", "V<T...>(v...)"). A
// comparison may not be written either way.
bool CExpBinTreeParser::ClosesArgumentList(TokenRange less) {
    int depth = 1;
    int brackets = 0;
    bool typeWord = false;
    for (TokenRange t = Peek(less); !AtEnd(t); t = Peek(t)) {
        if (Begins(t, ';') || Begins(t, '{') || Begins(t, '}')) return false;
        if (Begins(t, '(') || Begins(t, '[')) {
            ++brackets;
        } else if (Begins(t, ')') || Begins(t, ']')) {
            if (--brackets < 0) return false;
        } else if (brackets > 0) {
            continue;
        } else if (TextOf(t) == "<") {
            ++depth;
        } else if (const int closes = AngleCloses(t)) {
            depth -= closes;
            if (depth < 0) return false;
            if (depth == 0) {
                const TokenRange after = Peek(t);
                return EndsOperandList(after) || (typeWord && Begins(after, '('));
            }
        } else if (Begins(t, '<') || Begins(t, '>')) {
            return false;  // "<<", "<=", ">=": an operator of values
        } else if (IsTypeKeyword(TextOf(t)) || TextOf(t) == "...") {
            // A pack expanded in the list ("V<T...>(v...)") is no operand of a comparison.
            typeWord = true;
        }
    }
    return false;
}

bool CExpBinTreeParser::IsNamedCast(const std::string& name) {
    return name == "static_cast" || name == "dynamic_cast" || name == "const_cast" || name == "reinterpret_cast";
}

// Whether the '<' at less opens a type that a '>' closes before the statement ends: the
// type of a named cast may be qualified, a pointer or a template ("const ns::T<int>*").
bool CExpBinTreeParser::ClosesTypeList(TokenRange less) {
    int depth = 1;
    for (TokenRange t = Peek(less); !AtEnd(t); t = Peek(t)) {
        if (Begins(t, ';') || Begins(t, '{') || Begins(t, '}')) return false;
        if (Begins(t, '<')) {
            ++depth;
        } else if (Begins(t, '>') && --depth == 0) {
            return true;
        }
    }
    return false;
}

nodNew* CExpBinTreeParser::ParseTemplateArgs(nodNew* leaf, const std::string& name, bool certain) {
    if (certain ? !CurrentIs("<") : !IsTemplateArgList(name, current)) return leaf;
    leaf->text2 += '<';
    Step();
    int depth = 1;
    while (!AtEnd(current)) {
        if (CurrentBegins('<')) {
            ++depth;
        } else if (CurrentBegins('>')) {
            // ">>" may close this list and the one around it.
            const int closes = std::max(1, AngleCloses(current));
            depth -= closes;
            if (depth <= 0) {
                leaf->text2.append(static_cast<std::size_t>(closes + depth - 1), '>');
                break;
            }
        }
        leaf->text2 += TextOf(current);
        Advance();
    }
    leaf->text2 += '>';
    Advance();
    return leaf;
}

// (C++) The word template after '.', '->' or '::' says that the name after it is a
// template's; it is passed over.
bool CExpBinTreeParser::SkipTemplateKeyword() {
    if (fileKind != FILE_KIND_CPP || !CurrentIs("template") || !IsNameStart(FirstChar(Peek(current)))) return false;
    Advance();
    return true;
}

// A name followed by another word, as in a declaration written inside an expression.
nodNew* CExpBinTreeParser::ParseDeclaredName(nodNew* leaf, const std::string& word) {
    AppendWord(leaf->text2, word);
    Advance();
    if (IsLetter(FirstChar(current))) {
        AppendWord(leaf->text2, TextOf(current));
        Advance();
    }
    while (CurrentBegins('*')) {
        AppendWord(leaf->text2, TextOf(current));
        Advance();
    }
    if (CurrentBegins('(')) {
        TokenRange second = scanner.FindMatchingParen(current, end, false);
        if (Begins(second, '(')) {
            TokenRange stop = scanner.FindMatchingParen(second, end, false);
            while (!AtEnd(current) && !(current.first == stop.first)) {
                AppendWord(leaf->text2, TextOf(current));
                Advance();
            }
        }
    }
    return leaf;
}

// A name followed by '*' or '&': a multiplication or bitwise and when an operand follows,
// otherwise a declarator ("char *" in a cast or template argument).
nodNew* CExpBinTreeParser::ParsePointerDeclarator(nodNew* leaf) {
    std::string marks = TextOf(current);
    for (TokenRange next = Peek(current); Begins(next, '*') || Begins(next, '&'); next = Peek(current)) {
        Advance();
        marks += TextOf(current);
    }
    TokenRange after = Peek(current);
    char c = FirstChar(after);
    if (IsWordChar(c) || c == '(' || c == '.' || IfPrefixUnaryOp("*", TextOf(after))) return leaf;
    AppendWord(leaf->text2, marks);
    Advance();
    return leaf;
}
