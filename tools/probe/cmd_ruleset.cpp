// probe ruleset [--prog DIR] [--kind N] [--click ID]... [--ok]: the rule-selection dialog on
// the catalogue of language N (default 100; 103 Java) in the program folder DIR (default:
// the probe's folder), after clicks on the check boxes of the items with those ids (0 is
// the root), in order: item<TAB>DEPTH<TAB>ID<TAB>CHECKED<TAB>TEXT per item in tree order.
// With --ok the dialog is confirmed: saved<TAB>catalogue<TAB>PATH|skipped|failed,
// saved<TAB>opt_rule<TAB>PATH|skipped|failed, then opt<TAB>ID per line of opt_rule.dat.
// Exit status 0; 1 when DIR is no folder or a file could not be written; 2 on bad usage (also a click on an id
// no item has).
#include <cstdio>
#include <string>
#include <vector>

#include "app/rules/decimal_text.h"
#include "app/ui/shell/rule_selection.h"
#include "core/paths/file_kind.h"
#include "platform/files.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int RulesetUsage() {
    std::fprintf(stderr, "usage: probe ruleset [--prog DIR] [--kind N] [--click ID]... [--ok]\n");
    return 2;
}

std::string SavedLine(const char* what, bool loaded, bool saved, const std::string& path) {
    return std::string("saved\t") + what + "\t" + (!loaded ? "skipped" : saved ? probe::EscapeTableText(path, false) : "failed") +
           "\n";
}

int RunRuleset(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    int kind = FILE_KIND_C;
    bool ok = false;
    std::vector<int> clicks;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--ok") {
            ok = true;
            continue;
        }
        if (i + 1 >= args.size()) return RulesetUsage();
        const std::string& value = args[++i];
        if (arg == "--prog") {
            program = value;
        } else if (arg == "--kind") {
            kind = app::rules::ReadDecimal(value);
        } else if (arg == "--click") {
            clicks.push_back(app::rules::ReadDecimal(value));
        } else {
            return RulesetUsage();
        }
    }
    if (!platform::IsDirectory(program)) {
        std::fprintf(stderr, "probe ruleset: no program folder %s\n", program.c_str());
        return 1;
    }
    ui::RuleSelection selection;
    selection.Load(program, kind);
    for (int id : clicks) {
        const int item = selection.FindItem(id);
        if (item < 0) {
            std::fprintf(stderr, "probe ruleset: no item has the id %d\n", id);
            return 2;
        }
        selection.ClickCheckBox(static_cast<std::size_t>(item));
    }
    std::string out;
    for (const ui::RuleTreeItem& item : selection.Items()) {
        out += "item\t" + std::to_string(item.depth) + "\t" + std::to_string(item.id) + "\t" +
               (item.checked ? "1" : "0") + "\t" + probe::EscapeTableText(item.text, false) + "\n";
    }
    int status = 0;
    if (ok) {
        const ui::RuleSelection::SaveResult saved = selection.Save();
        const bool loaded = selection.CatalogueLoaded();
        out += SavedLine("catalogue", loaded, saved.catalogueSaved, selection.CataloguePath());
        out += SavedLine("opt_rule", loaded && saved.catalogueSaved, saved.optRuleSaved, selection.OptRulePath());
        for (int id : saved.optRules) out += "opt\t" + std::to_string(id) + "\n";
        if (loaded && !(saved.catalogueSaved && saved.optRuleSaved)) status = 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

}  // namespace

KELVO_PROBE_COMMAND("ruleset", "[--prog DIR] [--kind N] [--click ID]... [--ok]", RunRuleset);
