// probe catalogue [--prog DIR] [--kind N] [--registry | --rule-table]: the rule data a run
// reads. By default it loads the rule catalogue of file kind N (default 100) from the
// program folder DIR (default: the probe's folder) as a run does and prints one line per
// loaded rule, ascending by id:
//   RULE<TAB>ID<TAB>LANGUAGE<TAB>SEVERITY<TAB>CATEGORY<TAB>SOURCE<TAB>HEADER
// then one line per threshold of met_val.xml, ascending by id: THRESHOLD<TAB>ID<TAB>VALUE.
// --registry prints the rule registry instead, one row a line, ascending by id:
//   ID<TAB>LANGUAGES<TAB>RECORDER<TAB>ORIGIN (the part of the system that checks it)
// (LANGUAGES a comma list of c, cpp and java; RECORDER a comma list of the stages).
// --rule-table prints the rule table (crule.rul, java_rule.rul) that the catalogue of the
// kind gives, as it is shipped in data/.
// Exit status 0, 1 when the catalogue to load cannot be read (missing, unreadable, cut short
// or without a catalogue element; the file and the reason on standard error), 2 on bad usage.
#include <cstdio>
#include <string>
#include <utility>

#include "app/rules/catalogue_listing.h"
#include "app/rules/decimal_text.h"
#include "app/rules/rule_catalogue.h"
#include "app/rules/rule_table_text.h"
#include "app/rules/thresholds.h"
#include "core/paths/file_kind.h"
#include "model/rules/rule_registry.h"
#include "platform/paths.h"
#include "tools/probe/probe.h"

namespace {

int CatalogueUsage() {
    std::fprintf(stderr, "usage: probe catalogue [--prog DIR] [--kind N] [--registry | --rule-table]\n");
    return 2;
}

// The names of the flags set in `flags`, joined by ",".
template <std::size_t N>
std::string FlagNames(unsigned flags, const std::pair<unsigned, const char*> (&names)[N]) {
    std::string text;
    for (const auto& [flag, name] : names) {
        if ((flags & flag) == 0) continue;
        if (!text.empty()) text += ",";
        text += name;
    }
    return text;
}

std::string RegistryText() {
    static constexpr std::pair<unsigned, const char*> kLanguages[] = {
        {rules::kC, "c"}, {rules::kCpp, "cpp"}, {rules::kJava, "java"}};
    static constexpr std::pair<unsigned, const char*> kStages[] = {
        {rules::kByFirstStage, "first-stage"},       {rules::kByReformatter, "reformatter"},
        {rules::kByChecker, "checker"},              {rules::kByFunctionRules, "function-rules"},
        {rules::kByFileRules, "file-rules"},         {rules::kByClassRules, "class-rules"},
        {rules::kByProjectChecks, "project-checks"}};
    std::string out;
    for (const rules::RuleInfo& rule : rules::kRuleTable) {
        out += std::to_string(rule.id) + "\t" + FlagNames(rule.languages, kLanguages) + "\t" +
               FlagNames(rule.stages, kStages) + "\t" + std::string(rule.origin) + "\n";
    }
    return out;
}

std::string LoadedText(const app::rules::RuleCatalogue& catalogue, const std::string& program) {
    std::string out;
    for (const auto& [id, rule] : catalogue.definitions) {
        out += "RULE\t" + std::to_string(id) + "\t" + std::to_string(rule.language) + "\t" +
               std::to_string(rule.severity) + "\t" + rule.category + "\t" + rule.source + "\t" +
               probe::ShownText(rule.header) + "\n";
    }
    for (const auto& [id, value] : app::rules::LoadThresholds(program)) {
        out += "THRESHOLD\t" + std::to_string(id) + "\t" + std::to_string(value) + "\n";
    }
    return out;
}

int RunCatalogue(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    int fileKind = FILE_KIND_C;
    enum class Output { kLoaded, kRegistry, kRuleTable } output = Output::kLoaded;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prog" || args[i] == "--kind") {
            if (i + 1 >= args.size()) return CatalogueUsage();
            if (args[i] == "--prog") {
                program = args[i + 1];
            } else {
                fileKind = app::rules::ReadDecimal(args[i + 1]);
            }
            ++i;
        } else if (args[i] == "--registry" && output == Output::kLoaded) {
            output = Output::kRegistry;
        } else if (args[i] == "--rule-table" && output == Output::kLoaded) {
            output = Output::kRuleTable;
        } else {
            return CatalogueUsage();
        }
    }
    const std::string path = platform::JoinPath(program, app::rules::CatalogueFileName(fileKind));
    std::string out;
    std::string failure;
    if (output == Output::kRegistry) {
        out = RegistryText();
    } else if (output == Output::kRuleTable) {
        const app::rules::CatalogueListing listing = app::rules::ListCatalogue(path);
        failure = listing.failure;
        out = app::rules::RuleTableText(listing);
    } else {
        const app::rules::RuleCatalogue catalogue = app::rules::ReadRuleCatalogue(path);
        failure = catalogue.failure;
        out = LoadedText(catalogue, program);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "probe catalogue: %s\n", app::rules::CatalogueFailureText(path, failure).c_str());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("catalogue", "[--prog DIR] [--kind N] [--registry | --rule-table]", RunCatalogue);
