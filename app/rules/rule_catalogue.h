#pragma once
// DESIGN app/rules/: what a run needs of the rule data files of the program folder: the
// selected rules of the catalogue of a file's language (this header), every entry of a
// catalogue as it stands (catalogue_listing.h, for the rule tables and their checks), the
// rule tables crule.rul and java_rule.rul written from a catalogue (rule_table_text.h) and
// the metric thresholds of met_val.xml (thresholds.h). Plain functions over files; the
// navigation tree, the analysis run and the dialogs call them.
//
// The rule catalogue of a run: the definitions of the rules a user selected, read from
// c_cpp_rules.xml or java_rules.xml. Only a rule whose `select` is exactly "1" and whose
// `done` is not exactly "0" is taken, so every entry point that hands rules on hands only
// selected ones.
#include <map>
#include <string>

namespace app::rules {

// One selected rule of a catalogue.
struct RuleDefInfo {
    int id = 0;
    int language = 0;      // the rule's `language` as a number; 103 when it is empty
    int severity = 0;      // 1 (最严重) to 5 (低)
    std::string header;    // what the rule finds (UTF-8)
    std::string source;    // where the rule comes from
    std::string category;  // the description of the category read last before the rule
};

struct RuleCatalogue {
    std::map<int, RuleDefInfo> definitions;  // rule id -> definition
    std::map<int, int> selected;             // rule id -> language code
    std::string path;                        // the file it was read from
    std::string failure;                     // why it could not be read; empty when it was

    bool Readable() const { return failure.empty(); }
    // The line a run that needs the catalogue gives when it cannot be read.
    std::string FailureText() const;
};

// The catalogue file of a file kind: java_rules.xml for Java (103), c_cpp_rules.xml for
// every other kind, also in a folder project.
std::string CatalogueFileName(int fileKind);

// The selected rules of the catalogue of the file kind in the program folder. A missing or
// unreadable catalogue, one cut short or one without a catalogue element gives empty maps
// and its failure: a run that needs it must then fail, never run without rules. The first
// definition of an id wins.
RuleCatalogue LoadRuleCatalogue(const std::string& programFolder, int fileKind);

// The same for the catalogue at a path.
RuleCatalogue ReadRuleCatalogue(const std::string& path);

}  // namespace app::rules
