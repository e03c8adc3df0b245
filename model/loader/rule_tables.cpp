// The rule tables of the program folder: crule.rul (C and C++) and java_rule.rul (Java).
#include <string_view>
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/record_code.h"
#include "platform/paths.h"

using model::loader::LooseColumnInt;

namespace {

constexpr std::size_t kShortTextColumn = 23;
constexpr std::size_t kShortTextWidth = 50;
constexpr std::size_t kRestTextColumn = kShortTextColumn + kShortTextWidth;

}  // namespace

void CFlowDataLoader::LoadRuleFile(std::string /*auxBase*/) { LoadRuleTable("crule.rul"); }

void CFlowDataLoader::LoadJavaRuleFile(std::string /*auxBase*/) { LoadRuleTable("java_rule.rul"); }

// Rows are read by column; the numbers as atoi reads them, the texts untrimmed. A row
// whose number was read before is dropped, as is a row that ends before its short text.
void CFlowDataLoader::LoadRuleTable(const std::string& fileName) {
    // Without a program folder the name would resolve against the working folder.
    if (appFolder.empty()) return;
    std::string path = platform::JoinPath(appFolder, fileName);
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = model::loader::WithoutCarriageReturn(lines[i]);
        if (line.empty()) continue;
        if (line.size() < kShortTextColumn) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1,
                          "line ends at column " + std::to_string(line.size()) + " before the rule text");
            continue;
        }
        RuleTableEntry entry;
        entry.ordinal = LooseColumnInt(line, 0, 5);
        entry.ruleId = LooseColumnInt(line, 5, 5);
        entry.category = LooseColumnInt(line, 10, 5);
        entry.severity = LooseColumnInt(line, 15, 5);
        entry.selected = LooseColumnInt(line, 20, 2);
        entry.shortText = std::string(line.substr(kShortTextColumn, kShortTextWidth));
        if (line.size() > kRestTextColumn) entry.restText = std::string(line.substr(kRestTextColumn));
        ruleTable.emplace(entry.ordinal, std::move(entry));
    }
}
