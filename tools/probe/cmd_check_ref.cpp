// probe check-ref [--prog DIR] REFFILE: runs the rule checker on a normalised text as the
// per-file run reads it, with empty tables and the limits data/ ships. REFFILE is named after its source plus ".ref"
// (main.c.ref stands for main.c, whose extension gives the file kind); it is placed as that
// source's .ref below the program folder (a temporary folder unless --prog is given).
// Prints every violation as RULE<TAB>SOURCELINE<TAB>KIND<TAB>TEXT in line order, for a
// failed run stopped<TAB>LINE with the .ref line where the walk stopped, then result<TAB>N.
// Exit status 0 when the run succeeded (N 1), 1 when it failed.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/paths/aux_path.h"
#include "parser/checker/rule_checker.h"
#include "parser/pipeline/checker_files.h"
#include "parser/preprocess/first_stage_limits.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tools/probe/probe.h"

namespace {

// Without a first stage nothing sets the limits: use the ones a first stage starts from.
void SetShippedLimits(CRuleChecker& checker) {
    const preprocess::FirstStageLimits limits;
    checker.SetNameLengthLimit(limits.nameLength);
    checker.SetSecondNameLengthLimit(limits.varNameLength);
    checker.SetLogicOpLimit(limits.logicOps);
    checker.SetBlankLineLimit(limits.blankLines);
    checker.SetLineLengthLimit(limits.lineLength);
    checker.SetDeclLimit(limits.declarations);
    checker.SetParamCountLimit(limits.paramCount);
    checker.SetNestingLimit(limits.nesting);
}

int CheckRefUsage() {
    std::fprintf(stderr, "usage: probe check-ref [--prog DIR] REFFILE\n");
    return 2;
}

std::string TemporaryFolder() {
    std::random_device rd;
    return (std::filesystem::temp_directory_path() / ("kelvo_check_ref_" + std::to_string(rd()) + std::to_string(rd())))
        .string();
}

int RunCheckRef(const probe::Args& args) {
    std::string program;
    std::string refFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prog") {
            if (i + 1 >= args.size()) return CheckRefUsage();
            program = args[++i];
        } else if (refFile.empty()) {
            refFile = args[i];
        } else {
            return CheckRefUsage();
        }
    }
    std::string name = platform::FileName(refFile);
    if (refFile.empty() || name.size() <= 4 || name.compare(name.size() - 4, 4, ".ref") != 0) return CheckRefUsage();
    auto text = platform::ReadFile(refFile);
    if (!text) {
        std::fprintf(stderr, "probe check-ref: cannot read %s\n", refFile.c_str());
        return 1;
    }
    bool temporary = program.empty();
    if (temporary) program = TemporaryFolder();
    std::string source = "/src/" + name.substr(0, name.size() - 4);
    std::string base = GetAuxFilePath("", source, program);
    if (!platform::CreateFolders(platform::ParentFolder(base)) || !platform::WriteFile(base + ".ref", *text)) {
        probe::SayCannotWrite("check-ref", base + ".ref");
        return 1;
    }

    CRuleChecker checker;
    checker.SetSourceFilePath(source);
    SetShippedLimits(checker);
    int result = checker.AnalyzeFile(source, program, 1);
    if (result == 1 && !WriteCheckerFiles(checker, base)) result = 0;
    if (temporary) {
        std::error_code error;
        std::filesystem::remove_all(program, error);
    }

    CRuleChecker::ViolationMap all = checker.GetSecondViolationMap();
    for (const auto& entry : checker.GetViolationMap()) all.insert(entry);
    std::string out;
    for (const auto& [line, v] : all) {
        out += std::to_string(v.ruleId) + "\t" + std::to_string(v.sourceLine) + "\t" + std::to_string(v.kind) + "\t" +
               probe::ShownText(v.message) + "\n";
    }
    if (result != 1) out += "stopped\t" + std::to_string(checker.GetCurrentLine()) + "\n";
    out += "result\t" + std::to_string(result) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return result == 1 ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("check-ref", "[--prog DIR] REFFILE", RunCheckRef);
