/*
 * Small abstracts are built as text, parsed and loaded into CallRelations, which then has to say
 * which other files a file depends on. File 1 is the one asked about in the case tables, and the
 * other entries offer definitions. The two kinds of relation differ: a variable goes to the first
 * file that fits and is answered as file index plus 20000, a function goes to the last one and is
 * answered as the plain index.
 */
#include "app/project/call_relations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "database_fixture.h"

namespace KELVO_TEST_UNIT {

using project::CallRelations;
using project_testing::Call;
using project_testing::Class;
using project_testing::Declaration;
using project_testing::GlobalUse;
using project_testing::Namespace;
using project_testing::Variable;

// An abstract of File elements; each entry is the inner markup of one file.
CallRelations Relations(const std::vector<std::pair<int, std::string>>& files) {
    // Entries keep their order and may repeat an index, which one case needs for two File elements
    // numbered 3.
    std::string text = "<Project Name=\"p\">\r\n";
    for (const auto& [index, inner] : files) {
        text += "<File Index=\"" + std::to_string(index) + "\" WholePath=\"/src/f" + std::to_string(index) + ".c\">\r\n" +
                inner + "</File>\r\n";
    }
    text += "</Project>\r\n";
    CXmlDoc abstract;
    EXPECT_TRUE(abstract.ParseText(text));
    CallRelations relations;
    // The parsed document is local and ends with this function, so the returned relations are used
    // after it is gone.
    relations.LoadAbstractTables(abstract);
    return relations;
}

// The id is always 1, even for several functions of one file; the cases tell definitions apart by
// name, static flag, namespace and class.
std::string Fun(const std::string& name, bool isStatic = false, const std::string& space = "",
                const std::string& className = "") {
    return "<Fun Id=\"1\" Name=\"" + name + "\" IfStatic=\"" + (isStatic ? "1" : "0") + "\" WholeNamespaceName=\"" +
           space + "\" ClassName=\"" + className + "\"/>\r\n";
}

std::string Var(int id, const std::string& name, bool isStatic, bool isExtern) {
    return "<Var Id=\"" + std::to_string(id) + "\" Name=\"" + name + "\" IfStatic=\"" + (isStatic ? "1" : "0") +
           "\" IfExtern=\"" + (isExtern ? "1" : "0") + "\"/>\r\n";
}

// Both definition groups are written even when one has no content, so a file with variables alone
// still has a function group.
std::string Defines(const std::string& functions, const std::string& variables = "") {
    return "<FunDef>\r\n" + functions + "</FunDef>\r\n<FunUse/>\r\n<GloVarDef>\r\n" + variables + "</GloVarDef>\r\n";
}

// Whichever of "." and "->" comes last decides, so "a.b->c" and "a->b.c" both give c. An access
// sign at the very start has no object before it and the text is kept whole.
TEST(MemberName, TheNameAfterTheLastAccess) {
    const std::pair<std::string, std::string> cases[] = {
        {"a.b->c", "c"}, {"a->b.c", "c"}, {"f", "f"}, {".f", ".f"}, {"->f", "->f"}, {"p->run", "run"}, {"s.x", "x"},
    };
    for (const auto& [text, member] : cases) EXPECT_EQ(CallRelations::GetMemberName(text), member) << text;
}

// With plain definitions in files 2 and 5 the answer is 20002. A static definition cannot be
// reached from another file, so with static in 2 and plain in 4 the answer is 20004.
TEST(CallRelations, ExternVariableGoesToTheFirstPlainDefinition) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> files;
        std::set<int> related;
    };
    const Case cases[] = {
        {"defined plainly in files 2 and 5",
         {{1, Defines("", Var(1, "total", false, true))}, {2, Defines("", Var(4, "total", false, false))},
          {5, Defines("", Var(1, "total", false, false))}},
         {20002}},
        {"static in file 2, plain in file 4",
         {{1, Defines("", Var(1, "total", false, true))}, {2, Defines("", Var(1, "total", true, false))},
          {4, Defines("", Var(1, "total", false, false))}},
         {20004}},
        {"only declared extern elsewhere",
         {{1, Defines("", Var(1, "total", false, true))}, {2, Defines("", Var(1, "total", false, true))}},
         {}},
        {"its own definition does not count", {{1, Defines("", Var(1, "total", false, false))}}, {}},
        {"names compare by case",
         {{1, Defines("", Var(1, "total", false, true))}, {2, Defines("", Var(1, "Total", false, false))}},
         {}},
    };
    for (const Case& one : cases) {
        const CallRelations relations = Relations(one.files);
        // No case defines a variable named plain, so the use of variable 8 adds nothing to any
        // expected set.
        const std::map<int, VariantData> variables = {{7, Variable(7, "total", true)}, {8, Variable(8, "plain")}};
        const std::multimap<int, VarUseData> uses = {{1, GlobalUse(1, 7, 1)}, {1, GlobalUse(2, 8, 1)},
                                                     {2, GlobalUse(3, 7, 2)}};
        EXPECT_EQ(relations.BuildVarRelations(1, uses, variables), one.related) << one.what;
    }
}

TEST(CallRelations, CalledFunctionGoesToTheLastMatchingFile) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> files;
        // The call below has the target -4, which matches the declaration with id 4.
        // Declaration(5, "run") has the right name but the wrong id, and nothing is related.
        FunDeclData declaration;
        std::set<int> related;
    };
    // In the third case the static run is passed over, the run of class Other is the first
    // non-static one and does not fit, and the plain run behind it is no longer considered. The
    // result is empty although a fitting definition exists.
    const Case cases[] = {
        {"p->run defined in files 3 and 6", {{3, Defines(Fun("run"))}, {6, Defines(Fun("run"))}},
         Declaration(4, "run"), {6}},
        {"a static definition is passed over", {{3, Defines(Fun("run"))}, {6, Defines(Fun("run", true))}},
         Declaration(4, "run"), {3}},
        {"the first non-static definition of a file decides",
         {{3, Defines(Fun("run", true) + Fun("run", false, "", "Other") + Fun("run"))}}, Declaration(4, "run"), {}},
        {"a class must match", {{3, Defines(Fun("run", false, "", "Task"))}, {6, Defines(Fun("run"))}},
         Declaration(4, "run", 2), {3}},
        {"a namespace is found within the whole name",
         {{3, Defines(Fun("run", false, "app::jobs"))}, {6, Defines(Fun("run", false, "other"))}},
         Declaration(4, "run", -1, 9), {3}},
        {"a declaration of another id is no match", {{3, Defines(Fun("run"))}}, Declaration(5, "run"), {}},
        {"its own file is skipped", {{1, Defines(Fun("run"))}}, Declaration(4, "run"), {}},
        {"the first File of an index is searched",
         {{3, Defines(Fun("walk"))}, {3, Defines(Fun("run"))}}, Declaration(4, "run"), {}},
    };
    // The case with class id 2 resolves to Task through this table. It therefore takes file 3,
    // although file 6 comes later and also defines a run.
    const std::map<int, ClassInfo> classes = {{2, Class(2, "Task")}};
    const std::map<int, NamespaceInfo> namespaces = {{9, Namespace(9, 9, 0, "jobs", "app::jobs", 1, 9)}};
    for (const Case& one : cases) {
        const CallRelations relations = Relations(one.files);
        const std::map<int, FunUseData> calls = {{1, Call(1, 1, -4, "p->run")}, {2, Call(2, 1, 2, "local")}};
        // The key is the bare name run while the call says "p->run", so the lookup works only
        // after the member name has been cut out.
        const std::multimap<std::string, FunDeclData> declarations = {{one.declaration.name, one.declaration}};
        EXPECT_EQ(relations.BuildFunRelations(1, calls, declarations, classes, namespaces), one.related) << one.what;
    }
}

// With no tables loaded both searches answer -1 instead of failing, and a document without a root
// loads as no tables at all.
TEST(CallRelations, SearchesAnswerMinusOneWithoutADefinition) {
    const CallRelations empty = Relations({});
    EXPECT_EQ(empty.FindExternVarDefFile(1, "total"), -1);
    EXPECT_EQ(empty.FindFunDefFile(1, "run", "", ""), -1);
    CXmlDoc noRoot;
    CallRelations none;
    none.LoadAbstractTables(noRoot);
    EXPECT_TRUE(none.Tables().empty());
    // A File without groups has empty tables.
    const CallRelations bare = Relations({{2, ""}});
    // Must stop the test when it fails, since at(2) would throw on a table that is not there.
    ASSERT_EQ(bare.Tables().size(), 1u);
    EXPECT_TRUE(bare.Tables().at(2).functions.empty());
    EXPECT_TRUE(bare.Tables().at(2).variables.empty());
}

}  // namespace KELVO_TEST_UNIT
