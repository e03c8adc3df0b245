// The readers of .fun/.ret, .fnm, .fui, .ofu, .var, .vus, .fde, .enm, .typ and .sys on
// hand-made lines: continuation lines, missing separators, repeated keys, record-code
// forms and the header file's grouping. The round trip through the writer is tested
// beside the writer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/auxformat/aux_text.h"
#include "model/loader/flow_data_loader.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::auxformat::FormatInt;
using model::loader::LoadProblem;

// Tests the readers by writing hand-made lines under an AuxFolder's base path, loading them into a
// CFlowDataLoader and checking the tables its getters hand out. Ints lays down the leading numbers
// and Texts the separated texts after them, so the order of arguments in the line builders is the
// column order of the record. The order of loads counts where one reader uses another's table, as
// the function names do with the variables. BadRecords tells a line reported as damaged from one
// that was joined or dropped silently.
std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += FormatInt(v);
    return out;
}

// " a_Q_K_ b_Q_K_ c": free texts as the writer appends them.
std::string Texts(std::initializer_list<std::string> texts) {
    std::string out;
    bool first = true;
    for (const std::string& t : texts) {
        // The separator stands between texts and not after the last one, so an empty last text
        // leaves the line ending in a single blank.
        if (!first) out += "_Q_K_";
        out += " " + t;
        first = false;
    }
    return out;
}

// Adds no newline after the last line, so the last record ends with the file. A line's place in
// the list, counted from 1, is the number a LoadProblem reports for it.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// Each comparison adds 0 or 1. Filtering by kind matters because Problems() can also hold entries
// that concern no line, such as a missing file.
int BadRecords(const CFlowDataLoader& loader) {
    int count = 0;
    for (const LoadProblem& p : loader.GetLoadResult().Problems()) count += p.kind == LoadProblem::Kind::BadRecord;
    return count;
}

// .vus: ten numbers (id, use type, col 12, variable, line, 30, 36, function, variable
// kind, pointer target), then the three texts.
std::string VusLine(int id, int useType, int funSeq, const std::string& value, int varKind = 3) {
    // The ten numbers take six columns each, 60 in all, and the texts follow. The value is the
    // last text, so a line without a record start can carry it on.
    return Ints({id, useType, 0, 7, 40 + id, 0, 0, funSeq, varKind, 0}) + Texts({"", "v", value});
}

TEST(EntityRecordReaders, UseContinuationBelongsToTheRecordItContinues) {
    AuxFolder folder;
    // Record 2 is open when "2}" arrives, so that line is added to its value after a line break.
    // The line with -1 shows that a negative first field starts no record in this file, unlike in
    // .fui and .var; it goes on with use 3, whose value is not kept.
    folder.Write(".vus", Join({
                             "stray line before any record",
                             VusLine(1, 0, 5, "x ="),
                             VusLine(2, 0, 2, "y = {1,"),
                             "2}",
                             VusLine(3, 1, 9, "ignored"),
                             "also ignored",
                             "    -1 a dash starts no record here",
                         }));
    CFlowDataLoader loader;
    loader.LoadVarUseFile(folder.Base());
    std::multimap<int, VarUseData> uses = loader.GetVarUseMap();
    // Three uses come from seven lines: the stray line and the three continuation lines add none.
    // The map is keyed by function number, so each find below reaches a single use.
    ASSERT_EQ(uses.size(), 3u);
    // Function 5 has the greatest number, but the line continues the use of function 2.
    EXPECT_EQ(uses.find(5)->second.valueText, "x =");
    EXPECT_EQ(uses.find(2)->second.valueText, "y = {1,\n2}");
    // A read carries no value, continued or not.
    EXPECT_EQ(uses.find(9)->second.valueText, "");
    // Only the value is dropped for a read; the text before it still comes through.
    EXPECT_EQ(uses.find(9)->second.text2, "v");
    EXPECT_EQ(BadRecords(loader), 1);  // the stray first line
}

TEST(EntityRecordReaders, UseListsTargetsAndGlobalIndex) {
    AuxFolder folder;
    // funSeq becomes the key of the use map and target the key of the pointer targets, while
    // varKind 1 marks a global variable for the index. The constant 3 stands in column 12 and is
    // looked for again below.
    auto line = [](int id, int useType, int funSeq, int varId, int varKind, int target, const std::string& list) {
        return Ints({id, useType, 3, varId, 50, 0, 0, funSeq, varKind, target}) + Texts({list, "op", "v"});
    };
    folder.Write(".vus", Join({
                             line(1, 0, 4, 8, 1, 6, "12"),
                             line(2, 0, 4, 8, 1, 6, "1,2,-3"),
                             line(3, 10, 4, 8, 1, 7, ""),
                             line(4, 1, 5, 8, 1, 0, ""),
                             line(5, 1, 0, 8, 1, 0, ""),
                             line(6, 1, 2, 9, 2, 0, ""),
                         }));
    CFlowDataLoader loader;
    loader.LoadVarUseFile(folder.Base());
    std::multimap<int, VarUseData> uses = loader.GetVarUseMap();
    // A multimap keeps equal keys in the order they were inserted, so the ids 1, 2, 3 show that
    // the uses of one function stay in file order.
    std::vector<int> orderOfFour;
    for (auto [it, end] = uses.equal_range(4); it != end; ++it) orderOfFour.push_back(it->second.id);
    EXPECT_EQ(orderOfFour, (std::vector<int>{1, 2, 3}));
    // A single number has no comma around it and must still come out as a list of one. In the next
    // check the minus sign of -3 has to survive the split.
    EXPECT_EQ(uses.lower_bound(4)->second.intList, std::vector<int>{12});
    EXPECT_EQ(std::next(uses.lower_bound(4))->second.intList, (std::vector<int>{1, 2, -3}));
    EXPECT_EQ(uses.lower_bound(4)->second.intCol12Copy, 3);
    // Only writes (type 0) name a pointer target; the first of a target stays.
    std::map<int, VarUseData> targets = loader.GetVarUseMap2();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.at(6).id, 1);
    // Global variable 8 is used in functions 4 and 5; a use outside functions adds nothing.
    EXPECT_EQ(loader.GetVarUseIndexMap(), (std::map<int, std::map<int, int>>{{8, {{4, 4}, {5, 5}}}}));
}

// Eight numbers of six columns and one blank make 49 columns, so an empty text gives the shortest
// complete record. The fourth number names the owning function; running counts through the file
// and position within the function.
std::string RetLine(int running, int position, int funId, int line, const std::string& text) {
    return Ints({running, position, 0, funId, line, line, 0, 0}) + " " + text;
}

// Sixteen numbers fill 96 columns, the fixed text takes the next ten, right-aligned, and the free
// texts follow. The line numbers derive from declStart: 10 gives 10, 11 and 19.
std::string FunLine(int id, int declStart, const std::string& texts) {
    return Ints({id, declStart, declStart + 1, declStart + 9, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
           "   fixed10" + texts;
}

TEST(EntityRecordReaders, FunctionsTakeTheirOwnReturnsAndContinuations) {
    AuxFolder folder;
    // The returns belong to functions 1, 2 and 1 in turn, so they must be assigned by function
    // number and not by where they stand. Here a -1 in the first field goes on with the return
    // before it, and its leading blanks stay in the text.
    folder.Write(".ret", Join({
                             RetLine(1, 1, 1, 11, "return a +"),
                             "b;",
                             RetLine(2, 1, 2, 21, "return;"),
                             "    -1 continues too",
                             RetLine(3, 2, 1, 12, ""),
                         }));
    // The third line repeats id 1 and the fourth has no separator. Neither counts as damaged,
    // which the last check of the test confirms.
    folder.Write(".fun", Join({
                             FunLine(1, 10, Texts({"f", "int", "4,7,4", "4,7,4"})),
                             FunLine(2, 20, Texts({"g", "void", "", ""})),
                             FunLine(1, 30, Texts({"dropped", "int", "", ""})),
                             FunLine(3, 40, " no_separator_at_all"),
                         }));
    CFlowDataLoader loader;
    // This one call fills the functions from .fun and attaches the returns from .ret.
    loader.LoadRetFunFile(folder.Base());
    std::map<int, FunctionInfo> functions = loader.GetFunctionMap();
    ASSERT_EQ(functions.size(), 3u);
    const FunctionInfo& f = functions.at(1);
    EXPECT_EQ(f.name, "f");  // the first line of an id stays
    // The same text 4,7,4 feeds both fields: idSet maps each number to itself, so the second 4
    // falls away, while calleeIds keeps order and repeats.
    EXPECT_EQ(f.idSet, (std::map<int, int>{{4, 4}, {7, 7}}));
    EXPECT_EQ(f.calleeIds, (std::vector<int>{4, 7, 4}));
    EXPECT_TRUE(f.returnsLoaded);
    ASSERT_EQ(f.returns.size(), 2u);
    EXPECT_EQ(f.returns[0].text, "return a +\nb;");
    EXPECT_EQ(f.returns[1].text, "");  // a record of exactly 49 columns
    // Matches the position number 2 of that line and not its running number 3.
    EXPECT_EQ(f.returns[1].index, 2);
    ASSERT_EQ(functions.at(2).returns.size(), 1u);
    EXPECT_EQ(functions.at(2).returns[0].text, "return;\n    -1 continues too");
    // An empty list text gives no entries at all, rather than one entry of 0.
    EXPECT_TRUE(functions.at(2).idSet.empty());
    EXPECT_TRUE(functions.at(2).calleeIds.empty());
    // A missing separator empties the texts; the numbers stay.
    EXPECT_EQ(functions.at(3).name, "");
    EXPECT_EQ(functions.at(3).declStartLine, 40);
    EXPECT_EQ(functions.at(3).fixedText, "fixed10");
    // Reading .ret directly for function 2 must give the same records, joined text included, as
    // the load that goes through the functions.
    EXPECT_EQ(loader.ReadRetRecords(folder.Base() + ".ret", 2), functions.at(2).returns);
    EXPECT_EQ(BadRecords(loader), 0);
}

TEST(EntityRecordReaders, FunctionNamesTakeParametersOnlyFromALoadedVariableMap) {
    AuxFolder folder;
    // Function 1 has two parameter types in one text, to be split at the comma. Function 2 has an
    // empty text, which must give no type rather than one empty type.
    folder.Write(".fnm", Join({Ints({1, 2, 0, 1}) + Texts({"f", "int", "int,char *"}),
                               Ints({2, 0, 0, 1}) + Texts({"g", "void", ""}),
                               Ints({3, 0, 0, 1}) + " no separator"}));
    // The second number, kind 2, and the third, function 1, make this variable the parameter of f.
    std::string var = Ints({5, 2, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}) + "          " +
                      Texts({"", "int", "a", "", ""});
    folder.Write(".var", var);
    CFlowDataLoader loader;
    loader.LoadVarFnmFile(folder.Base());
    std::vector<FunNameData> before = loader.GetFnmList();
    // The line without separator still gets its place in this list, although the name map at the
    // end of the test leaves it out.
    ASSERT_EQ(before.size(), 3u);
    EXPECT_TRUE(before[0].params.empty());
    EXPECT_EQ(before[0].paramTypes, (std::vector<std::string>{"int", "char *"}));
    EXPECT_TRUE(before[1].paramTypes.empty());
    // The names have to be loaded again after the variables: parameters are looked up while .fnm
    // is read, so a list built earlier does not gain them.
    loader.LoadVarFile(folder.Base());
    loader.LoadVarFnmFile(folder.Base());
    std::vector<FunNameData> after = loader.GetFnmList();
    ASSERT_EQ(after[0].params.size(), 1u);
    EXPECT_EQ(after[0].params[0].name, "a");
    // The name map: the first entry of an id stays, a line without separator adds nothing.
    EXPECT_EQ(loader.LoadFnmFile(folder.Base()), (std::map<int, std::string>{{1, "f"}, {2, "g"}}));
}

TEST(EntityRecordReaders, CallContinuationReachesBothCallTables) {
    AuxFolder folder;
    // The second number is the caller, which is the key of the second call table. The arguments
    // are the last text, so a following line can extend them.
    auto line = [](int id, int caller, const std::string& arguments) {
        return Ints({id, caller, 0, 30 + caller, 0, 9, 0, 0, 0, 0}) + Texts({"caller", "callee", arguments});
    };
    // The joined argument text is "x;y", a line break and "z;w". Splitting it at the semicolons
    // after joining gives three items, the middle one being y and z with the break between them;
    // splitting each line by itself would give four.
    folder.Write(".fui", Join({line(-7, 1, "x;y"), "z;w", line(40, 2, "one"), line(41, 2, "")}));
    // Two numbers come first, the second being the calling function and the key. The name is
    // right-aligned in 30 columns, here 24 blanks and six letters, and the call text follows after
    // one blank.
    folder.Write(".ofu", Join({Ints({1, 3}) + std::string(24, ' ') + "strcpy" + " strcpy(a, b)",
                               Ints({2, 3}) + std::string(24, ' ') + "strcat" + " ",
                               Ints({3, 1}) + std::string(24, ' ') + "strlen" + " strlen(a)"}));
    CFlowDataLoader loader;
    loader.LoadFuiFile(folder.Base());
    loader.LoadOfuFile(folder.Base());
    std::map<int, FunUseData> calls = loader.GetFuiMap();
    // Keyed by position whatever column 0 holds; a negative number starts a record.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.at(1).id, -7);
    EXPECT_EQ(calls.at(1).textItems, (std::vector<std::string>{"x", "y\nz", "w"}));
    EXPECT_EQ(calls.at(2).textItems, std::vector<std::string>{"one"});
    EXPECT_TRUE(calls.at(3).textItems.empty());
    // The continuation arrives when the call has already been started, so the table by caller must
    // hold the finished arguments as well, not those of the first line alone.
    EXPECT_EQ(loader.GetCallsByCallerMap().find(1)->second.textItems, calls.at(1).textItems);
    std::multimap<int, LibCallData> library = loader.InspectRecordTables().libCallMap;
    ASSERT_EQ(library.size(), 3u);
    EXPECT_EQ(library.lower_bound(3)->second, (LibCallData{3, "strcpy", "strcpy(a, b)"}));
    // The strcat line ends right after the blank, which is a complete record with an empty text.
    EXPECT_EQ(std::next(library.lower_bound(3))->second, (LibCallData{3, "strcat", ""}));
}

// After sixteen numbers comes a prefix of ten columns, here a star. The ninth number is the owner;
// -1 there together with kind 1 makes a variable global.
std::string VarLine(int id, int kind, int funSeq, int owner, const std::string& texts) {
    return Ints({id, kind, funSeq, 0, 0, 0, 0, 0, owner, 0, 0, 0, 0, 0, 0, 0}) + "         *" + texts;
}

TEST(EntityRecordReaders, VariablesKeepTheirFirstRecordAndContinuedValues) {
    AuxFolder folder;
    // The first record breaks off within its fourth text, and the separator before the fifth
    // stands on the next line. The texts can be told apart only once the lines are joined,
    // otherwise "tail" would not be found. The last record has its first six columns replaced by
    // -4, which does start a record in this file.
    folder.Write(".var", Join({
                             VarLine(1, 1, 0, -1, Texts({"2;3", "int", "grid", "{1,"})),
                             "2}_Q_K_ tail",
                             VarLine(1, 1, 0, -1, Texts({"", "long", "again", "", ""})),
                             VarLine(2, 1, 0, 3, Texts({"", "int", "member_like", "", ""})),
                             "    -4" + VarLine(4, 2, 1, -1, Texts({"", "int", "p", "", ""})).substr(6),
                         }));
    CFlowDataLoader loader;
    loader.LoadVarFile(folder.Base());
    std::map<int, VariantData> variables = loader.GetVariantMap();
    // The ids are 1, 2 and -4; the repeated id 1 adds no entry.
    ASSERT_EQ(variables.size(), 3u);
    const VariantData& grid = variables.at(1);
    EXPECT_EQ(grid.name, "grid");
    EXPECT_EQ(grid.prefix, "*");
    // Dimensions are split at the semicolon and stay texts, not numbers.
    EXPECT_EQ(grid.dimList, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(grid.defaultVal, "{1,\n2}");
    EXPECT_EQ(grid.text5, "tail");
    EXPECT_EQ(variables.at(-4).name, "p");
    // Both records of id 1 are global variables; owner 3 makes no global.
    std::vector<VariantData> globals = loader.GetVariantList();
    ASSERT_EQ(globals.size(), 2u);
    EXPECT_EQ(globals[1].name, "again");
    EXPECT_EQ(BadRecords(loader), 0);
}

TEST(EntityRecordReaders, DeclarationsNeedASeparatorAndKeepEqualNames) {
    AuxFolder folder;
    std::string numbers = Ints({1, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0});
    // The two good lines agree in name and in every number, so only a table that allows equal keys
    // holds both.
    folder.Write(".fde", Join({numbers + Texts({"f", "int", "int"}), numbers + " no separator",
                               numbers + Texts({"f", "void", "x"})}));
    CFlowDataLoader loader;
    loader.LoadFdeFile(folder.Base());
    std::multimap<std::string, FunDeclData> declarations = loader.GetFdeMap();
    ASSERT_EQ(declarations.size(), 2u);
    // Equal names stay in file order: the int declaration comes first and the void one after it.
    EXPECT_EQ(declarations.begin()->second.text2, "int");
    EXPECT_EQ(std::next(declarations.begin())->second.paramTypes, std::vector<std::string>{"x"});
    EXPECT_EQ(declarations.begin()->second.classId, -1);
    // A missing separator is reported here, whereas .fun keeps such a line without a report.
    EXPECT_EQ(BadRecords(loader), 1);
}

// The extern flag stands last; a record written before it was added reads as not extern.
TEST(EntityRecordReaders, DeclarationExternFlagIsTheLastText) {
    // texts is the whole free part of the record. The reader puts the flag into spareInt3, which
    // is what externFlag is compared with.
    struct Case {
        std::string texts;
        int externFlag;
        std::vector<std::string> paramTypes;
    };
    // The last two cases have three texts and no flag. Their third text must remain the parameter
    // list, so "int" may not be taken for a flag just because it stands last.
    const std::vector<Case> cases{
        {Texts({"f", "int", "int,char *", "1"}), 1, {"int", "char *"}},
        {Texts({"f", "int", "int", "0"}), 0, {"int"}},
        {Texts({"f", "int", ""}), 0, {}},
        {Texts({"f", "int", "int"}), 0, {"int"}},
    };
    // Folder and loader are made anew for each case, so the expected count of one declaration
    // cannot be met or upset by the case before.
    for (const Case& c : cases) {
        AuxFolder folder;
        folder.Write(".fde", Ints({1, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0}) + c.texts);
        CFlowDataLoader loader;
        loader.LoadFdeFile(folder.Base());
        const std::multimap<std::string, FunDeclData> declarations = loader.GetFdeMap();
        ASSERT_EQ(declarations.size(), 1u) << c.texts;
        const FunDeclData& read = declarations.begin()->second;
        EXPECT_EQ(read.spareInt3, c.externFlag) << c.texts;
        EXPECT_EQ(read.paramTypes, c.paramTypes) << c.texts;
        EXPECT_EQ(BadRecords(loader), 0);
    }
}

TEST(EntityRecordReaders, EnumsAndTypedefsOfTheFile) {
    AuxFolder folder;
    // An enum takes three lines: numbers with the name, the constant names, the values. The empty
    // enum still has its two blank lines, and skipping or miscounting them would shift the records
    // after it. The name of 140 characters checks that a long name is not cut.
    folder.Write(".enm", Join({Ints({10, 0, 0}) + " empty", "", "", Ints({20, 1, -1}) + " one", "A", "5",
                               Ints({30, 2, 0}) + " " + std::string(140, 'n'), "X,Y", "1,2"}));
    // In the first line each of the four texts is closed by a separator. In the second only the
    // first text is, so "fp" has nothing to close it and is not taken.
    folder.Write(".typ", Join({Ints({1, 7, 6, 0}) + "          " + Texts({"unsigned", "u32", "", ""}) + "_Q_K_",
                               Ints({2, 8, 8, 0}) + "         *" + " int (*)(int)_Q_K_ fp"}));
    CFlowDataLoader loader;
    loader.LoadEnumFile(folder.Base());
    loader.LoadTypFile(folder.Base());
    std::vector<EnumData> enums = loader.GetEnumList();
    ASSERT_EQ(enums.size(), 3u);
    EXPECT_TRUE(enums[0].enumNames.empty() && enums[0].enumValues.empty());
    EXPECT_EQ(enums[1].enumNames, std::vector<std::string>{"A"});  // one character is a name too
    EXPECT_EQ(enums[1].enumValues, std::vector<int>{5});
    EXPECT_EQ(enums[1].intCol12, -1);
    EXPECT_EQ(enums[2].name, std::string(140, 'n'));
    EXPECT_EQ(enums[2].enumValues, (std::vector<int>{1, 2}));
    std::vector<TypedefData> typedefs = loader.GetTypedefList();
    ASSERT_EQ(typedefs.size(), 2u);
    EXPECT_EQ(typedefs[0].name, "unsigned");
    EXPECT_EQ(typedefs[0].secondText, "u32");
    EXPECT_EQ(typedefs[0].intCol6, 7);
    EXPECT_EQ(typedefs[0].intCol12, 6);
    // The second separator is missing: the later texts stay empty.
    EXPECT_EQ(typedefs[1].name, "int (*)(int)");
    EXPECT_EQ(typedefs[1].fixedText, "*");
    EXPECT_EQ(typedefs[1].secondText, "");
    EXPECT_TRUE(typedefs[1].firstList.empty() && typedefs[1].secondList.empty());
}

// Pads on the left. The comparison comes first because the widths are unsigned and the difference
// would wrap for a longer text, which is returned uncut.
std::string Fixed(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Codes 001 and 002 share this layout: code 6 columns, ordinal 6, owner 50, a number 6, prefix 10,
// type 100 and name 100, 278 in all, then a blank and the dimension list up to the line's end.
std::string SysMember(const char* code, int ordinal, const std::string& owner, const std::string& name,
                      const std::string& list) {
    return Fixed(code, 6) + FormatInt(ordinal) + Fixed(owner, 50) + FormatInt(1) + Fixed("*", 10) +
           Fixed("int", 100) + Fixed(name, 100) + " " + list;
}

TEST(EntityRecordReaders, HeaderDeclarationsGroupByKindAndOrdinal) {
    AuxFolder folder;
    std::string longList = std::string(150, 'a') + ";" + std::string(150, 'b');
    // Members share a group when both code and ordinal agree: a1 and a2 do, b1 has another code,
    // and other_a has ordinal 2 although its owner bears the same name. The empty line, the 006
    // line and the bare 001 must be passed over.
    folder.Write(".sys", Join({
                             "",
                             SysMember("001", 1, "struct A", "a1", ""),
                             SysMember("001", 1, "struct A", "a2", longList),
                             SysMember("002", 1, "union B", "b1", "4"),
                             SysMember("001", 2, "struct A", "other_a", ""),
                             "   006 not a record of this file",
                             "   001",
                             Fixed("003", 6) + FormatInt(1) + Fixed("*", 10) + Fixed("int", 100) +
                                 Fixed("ip", 100) + " ",
                             Fixed("003", 6) + FormatInt(2) + Fixed("", 10) + Fixed("int", 100) +
                                 Fixed("ip", 100) + " 3",
                             Fixed("004", 6) + FormatInt(1) + Fixed("enum E", 50) + Fixed("X;Y", 100) + " 0;1",
                             Fixed("005", 6) + FormatInt(1) + FormatInt(77) + Fixed("", 10) + Fixed("FILE", 100) +
                                 Fixed("stdin", 100) + " ",
                         }));
    CFlowDataLoader loader;
    loader.LoadSysFile(folder.Base());
    // The bare 001 is too short for a member, yet it is skipped without a report, unlike a short
    // line in .fde.
    EXPECT_EQ(BadRecords(loader), 0);
    std::vector<StructData> structs = loader.GetStructList();
    ASSERT_EQ(structs.size(), 2u);
    ASSERT_EQ(structs[0].members.size(), 2u);
    // With the semicolon the list has 301 characters, so it must be read to the end of the line
    // and not cut at a column width.
    EXPECT_EQ(structs[0].members[1].dimList,
              (std::vector<std::string>{std::string(150, 'a'), std::string(150, 'b')}));
    EXPECT_EQ(structs[0].beginLine, -1);
    EXPECT_EQ(structs[1].members[0].name, "other_a");
    std::vector<UnionData> unions = loader.GetUnionList();
    ASSERT_EQ(unions.size(), 1u);  // ordinal 1 again, but another kind: a group of its own
    EXPECT_EQ(unions[0].members.size(), 1u);
    const RecordTables& t = loader.InspectRecordTables();
    EXPECT_EQ(t.headerStructMap.at("struct A").members.size(), 2u);  // the first of a name stays
    // Both lines have int as type and ip as name. The key is the type, and equal keys are kept
    // side by side.
    EXPECT_EQ(t.headerTypedefMap.count("int"), 2u);
    // Lists in this file are split at semicolons, whereas .enm uses commas.
    EXPECT_EQ(t.headerEnumMap.at("enum E").enumValues, (std::vector<int>{0, 1}));
    EXPECT_EQ(t.headerVariableMap.at("stdin").id, 77);
    EXPECT_EQ(t.headerVariableMap.at("stdin").intCol18, -1);
}

TEST(EntityRecordReaders, DamagedLinesAreDroppedAndNamed) {
    AuxFolder folder;
    // The second line has x5 where a number belongs, and the third ends after its first number.
    // Both are reported by line, counted from 1, and the good line before them stays loaded.
    folder.Write(".fde", Join({Ints({1, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0}) + Texts({"f", "int", ""}),
                               "     1    x5" + Ints({-1, 0, 0, 0, 0, 0, 0, 0, 0}) + Texts({"g", "int", ""}),
                               "     2"}));
    CFlowDataLoader loader;
    loader.LoadFdeFile(folder.Base());
    EXPECT_EQ(loader.GetFdeMap().size(), 1u);
    std::vector<int> badLines;
    for (const LoadProblem& p : loader.GetLoadResult().Problems()) {
        if (p.kind == LoadProblem::Kind::BadRecord) badLines.push_back(p.line);
    }
    EXPECT_EQ(badLines, (std::vector<int>{2, 3}));
}

TEST(EntityRecordReaders, MissingFilesLeaveTablesEmpty) {
    AuxFolder folder;
    CFlowDataLoader loader;
    loader.LoadRetFunFile(folder.Base());
    loader.LoadVarFile(folder.Base());
    loader.LoadVarUseFile(folder.Base());
    loader.LoadSysFile(folder.Base());
    EXPECT_TRUE(loader.GetFunctionMap().empty());
    EXPECT_TRUE(loader.GetVariantMap().empty());
    EXPECT_TRUE(loader.GetVarUseMap().empty());
    EXPECT_TRUE(loader.GetFunParamMap().empty());
    // A file that is not there leaves the result Ok and is only noted as skipped, so a caller must
    // ask Skipped to learn that nothing was read.
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    EXPECT_TRUE(loader.GetLoadResult().Skipped(folder.Base() + ".sys"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
