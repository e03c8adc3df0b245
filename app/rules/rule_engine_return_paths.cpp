// Rule 1020: a function that returns a value (or a member function without a return
// type) whose body a path leaves without a return. The function's paths are enumerated on a
// pathwork flow object under the run's path limit; the first path that ends off a return
// and that control can really take is reported with its lines. A path control cannot take
// runs through a call that does not come back (abort, exit, ..., or a function the source
// marks as never returning) or a throw outside any try block, or leaves a loop whose
// condition is constantly true (while (1)) through that condition, or passes a try's last
// handler without entering it (an exception no handler takes leaves the function).
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/rule_engine.h"
#include "flow/control_flow.h"

namespace app::rules {

namespace {

// Link code of a successor that follows its node in line order: the lines between the
// two are straight code the path runs through.
constexpr int kLineOrderLink = 2;

// Functions of the C and POSIX libraries and of the compilers that never return.
constexpr std::string_view kNoReturnFunctions[] = {
    "abort",        "exit",          "_exit",         "_Exit",        "quick_exit",         "longjmp",
    "siglongjmp",   "_longjmp",      "pthread_exit",  "thrd_exit",    "err",                "errx",
    "verr",         "verrx",         "__assert_fail", "__assert",     "__builtin_unreachable",
    "__builtin_trap", "__builtin_abort", "std::abort", "std::exit",    "std::terminate",     "std::quick_exit",
    "std::_Exit",   "terminate"};

bool NeverReturns(const std::string& name) {
    return std::find(std::begin(kNoReturnFunctions), std::end(kNoReturnFunctions), name) !=
           std::end(kNoReturnFunctions);
}

// Whether a loop condition is a constant other than 0: 1, (1), 0x1, 1u, true.
bool ConstantlyTrue(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    while (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    if (text == "true" || text == "TRUE") return true;
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    std::size_t end = 0;
    unsigned long long value = 0;
    try {
        value = std::stoull(text, &end, 0);
    } catch (...) {
        return false;
    }
    for (; end < text.size(); ++end) {
        if (std::string("uUlL").find(text[end]) == std::string::npos) return false;
    }
    return value != 0;
}

// Whether a try block of the file (from its '{' to its '}') holds the line.
bool InsideTryBlock(const std::map<int, TryData>& tries, int line) {
    for (auto it = tries.begin(); it != tries.end() && it->first <= line; ++it) {
        if (it->second.startLine <= line && line <= it->second.endLine) return true;
    }
    return false;
}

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
    if (!IsSelected(::rules::kPathWithoutReturn) || inputs.sourceFile.empty()) return {};
    if (!flow) {
        flow = std::make_unique<CControlFlow>();
        // The rule check reads the paths only: the .flo stays as the metric step wrote it.
        flow->SetFlowGraphWritten(false);
    }
    flow->SetMaxPathCount(inputs.pathLimit);
    const char* root = inputs.projectFolder.empty() ? nullptr : inputs.projectFolder.c_str();
    pathCount = flow->GetAllFunPath(root, inputs.sourceFile.c_str(), inputs.outputFolder.c_str(), function.id, 0);
    const PathJudge judge = MakePathJudge(function);
    const std::size_t room = static_cast<std::size_t>(std::max(flow->GetFunNodeCount(), 1));
    for (int key = 0; key < pathCount; ++key) {
        std::vector<int> lines(room);
        int count = static_cast<int>(lines.size());
        if (!flow->GetLackReturnPath(key, count, lines.data())) continue;
        // A path through a loop can be longer than the graph: ask again with room for it.
        if (count > static_cast<int>(lines.size())) {
            lines.resize(static_cast<std::size_t>(count));
            flow->GetLackReturnPath(key, count, lines.data());
        }
        lines.resize(static_cast<std::size_t>(count));
        if (!IsTakenPath(judge, lines)) continue;
        const int start = function.declStartLine;
        // The message names the path by source lines; formatted lines of one source line
        // (a statement the reformatter split) name it once.
        std::vector<int> sourceLines;
        for (const int line : lines) {
            const int sourceLine = SourceLineOf(line);
            if (sourceLines.empty() || sourceLines.back() != sourceLine) sourceLines.push_back(sourceLine);
        }
        return {MakeFinding(start, ::rules::kPathWithoutReturn, JoinedLines(sourceLines), start)};
    }
    return {};
}

CRuleEngine::PathJudge CRuleEngine::MakePathJudge(const FunctionInfo& function) const {
    PathJudge judge;
    for (const FunUseData* call : index.CallsBy(function.id)) {
        if (call->CallsNoReturn() || NeverReturns(call->serverFunName)) judge.noReturnLines.insert(call->callLine);
    }
    // A throw outside any try block leaves the function: no path runs on from it. The
    // record names the latest try before the throw, which may have closed long before (in
    // another function): only a try whose block holds the throw can catch it.
    for (const auto& [line, thrown] : inputs.throwMap) {
        if (thrown.tryBeginLine <= 0 || !InsideTryBlock(inputs.tryMap, line)) judge.noReturnLines.insert(line);
    }
    // The line after a block: a block closing on the function's last line ("} }") leads
    // off the function, and the path names that last line.
    const auto after = [&](int endLine) {
        return function.endLine > 0 && endLine >= function.endLine ? function.endLine : endLine + 1;
    };
    std::map<int, const CatchData*> lastHandlers;  // try's begin line -> its last handler
    for (const auto& [line, handler] : inputs.catchMap) {
        const CatchData*& last = lastHandlers[handler.tryBeginLine];
        if (!last || last->beginLine < handler.beginLine) last = &handler;
    }
    for (const auto& [tryLine, handler] : lastHandlers) judge.unhandledExits.emplace(handler->startLine, after(handler->endLine));
    for (const WhileData& loop : inputs.whileList) {
        if (ConstantlyTrue(loop.condText)) judge.endlessExits.emplace(loop.startLine, after(loop.endLine));
    }
    for (const DoData& loop : inputs.doList) {
        if (ConstantlyTrue(loop.condText)) judge.endlessExits.emplace(loop.endLine, after(loop.endLine));
    }
    for (const auto& [key, loop] : inputs.forMap) {
        if (ConstantlyTrue(loop.condText)) judge.endlessExits.emplace(loop.condLine, after(loop.endLine));
    }
    return judge;
}

// Whether control can take the path: it leaves no endless loop through its condition and
// runs through no call that does not come back, on a node's line or on the straight code
// between two nodes linked in line order.
bool CRuleEngine::IsTakenPath(const PathJudge& judge, const std::vector<int>& lines) const {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int line = lines[k];
        if (judge.noReturnLines.count(line) != 0) return false;
        if (k + 1 == lines.size()) break;
        const int next = lines[k + 1];
        if (judge.endlessExits.count({line, next}) != 0 || judge.unhandledExits.count({line, next}) != 0) return false;
        if (next <= line + 1) continue;
        for (const DstNode& successor : flow->GetDstNodeList(line, 0)) {
            if (successor.line != next || successor.linkCode != kLineOrderLink) continue;
            auto inside = judge.noReturnLines.upper_bound(line);
            if (inside != judge.noReturnLines.end() && *inside < next) return false;
            break;
        }
    }
    return true;
}

}  // namespace app::rules
