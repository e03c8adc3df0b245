// The clashes of a parameter or local name with an earlier one of the same function:
// spelt alike (kNameRepeatsParameter, kNameRepeatsLocal) or differing in letter case only
// (kNamesDifferOnlyInCase).
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

}  // namespace

bool DeclarationChecker::CheckNameCaseClash(const std::string& lowerName, const std::string& name) {
    auto [first, last] = function.localNameMap.equal_range(lowerName);
    if (first == last) return false;
    for (auto it = first; it != last; ++it) {
        const VariantData& earlier = it->second;
        if (earlier.name != name) {
            AddViolation(currentLine, rules::kNamesDifferOnlyInCase, ViolationKind::kOrdinary, name, -1);
        } else if (earlier.kind == kParameterKind) {
            AddViolation(currentLine, rules::kNameRepeatsParameter, ViolationKind::kOrdinary, name, -1);
        } else if (earlier.kind == kLocalKind) {
            AddViolation(currentLine, rules::kNameRepeatsLocal, ViolationKind::kOrdinary, name, -1);
        }
    }
    return true;
}
