#include "parser/preprocess/include_resolver.h"

#include <gtest/gtest.h>

#include "header_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using headerpp_test::IncludeEnv;
using headerpp_test::TempTree;

TEST(IncludeResolverTest, ParseIncludeOperand) {
    struct Case {
        const char* operand;
        const char* name;
        int kind;
    };
    const Case cases[] = {
        {"<stdio.h>\n", "stdio.h", 0},
        {" \"a.h\"\n", "a.h", 1},
        {"\t<  sys/types.h>", "sys/types.h", 0},  // blanks after '<' go
        {"<stdio.h >", "stdio.h ", 0},            // blanks before '>' stay
        {"\"\"", "", 1},
        {"HEADER_NAME\n", "", -1},
        {"   ", "", -1},
        {"", "", -1},
        {"<stdio.h", "", -1},
        {"\"a.h", "", -1},
    };
    CIncludeResolver resolver;
    for (const Case& c : cases) {
        IncludeOperand operand = resolver.ParseIncludeOperand(c.operand);
        EXPECT_EQ(operand.name, c.name) << c.operand;
        EXPECT_EQ(operand.kind, c.kind) << c.operand;
    }
}

TEST(IncludeResolverTest, ReadSysInclListTakesNamesOfTwoOrMoreCharacters) {
    TempTree tree;
    std::string prog = tree.Folder("prog");
    tree.Write("prog/sys_incl.txt", "stdio.h  \r\n\n   \nx\n  lead.h\nvector\n");
    CIncludeResolver resolver;
    resolver.SetProgramFolder(prog);
    resolver.ReadSysInclList();
    EXPECT_EQ(resolver.GetKnownHeaders(), (std::set<std::string>{"stdio.h", "  lead.h", "vector"}));

    // Read once: a later change of the file is not seen.
    tree.Write("prog/sys_incl.txt", "other.h\n");
    resolver.ReadSysInclList();
    EXPECT_EQ(resolver.GetKnownHeaders().count("other.h"), 0u);

    CIncludeResolver missing;
    missing.SetProgramFolder(tree.Path("nowhere"));
    missing.ReadSysInclList();
    EXPECT_TRUE(missing.GetKnownHeaders().empty());
    EXPECT_TRUE(missing.IsKnownInclude("stdio.h", 0));  // without the list every header is a user header
}

TEST(IncludeResolverTest, IsKnownInclude) {
    TempTree tree;
    std::string prog = tree.Folder("prog");
    tree.Write("prog/sys_incl.txt", "STDIO.H\nstring.h\nstdafx.h\nresource.h\ntime.h\nsys/stat.h\n");
    std::string src = tree.Folder("src");
    for (const char* local : {"stdafx.h", "resource.h", "time.h", "mine.h"}) tree.Write(std::string("src/") + local, "");
    tree.Folder("src/string.h");  // a folder is no local file
    CIncludeResolver resolver;
    resolver.SetProgramFolder(prog);
    resolver.SetSourceFolder(src);
    resolver.ReadSysInclList();

    struct Case {
        const char* name;
        int kind;
        bool user;
        bool userFileFlag;
    };
    const Case cases[] = {
        {"stdio.h", 0, false, false},     // known through the upper-case form
        {"Stdio.h", 0, false, false},     // through the upper-case form tried second
        {"String.h", 0, false, false},    // 'S' < 'a': the lower-case form first
        {"string.h", 1, false, false},    // quoted, but only a folder of that name is local
        {"sys/stat.h", 0, false, false},
        {"mine.h", 1, true, false},       // not listed: a user header
        {"other.h", 0, true, false},
        {"time.h", 1, true, true},        // listed, quoted and present beside the source
        {"time.h", 0, false, false},      // the same in angle brackets
        {"stdafx.h", 1, false, false},    // never read, even when present
        {"STDAFX.H", 1, false, false},    // matched form "stdafx.h"
        {"resource.h", 1, false, false},
        {"\xC4\xE3.h", 1, true, false},  // a GBK name: not listed in any form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolver.IsKnownInclude(c.name, c.kind), c.user) << c.name << " " << c.kind;
        EXPECT_EQ(resolver.GetUserFileFlag(), c.userFileFlag) << c.name << " " << c.kind;
    }
}

TEST(IncludeResolverTest, TextCase) {
    EXPECT_EQ(ToUpperText("std\xC4io.h_9"), "STD\xC4IO.H_9");
    EXPECT_EQ(ToLowerText("STD\xC4IO.H_9"), "std\xC4io.h_9");
}

// A tree with one file of the name in each searched place, each saying where it is.
struct SearchTree {
    TempTree tree;
    std::string prog = tree.Folder("prog");
    std::string own = tree.Folder("own");

    SearchTree() {
        tree.Write("own/both.h", "own");
        tree.Write("prog/spec_incl/windows/both.h", "spec_incl");
        tree.Write("prog/spec_incl/windows/special.h", "spec_incl");
        tree.Write("env1/env.h", "env1");
        tree.Write("env2/env.h", "env2");
        tree.Write("env2/env2.h", "env2");
        tree.Write("env1/both.h", "env1");
        tree.Write("list1/listed.h", "list1");
        tree.Write("list2/listed.h", "list2");
        tree.Write("list2/list2.h", "list2");
        tree.Write("own/sub/deep.h", "own");
        tree.Folder("own/dir.h");
        tree.Write("env1/dir.h", "env1");
        tree.Write("own/.hidden.h", "own");
        tree.Write("list2/png.h", "list2");
        tree.Write("env1/png.h", "env1");
        tree.Write("prog/incl_path.txt", "\n   \n" + tree.Path("list1") + "  \t\r\n" + tree.Path("list2") + "/\n");
    }
    std::string Where(const CIncludeResolver& resolver, const std::string& name, int flag) {
        std::string path = resolver.ResolveInclude(name, flag, own);
        return path.empty() ? "" : tree.Read(path);
    }
};

TEST(IncludeResolverTest, ResolveIncludeSearchOrder) {
    SearchTree s;
    IncludeEnv env(s.tree.Path("env1") + ";" + s.tree.Path("env2"));
    CIncludeResolver resolver;
    resolver.SetProgramFolder(s.prog + "/");  // a trailing separator gets no second one
    struct Case {
        const char* name;
        int flag;
        const char* where;
    };
    const Case cases[] = {
        {"both.h", 1, "own"},      // own folder first
        {"both.h", 0, "env1"},     // without the flag: the include path first
        {"special.h", 1, "spec_incl"},   // spec_incl/windows/ of the program folder
        {"special.h", 0, ""},         // ... searched only with the flag
        {"env.h", 1, "env1"},      // the include path in its order
        {"env2.h", 0, "env2"},     // ... split at ';'
        {"listed.h", 1, "list1"},  // incl_path.txt: trailing blanks go, blank lines are passed
        {"list2.h", 0, "list2"},
        {"png.h", 1, "list2"},     // the project's folders before the system's, as -I before them
        {"png.h", 0, "list2"},
        {"sub\\deep.h", 1, "own"},  // a backslash separates folders
        {"sub/deep.h", 1, "own"},
        {"dir.h", 1, "env1"},       // a folder is not a header file
        {"nothere.h", 1, ""},
        {".hidden.h", 1, ""},      // names that begin with neither letter, digit nor '_'
        {"\\both.h", 1, ""},
        {"./both.h", 1, "own"},    // ... unless they are relative paths
        {"../own/both.h", 1, "own"},
        {"..\\own\\both.h", 1, "own"},
        {"../list1/listed.h", 0, "list1"},  // through the first folder searched
        {"", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(s.Where(resolver, c.name, c.flag), c.where) << c.name << " " << c.flag;
}

TEST(IncludeResolverTest, IncludeValueWithoutSeparatorIsOneFolder) {
    SearchTree s;
    IncludeEnv env(s.tree.Path("env2"));
    CIncludeResolver resolver;
    resolver.SetProgramFolder(s.prog);
    EXPECT_EQ(s.Where(resolver, "env.h", 0), "env2");
}

TEST(IncludeResolverTest, WithoutProgramFolderNoDataFolderIsSearched) {
    SearchTree s;
    IncludeEnv env("");
    CIncludeResolver resolver;  // never given a program folder
    EXPECT_EQ(s.Where(resolver, "both.h", 1), "own");
    EXPECT_EQ(s.Where(resolver, "special.h", 1), "");
    EXPECT_EQ(s.Where(resolver, "listed.h", 1), "");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
