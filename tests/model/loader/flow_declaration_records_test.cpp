// The .qk records that are not control statements, each in the writer's layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "tests/model/loader/loader_test_support.h"
#include "tests/model/loader/qk_reference_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using loader_testing::Caption;
using loader_testing::JoinLines;
using loader_testing::Record;

// Feeds single .qk records through LoadFlowFile and compares the stored fields with the numbers
// and texts written. LoadLines puts the caption before the records, sets the file kind ahead of
// the load, because some records are read for Java only, and fails the test on any bad record. It
// returns the loader by value, and the tests then look at its tables. A record's numbers are
// mostly chosen to differ, so a value put into the wrong field shows up; the damaged records at
// the end need a load of their own.
CFlowDataLoader LoadLines(const std::vector<std::string>& records, int fileKind = CFlowDataLoader::kFileKindCpp) {
    AuxFolder folder;
    std::vector<std::string> lines = {Caption()};
    lines.insert(lines.end(), records.begin(), records.end());
    folder.Write(".qk", JoinLines(lines));
    CFlowDataLoader loader;
    loader.SetFileKind(fileKind);
    loader.LoadFlowFile(folder.Base(), 0);
    // Reporting the rejected record itself gives the cause, where otherwise only a missing table
    // entry would show. ADD_FAILURE does not stop the test, so the later checks still run. A
    // missing file is a problem of another kind and is let through.
    for (const auto& problem : loader.GetLoadResult().Problems()) {
        if (problem.kind == model::loader::LoadProblem::Kind::BadRecord) ADD_FAILURE() << Describe(problem);
    }
    return loader;
}

TEST(FlowDeclarationRecords, FlagsCountsAndNumberLists) {
    // In most of these records the first number is a running number that is not stored: 018 keeps
    // 7, 8, 9 and 026 keeps 33 and 31. In 039 the first number is the key, and it repeats. The
    // counts of 205 stand in fields of 11 columns instead of the usual width.
    CFlowDataLoader loader = LoadLines({
        Record("011").Int(1).Finish(),
        Record("016").Int(1).Int(40).Int(44).Int(400).Finish(),
        Record("018").Int(1).Int(7).Int(8).Int(9).Finish(),
        Record("026").Int(1).Int(33).Finish(),
        Record("026").Int(2).Int(31).Finish(),
        Record("031").Int(1).Int(5).Int(6).Finish(),
        Record("033").Int(1).Int(12).Finish(),
        Record("039").Int(3).Int(70).Finish(),
        Record("039").Int(3).Int(71).Finish(),
        Record("061").Int(0).Int(1).Finish(),
        Record("205").Int(10, 11).Int(20, 11).Int(30, 11).Int(40, 11).Int(70, 11).Int(30, 11).Int(40, 11).Finish(),
    });
    EXPECT_TRUE(loader.GetKind11Flag());
    const FlowTables& t = loader.InspectTables();
    ASSERT_EQ(t.unreachableRanges.size(), 1u);
    EXPECT_EQ(t.unreachableRanges[0].startLine, 40);
    EXPECT_EQ(t.unreachableRanges[0].endLine, 44);
    EXPECT_EQ(t.unreachableRanges[0].kind, 400);
    EXPECT_EQ(loader.GetKind18List(), (std::vector<MarkerRecord>{{7, 8, 9}}));
    EXPECT_EQ(loader.GetKind26Set(), (std::set<int>{31, 33}));
    EXPECT_EQ(loader.GetKind31List(), (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(t.kind33List, std::vector<int>{12});
    EXPECT_EQ(loader.GetKind39Map(), (std::multimap<int, int>{{3, 70}, {3, 71}}));
    // Record 061 holds 0 and then 1: the first number is for BOOL, the second for bool.
    EXPECT_FALSE(t.declaresBOOL);
    EXPECT_TRUE(t.declaresBool);
    // The caller supplies the array, which must have room for seven numbers.
    int counts[7];
    loader.GetHalsteadCounts(counts);
    EXPECT_EQ(std::vector<int>(counts, counts + 7), (std::vector<int>{10, 20, 30, 40, 70, 30, 40}));
}

TEST(FlowDeclarationRecords, ConditionalOperatorKeepsItsNumbersAndTexts) {
    // Writer order: number, operator, second, colon, third, end, first, statement, block.
    CFlowDataLoader loader = LoadLines({Record("008").Int(1).Int(15).Int(16).Int(17).Int(18).Int(19).Int(14)
                                            .Int(13).Int(12).Raw(" ").Text(" a_Q_K_b").Raw("_Q_K_ ").Text("")
                                            .Raw("_Q_K_ ").Text("c\nd").Finish()});
    // The fields run in another order than the record: the block 12 and statement 13, written
    // last, come right after the number, and the operator 15, written second, is fifth. The first
    // text has a leading blank and contains the separator, the second is empty and the third has a
    // line break, and each must come back unchanged.
    CondOpData expected{1, 12, 13, 14, 15, 16, 17, 18, 19, " a_Q_K_b", "", "c\nd"};
    // The key is the operator number 15 followed by the running number 1.
    EXPECT_EQ(loader.GetKind8Map(), (std::map<std::pair<int, int>, CondOpData>{{{15, 1}, expected}}));
}

TEST(FlowDeclarationRecords, UnionsStructsExitCallsAndNames) {
    // Records 030 and 037 have the same layout, one for a union and one for a struct. In 041 the
    // first number is a running number and the second, 2 in both lines, is the key.
    CFlowDataLoader loader = LoadLines({
        Record("017").Int(1).Int(88).FixedText("retry", 30).Finish(),
        Record("030").Int(4).Int(12).Int(13).Int(14).Int(15).Raw(" ").Text("union U").Finish(),
        Record("037").Int(4).Int(12).Int(13).Int(14).Int(15).Raw(" ").Text("S").Finish(),
        Record("041").Int(1).Int(2).Int(30).Int(1).Int(1).Int(25).FixedText("exit", 30).Finish(),
        Record("041").Int(2).Int(2).Int(31).Int(2).Int(2).Int(26).FixedText("_exit", 30).Finish(),
    });
    // The name is padded to 30 columns in the record, and the padding must not become part of the
    // key.
    EXPECT_EQ(loader.GetKind17Map(), (std::multimap<std::string, int>{{"retry", 88}}));
    UnionData u;
    u.typeNumber = 4;
    u.beginLine = 12;
    u.startLine = 13;
    u.endLine = 14;
    u.namespaceId = 15;
    u.typeName = "union U";
    EXPECT_EQ(loader.GetUnionList(), std::vector<UnionData>{u});
    StructData s;
    s.typeNumber = 4;
    s.namespaceId = 15;
    s.beginLine = 12;
    s.startLine = 13;
    s.endLine = 14;
    s.typeName = "S";
    EXPECT_EQ(loader.GetStructList(), std::vector<StructData>{s});
    auto exits = loader.GetKind41Map();
    ASSERT_EQ(exits.count(2), 2u);
    // The four numbers after the key and the name are kept in the order written. Both calls have
    // key 2, so they are told apart by file order.
    EXPECT_EQ(exits.begin()->second, (ExitData{30, 1, 1, 25, "exit"}));
    EXPECT_EQ(std::next(exits.begin())->second, (ExitData{31, 2, 2, 26, "_exit"}));
}

TEST(FlowDeclarationRecords, CppClassRecords) {
    // Writer order: classId, 6, 7, 5, 8, 9, 10, 2, name, id list, name list.
    CFlowDataLoader loader = LoadLines({
        Record("055").Int(1).Int(10).Int(20).Int(0).Int(10).Int(20).Int(1).Int(-1).Raw(" ").Text("Shape")
            .Raw("_Q_K_ ").Text("3,7").Raw("_Q_K_ ").Text("Base_0,my_base_5,Other_12,_2").Finish(),
        Record("055").Int(2).Int(30).Int(40).Int(0).Int(30).Int(40).Int(0).Int(0).Raw(" ").Text("Empty")
            .Raw("_Q_K_ ").Text("").Raw("_Q_K_ ").Text("").Finish(),
        Record("055").Int(2).Int(50).Int(60).Int(0).Int(50).Int(60).Int(0).Int(0).Raw(" ").Text("Again")
            .Raw("_Q_K_ ").Text("").Raw("_Q_K_ ").Text("").Finish(),
    });
    auto classes = loader.GetClassMap();
    ASSERT_EQ(classes.size(), 2u);
    const ClassInfo& shape = classes.at(1);
    EXPECT_EQ(shape.className, "Shape");
    EXPECT_EQ(shape.startLine, 10);
    EXPECT_EQ(shape.endLine, 20);
    EXPECT_EQ(shape.startLine2, 10);
    EXPECT_EQ(shape.endLine2, 20);
    EXPECT_EQ(shape.isAbstract, 1);
    EXPECT_EQ(shape.namespaceId, -1);
    // Each id in the list is mapped to itself.
    EXPECT_EQ(shape.relatedIds, (std::map<int, int>{{3, 3}, {7, 7}}));
    // The name is cut from its number at the last underscore, so "my_base_5" gives my_base and 5.
    // "_2" has no name before the underscore and is left out without failing the record.
    EXPECT_EQ(shape.baseClasses, (std::map<std::string, int>{{"Base", 0}, {"my_base", 5}, {"Other", 12}}));
    EXPECT_EQ(classes.at(2).className, "Empty");  // the first record of a key stays
    EXPECT_TRUE(classes.at(2).relatedIds.empty());
    EXPECT_TRUE(classes.at(2).baseClasses.empty());
}

TEST(FlowDeclarationRecords, JavaClassRecordsOnlyForJavaSources) {
    // Writer order: classId, 6, 7, 5, 19, 9, 17, 18, 11, name in 30 columns, lists by '$'.
    std::string line = Record("055").Int(1).Int(10).Int(20).Int(5).Int(19).Int(9).Int(17).Int(18).Int(11)
                           .FixedText("Main", 30).Raw(" ").Raw("1,2$A_0,B_1$X").Finish();
    // The same code 055 has another layout for Java: nine numbers, a name of fixed width and lists
    // parted by '$'. Without the file kind the line would be read in the C++ layout.
    CFlowDataLoader java = LoadLines({line}, CFlowDataLoader::kFileKindJava);
    auto classes = java.GetClassMap();
    ASSERT_EQ(classes.size(), 1u);
    const ClassInfo& main = classes.at(1);
    EXPECT_EQ(main.className, "Main");
    EXPECT_EQ(main.startLine, 10);
    EXPECT_EQ(main.endLine, 20);
    EXPECT_EQ(main.classNum5, 5);
    EXPECT_EQ(main.classNum19, 19);
    EXPECT_EQ(main.endLine2, 9);
    EXPECT_EQ(main.classNum17, 17);
    EXPECT_EQ(main.classNum18, 18);
    EXPECT_EQ(main.classNum11, 11);
    EXPECT_EQ(main.relatedIds, (std::map<int, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(main.baseClasses, (std::map<std::string, int>{{"A", 0}, {"B", 1}}));
    // An entry without underscore gets the number 0 here, while in the base list of a C++ class it
    // fails the record.
    EXPECT_EQ(main.nameTable, (std::map<std::string, int>{{"X", 0}}));
}

TEST(FlowDeclarationRecords, NamespacesAndTheTryFamily) {
    CFlowDataLoader loader = LoadLines({
        Record("056").Int(3).Int(2).Int(10).Int(90).Int(0).Int(1).Text("ns").Raw("_Q_K_ ").Text("outer::ns")
            .Raw("_Q_K_ ").Text("4,9").Raw("_Q_K_ ").Text("").Finish(),
        Record("057").Int(1).Int(20).Int(21).Int(25).Int(5).Int(0).Finish(),
        Record("058").Int(1).Int(22).Int(21).Int(20).Int(0).Raw(" ").Text("Error(1)").Finish(),
        Record("059").Int(1).Int(26).Int(27).Int(29).Int(5).Int(20).Raw(" ").Text("const Error& e").Finish(),
        Record("290").Int(1).Int(30).Int(31).Int(32).Int(5).Int(20).Finish(),
        Record("291").Int(4).Int(40).Int(41).Int(42).Int(5).Int(3).Raw(" ").Text("lock").Finish(),
    });
    // The six numbers and two names keep their written order. The list 4,9 becomes a map of each
    // id to itself, and the empty list an empty map.
    NamespaceInfo ns{3, 2, 10, 90, 0, 1, "ns", "outer::ns", {{4, 4}, {9, 9}}, {}};
    EXPECT_EQ(loader.GetNamespaceMap(), (std::map<int, NamespaceInfo>{{3, ns}}));
    const FlowTables& t = loader.InspectTables();
    // Try, throw, catch and finally are keyed by the second number of their record, the first of
    // the line numbers, and not by the running number, which is 1 in all four.
    EXPECT_EQ(t.tryMap.at(20), (TryData{1, 20, 21, 25, 5, 0}));
    EXPECT_EQ(t.throwMap.at(22), (ThrowData{1, 0, 22, 0, 21, 20, "Error(1)"}));
    // The last two numbers change places: the record has 5 and then 20, the struct 20 and then 5.
    EXPECT_EQ(t.catchMap.at(26), (CatchData{1, 26, 27, 29, 20, 5, "const Error& e"}));
    // The 0 between 20 and 5 has no number in the record, which holds only six.
    EXPECT_EQ(t.finallyMap.at(30), (FinallyData{1, 30, 31, 32, 20, 0, 5}));
    EXPECT_EQ(loader.GetKind291Map().at(4), (SyncData{4, 40, 3, 41, 42, "lock", 5}));
}

TEST(FlowDeclarationRecords, TextsByNumberAndByName) {
    // The same lines are loaded twice, as C++ and as Java, so that the file kind is the only
    // difference between the two results.
    std::vector<std::string> lines = {
        Record("060").Int(1).Raw(" ").Text("stdio.h").Finish(),
        Record("073").Int(1).Int(5).Raw(" ").Text("java text").Finish(),
        Record("107").Int(1).Int(6).Raw(" ").Text("count").Finish(),
        Record("295").Int(1).Int(1).Raw(" ").Text("/src/a b/main.c").Finish(),
        Record("293").Int(8).Int(3).Int(4).Int(12).Int(11).FixedText("run", 30).Raw(" ").Text("T_1").Finish(),
        Record("294").Int(1).Int(10).Int(90).Raw(" ").Text("scope").Finish(),
        Record("296").Int(1).Int(22).Int(1).Raw(" ").Text("point").Finish(),
    };
    CFlowDataLoader cpp = LoadLines(lines);
    // LoadLines fails on bad records, so this also shows that 073 is passed over quietly and not
    // rejected.
    EXPECT_TRUE(cpp.GetKind73Map().empty());  // Java only
    EXPECT_EQ(cpp.InspectTables().includeNames, std::vector<std::string>{"stdio.h"});
    EXPECT_EQ(cpp.GetKind107Map(), (std::map<int, std::string>{{6, "count"}}));
    EXPECT_EQ(cpp.GetFilePathMap(), (std::map<int, std::string>{{1, "/src/a b/main.c"}}));
    auto methods = cpp.GetKind293Map();
    ASSERT_EQ(methods.size(), 1u);
    JavaMethodData method;
    method.id = 8;
    method.name = "run";
    method.intCol12 = 3;
    method.intCol18 = 4;
    method.intCol24 = 12;
    method.intCol30 = 11;
    // "T_1" is split into the name T and the code 1, as the base lists of classes are.
    method.nameCodes = {{"T", 1}};
    EXPECT_EQ(methods.begin()->second, method);
    Kind294Data scope;
    scope.intCol12 = 10;
    scope.intCol18 = 90;
    // The name is the key and the running number is dropped; 10 and 90 go to the fields for
    // columns 12 and 18.
    EXPECT_EQ(cpp.GetKind294Map(), (std::map<std::string, Kind294Data>{{"scope", scope}}));
    // The 22 ends up last in the struct, and the 1 after it in the record becomes the flag.
    EXPECT_EQ(cpp.InspectTables().storageMap.at("point"), (StorageData{0, "point", true, 22}));

    CFlowDataLoader java = LoadLines(lines, CFlowDataLoader::kFileKindJava);
    EXPECT_EQ(java.GetKind73Map(), (std::map<int, std::string>{{5, "java text"}}));
}

TEST(FlowDeclarationRecords, DamagedListsFailTheirRecord) {
    // LoadLines would turn the bad records expected here into test failures, so the test writes
    // and loads the file itself.
    AuxFolder folder;
    // Class 1 has "x" in its id list, class 2 a base without underscore and number, and class 3
    // lacks the third text.
    folder.Write(".qk", JoinLines({Caption(),
                                   Record("055").Int(1).Int(10).Int(20).Int(0).Int(10).Int(20).Int(0).Int(0)
                                       .Raw(" ").Text("C").Raw("_Q_K_ ").Text("3,x").Raw("_Q_K_ ").Text("")
                                       .Finish(),
                                   Record("055").Int(2).Int(10).Int(20).Int(0).Int(10).Int(20).Int(0).Int(0)
                                       .Raw(" ").Text("D").Raw("_Q_K_ ").Text("").Raw("_Q_K_ ").Text("Base")
                                       .Finish(),
                                   Record("055").Int(3).Int(10).Int(20).Int(0).Int(10).Int(20).Int(0).Int(0)
                                       .Raw(" ").Text("E").Raw("_Q_K_ ").Text("").Finish()}));
    CFlowDataLoader loader;
    loader.LoadFlowFile(folder.Base(), 0);
    // A record that fails in one of its lists adds no class at all, not even one with the fields
    // read before the damage.
    EXPECT_TRUE(loader.GetClassMap().empty());
    ASSERT_EQ(loader.GetLoadResult().Problems().size(), 4u);  // .for missing, three bad records
    // The bad records are what makes this false; a missing file alone leaves the result Ok.
    EXPECT_FALSE(loader.GetLoadResult().Ok());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
