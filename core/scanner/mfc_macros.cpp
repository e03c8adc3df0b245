// Recognising the MFC map and declaration macros and passing over them; the tokens
// passed are written to the output so that the map is copied unchanged.
#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"

using token_check::AtEnd;
using token_check::BeginsWith;

namespace {

// Finds MFC macros by name and copies their tokens to the output while passing over them.
// MfcMacroKind turns a name into a code through the table, and SkipMfcMacro uses that code to
// choose between passing one argument list and passing a whole map up to its end macro. Both ways
// read through ReadEmitted, starting after the name, which is not emitted here. The token given
// back is the first one after the macro; it has not been emitted, so that is left to the caller.
struct MfcName {
    const char* name;
    int code;
};

// END_MESSAGE_MAP is the one closing name with a code; the other maps' closing names are matched
// by their text in SkipMapBlock.
constexpr MfcName kMfcNames[] = {
    {"BEGIN_MESSAGE_MAP", CTokenScanner::kBeginMessageMap},
    {"DECLARE_MESSAGE_MAP", CTokenScanner::kDeclareMessageMap},
    {"DECLARE_DYNCREATE", CTokenScanner::kDeclareDynCreate},
    {"END_MESSAGE_MAP", CTokenScanner::kEndMessageMap},
    {"IMPLEMENT_DYNCREATE", CTokenScanner::kImplementDynCreate},
    {"BEGIN_DISPATCH_MAP", CTokenScanner::kBeginDispatchMap},
    {"BEGIN_EVENT_MAP", CTokenScanner::kBeginEventMap},
    {"BEGIN_PROPPAGEIDS", CTokenScanner::kBeginPropPageIds},
    {"IMPLEMENT_OLECREATE_EX", CTokenScanner::kImplementOleCreateEx},
    {"IMPLEMENT_OLETYPELIB", CTokenScanner::kImplementOleTypeLib},
    {"IMPLEMENT_OLECTLTYPE", CTokenScanner::kImplementOleCtlType},
    {"IMPLEMENT_DYNAMIC", CTokenScanner::kImplementDynamic},
    {"IMPLEMENT_SERIAL", CTokenScanner::kImplementSerial},
    {"BEGIN_EVENTSINK_MAP", CTokenScanner::kBeginEventSinkMap},
};

}  // namespace

// Gives 0 both for a word not in the table and for a listed name with no '(' after it, so such a
// name used as a plain identifier is not taken for a macro.
int CTokenScanner::MfcMacroKind(TokenRange token, iterator end) {
    for (const MfcName& m : kMfcNames) {
        if (IsWordAt(token, m.name)) return BeginsWith(Next(token, end), '(') ? m.code : 0;
    }
    return 0;
}

// Moves t on by one token. On false, t is the end and has not been emitted, so callers can return
// it as it is.
bool CTokenScanner::ReadEmitted(TokenRange& t, iterator end) {
    t = GetToken(t.second, end, true);
    if (AtEnd(t, end)) return false;
    EmitToken(t);
    return true;
}

TokenRange CTokenScanner::SkipMfcMacro(TokenRange token, iterator end, int kind) {
    switch (kind) {
        case kBeginMessageMap: return SkipMapBlock(token, end, "END_MESSAGE_MAP", 0);
        case kBeginDispatchMap: return SkipMapBlock(token, end, "END_DISPATCH_MAP", 0);
        case kBeginEventMap: return SkipMapBlock(token, end, "END_EVENT_MAP", 0);
        // The closing macro carries one token, the class name, between its brackets; those of the
        // other maps are empty.
        case kBeginPropPageIds: return SkipMapBlock(token, end, "END_PROPPAGEIDS", 1);
        case kBeginEventSinkMap: return SkipMapBlock(token, end, "END_EVENTSINK_MAP", 0);
        case kDeclareMessageMap: {
            TokenRange t = token;
            // Takes two tokens without looking at them; MfcMacroKind has already seen the '('.
            for (int i = 0; i < 2; ++i) {  // "(" and ")"
                if (!ReadEmitted(t, end)) return t;
            }
            return GetToken(t.second, end, true);
        }
        case kDeclareDynCreate:
        case kImplementDynCreate:
        case kImplementOleCreateEx:
        case kImplementOleTypeLib:
        case kImplementOleCtlType:
        case kImplementDynamic:
        case kImplementSerial:
            return SkipMacroArgs(token, end);
        default:  // END_MESSAGE_MAP and unknown codes: nothing further
            return GetToken(token.second, end, true);
    }
}

// Nested groups are counted, so "(A, (B))" takes depth through 1, 2, 1 and 0 and ends at the outer
// ')'. If the stream ends first, the end is returned.
TokenRange CTokenScanner::SkipMacroArgs(TokenRange name, iterator end) {
    TokenRange t = GetToken(name.second, end, true);
    if (!BeginsWith(t, '(')) return t;  // no argument list: go on from here
    EmitToken(t);
    int depth = 1;
    while (depth > 0) {
        if (!ReadEmitted(t, end)) return t;
        if (BeginsWith(t, '(')) {
            ++depth;
        } else if (BeginsWith(t, ')')) {
            --depth;
        }
    }
    return GetToken(t.second, end, true);
}

// innerTokens is the exact number of tokens expected between the closing macro's brackets. With 0,
// "END_MESSAGE_MAP()" ends the map, while "END_MESSAGE_MAP(x)" does not and the copying goes on.
TokenRange CTokenScanner::SkipMapBlock(TokenRange name, iterator end, const char* endName, int innerTokens) {
    TokenRange t = name;
    for (;;) {
        if (!ReadEmitted(t, end)) return t;
        // An end name not followed by its "( ... )" does not end the map; the token that
        // broke the pattern is looked at again.
        while (IsWordAt(t, endName)) {
            if (!ReadEmitted(t, end)) return t;
            // Goes back to the while test with the new t, so a second end name right after the
            // first can still close the map.
            if (!IsWordAt(t, "(")) continue;
            for (int i = 0; i < innerTokens; ++i) {
                if (!ReadEmitted(t, end)) return t;
            }
            if (!ReadEmitted(t, end)) return t;
            if (IsWordAt(t, ")")) return GetToken(t.second, end, true);
        }
    }
}
