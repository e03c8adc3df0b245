/*
 * Wraps the inline token cutter and publishes its line count per thread.
 */
#include "core/stream/scan_token.h"

#include "core/stream/scan_token_impl.h"

thread_local int ScanLineCount = 1;

TokenRange ScanToken(BrenStream::iterator start, BrenStream::iterator end) {
    int lines = 1;
    TokenRange token = scan_token_detail::CutToken(start, end, lines);
    // Overwrites the previous token's count, so read it before scanning again.
    ScanLineCount = lines;
    return token;
}
