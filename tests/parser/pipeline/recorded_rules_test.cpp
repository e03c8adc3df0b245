// Every violation the pipeline records names a rule of the registry for the source's
// language, and the registry lists the stage that recorded it among the rule's stages. The
// sources are the C and C++ fixtures and examples of the tree, and one text made to draw the
// preprocessor's and the reformatter's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/paths/file_kind.h"
#include "model/rules/rule_registry.h"
#include "parser/pipeline/pipeline.h"
#include "parser/reform/src_reformer.h"
#include "pipeline_test_util.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

// How many violations of each group a run of all sources met: a stage that recorded none
// would make its part of the test vacuous.
struct Seen {
    int firstStage = 0;
    int reformatter = 0;
    int laterStages = 0;
};

// The registry languages of a file kind: a header may be C or C++.
unsigned LanguagesOfKind(int fileKind) {
    if (fileKind == FILE_KIND_C) return rules::kC;
    if (fileKind == FILE_KIND_CPP) return rules::kCpp;
    return rules::kCAndCpp;
}

// True when the registry holds the id for the source's language and lists one of `stages`
// for it.
::testing::AssertionResult RecordedBy(const ViolationEntry& entry, unsigned stages, const std::string& source) {
    const rules::RuleInfo* rule = rules::FindRule(entry.ruleId);
    if (rule == nullptr) {
        return ::testing::AssertionFailure() << source << ": rule " << entry.ruleId << " is not in the registry";
    }
    if ((rule->languages & LanguagesOfKind(FileKindOfPath(source))) == 0) {
        return ::testing::AssertionFailure() << source << ": rule " << entry.ruleId << " (" << rule->name
                                             << ") is not registered for the source's language";
    }
    if ((rule->stages & stages) == 0) {
        return ::testing::AssertionFailure() << source << ": rule " << entry.ruleId << " (" << rule->name
                                             << ") is not registered for the stage that recorded it";
    }
    return ::testing::AssertionSuccess();
}

// Runs the pipeline on one source of the run's tree and checks what each stage recorded;
// a source that a stage fails (some fixtures are made to) is checked as far as it went.
void CheckSource(const LoadRun& run, const std::string& source, Seen& seen) {
    Pipeline pipeline;
    pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0);
    for (const auto& [line, entry] : pipeline.GetFirstStage().GetViolations()) {
        EXPECT_TRUE(RecordedBy(entry, rules::kByFirstStage, source));
        ++seen.firstStage;
    }
    for (const ViolationEntry& entry : pipeline.GetLaterStageViolations()) {
        EXPECT_TRUE(RecordedBy(entry, rules::kByReformatter | rules::kByChecker, source));
        ++seen.laterStages;
    }
    // The reformatter once more on the first stage's output, to see its own violations.
    CSrcReformer reformer;
    reformer.SetIncludeFileMap(pipeline.GetFirstStage().GetIncludeStateTable());
    reformer.ReformFile(pipeline.GetUnit(), 1);
    for (const auto* map : {&reformer.GetSecondViolationMap(), &reformer.GetViolationMap()}) {
        for (const auto& [line, entry] : *map) {
            EXPECT_TRUE(RecordedBy(entry, rules::kByReformatter, source));
            ++seen.reformatter;
        }
    }
}

bool IsSource(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".c" || extension == ".cpp" || extension == ".cc";
}

TEST(RecordedRules, EveryRecordedRuleIsRegisteredForTheStageThatRecordsIt) {
    const std::string fixtures = KELVO_FIXTURES_DIR;
    const std::vector<std::string> folders = {fixtures + "/pipeline", fixtures + "/mainrun", fixtures + "/reform",
                                              fixtures + "/checker/run", fixtures + "/preprocess",
                                              fixtures + "/tokens", std::string(KELVO_SOURCE_DIR) + "/examples"};
    Seen seen;
    int sources = 0;
    for (const std::string& folder : folders) {
        LoadRun run;
        std::vector<std::string> toParse;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            if (!file.is_regular_file()) continue;
            const std::string name = file.path().filename().string();
            const std::string path = run.Write("src/" + name, platform::ReadFile(file.path().string()).value_or(""));
            if (IsSource(file.path())) toParse.push_back(path);
        }
        for (const std::string& source : toParse) {
            CheckSource(run, source, seen);
            ++sources;
        }
    }

    // Preprocessor rules (pragma, macro shapes, #undef) and spacing rules of expressions.
    LoadRun run;
    const std::string made = run.Write("src/made.c",
                                       "#pragma once\n"
                                       "#define twice(a) a+a\n"
                                       "#define SHOW(a) #a ## a\n"
                                       "#undef SHOW\n"
                                       "int f(int x){int y=x;if(y>0)y=y-1;return twice(y);}\n");
    CheckSource(run, made, seen);
    ++sources;

    EXPECT_GE(sources, 10);
    EXPECT_GT(seen.firstStage, 0);
    EXPECT_GT(seen.reformatter, 0);
    EXPECT_GT(seen.laterStages, seen.reformatter);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
