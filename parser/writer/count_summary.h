#pragma once
// The seven counts of the .qk summary record, made from the four that the rule checker
// counts. One place computes the three sums, so the record always holds
//   distinct vocabulary = distinct operators + distinct operands,
//   total vocabulary    = total operators + total operands,
//   operation factors   = total operands + 2 * total operators.
// A sum beyond the int range is held at the range's limit.
#include <array>

namespace auxwriter {

// totalOperators: the checker's operator count; totalOperands: the records of its
// variable-use table; distinctOperators: the entries of its distinct-operator set;
// distinctOperands: the distinct variables of those records.
std::array<int, 7> MakeCountSummary(int totalOperators, int totalOperands, int distinctOperators,
                                    int distinctOperands);

}  // namespace auxwriter
