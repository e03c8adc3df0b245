// The selection's data set (reports::LoadPageDataSet) against the whole one: every table a
// result page reads is the same, so the pages show the same; class records only lack the
// member lists the link passes add, which no page reads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/reports/data_sets.h"
#include "app/ui/shell/flow_page_inputs.h"
#include "model/loader/flow_data_loader.h"
#include "ui/page_sources.h"

namespace KELVO_TEST_UNIT {

using ui_testing::PageSources;

std::map<int, ClassInfo> WithoutMemberLists(std::map<int, ClassInfo> classes) {
    for (auto& [id, record] : classes) {
        record.memberVars.clear();
        record.methodDecls.clear();
        record.memberFunctions.clear();
    }
    return classes;
}

TEST(PageDataSet, HoldsEveryTableThePagesReadAsTheWholeDataSetHoldsIt) {
    struct Case {
        const char* name;
        const char* header;  // written beside the source, or null
        const char* fixture;
    };
    // A C file whose lines come also from an included header; C++ classes and namespaces;
    // calls and declarations.
    const Case cases[] = {
        {"lines.c", "pages/inline_util.h", "pages/lines.c"},
        {"shapes.cpp", nullptr, "project/shapes.cpp"},
        {"branches.c", "flow/branches.h", "flow/branches.c"},
    };
    for (const Case& c : cases) {
        PageSources sources;
        if (c.header) sources.Write(std::string(c.header).substr(std::string(c.header).find('/') + 1), c.header);
        const std::string source = sources.Parse(c.name, c.fixture);
        ASSERT_FALSE(source.empty()) << c.name;
        const reports::RunFolders folders{"", sources.Prog(), sources.Prog()};
        const std::unique_ptr<CFlowDataLoader> whole = reports::LoadFileDataSet(folders, source);
        const std::unique_ptr<CFlowDataLoader> pages = reports::LoadPageDataSet(folders, source);
        ASSERT_TRUE(whole && pages);
        ASSERT_FALSE(whole->InspectRecordTables().functionMap.empty()) << c.name << ": the fixture has functions";
        ASSERT_FALSE(whole->InspectLineTables().formattedLineTable.empty()) << c.name;

        // The code page: classes, namespaces, functions and the way back to source lines.
        EXPECT_EQ(pages->InspectTables().classMap, WithoutMemberLists(whole->InspectTables().classMap)) << c.name;
        EXPECT_EQ(pages->InspectTables().namespaceMap, whole->InspectTables().namespaceMap) << c.name;
        EXPECT_EQ(pages->InspectTables().filePathMap, whole->InspectTables().filePathMap) << c.name;
        EXPECT_EQ(pages->InspectRecordTables().functionMap, whole->InspectRecordTables().functionMap) << c.name;
        EXPECT_EQ(pages->InspectLineTables().formattedLineTable, whole->InspectLineTables().formattedLineTable) << c.name;
        // The flow page's copies besides those.
        const ui::FlowLoaderTables fromPages = ui::CopyLoaderTables(*pages);
        const ui::FlowLoaderTables fromWhole = ui::CopyLoaderTables(*whole);
        EXPECT_EQ(fromPages.calls, fromWhole.calls) << c.name;
        EXPECT_EQ(fromPages.declarations, fromWhole.declarations) << c.name;
        EXPECT_EQ(fromPages.definesMain, fromWhole.definesMain) << c.name;
        EXPECT_TRUE(pages->GetLoadResult().Ok()) << c.name;
    }
}

}  // namespace KELVO_TEST_UNIT
