#pragma once
// The value of a constant expression as the declarations of a file give it (an enumerator
// value, an array bound): the whole text evaluated, names counting 0, truncated toward
// zero and held as a 32-bit int holds it.
#include <string>

class CExpBinTreeParser;

// 0 for an empty text or one without a finite value.
long long ConstantValueOf(CExpBinTreeParser& evaluator, const std::string& text);

// The enumerator after one of that value, wrapped as a 32-bit int wraps.
long long NextEnumeratorValue(long long value);
