// The parser object: settings, token fetching, operator spacing and node ownership.
#include "core/expr/exp_parser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/expr/exp_parser_internal.h"

CExpBinTreeParser::CExpBinTreeParser() = default;

// No token has been consumed yet, so previous starts as an empty range at the end.
CExpBinTreeParser::CExpBinTreeParser(TokenRange first, iterator endPos, int startLine)
    : line(startLine), current(first), previous(endPos, endPos), end(endPos) {}

// SettleTree takes the nodes of a finished tree out of parseNodes, and FreeExpTree erases whatever
// it deletes, so the loop meets no node a second time.
CExpBinTreeParser::~CExpBinTreeParser() {
    FreeExpTree(root);
    for (nodNew* n : parseNodes) delete n;
}

void CExpBinTreeParser::SetOutStream(std::ostream* stream) { outStream = stream; }

void CExpBinTreeParser::SetIgnoreComments(bool ignore) { ignoreComments = ignore; }

void CExpBinTreeParser::SetMode(int value) {
    mode = value;
    scanner.SetMode(value);
}

void CExpBinTreeParser::SetNameMap(std::map<std::string, std::string> names) { nameMap = std::move(names); }

void CExpBinTreeParser::SetTypeInfo(CTypeInfo info) { typeInfo = std::move(info); }

// The output stream reaches the scanner only here, since SetOutStream merely stores it. The result
// is the token at which the grammar stopped, already fetched but not part of the expression.
TokenRange CExpBinTreeParser::Parse() {
    scanner.SetMode(mode);
    scanner.SetOutStream(outStream);
    ParseExpression();
    return current;
}

std::map<int, std::string> CExpBinTreeParser::GetNameSet(int k) const {
    if (k < 0 || k > 6) return {};
    return nameSets[k];
}

// Clears what belongs to a single parse. followKinds has to go because its keys are raw text
// pointers, which could match by chance in another text. root is null while parsing runs, so an
// exception can't leave the destructor a freed tree. total, nameSets and numericFlag are not reset
// here.
void CExpBinTreeParser::ParseExpression() {
    FreeExpTree(root);
    root = nullptr;
    nesting = 0;
    lookahead = 0;
    followKinds.clear();
    abandoned = false;
    root = SettleTree(ParseCommaExp());
}

// Ends a parse: an abandoned parse, or a tree that is too high, gives no tree;
// every node made by the parse that is not part of the tree is released, and the parent
// links are made to match the tree.
nodNew* CExpBinTreeParser::SettleTree(nodNew* tree) {
    // FreeExpTree also erases the nodes from parseNodes, so the release loop below does not delete
    // them again.
    if (tree && (abandoned || SubtreeHeight(tree) > kMaxTreeHeight)) {
        FreeExpTree(tree);
        tree = nullptr;
    }
    std::vector<nodNew*> kept = SubtreeNodes(tree);
    if (tree) tree->parent = nullptr;
    for (nodNew* n : kept) {
        if (n->left) n->left->parent = n;
        if (n->right) n->right->parent = n;
        // Once every kept node is erased, parseNodes holds just the nodes that can't be reached
        // from the tree, and those are deleted next.
        parseNodes.erase(n);
    }
    for (nodNew* n : parseNodes) delete n;
    parseNodes.clear();
    return tree;
}

// Registering the node in parseNodes lets grammar code drop it on a failed path without a leak.
// All three line fields start at the current line.
nodNew* CExpBinTreeParser::NewNode(int kind, const char* text) {
    nodNew* n = new nodNew;
    n->kind = kind;
    n->text = text;
    n->firstLine = line;
    n->endLine = line;
    n->opLine = line;
    parseNodes.insert(n);
    return n;
}

nodNew* CExpBinTreeParser::NewNodeOver(int kind, const char* text, nodNew* left) {
    nodNew* n = NewNode(kind, text);
    LinkLeft(n, left);
    if (left) n->firstLine = left->firstLine;
    return n;
}

void CExpBinTreeParser::FreeNode(nodNew* node) {
    if (!node) return;
    // Without this, SettleTree or the destructor would delete the node a second time.
    parseNodes.erase(node);
    delete node;
}

void CExpBinTreeParser::FreeExpTree(nodNew* node) {
    for (nodNew* n : SubtreeNodes(node)) {
        parseNodes.erase(n);
        delete n;
    }
}

// A counted fetch consumes what it passes (echo: newlines are counted and written as the
// mode allows); a look-ahead writes nothing. Both take the scanner's line over, so a
// string literal continued over a line end advances line even in a look-ahead.
TokenRange CExpBinTreeParser::NextToken(iterator start, iterator stop, bool count) {
    scanner.SetLine(line);
    scanner.SetIgnoreComments(ignoreComments);
    // Zeroed before each fetch, so that the count added to total below covers this token alone.
    scanner.SetOutLineCount(0);
    // Past the bound a look-ahead gives an empty range at stop, which token loops take for the end
    // of the text, so they finish. The counter stays above the limit, so later look-aheads of this
    // parse fail at once too.
    if (!count && ++lookahead > kMaxLookahead) {
        abandoned = true;
        return TokenRange(stop, stop);
    }
    TokenRange token = scanner.GetToken(start, stop, count);
    line = scanner.GetLine();
    if (count) total += scanner.GetOutLineCount();
    return token;
}

void CExpBinTreeParser::Advance() {
    previous = current;
    current = NextToken(current.second, end, true);
}

// Because previous stays put, the text that RecordSpacing takes from previous to current then
// spans more than two tokens.
void CExpBinTreeParser::Step() { current = NextToken(current.second, end, true); }

TokenRange CExpBinTreeParser::Peek(TokenRange token) { return NextToken(token.second, end, false); }

bool CExpBinTreeParser::AtEnd(const TokenRange& token) const {
    // A null position counts as the end too, which keeps TextOf and CurrentIs from reading through
    // it.
    return token.first == end || token.first.ptr == nullptr;
}

std::string CExpBinTreeParser::TextOf(const TokenRange& token) const {
    return AtEnd(token) ? std::string() : GetTokenText(token);
}

bool CExpBinTreeParser::CurrentIs(const char* text) const {
    return !AtEnd(current) && CTokenScanner::IsWordAt(current, text);
}

bool CExpBinTreeParser::CurrentBegins(char c) const { return exp_detail::Begins(current, c); }

std::string CExpBinTreeParser::GetTokenText(TokenRange range) const {
    std::string raw;
    BrenStream::AppendText(raw, range.first, range.second);
    std::string text;
    if (std::none_of(raw.begin(), raw.end(), [](char c) { return c == '\\'; })) {
        text = std::move(raw);  // no line join to take out
    } else {
        text.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // Only a backslash directly before a newline is dropped, together with that newline;
            // other backslashes, such as those of escapes in literals, are kept.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\n') {
                ++i;
                continue;
            }
            text += raw[i];
        }
    }
    // Tested after the joins are removed, so a point split from its digit by a line join is
    // covered as well.
    if (text.size() > 1 && text[0] == '.' && exp_detail::IsDigit(text[1])) text.insert(text.begin(), '0');
    return text;
}

std::string CExpBinTreeParser::RawText(iterator from, iterator to) const { return GetTokenText({from, to}); }

// Looks for a space in the text from previous through current. With blankAfterFirst, a space past
// the first character is the finding, so "a [" is recorded and "a[" is not; without it, the lack
// of any space is, so "a+" is recorded and "a +" is not. Tabs and newlines don't count as spaces.
void CExpBinTreeParser::RecordSpacing(int set, bool blankAfterFirst) {
    std::string text = GetTokenText({previous.first, current.second});
    size_t blank = text.find(' ', blankAfterFirst ? 1 : 0);
    bool record = blankAfterFirst ? blank != std::string::npos : blank == std::string::npos;
    // emplace keeps an existing entry, so each set holds the first finding of a line and ignores
    // later ones.
    if (record) nameSets[set].emplace(line, text);
}

void CExpBinTreeParser::RecordOperatorSpacing(int kind) { RecordSpacing(kind == kExpComma ? 6 : 0, false); }

void CExpBinTreeParser::RecordUnarySpacing() { RecordSpacing(1, true); }

// Here a space is the finding, the reverse of RecordOperatorSpacing; kinds without a case record
// nothing.
void CExpBinTreeParser::RecordPostfixSpacing(int kind) {
    switch (kind) {
        case kExpDot:
        case kExpArrow: RecordSpacing(2, true); break;
        case kExpSubscript: RecordSpacing(3, true); break;
        case kExpCall: RecordSpacing(4, true); break;
        case kExpScope: RecordSpacing(5, true); break;
        default: break;
    }
}
