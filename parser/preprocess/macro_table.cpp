/*
 * Reads a #define directive into a MacroDefinition and keeps the resulting records in a multimap
 * ordered by name. ParseMacroDefinition runs a DefinitionReader over the text; MakeMacroData turns
 * its result into a record numbered from the table's size, and StoreMacro then puts that record in
 * for the last one of its name. The number has to be taken before storing, since the store can
 * change the size. Look-up, copy and removal share one search, LastOfName, so they agree on which
 * entry counts.
 */
#include "parser/preprocess/macro_table.h"

#include "core/scanner/token_scanner.h"
#include "core/stream/scan_token.h"
#include "parser/preprocess/line_text.h"
#include "core/scanner/scan_mode.h"

namespace preprocess {

const char* const kNoBodyText = "quillmar";

std::string RangeString(BrenStream::iterator from, BrenStream::iterator to) {
    // A token lies within one block nearly always: its characters are then copied at once.
    // The walk below stops at the same place (a position never stands at its block's end).
    if (from.ptr != nullptr && from.ptr < from.blockEnd) {
        // Both ends must lie in one block for the pointer copy; a `to` before `from` or at the
        // block's end is left to the walk.
        const bool inSameBlock = to.ptr != nullptr && to.blockEnd == from.blockEnd && to.ptr >= from.ptr &&
                                 to.ptr < to.blockEnd;
        if (inSameBlock) return std::string(from.ptr, to.ptr);
        const bool lastBlock = from.block == nullptr || from.block->next == nullptr;
        // A null `to.ptr` is the stream's end, so with no further block the rest of this one is
        // the whole text.
        if (to.ptr == nullptr && lastBlock) return std::string(from.ptr, from.blockEnd);
    }
    std::string text;
    for (auto it = from; it.ptr != nullptr && !(it == to); ++it) text += *it;
    return text;
}

std::string RangeString(TokenRange range) { return RangeString(range.first, range.second); }

namespace {

// The last entry under the name: the one before the first entry past it, when it has the
// name. One descent of the tree, where equal_range makes two.
MacroTable::const_iterator LastOfName(const MacroTable& table, const std::string& name) {
    // Equal keys keep their insertion order, so the last one is the newest. With keys A, B, B, D,
    // a search for B gets D here and steps back to the second B; a search for C also gets D, steps
    // back to B, and the name test below turns that into a miss.
    auto after = table.upper_bound(name);
    if (after == table.begin()) return table.end();
    auto last = std::prev(after);
    return last->first == name ? last : table.end();
}

}  // namespace

const MacroData* LookupMacro(const MacroTable& table, const std::string& name) {
    auto last = LastOfName(table, name);
    return last == table.end() ? nullptr : &last->second;
}

MacroData FindMacro(const MacroTable& table, const std::string& name) {
    if (const MacroData* found = LookupMacro(table, name)) return *found;
    MacroData none;
    // MakeMacroData numbers from 1 up, so -1 cannot be mistaken for a stored macro.
    none.seq = -1;
    return none;
}

bool HasMacro(const MacroTable& table, const std::string& name) { return table.find(name) != table.end(); }

bool RemoveMacro(MacroTable& table, const std::string& name, MacroData* removed) {
    auto last = LastOfName(table, name);
    if (last == table.end()) return false;
    // Copied before the erase destroys the record; on a miss `removed` keeps what it held.
    if (removed) *removed = last->second;
    table.erase(last);
    return true;
}


std::string CombinTwoStrPart(const std::string& left, const std::string& right) {
    std::string joined = left;
    AppendPart(joined, right);
    return joined;
}

void AppendPart(std::string& left, std::string_view right) {
    if (right.empty()) return;
    // "int" and "x" give "int x", and "int" and "*" give "int *", but "*" and "x" give "*x".
    // `right` must not view into `left`, whose buffer may move when the blank is added.
    if (!left.empty() && IsWordByte(left.back()) && (IsWordByte(right.front()) || right.front() == '*')) left += ' ';
    left += right;
}

std::string MacroDefinition::Signature() const {
    if (!functionLike) return name;
    std::string signature = name + "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0) signature += ",";
        signature += params[i];
    }
    return signature + ")";
}

namespace {

// Walks one directive from left to right: the directive word, the name, an optional parameter
// list, then the body. It holds the directive by reference, so that text must outlive the reader.
// `end` is taken from `stream` and must stay declared after it, because members are initialised in
// declaration order.
class DefinitionReader {
public:
    DefinitionReader(const std::string& directiveText, int fileKind)
        : directive(directiveText), stream(directiveText), end(stream.end()) {
        scanner.SetMode(SCAN_MODE_PREPROCESS);
        scanner.SetFileKind(fileKind);
        scanner.SetStreamEnd(end);
    }

    MacroDefinition Read() {
        MacroDefinition def;
        TokenRange word = Next(stream.begin());
        if (AtEnd(word)) return def;
        TokenRange name = Next(word.second);
        if (AtEnd(name)) return def;
        def.hasName = true;
        def.name = RangeString(name);
        TokenRange raw = ScanToken(name.second, end);
        if (AtEnd(raw)) {
            def.nothingAfterName = true;
            return def;
        }
        TokenRange bodyStart;
        // The '(' alone does not decide: "define F(x)" has 'F' before it and is function-like,
        // while "define A (x)" has a blank there and starts a body.
        if (*raw.first == '(' && OpenParenFollowsNameDirectly()) {
            def.functionLike = true;
            TokenRange open = Next(name.second);
            ReadParams(open, &def);
            // Searched again from the opening parenthesis, so the body's start does not depend on
            // where ReadParams stopped.
            bodyStart = scanner.FindMatchingParen(open, end, false);
            def.bodyIsOneGroup = IsOneGroup(bodyStart);
        } else {
            bodyStart = Next(name.second);
        }
        ReadBody(bodyStart, &def);
        return def;
    }

private:
    bool AtEnd(const TokenRange& t) const { return t.first == end; }
    TokenRange Next(BrenStream::iterator from) { return scanner.GetToken(from, end, false); }

    // The first '(' of the directive must follow a character that is no white space.
    bool OpenParenFollowsNameDirectly() const {
        std::size_t p = directive.find('(');
        return p != std::string::npos && p > 0 && !IsSpaceByte(directive[p - 1]);
    }

    void ReadParams(TokenRange open, MacroDefinition* def) {
        TokenRange t = Next(open.second);
        if (!AtEnd(t) && CTokenScanner::IsWordAt(t, ")")) {
            def->emptyParamList = true;
            return;
        }
        // The opening parenthesis is already consumed, hence 1. Only the ')' that brings the depth
        // to 0 ends the list; inner parentheses are stored as entries like any other token except
        // a comma. An unclosed list ends with the text.
        int depth = 1;
        for (; !AtEnd(t); t = Next(t.second)) {
            std::string text = RangeString(t);
            if (text == ")" && --depth == 0) return;
            if (text == "(") ++depth;
            if (text != ",") def->params.push_back(text);
        }
    }

    // The body passes when it is exactly one parenthesised group.
    bool IsOneGroup(TokenRange first) {
        if (AtEnd(first) || *first.first != '(') return false;
        // This is the token after the closing parenthesis: none for "(a+b)", which passes, but '+'
        // for "(a)+(b)", which does not.
        TokenRange after = scanner.FindMatchingParen(first, end, false);
        return AtEnd(after);
    }

    void ReadBody(TokenRange first, MacroDefinition* def) {
        TokenRange last = first;
        for (TokenRange t = first; !AtEnd(t); t = Next(t.second)) {
            MacroBodyToken token;
            token.text = RangeString(t);
            if (!(t == first)) {
                // Scans again from the end of the previous body token, because a comment standing
                // there shows up only as a raw token, not in `t`.
                TokenRange raw = ScanToken(last.second, end);
                std::string rawText = RangeString(raw);
                token.commentBefore = rawText.size() >= 2 && (rawText.rfind("//", 0) == 0 || rawText.rfind("/*", 0) == 0);
            }
            def->body.push_back(token);
            last = t;
        }
        // Cut from the stream rather than joined from the tokens, so the spacing and comments
        // between them survive.
        if (!def->body.empty()) def->bodyText = RangeString(first.first, last.second);
    }

    const std::string& directive;
    BrenStream stream;
    BrenStream::iterator end;
    CTokenScanner scanner;
};

}  // namespace

MacroDefinition ParseMacroDefinition(const std::string& directiveText, int fileKind) {
    DefinitionReader reader(directiveText, fileKind);
    return reader.Read();
}

MacroData MakeMacroData(const MacroTable& table, const MacroDefinition& def, int line, int includeDepth,
                        const std::string& file) {
    MacroData macro;
    // With 3 entries, a redefinition gets 4; StoreMacro leaves 3 entries, so the next new name
    // gets 4 as well.
    macro.seq = static_cast<int>(table.size()) + 1;
    macro.name = def.name;
    macro.signature = def.Signature();
    macro.text = def.HasBody() ? def.bodyText : kNoBodyText;
    macro.params = def.params;
    macro.isFunctionLike = def.functionLike ? 1 : 0;
    macro.line = line;
    macro.includeDepth = includeDepth;
    macro.file = file;
    return macro;
}

void StoreMacro(MacroTable& table, MacroData macro) {
    RemoveMacro(table, macro.name);
    // A separate copy of the key, because the record that holds the name is moved in the same
    // call.
    std::string name = macro.name;
    table.emplace(std::move(name), std::move(macro));
}

}  // namespace preprocess
