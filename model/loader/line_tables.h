#pragma once
// The tables of the per-line side files of one source file: comments (.ano), blank lines
// (.bla), condition parts (.con), logical expressions (.lge), the line map between source
// and formatted lines (.lin), the include records (.inc) and the integer list (.ins).
// A formatted line is a line of the normalised source (.ref); a source line is a line of
// the analysed file or of a header it includes, named by its file number.
#include <map>
#include <set>
#include <vector>

#include "model/loader/formatted_line_table.h"
#include "model/records/records.h"

struct LineTables {
    std::vector<AnotateData> anotateList{};                 // .ano, file order
    std::set<int> blankLineSet{};                           // .bla
    std::vector<ConditionPartData> conList{};               // .con, file order
    std::vector<LogicExpData> lgeList{};                    // .lge, file order
    std::map<int, std::map<int, LineRangeEntry>> lineMapByFile{};  // .lin: file -> source line -> range
    model::loader::FormattedLineTable formattedLineTable{};  // built from the .lin claims
    std::map<int, IncludeData> includeMap{};                // .inc, by file number
    std::set<int> insSet{};                                 // .ins
};

namespace model {

template <>
struct RecordFields<FormattedLineInfo> {
    static constexpr std::tuple kFields{KELVO_FIELD(FormattedLineInfo, sourceLine),
                                        KELVO_FIELD(FormattedLineInfo, formattedLine),
                                        KELVO_FIELD(FormattedLineInfo, fileNumber)};
};

}  // namespace model
