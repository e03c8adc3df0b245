// Array elements in ultimate values: index texts out of access texts and trees, one element
// cut out of a whole brace initialiser, and the lookup of an element's value in the
// ultimate value table (an assignment of the element itself, or of the whole array).
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "core/expr/exp_literal.h"
#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "core/types/type_info.h"
#include "flow/control_flow.h"
#include "flow/query/query_text.h"
#include "flow/flow_state.h"

namespace {

// An index text read as a decimal integer: leading white space, a sign, digits; 0 when
// it does not begin with a number. Values past the int range stay at its bound.
int IndexNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Digits are still consumed but no longer added once the value has passed INT_MAX, so a
        // digit string of any length cannot overflow the long long. Because the clamp comes before
        // the sign, "-9999999999" gives -2147483647.
        if (value <= INT_MAX) value = value * 10 + (text[at] - '0');
    }
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

// Returns the texts inside the first run of bracket groups, outermost dimension first. Nested
// brackets stay part of their group: "a[i][b[2]].c[3]" gives "i" and "b[2]", and the member's
// index is not read.
std::vector<std::string> CControlFlow::GetArrayElemIndexStr(std::string target) {
    std::vector<std::string> indexes;
    std::size_t open = target.find('[');
    while (open != std::string::npos) {
        int depth = 1;
        std::size_t at = open + 1;
        for (; at < target.size(); ++at) {
            if (target[at] == '[') {
                ++depth;
            } else if (target[at] == ']' && --depth == 0) {
                break;
            }
        }
        if (at >= target.size()) break;  // a group the text ends inside adds nothing
        indexes.push_back(target.substr(open + 1, at - open - 1));
        // The next group counts only when its bracket follows directly on the closing one; a blank
        // or any other character ends the run.
        open = at + 1 < target.size() && target[at + 1] == '[' ? at + 1 : std::string::npos;
    }
    return indexes;
}

// Descends one brace level per index, then cuts out the text up to the next comma or closing
// brace. For "{{1,2},{3,4}}" with indexes "1" and "0" it passes one comma, enters the second inner
// brace, passes none there and returns "3".
std::string CControlFlow::GetSpecElemValFromWhole(std::vector<std::string> indexes, std::string whole) {
    BrenStream stream(whole);
    const BrenStream::iterator end = stream.end();
    CTokenScanner& scanner = state->query.scanner;
    auto next = [&](const TokenRange& token) { return get_token(token.second, end, false); };
    auto is = [&](const TokenRange& token, const char* text) {
        return !pathwork::AtTokenEnd(token, end) && GetFirstTokenString(token) == text;
    };
    const TokenRange opening = get_token(stream.begin(), end, false);
    if (pathwork::AtTokenEnd(opening, end)) return std::string();
    TokenRange current = next(opening);  // the first token is taken as the opening "{"
    for (const std::string& index : indexes) {
        const int wanted = IndexNumber(index);
        // A nested brace group is jumped over as a whole so that its commas are not counted as
        // element separators. An index of zero or below passes no comma and stays at the first
        // element.
        for (int passed = 0; passed < wanted && !pathwork::AtTokenEnd(current, end);) {
            current = is(current, "{") ? scanner.FindMatchingBrace(current, end, false) : next(current);
            if (is(current, ",")) ++passed;
        }
        if (is(current, ",")) current = next(current);
        if (is(current, "{")) current = next(current);
    }
    const TokenRange start = current;
    while (!pathwork::AtTokenEnd(current, end) && !is(current, ",") && !is(current, "}")) {
        // Parentheses are skipped as a unit, so the comma in a value such as f(1,2) does not end
        // the element.
        current = is(current, "(") ? scanner.FindMatchingParen(current, end, false) : next(current);
    }
    // Running out of tokens means that the index lies past the initialiser or the text lacks its
    // closing brace; both give an empty string.
    if (pathwork::AtTokenEnd(current, end) || pathwork::AtTokenEnd(start, end)) return std::string();
    return GetFirstTokenString(TokenRange(start.first, current.first));
}

// Looks up an element by its access text, using the index list on top of the stack. The element's
// own value wins over one cut out of a whole initialiser; if neither can be used, found is 0 and
// the access text comes back unchanged.
std::string CControlFlow::GetArrayUltimatStr(std::string name, std::string access, int& found) {
    const pathwork::QueryState& q = state->query;
    std::vector<std::string> indexes;
    bool allComputed = true;
    if (!q.indexListStack.empty()) {
        const std::vector<pathwork::IndexRecord>& records = q.indexListStack.back();
        // Read back to front, because GetSpecElemValFromWhole takes the first dimension first.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            indexes.push_back(it->text);
            allComputed = allComputed && it->computed;
        }
    }
    CTypeInfo tokens;
    bool direct = false;
    bool haveWhole = false;
    std::string element;
    std::string whole;
    auto [first, last] = q.ultimateValues.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const VarUseData& record = it->second;
        // The loop does not stop at a match, so of several records that fit, the last one in table
        // order supplies the value.
        if (tokens.TypeTextsEqual(record.text2, access)) {
            element = record.valueText;
            direct = true;
        } else if (!record.valueText.empty() && (record.text2 == name || record.valueText.front() == '{')) {
            whole = record.valueText;
            haveWhole = true;
        }
    }
    found = 1;
    if (direct) return element;
    // A whole initialiser can be cut only with known numbers; IndexNumber would read an uncomputed
    // name as 0 and pick the wrong element.
    if (haveWhole && allComputed) return GetSpecElemValFromWhole(indexes, whole);
    found = 0;
    return access;
}

// The same lookup for a name token: the indexes are read from the bracket groups that follow it up
// to `end`. On failure it returns an empty string, not the access text as the other overload does.
std::string CControlFlow::GetArrayUltimatStr(TokenRange name, BrenStream::iterator end, int& found) {
    const std::string arrayName = GetFirstTokenString(name);
    std::vector<std::string> indexes;
    bool allConstant = true;
    TokenRange open = get_token(name.second, end, false);
    while (!pathwork::AtTokenEnd(open, end) && GetFirstTokenString(open) == "[") {
        TokenRange close = get_token(open.second, end, false);
        for (int depth = 1; !pathwork::AtTokenEnd(close, end); close = get_token(close.second, end, false)) {
            const std::string text = GetFirstTokenString(close);
            if (text == "[") ++depth;
            if (text == "]" && --depth == 0) break;
        }
        if (pathwork::AtTokenEnd(close, end)) break;
        const std::string inner = GetFirstTokenString(TokenRange(open.second, close.first));
        // Empty brackets add no index and do not count as a non-constant one.
        if (inner.find_first_not_of(" \t\r\n") != std::string::npos) {
            // A constant index is kept as the integer it gives, as element targets write it.
            int constant = 0;
            const double value = GetConExpVal(GetUltimateExpStr(inner), constant);
            if (constant == 1) {
                indexes.push_back(std::to_string(ToInt32(value)));
            } else {
                allConstant = false;
            }
        }
        open = get_token(close.second, end, false);
    }
    bool haveElement = false;
    bool haveWhole = false;
    std::string element;
    std::string whole;
    auto [first, last] = state->query.ultimateValues.equal_range(arrayName);
    for (auto it = first; it != last; ++it) {
        const VarUseData& record = it->second;
        // A record whose value begins with a brace is taken as the whole array before its target
        // is compared, so it never reaches the element test below.
        if (record.text2 == arrayName || (!record.valueText.empty() && record.valueText.front() == '{')) {
            whole = record.valueText;
            // The index lists must agree in number and text. If 1+1 evaluates to the constant 2,
            // an access a[1+1][3] gives "2" and "3" and so matches a record for "a[2][3]".
            haveWhole = true;
        } else if (record.text2.find('[', 1) != std::string::npos && GetArrayElemIndexStr(record.text2) == indexes) {
            element = record.valueText;
            haveElement = true;
        }
    }
    found = 1;
    if (haveElement) return element;
    if (haveWhole && allConstant) return GetSpecElemValFromWhole(indexes, whole);
    found = 0;
    return std::string();
}

// Each subscript node has the array on its left, so going left from a[i][j] passes a[i] and ends
// at a. A base that is not a plain leaf, or a null node, gives an empty string.
std::string CControlFlow::GetArrayNameFromExp(nodNew* node) {
    while (node != nullptr && node->kind == kExpSubscript) node = node->left;
    return node != nullptr && node->kind == kExpLeaf ? node->text2 : std::string();
}

std::vector<std::string> CControlFlow::GetElemIndexFromArrayExp(nodNew* node) {
    CExpBinTreeParser printer;
    std::vector<std::string> indexes;
    for (; node != nullptr && node->kind == kExpSubscript; node = node->left) {
        // The outermost node holds the last index, so each one found goes to the front: a[1][2]
        // meets "2" first and still returns "1", "2".
        indexes.insert(indexes.begin(), printer.ExpTreeToString(node->right, node->right));
    }
    return indexes;
}

// The inverse of GetArrayElemIndexStr: "a" with "1" and "2" gives "a[1][2]". The name is taken by
// value, so the caller's string is not extended.
std::string CControlFlow::GetArrayWholeOperandStr(std::string name, std::vector<std::string> indexes) {
    for (const std::string& index : indexes) name += "[" + index + "]";
    return name;
}

// Parses each text on its own and stops at the first whose parser flag is not set; an empty list
// gives true.
bool CControlFlow::GetIfAllElemComputed(std::vector<std::string> texts) {
    for (const std::string& text : texts) {
        BrenStream stream(text);
        CExpBinTreeParser parser(get_token(stream.begin(), stream.end(), false), stream.end(), 1);
        parser.fileKind = FILE_KIND_C;
        parser.SetMode(37);
        parser.Parse();
        if (!parser.GetFlag()) return false;
    }
    return true;
}

// The result is 1 when the text's first token is an opening brace and 0 otherwise; no elements are
// counted.
int CControlFlow::GetArrayFirstDimBound(std::string text) {
    BrenStream stream(text);
    const TokenRange first = get_token(stream.begin(), stream.end(), false);
    return !pathwork::AtTokenEnd(first, stream.end()) && GetFirstTokenString(first) == "{" ? 1 : 0;
}

// Turns a flat offset into one index per dimension. Offset 5 with bounds "2" and "3" gives 5 % 3 =
// 2 for the last and 5 / 3 = 1 for the first. The first bound is never read, so offset 7 gives 2
// and 1; an empty bounds list gives an empty result.
std::vector<int> CControlFlow::GetArrayElemIndexStrFromUltiIndex(int offset, std::vector<std::string> bounds) {
    // Row-major: the last dimension varies fastest; the first takes what is left over, and
    // a dimension without a positive bound takes the rest as well.
    std::vector<int> indexes(bounds.size(), 0);
    long long rest = offset;
    for (std::size_t d = bounds.size(); d-- > 1;) {
        const int bound = IndexNumber(bounds[d]);
        if (bound <= 0) {
            indexes[d] = static_cast<int>(rest);
            // With nothing left over, every dimension before this one gets index 0.
            rest = 0;
            continue;
        }
        indexes[d] = static_cast<int>(rest % bound);
        rest /= bound;
    }
    if (!indexes.empty()) indexes[0] = static_cast<int>(rest);
    return indexes;
}
