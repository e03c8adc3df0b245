// Bracket groups that belong to a word of a function head.
#include "core/scanner/head_groups.h"

#include "core/scanner/token_check.h"

namespace head_groups {

using token_check::AtEnd;
using token_check::BeginsWith;
using token_check::IsName;

BracketGroup ReadBracketGroup(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end) {
    BracketGroup group;
    if (!BeginsWith(open, '(')) return group;
    group.text = "(";
    int depth = 1;
    TokenRange t = open;
    for (;;) {
        t = scanner.GetToken(t.second, end, false);
        if (AtEnd(t, end)) {
            group.close = t;
            return group;
        }
        if (BeginsWith(t, '(')) {
            ++depth;
        } else if (BeginsWith(t, ')') && --depth == 0) {
            group.text += ')';
            group.close = t;
            group.closed = true;
            return group;
        }
        group.text += CTokenScanner::TokenText(t);
        ++group.innerTokens;
    }
}

bool IsTypeofWord(const TokenRange& t) {
    return CTokenScanner::IsWordAt(t, "typeof") || CTokenScanner::IsWordAt(t, "__typeof__") ||
           CTokenScanner::IsWordAt(t, "__typeof");
}

bool IsMacroNameGroup(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end) {
    if (!BeginsWith(open, '(')) return false;
    if (!IsName(scanner.GetToken(open.second, end, false))) return false;
    const BracketGroup group = ReadBracketGroup(scanner, open, end);
    if (!group.closed || group.innerTokens < 2) return false;
    return BeginsWith(scanner.GetToken(group.close.second, end, false), '(');
}

}  // namespace head_groups
