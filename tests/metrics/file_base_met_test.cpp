// The file query over intermediate files written by hand in the shared record layouts:
// every figure's source, the effective lines, and the Halstead counts with and without
// their record.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "metrics/anly_sta.h"
#include "model/auxformat/layouts/layouts.h"
#include "model/auxformat/record_layout.h"
#include "parsed_sources.h"

namespace KELVO_TEST_UNIT {

namespace {

namespace layouts = model::auxformat::layouts;
using model::auxformat::FormatRecord;
using FileFigures = std::array<int, CAnlySta::kFileMetricCount>;

FunctionInfo Function(int id, int declLine, int bodyLine, int endLine) {
    FunctionInfo function;
    function.id = id;
    function.name = "f" + std::to_string(id);
    function.declStartLine = declLine;
    function.bodyStartLine = bodyLine;
    function.endLine = endLine;
    return function;
}

AnotateData Comment(int first, int last) {
    AnotateData block;
    block.startLine = first;
    block.endLine = last;
    block.commentKind = 400;
    return block;
}

// Function 1 has its body on lines 10 to 20 with blank line 15, a comment on 12 and 13 and
// a local declaration on 11 (5 effective lines); function 70001, an inline function of a
// header, has its body on 23 to 26 (2 effective lines).
std::string WriteFiles(const metrics_test::ParsedSources& run, const std::string& name, bool withHalstead) {
    const std::string source = run.Write(name, "");
    const std::string base = run.AuxBase(source);
    platform::CreateFolders(platform::ParentFolder(base));
    std::string qk = FormatRecord(layouts::kQkHeader, {{"sourceLines", 30}, {"formattedLines", 32},
                                                       {"sourceBlankLines", 1}});
    qk += "\n" + FormatRecord(layouts::kLocalDecl, {{"functionNumber", 1}, {"line", 11}});
    if (withHalstead) {
        qk += "\n" + FormatRecord(layouts::kCountSummary,
                                  {{"totalOperators", 11}, {"totalOperands", 12}, {"distinctOperators", 13},
                                   {"distinctOperands", 14}, {"distinctVocabulary", 15}, {"totalVocabulary", 16},
                                   {"operationFactors", 17}});
    }
    platform::WriteFile(base + ".qk", qk + "\n");
    platform::WriteFile(base + ".fun", FormatRecord(layouts::kFun, Function(1, 9, 10, 20), {{"readClasses", ""}}) +
                                           "\n" +
                                           FormatRecord(layouts::kFun, Function(70001, 22, 23, 26),
                                                        {{"readClasses", ""}}));
    platform::WriteFile(base + ".ano", FormatRecord(layouts::kAno, Comment(1, 3), {{"ordinal", 1}}) + "\n" +
                                           FormatRecord(layouts::kAno, Comment(12, 13), {{"ordinal", 2}}));
    platform::WriteFile(base + ".bla", FormatRecord(layouts::kBla, {{"line", 15}}));
    return source;
}

FileFigures FileQuery(CAnlySta& object, const metrics_test::ParsedSources& run, const std::string& source) {
    FileFigures out{};
    out.fill(-1);
    object.GetFileBaseMet("", source.c_str(), run.Prog().c_str(), CAnlySta::kFileMetricCount, out.data());
    return out;
}

TEST(FileBaseMet, EachFigureFromItsTable) {
    metrics_test::ParsedSources run;
    const std::string source = WriteFiles(run, "counted.c", true);
    CAnlySta object;
    EXPECT_EQ(FileQuery(object, run, source),
              (FileFigures{30, 32, 5 + 2, 2 + 3, 1, 2, 11, 12, 13, 14, 15, 16, 17, 0}));
}

TEST(FileBaseMet, HalsteadCountsAreZeroWithoutTheirRecord) {
    metrics_test::ParsedSources run;
    const std::string counted = WriteFiles(run, "counted.c", true);
    const std::string uncounted = WriteFiles(run, "uncounted.c", false);
    // One object for both: the second file's figures must not keep the first file's counts.
    CAnlySta object;
    FileQuery(object, run, counted);
    EXPECT_EQ(FileQuery(object, run, uncounted),
              (FileFigures{30, 32, 5 + 2, 2 + 3, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
