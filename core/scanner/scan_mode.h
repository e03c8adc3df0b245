#pragma once
// The modes of the token scanner and of the expression parser that drives it.

// Comment marks are recorded while scanning (the declaration scanner's mode).
inline constexpr int SCAN_MODE_COMMENT_MARKS = 31;
// Expressions of code: type and declaration texts (the checker's mode).
inline constexpr int SCAN_MODE_CODE_EXPRESSION = 37;
// Preprocessing: the scanner stops at a line end, and an expression may use "defined".
inline constexpr int SCAN_MODE_PREPROCESS = 41;
