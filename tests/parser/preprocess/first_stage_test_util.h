#pragma once
// A first stage set up as the main-file run leaves it while it reads one line: the main
// file's include state pushed, the outputs captured in memory.
#include <sstream>
#include <string>
#include <vector>

#include "parser/preprocess/first_stage_parser.h"

namespace preprocess_test {

struct FirstStage {
    CFirstStageParser p;
    std::ostringstream full;
    std::ostringstream pre;

    explicit FirstStage(const std::string& sourcePath = "/src/main.c") {
        p.SetSourcePath(sourcePath);
        p.SetOutputStreams(&full, &pre);
        p.BeginGroupList();
        p.PushIncludeState(sourcePath);
        p.SetOutputLine(0);
    }

    void Define(const std::string& directive) { p.DefineMacro(directive); }

    // "rule:text" of every violation, in key order.
    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto& [line, v] : p.GetViolations()) out.push_back(std::to_string(v.ruleId) + ":" + v.message);
        return out;
    }
    std::vector<int> Rules() const {
        std::vector<int> out;
        for (const auto& [line, v] : p.GetViolations()) out.push_back(v.ruleId);
        return out;
    }
};

}  // namespace preprocess_test
