// The operand texts of a comma list (the parameters of a pointer-to-function declarator)
// and the clashes of a parameter or local name with an earlier one of the same function:
// spelt alike (kNameRepeatsParameter, kNameRepeatsLocal) or differing in letter case only
// (kNamesDifferOnlyInCase).
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

}  // namespace

std::vector<std::string> DeclarationChecker::SplitCommaList(nodNew* node) {
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    std::vector<std::string> texts;
    if (node == nullptr) return texts;
    CExpBinTreeParser printer;
    // The printer keeps the blank after a type name ("char * "); the list holds the bare text.
    for (nodNew* operand : CommaOperands(node)) texts.push_back(TrimmedText(printer.ExpTreeToString(operand, operand)));
    return texts;
}

bool DeclarationChecker::CheckNameCaseClash(const std::string& lowerName, const std::string& name) {
    auto [first, last] = file.localNameMap.equal_range(lowerName);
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
