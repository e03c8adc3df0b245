/*
 * Checks what loading a source writes into the project abstract, and the static ProjectDatabase
 * helpers that prepare calls and variable users. Most tests fill CurrentFileTables (functions,
 * classes, namespaces, declarations) or AbstractInput (calls, variables, their users and uses),
 * hand them to the fixture's Load for one path, and read the XML of Abs() back by group and
 * attribute. Values come back in document order, so the order of an expected list is part of what
 * is checked. Loads into one fixture build on each other, as indexes and File elements stay; tests
 * that load a series of cases therefore make a new fixture for each case.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/project/project_database.h"
#include "database_fixture.h"

namespace KELVO_TEST_UNIT {

using project::AbstractInput;
using project::CurrentFileTables;
using project::ProjectDatabase;
using project_testing::Call;
using project_testing::Class;
using project_testing::DatabaseFixture;
using project_testing::Declaration;
using project_testing::Function;
using project_testing::GlobalUse;
using project_testing::Namespace;
using project_testing::Variable;

// nth counts File elements from 0 in document order and is not the Index attribute: after loading
// a.c, b.c and c.c in turn, 1 finds b.c, whose Index is 2.
XmlElemId AbstractFile(DatabaseFixture& fixture, int nth) { return fixture.Find(fixture.Abs(), {{"File", nth}}); }

// Finds the group by element name below the nth File, so callers do not depend on its place among
// the seven groups.
XmlElemId Group(DatabaseFixture& fixture, const char* name, int nth = 0) {
    return fixture.Find(fixture.Abs(), {{"File", nth}, {name, 0}});
}

// Reads the first File only, because Group is called with its default nth of 0. A later file's
// group needs a Find of its own, as the test below does for b.c.
std::vector<std::string> GroupValues(DatabaseFixture& fixture, const char* group, const char* attribute) {
    return DatabaseFixture::ChildAttributes(fixture.Abs(), Group(fixture, group), attribute);
}

// Index entry 0 stands above the root element, so its first child is the Project element that
// carries the attribute.
std::string RootMax(CXmlDoc& document) {
    return document.GetAttributeValue(document.GetIndex()[0].firstChild, "MaxFileIndex");
}

// Three paths get 1, 2 and 3 in load order. Loading b.c again returns 2, leaves the maximum at 3
// and puts the new content where the old File stood, so the order of the paths does not change.
TEST(Abstract, FilesTakeTheFileTableIndexAndAreReplacedInPlace) {
    DatabaseFixture fixture({"/src/a.c", "/src/b.c", "/src/c.c"});
    EXPECT_EQ(fixture.Load("/src/a.c", {}), 1);
    EXPECT_EQ(RootMax(fixture.Abs()), "1");
    fixture.Load("/src/b.c", {});
    fixture.Load("/src/c.c", {});
    EXPECT_EQ(RootMax(fixture.Abs()), "3");
    // Only the second load of b.c brings a function. Finding "fresh" in the second File shows that
    // its content was replaced, and the empty FunDef of a.c shows that it did not land in another
    // file.
    CurrentFileTables again;
    again.functions = {{1, Function(1, "fresh")}};
    EXPECT_EQ(fixture.Load("/src/b.c", again), 2);
    EXPECT_EQ(RootMax(fixture.Abs()), "3");
    const XmlElemId root = fixture.Abs().GetIndex()[0].firstChild;
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), root, "WholePath"),
              (std::vector<std::string>{"/src/a.c", "/src/b.c", "/src/c.c"}));
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), root, "Index"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(fixture.Abs().GetAttributeValue(AbstractFile(fixture, 1), "RelPath"), "b.c");
    EXPECT_EQ(GroupValues(fixture, "FunDef", "Name"), std::vector<std::string>{}) << "a.c has no functions";
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), fixture.Find(fixture.Abs(), {{"File", 1}, {"FunDef", 0}}),
                                               "Name"),
              std::vector<std::string>{"fresh"});
}

TEST(Abstract, SevenGroupsAlwaysInOrder) {
    DatabaseFixture fixture({"/src/a.c"});
    fixture.Load("/src/a.c", {});
    std::vector<std::string> groups;
    // Walks the siblings itself instead of finding groups by name, so an extra, missing or
    // displaced group fails the comparison. The load was empty, which shows that a group is
    // written even with nothing in it.
    for (XmlElemId child = fixture.Abs().GetIndex()[AbstractFile(fixture, 0)].firstChild; child != 0;
         child = fixture.Abs().GetIndex()[child].nextSibling) {
        groups.push_back(fixture.Abs().GetElementName(child));
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"FunDef", "FunUse", "GloVarDef", "GloVarUse", "Namespace", "FunDecl",
                                                "PointerToFunVarUse"}));
}

// One index per path: with the abstract of an earlier run beside a fresh project file, a
// new path does not take an index the abstract already gave another path, and a path the
// abstract knows keeps its index in both.
TEST(Abstract, BothDocumentsCarryOneIndexPerPath) {
    DatabaseFixture fixture({"/src/a.c", "/src/b.c", "/src/c.c"});
    // The abstract knows a.c and b.c while the project file does not. Numbering by the project
    // file alone would give c.c the 1 that belongs to a.c; it gets 3, one above the abstract's
    // maximum of 2.
    ASSERT_TRUE(fixture.Abs().ParseText(
        "<Project Name=\"proj\" MaxFileIndex=\"2\">\r\n<File Index=\"1\" WholePath=\"/src/a.c\"/>\r\n"
        "<File Index=\"2\" WholePath=\"/src/b.c\"/>\r\n</Project>\r\n"));
    EXPECT_EQ(fixture.Load("/src/c.c", {}), 3);
    EXPECT_EQ(fixture.Load("/src/b.c", {}), 2);
    const XmlElemId fileInfo = fixture.Find(fixture.Prj(), {{"FileInfo", 0}});
    EXPECT_EQ(fixture.Prj().GetAttributeValue(fileInfo, "MaxFileIndex"), "3");
    EXPECT_EQ(RootMax(fixture.Abs()), "3");
    const XmlElemId root = fixture.Abs().GetIndex()[0].firstChild;
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), root, "Index"), (std::vector<std::string>{"1", "2", "3"}));
    // The project file lists files in the order they were loaded, hence 3 before 2; a.c was not
    // loaded here and so is not in it.
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Prj(), fileInfo, "Index"), (std::vector<std::string>{"3", "2"}));
}

TEST(Abstract, FunctionDefinitionsOfTheFileItself) {
    DatabaseFixture fixture({"/src/a.cpp"});
    CurrentFileTables current;
    current.namespaces = {{1, Namespace(1, 4, 0, "geo", "geo", 1, 50)}};
    // Shape lies in namespace 4, which is geo, and Free in none, so their members area and run
    // differ in the namespace they take over.
    current.classes = {{2, Class(2, "Shape", 4)}, {3, Class(3, "Free")}};
    FunctionInfo member = Function(1, "area");
    member.classId = 2;
    member.retType = "double";
    FunctionInfo local = Function(2, "helper");
    local.isStatic = true;
    local.namespaceId = 4;
    FunctionInfo ofFree = Function(3, "run");
    ofFree.classId = 3;
    // No class has the id 9. The function is still written, with an empty class name and an empty
    // namespace, so a class that cannot be found does not lose the definition.
    FunctionInfo lostClass = Function(5, "orphan");
    lostClass.classId = 9;
    current.functions = {{1, member}, {2, local}, {3, ofFree}, {4, Function(4, "header_inline", 2)}, {5, lostClass}};
    FunNameData names;
    // An empty type keeps its place between the separators, so three types give "int;;char*".
    // There is one names entry for several functions; those without one get an empty
    // WholeParamType.
    names.paramTypes = {"int", "", "char*"};
    current.functionNames = {names};
    fixture.Load("/src/a.cpp", current);
    EXPECT_EQ(GroupValues(fixture, "FunDef", "Name"), (std::vector<std::string>{"area", "helper", "run", "orphan"}))
        << "a function of an included header is left out";
    EXPECT_EQ(GroupValues(fixture, "FunDef", "IfStatic"), (std::vector<std::string>{"0", "1", "0", "0"}));
    EXPECT_EQ(GroupValues(fixture, "FunDef", "ClassName"), (std::vector<std::string>{"Shape", "", "Free", ""}));
    EXPECT_EQ(GroupValues(fixture, "FunDef", "WholeNamespaceName"), (std::vector<std::string>{"geo", "geo", "", ""}))
        << "a member takes its class's namespace";
    EXPECT_EQ(GroupValues(fixture, "FunDef", "WholeParamType"), (std::vector<std::string>{"int;;char*", "", "", ""}));
    EXPECT_EQ(GroupValues(fixture, "FunDef", "RetType")[0], "double");
}

TEST(Abstract, FunctionsOfEveryReadingOfASourceThatIncludesItself) {
    DatabaseFixture fixture({"/src/a.c"});
    CurrentFileTables current;
    current.functions = {{1, Function(1, "inner_step", 1)}, {2, Function(2, "inlined", 2)},
                         {3, Function(3, "outer_entry", 3)}};
    // The last argument names the file numbers that count as the source itself. The source was
    // read as 1 and again as 3, so functions of both readings are kept, while number 2 is another
    // file and its function is left out.
    fixture.Load("/src/a.c", current, {}, {1, 3});
    EXPECT_EQ(GroupValues(fixture, "FunDef", "Name"), (std::vector<std::string>{"inner_step", "outer_entry"}));
}

TEST(Abstract, CallsWithinTheRangeOfCalledIds) {
    struct Case {
        int called;
        bool written;
    };
    // The two bounds, 10000 and -9999, are themselves outside the range; the ids next to them,
    // 9999 and -9998, are inside, as is 0.
    const Case cases[] = {{10000, false}, {-9999, false}, {9999, true}, {-9998, true}, {0, true}};
    for (const Case& one : cases) {
        DatabaseFixture fixture({"/src/a.c"});
        AbstractInput input;
        input.calls = {{1, Call(1, 2, one.called, "f")}};
        // No functions are loaded along with the call, so the caller's name in the output can only
        // come from the call record.
        fixture.Load("/src/a.c", {}, input);
        EXPECT_EQ(GroupValues(fixture, "FunUse", "ServerFunSeq").size(), one.written ? 1u : 0u) << one.called;
        if (one.written) {
            EXPECT_EQ(GroupValues(fixture, "FunUse", "ClientFunName"), std::vector<std::string>{"caller2"});
            EXPECT_EQ(GroupValues(fixture, "FunUse", "ServerFunSeq"), std::vector<std::string>{std::to_string(one.called)});
        }
    }
}

TEST(Abstract, GlobalVariablesTheirUsersAndTheirUses) {
    DatabaseFixture fixture({"/src/a.cpp"});
    CurrentFileTables current;
    current.namespaces = {{1, Namespace(1, 2, 0, "cfg", "cfg", 1, 9)}};
    AbstractInput input;
    VariantData count = Variable(1, "count");
    count.typeText = "int";
    count.dimList = {"3", "4"};
    count.defaultVal = "{0}";
    VariantData limit = Variable(2, "limit", true);
    limit.namespaceId = 2;
    // A funSeq of 4 places the variable in a function, so it gets no GloVarDef entry although it
    // is in the table handed over.
    VariantData local = Variable(3, "inFunction");
    local.funSeq = 4;
    input.variables = {{1, count}, {2, limit}, {3, local}};
    // The users of count are given as 3, then 1, and are written in ascending order as "1,3".
    input.variableUsers = {{1, {{3, 3}, {1, 1}}}};
    // Uses 10 and 11 are both of variable 1, 12 is of variable 2 and 13 is of variable 9, which
    // the table does not have. The entries left are 10 and 12, so the Id shows which of the two
    // uses of count was kept.
    input.variableUses = {{1, GlobalUse(10, 1, 1, 0)}, {3, GlobalUse(11, 1, 3)}, {3, GlobalUse(12, 2, 3)},
                          {3, GlobalUse(13, 9, 3)}};
    fixture.Load("/src/a.cpp", current, input);
    EXPECT_EQ(GroupValues(fixture, "GloVarDef", "Name"), (std::vector<std::string>{"count", "limit"}));
    EXPECT_EQ(GroupValues(fixture, "GloVarDef", "DimStr"), (std::vector<std::string>{"3;4", ""}));
    EXPECT_EQ(GroupValues(fixture, "GloVarDef", "IfExtern"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(GroupValues(fixture, "GloVarDef", "WholeNamespaceName"), (std::vector<std::string>{"", "cfg"}));
    const XmlElemId countVar = fixture.Find(fixture.Abs(), {{"File", 0}, {"GloVarDef", 0}, {"Var", 0}});
    EXPECT_EQ(DatabaseFixture::Outline(fixture.Abs(), countVar), "DefaultVal  , ClientFunSeqList  ");
    EXPECT_EQ(fixture.Abs().GetElementText(fixture.Find(
                  fixture.Abs(), {{"File", 0}, {"GloVarDef", 0}, {"Var", 0}, {"ClientFunSeqList", 0}})),
              "1,3");
    EXPECT_EQ(fixture.Abs().GetElementText(fixture.Find(
                  fixture.Abs(), {{"File", 0}, {"GloVarDef", 0}, {"Var", 0}, {"DefaultVal", 0}})),
              "{0}");
    // DefaultVal is written although the test sets no value for limit; the list of users is the
    // child that depends on there being something to list.
    const XmlElemId limitVar = fixture.Find(fixture.Abs(), {{"File", 0}, {"GloVarDef", 0}, {"Var", 1}});
    EXPECT_EQ(DatabaseFixture::Outline(fixture.Abs(), limitVar), "DefaultVal  ") << "no users, no list";
    // Two uses of count give one entry with the first use's values; a use of an unknown
    // variable gives none.
    EXPECT_EQ(GroupValues(fixture, "GloVarUse", "Name"), (std::vector<std::string>{"count", "limit"}));
    EXPECT_EQ(GroupValues(fixture, "GloVarUse", "Id"), (std::vector<std::string>{"10", "12"}));
    EXPECT_EQ(GroupValues(fixture, "GloVarUse", "UseType"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(GroupValues(fixture, "GloVarUse", "FunSeq"), (std::vector<std::string>{"1", "3"}));
}

// "int counted; int bump(void) { extern int counted; return ++counted; }" and a tentative
// definition before the definition ("T table; ... T table = {...};"): one object each, so
// the users of every record of the name are the definitions' users.
TEST(Abstract, ExternsInBodiesAndTentativeDefinitionsShareTheirUsers) {
    const VariantData counted = Variable(1, "counted");
    const VariantData tentative = Variable(2, "table");
    const VariantData table = Variable(3, "table");
    VariantData inBody = Variable(4, "counted", true);
    inBody.funSeq = 2;
    inBody.namespaceId = -1;
    inBody.kind = 3;
    // Shares the name "counted" and kind 3 with the extern in a body, so neither of these can be
    // what lets a variable join the globals.
    VariantData plainLocal = Variable(5, "counted");
    plainLocal.funSeq = 3;
    plainLocal.kind = 3;
    // Has the extern flag set as well as the static one, so being extern inside a body is not
    // enough to join the globals.
    VariantData staticInBody = Variable(6, "hidden", true, true);
    staticInBody.funSeq = 3;
    const std::map<int, VariantData> all = {{1, counted},  {2, tentative},  {3, table},
                                            {4, inBody}, {5, plainLocal}, {6, staticInBody}};
    // The globals before the two calls: the variables at file level, without the three that stand
    // in bodies.
    std::map<int, VariantData> variables = {{1, counted}, {2, tentative}, {3, table}};
    VarUseData bodyUse = GlobalUse(10, 4, 2);
    bodyUse.varKind = 3;
    VarUseData localUse = GlobalUse(11, 5, 3);
    localUse.varKind = 3;
    // The key is the function that holds the use: function 2 uses the extern, variable 4, and
    // function 3 uses the plain local, variable 5.
    const std::multimap<int, VarUseData> uses = {{2, bodyUse}, {3, localUse}};
    // User 7 is recorded for the tentative record 2 alone; definition 3 can get it only through
    // the name "table" that they share.
    std::map<int, std::map<int, int>> users = {{2, {{7, 7}}}};
    // The order matters. This call adds variable 4 to the globals with user 2, and the next one
    // passes that user on to definition 1 of the same name. The other way round, variable 4 would
    // not be there yet when users are passed on, and definition 1 would stay without any.
    ProjectDatabase::AddBlockExterns(all, uses, variables, users);
    ProjectDatabase::AddDeclarationUsersToDefinitions(variables, users);
    EXPECT_EQ(variables.count(4), 1u) << "the extern in a body joins the globals";
    EXPECT_EQ(variables.count(5) + variables.count(6), 0u) << "a local and a static in a body do not";
    EXPECT_EQ(users[4], (std::map<int, int>{{2, 2}}));
    EXPECT_EQ(users[1], (std::map<int, int>{{2, 2}})) << "the definition is used where the extern is";
    EXPECT_EQ(users[3], (std::map<int, int>{{7, 7}})) << "the definition is used where the tentative one is";
    // Asks with count, since operator[] would insert the very entry that must not exist.
    EXPECT_EQ(users.count(5), 0u);
}

TEST(Abstract, SpacesOncePerNamespaceId) {
    DatabaseFixture fixture({"/src/a.cpp"});
    CurrentFileTables current;
    current.namespaces = {{1, Namespace(1, 1, 0, "a", "a", 1, 5)},
                          {2, Namespace(2, 2, 1, "b", "a::b", 2, 4)},
                          {3, Namespace(3, 1, 0, "a", "a", 7, 9)}};
    fixture.Load("/src/a.cpp", current);
    EXPECT_EQ(GroupValues(fixture, "Namespace", "Id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(GroupValues(fixture, "Namespace", "WholeName"), (std::vector<std::string>{"a", "a::b"}));
}

TEST(Abstract, DeclarationsWithTheirNamespaceAndClass) {
    struct Case {
        const char* what;
        FunDeclData declaration;
        const char* space;      // nullptr: not written
        const char* className;  // nullptr: not written
    };
    FunDeclData withParams = Declaration(1, "plain");
    withParams.paramTypes = {"int", "long"};
    // Ids that lead nowhere differ in effect. An unknown namespace leaves out WholeSpaceName only,
    // an unknown class leaves out both attributes, and class id 0 leaves out the namespace but
    // writes an empty ClassName. A member takes the namespace of its class: class 2 is in
    // namespace 5, which gives outer::in.
    const Case cases[] = {
        {"free function", withParams, "", ""},
        {"in a namespace", Declaration(2, "f", -1, 5), "outer::in", ""},
        {"in an unknown namespace", Declaration(3, "f", -1, 8), nullptr, ""},
        {"member of a global class", Declaration(4, "m", 1), "", "Global"},
        {"member of a class in a namespace", Declaration(5, "m", 2), "outer::in", "Nested"},
        {"member of an unknown class", Declaration(6, "m", 7), nullptr, nullptr},
        {"class id 0", Declaration(7, "m", 0), nullptr, ""},
    };
    for (const Case& one : cases) {
        DatabaseFixture fixture({"/src/a.cpp"});
        CurrentFileTables current;
        current.namespaces = {{5, Namespace(5, 5, 0, "in", "outer::in", 1, 9)}};
        current.classes = {{1, Class(1, "Global")}, {2, Class(2, "Nested", 5)}};
        current.declarations = {{one.declaration.name, one.declaration}};
        FunDeclData hidden = Declaration(9, "hidden");
        hidden.isStatic = 1;
        current.declarations.emplace("hidden", hidden);
        fixture.Load("/src/a.cpp", current);
        const XmlElemId group = Group(fixture, "FunDecl");
        // An ASSERT, because everything below reads the group's first child, which exists only if
        // this holds.
        ASSERT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), group, "Name").size(), 1u)
            << one.what << ": a static declaration is left out";
        const XmlElemId item = fixture.Abs().GetIndex()[group].firstChild;
        // Searches the text of the start tag, because an attribute that is written empty must be
        // told apart from one that is not written. In the table, "" means the former and nullptr
        // the latter.
        const std::string tag = fixture.Abs().GetText().substr(fixture.Abs().GetIndex()[item].start,
                                                               fixture.Abs().GetIndex()[item].startTagLength);
        EXPECT_EQ(tag.find("WholeSpaceName") != std::string::npos, one.space != nullptr) << one.what;
        EXPECT_EQ(tag.find("ClassName") != std::string::npos, one.className != nullptr) << one.what;
        if (one.space) {
            EXPECT_EQ(fixture.Abs().GetAttributeValue(item, "WholeSpaceName"), one.space) << one.what;
        }
        if (one.className) {
            EXPECT_EQ(fixture.Abs().GetAttributeValue(item, "ClassName"), one.className) << one.what;
        }
        EXPECT_EQ(fixture.Abs().GetAttributeValue(item, "IfStatic"), "0");
        EXPECT_EQ(fixture.Abs().GetAttributeValue(item, "ParamTypeList"),
                  one.declaration.id == 1 ? "int;long" : "");
    }
}

TEST(Abstract, PointerUsesAndTheCallsTheyStandFor) {
    DatabaseFixture fixture({"/src/a.c"});
    AbstractInput input;
    // Use 4 has type 0 and points to function 3; use 5, of the same variable in the same function,
    // has neither, and only 4 reaches the group.
    VarUseData set = GlobalUse(4, 1, 2, 0);
    set.ptToFunSeq = 3;
    input.variableUses = {{2, set}, {2, GlobalUse(5, 1, 2)}};
    fixture.Load("/src/a.c", {}, input);
    EXPECT_EQ(GroupValues(fixture, "PointerToFunVarUse", "Id"), std::vector<std::string>{"4"});
    EXPECT_EQ(GroupValues(fixture, "PointerToFunVarUse", "PtToFunSeq"), std::vector<std::string>{"3"});

    struct Case {
        std::string text;
        std::string called;
    };
    // The called name is the text before the first bracket, so "handler(x)" gives "handler". Where
    // the text starts with a bracket nothing would remain, and "(*p)(x)" is kept whole.
    const Case cases[] = {{"handler(x)", "handler"}, {"handler", "handler"}, {"(*p)(x)", "(*p)(x)"}};
    for (const Case& one : cases) {
        VarUseData use = set;
        use.text2 = one.text;
        // The use is stored under key 3 but lies in function 2. The caller comes out as 2, so it
        // is taken from the use and not from the key.
        const auto calls = ProjectDatabase::BuildInlineFunMap({{3, use}}, {{2, Function(2, "dispatch")}});
        ASSERT_EQ(calls.size(), 1u);
        const FunUseData& call = calls.begin()->second;
        // The new call's id is the use's id raised by 70000: 4 becomes 70004, as map key and as
        // id.
        EXPECT_EQ(calls.begin()->first, 70004);
        EXPECT_EQ(call.id, 70004);
        EXPECT_EQ(call.clientFunSeq, 2);
        EXPECT_EQ(call.clientFunName, "dispatch");
        EXPECT_EQ(call.serverFunSeq, 3);
        EXPECT_EQ(call.serverFunName, one.called) << one.text;
    }
    // Without a function table the call is still made, with an empty caller name.
    EXPECT_EQ(ProjectDatabase::BuildInlineFunMap({{3, set}}, {}).begin()->second.clientFunName, "");
}

}  // namespace KELVO_TEST_UNIT
