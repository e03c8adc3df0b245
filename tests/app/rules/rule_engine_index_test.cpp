#include "app/rules/engine_test_support.h"
#include "app/rules/rule_engine.h"
#include "app/rules/rule_engine_index.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace KELVO_TEST_UNIT {

using app::rules::CRuleEngine;
using app::rules::RuleEngineIndex;
using app::rules::RuleEngineInputs;

FunctionInfo Function(int id, std::vector<int> callees) {
    FunctionInfo function;
    function.id = id;
    function.declStartLine = id * 100;
    function.endLine = id * 100 + 50;
    function.calleeIds = std::move(callees);
    return function;
}

FunUseData Call(int caller, int callee, int line) {
    FunUseData call;
    call.clientFunSeq = caller;
    call.serverFunSeq = callee;
    call.callLine = line;
    return call;
}

VariantData Variable(int function, std::string name, int line) {
    VariantData variable;
    variable.funSeq = function;
    variable.name = std::move(name);
    variable.intCol18 = line;
    return variable;
}

// Reachability by a plain walk of the callee lists, for comparison.
bool Reaches(const std::map<int, FunctionInfo>& functions, int from, int target) {
    std::set<int> seen{from};
    std::vector<int> pending{from};
    while (!pending.empty()) {
        const auto found = functions.find(pending.back());
        pending.pop_back();
        if (found == functions.end()) continue;
        for (int callee : found->second.calleeIds) {
            if (callee == target) return true;
            if (seen.insert(callee).second) pending.push_back(callee);
        }
    }
    return false;
}

// Rule 1100 as a walk of the whole call table per function and a depth-first search from
// every callee, with the visited set shared by the searches of one check.
std::vector<int> RecursionLinesByWalk(const RuleEngineInputs& inputs, int functionId) {
    std::set<int> visited;
    auto reaches = [&](int target, int from) {
        struct Frame {
            const std::vector<int>* callees;
            std::size_t next;
        };
        const auto start = inputs.functionMap.find(from);
        if (start == inputs.functionMap.end()) return false;
        std::vector<Frame> stack{{&start->second.calleeIds, 0}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.callees->size()) {
                stack.pop_back();
                continue;
            }
            const int callee = (*frame.callees)[frame.next++];
            if (callee == target) return true;
            if (!visited.insert(callee).second) continue;
            const auto function = inputs.functionMap.find(callee);
            if (function != inputs.functionMap.end()) stack.push_back({&function->second.calleeIds, 0});
        }
        return false;
    };
    std::vector<int> lines;
    for (const auto& [number, call] : inputs.fuiMap) {
        if (call.clientFunSeq != functionId) continue;
        if (call.serverFunSeq == functionId || reaches(functionId, call.serverFunSeq)) lines.push_back(call.callLine);
    }
    return lines;
}

// A call graph: per function its callees in order (ids from 1; an id without a list is a
// callee the table lacks).
using CallGraph = std::vector<std::vector<int>>;

RuleEngineInputs InputsOf(const CallGraph& graph) {
    RuleEngineInputs inputs;
    inputs.selectedRules.emplace(1100, 0);
    int number = 0;
    for (std::size_t i = 0; i < graph.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        inputs.functionMap.emplace(id, Function(id, graph[i]));
        FunNameData name;
        name.ordinal = id;
        name.name = "f" + std::to_string(id);
        inputs.fnmList.push_back(name);
        int line = id * 100;
        // Call records keyed out of caller order, as a file's calls interleave.
        for (int callee : graph[i]) {
            ++number;
            inputs.fuiMap.emplace((number * 7919) % 1009, Call(id, callee, ++line));
        }
    }
    return inputs;
}

const std::vector<std::pair<std::string, CallGraph>>& GraphCases() {
    static const std::vector<std::pair<std::string, CallGraph>> cases{
        {"chain", {{2}, {3}, {4}, {}}},
        {"cycle a-b-a", {{2}, {1}}},
        {"self calls twice", {{1, 1}}},
        {"cycle and a tail", {{2, 4}, {3}, {1}, {5}, {}}},
        {"two cycles joined", {{2}, {1, 3}, {4}, {3}}},
        // The first call's search marks d and finds the way back; the second call's search
        // then passes over d: the visited set is shared within one check.
        {"second way back through a searched function", {{2, 3}, {4}, {4}, {1}}},
        {"callee outside the table", {{7, 2}, {7, 1}}},
        {"cycle not through the caller", {{2}, {3}, {2}}},
    };
    return cases;
}

TEST(RuleEngineIndex, CallsAndVariablesInTableOrder) {
    RuleEngineInputs inputs;
    inputs.fuiMap = {{9, Call(2, 1, 90)}, {3, Call(1, 2, 30)}, {5, Call(2, 2, 50)}, {1, Call(1, 3, 10)}, {7, Call(1, 2, 70)}};
    // Namesakes: two functions' variables share a name, one function has two of one name.
    inputs.variantMap = {{4, Variable(1, "x", 40)}, {2, Variable(2, "x", 20)}, {8, Variable(1, "x", 80)},
                         {6, Variable(1, "y", 60)}, {1, Variable(0, "g", 1)}};
    const RuleEngineIndex index(inputs);
    for (int function : {0, 1, 2, 3, 99}) {
        std::vector<const FunUseData*> calls;
        for (const auto& [number, call] : inputs.fuiMap) {
            if (call.clientFunSeq == function) calls.push_back(&call);
        }
        EXPECT_EQ(index.CallsBy(function), calls) << function;
        std::vector<const VariantData*> variables;
        for (const auto& [number, variable] : inputs.variantMap) {
            if (variable.funSeq == function) variables.push_back(&variable);
        }
        EXPECT_EQ(index.VariablesOf(function), variables) << function;
    }
}

TEST(RuleEngineIndex, MayReachNeverDeniesAChain) {
    for (const auto& [name, graph] : GraphCases()) {
        const RuleEngineInputs inputs = InputsOf(graph);
        const RuleEngineIndex index(inputs);
        for (int from = 1; from <= 8; ++from) {
            for (int target = 1; target <= 8; ++target) {
                const bool reaches = Reaches(inputs.functionMap, from, target);
                if (reaches) {
                    EXPECT_TRUE(index.MayReach(from, target)) << name << ": " << from << " to " << target;
                }
                // Within one cycle the answer is exact both ways.
                if (reaches && Reaches(inputs.functionMap, target, from)) {
                    EXPECT_TRUE(index.MayReach(target, from)) << name;
                }
            }
        }
    }
    // A chain leads only downwards: none of its later functions may reach an earlier one.
    const RuleEngineInputs chain = InputsOf({{2}, {3}, {4}, {}});
    const RuleEngineIndex index(chain);
    EXPECT_FALSE(index.MayReach(3, 1));
    EXPECT_FALSE(index.MayReach(4, 2));
}

TEST(RuleEngineIndex, RecursionFindingsAsTheWholeTableWalkGivesThem) {
    std::vector<std::pair<std::string, CallGraph>> cases = GraphCases();
    // Random graphs with many cycles and shared callees.
    std::mt19937 random(91);
    for (int n = 0; n < 40; ++n) {
        const int size = 2 + static_cast<int>(random() % 12);
        CallGraph graph(static_cast<std::size_t>(size));
        for (auto& callees : graph) {
            const int count = static_cast<int>(random() % 4);
            for (int c = 0; c < count; ++c) callees.push_back(1 + static_cast<int>(random() % (size + 2)));
        }
        cases.emplace_back("random " + std::to_string(n), graph);
    }
    for (const auto& [name, graph] : cases) {
        const RuleEngineInputs reference = InputsOf(graph);
        CRuleEngine engine = rules_testing::Engine(InputsOf(graph));
        for (int id = 1; id <= static_cast<int>(graph.size()); ++id) {
            std::vector<int> lines;
            for (const ViolationEntry& entry : engine.CheckRecursion(id, id * 100)) lines.push_back(entry.line);
            EXPECT_EQ(lines, RecursionLinesByWalk(reference, id)) << name << ", function " << id;
        }
    }
}

}  // namespace KELVO_TEST_UNIT
