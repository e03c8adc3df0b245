// #include_next, as wrapper headers use it: the search goes on in the include folders after
// the one in which the including header was found, the header found there is read in
// place, and the directive leaves no text behind for the walk.
#include <gtest/gtest.h>

#include <string>

#include "main_run_test_util.h"

namespace KELVO_TEST_UNIT {

using mainrun_test::MainRun;

// Lists the folders below the run's tree in incl_path.txt, as a user lists them.
void ListFolders(MainRun& run, const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) list += run.Tree().Path(folder) + "\n";
    platform::WriteFile(platform::JoinPath(run.Prog(), "incl_path.txt"), list);
}

TEST(FirstStageIncludeNext, ReadsTheNextHeaderOfThatName) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::string> present;  // texts _full.pre holds
        std::vector<std::string> absent;   // texts it must not hold
    };
    const Case cases[] = {
        {"wrapper and wrapped",
         {"first", "second"},
         {{"first/wrap.h", "int from_first;\n#include_next <wrap.h>\n"}, {"second/wrap.h", "int from_second;\n"}},
         {"int from_first;", "int from_second;", "int after;"},
         {"include_next"}},
        {"three of one name",
         {"a", "b", "c"},
         {{"a/w.h", "int in_a;\n#include_next <w.h>\n"},
          {"b/w.h", "int in_b;\n#include_next <w.h>\n"},
          {"c/w.h", "int in_c;\n"}},
         {"int in_a;", "int in_b;", "int in_c;", "int after;"},
         {"include_next"}},
        // A folder between them that lacks the name is passed.
        {"a folder without the name",
         {"first", "empty", "second"},
         {{"first/wrap.h", "int from_first;\n#include_next <wrap.h>\n"},
          {"empty/other.h", "int other;\n"},
          {"second/wrap.h", "int from_second;\n"}},
         {"int from_first;", "int from_second;"},
         {"include_next", "int other;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainRun run;
        for (const auto& [path, text] : c.headers) run.Write(path, text);
        ListFolders(run, c.folders);
        const std::string first = c.headers.front().first.substr(c.headers.front().first.find('/') + 1);
        EXPECT_EQ(run.Run("main.c", "#include <" + first + ">\nint after;\n"), 1);
        const std::string full = run.FullPre();
        for (const std::string& text : c.present) EXPECT_NE(full.find(text), std::string::npos) << text << "\n" << full;
        for (const std::string& text : c.absent) EXPECT_EQ(full.find(text), std::string::npos) << text << "\n" << full;
    }
}

// The last header of the name has no next one: the header is missing, as for #include.
TEST(FirstStageIncludeNext, NoNextHeaderIsAMissingHeader) {
    for (int policy : {0, 1}) {
        SCOPED_TRACE(policy);
        MainRun run;
        run.Write("only/wrap.h", "int from_only;\n#include_next <wrap.h>\n");
        ListFolders(run, {"only"});
        const int result = run.Run("main.c", "#include <wrap.h>\nint after;\n", policy);
        if (policy == 0) {
            EXPECT_EQ(result, 0);
        } else {
            EXPECT_NE(result, 0);
            EXPECT_EQ(run.FullPre().find("include_next"), std::string::npos);
        }
        EXPECT_EQ(run.Tree().Read(platform::JoinPath(run.Prog(), "linclude.err")), "wrap.h");
    }
}

// In the main file there is no folder to go on from: #include_next reads as #include.
TEST(FirstStageIncludeNext, InTheMainFileItIsAnInclude) {
    MainRun run;
    run.Write("inc/wrap.h", "int from_inc;\n");
    ListFolders(run, {"inc"});
    EXPECT_EQ(run.Run("main.c", "#include_next <wrap.h>\nint after;\n"), 1);
    EXPECT_NE(run.FullPre().find("int from_inc;"), std::string::npos);
    EXPECT_EQ(run.FullPre().find("include_next"), std::string::npos);
}

}  // namespace KELVO_TEST_UNIT
