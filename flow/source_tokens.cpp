// CControlFlow's reading of source text: tokens come from the object's own scanner state;
// a token's text is read across the stream's blocks, whatever its length.
#include "flow/control_flow.h"
#include "flow/flow_state.h"

TokenRange CControlFlow::get_token(BrenStream::iterator from, BrenStream::iterator end, bool echo) {
    return state->query.scanner.GetToken(from, end, echo);
}

std::string CControlFlow::GetFirstTokenString(TokenRange range) {
    std::string text;
    for (BrenStream::iterator pos = range.first; pos != range.second && pos.ptr != nullptr; ++pos) text += *pos;
    return text;
}
