// The language dispatchers of the function entry. Each rule of a language appends its
// findings in a fixed order; the rule groups join here as they are built, and until then
// a dispatcher finds nothing.
#include "app/rules/rule_engine.h"

namespace app::rules {

Findings CRuleEngine::CheckCppFunction(int /*functionId*/, int /*startLine*/, int /*endLine*/) const {
    return {};
}

Findings CRuleEngine::CheckJavaFunction(int /*functionId*/, int /*startLine*/, int /*endLine*/) const {
    return {};
}

}  // namespace app::rules
