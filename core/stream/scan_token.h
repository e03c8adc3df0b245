#pragma once
// ScanToken: cuts the next C/C++ token out of a BrenStream without copying it.
#include "core/stream/bren_stream.h"

// Set to 1 by every ScanToken call; the string-literal rule adds 1 for each backslash
// directly followed by a newline inside the literal. After a call, ScanLineCount - 1 is
// the number of line breaks the returned token hides. One per thread, so scans on
// different threads do not disturb each other. CTokenScanner::GetToken counts the same
// line breaks through the token layer's own cutter and neither reads nor sets it.
extern thread_local int ScanLineCount;

// The next token at or after start, not reaching past end (end may be the stream's
// null end or a position inside the stream). Blanks other than newline are skipped; a
// newline is a token of its own; a comment opener ("/*", "//" and the operator
// characters joined to it) is a token, the comment's text is not treated specially.
// Returns (end, end) when no token is left.
TokenRange ScanToken(BrenStream::iterator start, BrenStream::iterator end);
