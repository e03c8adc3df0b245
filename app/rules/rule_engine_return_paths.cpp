// Rule 1020: a member function without a return type whose body a path leaves without a
// return. The function's paths are enumerated on a pathwork flow object under the run's path
// limit; the first path that ends off a return is reported with its lines.
#include <string>
#include <vector>

#include "app/rules/rule_engine.h"
#include "flow/control_flow.h"

namespace app::rules {

namespace {

constexpr int kRuleLackReturnPath = 1020;

std::string JoinedLines(const std::vector<int>& lines) {
    std::string text;
    for (int line : lines) {
        if (!text.empty()) text += ',';
        text += std::to_string(line);
    }
    return text;
}

}  // namespace

// The flow object is complete only here.
CRuleEngine::CRuleEngine() = default;
CRuleEngine::CRuleEngine(CRuleEngine&&) noexcept = default;
CRuleEngine& CRuleEngine::operator=(CRuleEngine&&) noexcept = default;
CRuleEngine::~CRuleEngine() = default;

Findings CRuleEngine::CheckLackReturnPath(const FunctionInfo& function) {
    if (!IsSelected(kRuleLackReturnPath) || inputs.sourceFile.empty()) return {};
    if (!flow) {
        flow = std::make_unique<CControlFlow>();
        // The rule check reads the paths only: the .flo stays as the metric step wrote it.
        flow->SetFlowGraphWritten(false);
    }
    flow->SetMaxPathCount(inputs.pathLimit);
    const char* root = inputs.projectFolder.empty() ? nullptr : inputs.projectFolder.c_str();
    pathCount = flow->GetAllFunPath(root, inputs.sourceFile.c_str(), inputs.outputFolder.c_str(), function.id, 0);
    std::vector<int> lines(static_cast<std::size_t>(std::max(flow->GetFunNodeCount(), 1)));
    for (int key = 0; key < pathCount; ++key) {
        int count = static_cast<int>(lines.size());
        if (!flow->GetLackReturnPath(key, count, lines.data())) continue;
        // A path through a loop can be longer than the graph: ask again with room for it.
        if (count > static_cast<int>(lines.size())) {
            lines.resize(static_cast<std::size_t>(count));
            flow->GetLackReturnPath(key, count, lines.data());
        }
        lines.resize(static_cast<std::size_t>(count));
        const int start = function.declStartLine;
        return {MakeFinding(start, kRuleLackReturnPath, JoinedLines(lines), start)};
    }
    return {};
}

}  // namespace app::rules
