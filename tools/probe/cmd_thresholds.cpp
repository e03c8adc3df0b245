// probe thresholds [--prog DIR] [--edit ID=VALUE]... [--ok]: the threshold dialog on
// met_val.xml of the program folder DIR (default: the probe's folder), after entering each
// VALUE for the first row of threshold ID, in order: row<TAB>N<TAB>ID<TAB>HEADER<TAB>VALUE
// per row (N from 1). A VALUE the input dialog refuses prints invalid<TAB>ID<TAB>MESSAGE
// and exits 1. With --ok the dialog is confirmed: saved<TAB>PATH|skipped|failed (skipped
// when the file did not load). Exit status 0; 1 as above, when DIR is no folder or when the
// file could not be written; 2 on bad usage (also an id no row has).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/rules/decimal_text.h"
#include "app/ui/shell/integer_field.h"
#include "app/ui/shell/threshold_editor.h"
#include "platform/files.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int ThresholdsUsage() {
    std::fprintf(stderr, "usage: probe thresholds [--prog DIR] [--edit ID=VALUE]... [--ok]\n");
    return 2;
}

int RowOf(const ui::ThresholdEditor& editor, int id) {
    for (std::size_t i = 0; i < editor.Rows().size(); ++i) {
        if (editor.Rows()[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

std::string RowLines(const ui::ThresholdEditor& editor) {
    std::string out;
    for (std::size_t i = 0; i < editor.Rows().size(); ++i) {
        const ui::ThresholdRow& row = editor.Rows()[i];
        out += "row\t" + std::to_string(i + 1) + "\t" + std::to_string(row.id) + "\t" +
               probe::EscapeTableText(row.header, false) + "\t" + probe::EscapeTableText(row.valueText, false) + "\n";
    }
    return out;
}

int RunThresholds(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    bool ok = false;
    std::vector<std::pair<int, std::string>> edits;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--ok") {
            ok = true;
            continue;
        }
        if (i + 1 >= args.size()) return ThresholdsUsage();
        const std::string& value = args[++i];
        const std::size_t equals = value.find('=');
        if (arg == "--prog") {
            program = value;
        } else if (arg == "--edit" && equals != std::string::npos) {
            edits.emplace_back(app::rules::ReadDecimal(value.substr(0, equals)), value.substr(equals + 1));
        } else {
            return ThresholdsUsage();
        }
    }
    if (!platform::IsDirectory(program)) {
        std::fprintf(stderr, "probe thresholds: no program folder %s\n", program.c_str());
        return 1;
    }
    ui::ThresholdEditor editor;
    editor.Load(program);
    for (const auto& [id, text] : edits) {
        const int row = RowOf(editor, id);
        if (row < 0) {
            std::fprintf(stderr, "probe thresholds: no row has the id %d\n", id);
            return 2;
        }
        const ui::IntegerFieldResult entered =
            ui::ReadIntegerField(text, ui::ThresholdEditor::kMinInputValue, ui::ThresholdEditor::kMaxInputValue);
        if (!entered.value) {
            const std::string out = RowLines(editor) + "invalid\t" + std::to_string(id) + "\t" + entered.message + "\n";
            std::fwrite(out.data(), 1, out.size(), stdout);
            return 1;
        }
        editor.Edit(static_cast<std::size_t>(row), *entered.value);
    }
    std::string out = RowLines(editor);
    int status = 0;
    if (ok) {
        const ui::ThresholdEditor::SaveResult saved = editor.Save();
        out += "saved\t";
        if (saved == ui::ThresholdEditor::SaveResult::saved) {
            out += probe::EscapeTableText(editor.Path(), false) + "\n";
        } else {
            out += saved == ui::ThresholdEditor::SaveResult::skipped ? "skipped\n" : "failed\n";
            status = saved == ui::ThresholdEditor::SaveResult::failed ? 1 : 0;
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

}  // namespace

KELVO_PROBE_COMMAND("thresholds", "[--prog DIR] [--edit ID=VALUE]... [--ok]", RunThresholds);
