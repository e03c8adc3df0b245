// probe ulti AUXBASE [--raw VARSEQ:TARGET=VALUE | --enter VARSEQ:TARGET=VALUE]... [--target]
// EXPR...: loads AUXBASE with the longer load of the path-to-line queries (specinfo.txt from
// the probe's folder), puts one assignment record per --raw or --enter into the ultimate
// value table in the given order (under the name of variable VARSEQ; --raw with the texts
// as given, --enter as the path walk enters an assignment: value and target in ultimate
// form), then for each EXPR, with the target mode set under --target:
//   ulti<TAB>EXPR<TAB>TEXT<TAB>COMPUTED
// probe ulti AUXBASE --conditions: the same, with the table empty, for the condition text
// of every if, while, do and for record of the file:
//   cond<TAB>if|while|do|for<TAB>LINE<TAB>CONDITION<TAB>TEXT<TAB>COMPUTED
// probe macro --body TEXT [--formal NAME]... [--actual TEXT]...:
//   expand<TAB>TEXT
// probe macro --use TEXT [--wanted N]: TEXT's first token is the macro name:
//   empty<TAB>0|1<TAB>REST
//   args<TAB>COUNT<TAB>REST
//   arg<TAB>INDEX<TAB>TEXT          (one line per argument)
// Texts are escaped as `probe load` escapes them. Exit 0 on success, 1 when AUXBASE has no
// intermediate files, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "platform/files.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace ulti_command {
namespace {

using Access = CControlFlowAccess;

struct RawRecord {
    bool entered = false;  // --enter: converted as the path walk converts it
    int variable = 0;
    std::string target;
    std::string value;
};

struct UltiOptions {
    std::string auxBase;
    std::vector<RawRecord> records;
    bool targetMode = false;
    bool conditions = false;
    std::vector<std::string> expressions;
};

// VARSEQ:TARGET=VALUE, split at the first ':' and the first '=' after it.
bool ParseRaw(const std::string& text, RawRecord& record) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::size_t equals = text.find('=', colon + 1);
    if (equals == std::string::npos) return false;
    char* rest = nullptr;
    record.variable = static_cast<int>(std::strtol(text.c_str(), &rest, 10));
    if (rest != text.c_str() + colon) return false;
    record.target = text.substr(colon + 1, equals - colon - 1);
    record.value = text.substr(equals + 1);
    return true;
}

bool ParseUltiOptions(const probe::Args& args, UltiOptions& options) {
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--raw" || args[i] == "--enter") && i + 1 < args.size()) {
            RawRecord record;
            record.entered = args[i] == "--enter";
            if (!ParseRaw(args[++i], record)) return false;
            options.records.push_back(record);
        } else if (args[i] == "--target") {
            options.targetMode = true;
        } else if (args[i] == "--conditions") {
            options.conditions = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.empty() || (plain.size() < 2) != options.conditions) return false;
    options.auxBase = plain[0];
    options.expressions.assign(plain.begin() + 1, plain.end());
    return true;
}

// One cond line per condition record, in table order: if, while, do, for.
std::string ConditionLines(CControlFlow& flow) {
    const pathwork::FileTables& tables = Access::Tables(flow);
    std::vector<std::pair<const char*, std::pair<int, std::string>>> conditions;
    for (const IfData& record : tables.ifList) conditions.push_back({"if", {record.beginLine, record.condText}});
    for (const WhileData& record : tables.whileList) conditions.push_back({"while", {record.beginLine, record.condText}});
    for (const DoData& record : tables.doList) conditions.push_back({"do", {record.beginLine, record.condText}});
    for (const auto& [key, record] : tables.forMap) conditions.push_back({"for", {record.beginLine, record.condText}});
    pathwork::FlowState& state = Access::State(flow);
    std::string out;
    for (const auto& [kind, condition] : conditions) {
        state.query.ultimateValues.clear();
        state.query.targetMode = false;
        const std::string text = Access::GetUltimateExpStr(flow, condition.second);
        out += std::string("cond\t") + kind + "\t" + std::to_string(condition.first) + "\t" +
               probe::EscapeTableText(condition.second, false) + "\t" + probe::EscapeTableText(text, false) + "\t" +
               (state.query.valueComputed ? "1" : "0") + "\n";
    }
    return out;
}

int RunUlti(const probe::Args& args) {
    UltiOptions options;
    if (!ParseUltiOptions(args, options)) {
        std::fprintf(stderr, "usage: probe ulti AUXBASE [--raw|--enter VARSEQ:TARGET=VALUE]... [--target] EXPR... | --conditions\n");
        return 2;
    }
    if (!platform::IsRegularFile(options.auxBase + ".qk")) {
        std::fprintf(stderr, "ulti: no intermediate files at %s\n", options.auxBase.c_str());
        return 1;
    }
    CControlFlow flow;
    pathwork::FlowState& state = Access::State(flow);
    state.outputFolder = probe::ProbeFolder();
    Access::LoadLineQueryTables(flow, options.auxBase);
    for (const RawRecord& raw : options.records) {
        VarUseData record;
        record.varId = raw.variable;
        record.text2 = raw.target;
        record.valueText = raw.value;
        if (raw.entered) {
            Access::EnterUltimateAssignment(flow, record);
        } else {
            state.query.ultimateValues.emplace(Access::GetVariantBySeq(flow, raw.variable).name, record);
        }
    }
    std::string out = options.conditions ? ConditionLines(flow) : std::string();
    for (const std::string& expression : options.expressions) {
        state.query.targetMode = options.targetMode;
        const std::string text = Access::GetUltimateExpStr(flow, expression);
        out += "ulti\t" + probe::EscapeTableText(expression, false) + "\t" + probe::EscapeTableText(text, false) +
               "\t" + (state.query.valueComputed ? "1" : "0") + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

struct MacroOptions {
    bool hasBody = false;
    std::string body;
    std::vector<std::string> formals;
    std::vector<std::string> actuals;
    bool hasUse = false;
    std::string use;
    int wanted = 1;
};

bool ParseMacroOptions(const probe::Args& args, MacroOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[++i];
        if (args[i - 1] == "--body") {
            options.hasBody = true;
            options.body = value;
        } else if (args[i - 1] == "--formal") {
            options.formals.push_back(value);
        } else if (args[i - 1] == "--actual") {
            options.actuals.push_back(value);
        } else if (args[i - 1] == "--use") {
            options.hasUse = true;
            options.use = value;
        } else if (args[i - 1] == "--wanted") {
            options.wanted = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    return options.hasBody != options.hasUse;
}

std::string MacroUseLines(CControlFlow& flow, const MacroOptions& options) {
    BrenStream stream(options.use);
    const TokenRange name = Access::get_token(flow, stream.begin(), stream.end(), false);
    std::string rest;
    const bool empty = Access::IfEmptyParmMacroUse(flow, name, stream.end(), rest);
    std::string out = "empty\t" + std::string(empty ? "1" : "0") + "\t" + probe::EscapeTableText(rest, false) + "\n";
    const std::vector<std::string> list = Access::GetActualParmList(flow, name, stream.end(), options.wanted, rest, 0);
    out += "args\t" + std::to_string(list.size()) + "\t" + probe::EscapeTableText(rest, false) + "\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += "arg\t" + std::to_string(i) + "\t" + probe::EscapeTableText(list[i], false) + "\n";
    }
    return out;
}

int RunMacro(const probe::Args& args) {
    MacroOptions options;
    if (!ParseMacroOptions(args, options)) {
        std::fprintf(stderr,
                     "usage: probe macro --body TEXT [--formal NAME]... [--actual TEXT]...\n"
                     "       probe macro --use TEXT [--wanted N]\n");
        return 2;
    }
    CControlFlow flow;
    std::string out;
    if (options.hasBody) {
        const std::string text = Access::GetPosterReplaceMacroVal(flow, options.body, options.actuals, options.formals);
        out = "expand\t" + probe::EscapeTableText(text, false) + "\n";
    } else {
        out = MacroUseLines(flow, options);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace
}  // namespace ulti_command

KELVO_PROBE_COMMAND("ulti", "AUXBASE [--raw|--enter VARSEQ:TARGET=VALUE]... [--target] EXPR... | AUXBASE --conditions", ulti_command::RunUlti);
KELVO_PROBE_COMMAND("macro", "--body TEXT [--formal NAME]... [--actual TEXT]... | --use TEXT [--wanted N]",
                    ulti_command::RunMacro);
