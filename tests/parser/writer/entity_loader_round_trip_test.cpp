// Hand-made function, call, variable, use, declaration and type tables through the writer
// into their files and back through the loader: every table reads back equal to what the
// writer was given. Fields that the files do not carry stay at their initial values in
// the tables given; where the loader derives a field (a header record's -1, a copied
// column), the expected table is built from the given one by that rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/parser/writer/qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

// Texts of the forms that a layout treats apart: empty, plain, Chinese, longer than
// every column, a leading blank, the separator inside, a separator's head at the end, a
// line break.
const std::vector<std::string>& Texts() {
    // The list is a function-local static, so TextAt can hand out references that stay valid while
    // the tests run. Many builders below make one record per text, so adding a text also adds
    // records to their tables.
    static const std::vector<std::string> texts = {
        "",
        "plain",
        "中文名称",
        std::string(330, 'x') + "尾",
        " leading blank",
        "a_Q_K_b",
        "ends_Q_K",
        "two\nlines",
    };
    return texts;
}

// Wraps round, so a builder may use any offset: with eight texts, TextAt(9) is "plain" again.
// Different offsets for the fields of a record put different texts in neighbouring columns, which
// exposes swapped columns, and over eight records a field with a fixed offset meets each form
// once.
const std::string& TextAt(std::size_t i) { return Texts()[i % Texts().size()]; }

// Lists whose items hold no list separator: none, one, several (Chinese and separators
// inside the items too).
std::vector<std::string> ListAt(std::size_t i) {
    // Repeats every four, so ListAt(9) is again the single "int". Eight records in a row therefore
    // pass through each shape twice.
    switch (i % 4) {
        case 0: return {};
        case 1: return {"int"};
        case 2: return {"unsigned long", "中文类型", "x_Q_K_y"};
        default: return {std::string(250, 'p'), "char *", "10"};
    }
}

void ExpectOnlyFileProblems(const CFlowDataLoader& loader) {
    // MissingFile and EmptyFile are expected, since a test fills just some of the tables. Other
    // problems are reported without stopping, so the table comparisons still run.
    for (const auto& problem : loader.GetLoadResult().Problems()) {
        using Kind = model::loader::LoadProblem::Kind;
        if (problem.kind != Kind::MissingFile && problem.kind != Kind::EmptyFile) ADD_FAILURE() << Describe(problem);
    }
}

// Class records are C++ records: a C++ file kind keeps them in .qk.
CFlowDataLoader WriteAndLoad(FileTables& tables, const qk_test::ScratchFolder& folder, int fileKind = 100) {
    CAuxFileWriter writer;
    // Writer and loader must be given the same kind, as it decides where class records are kept.
    // The caller's tables object is changed here.
    tables.fileKind = fileKind;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // do not compile in a function that returns a loader. A failed write therefore does not stop
    // the load.
    EXPECT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    EXPECT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    EXPECT_TRUE(writer.WriteFnmFile(tables, folder.Base()));
    EXPECT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));
    EXPECT_TRUE(writer.WriteSysFile(tables, folder.Base()));
    CFlowDataLoader loader;
    loader.SetFileKind(fileKind);
    loader.SetAuxBasePath(folder.Base());
    loader.LoadAll(folder.Base());
    ExpectOnlyFileProblems(loader);
    return loader;
}

// ---- functions ----

std::map<int, FunctionInfo> MakeFunctions() {
    std::map<int, FunctionInfo> functions;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        FunctionInfo f;
        f.id = i + 1;
        // Each function gets its own hundred, and the number fields built from base have their own
        // offsets in it: function 3 has 301, 303, 304 and so on. A mismatch then tells both the
        // record and the field.
        int base = 100 * (i + 1);
        f.intCol90 = base + 1;
        f.namespaceId = i % 2 == 0 ? -1 : base + 2;
        f.fixedText = TextAt(i);
        f.name = TextAt(i + 1);
        f.retType = TextAt(i + 2);
        f.declStartLine = base + 3;
        f.bodyStartLine = base + 4;
        f.endLine = base + 5;
        f.entryCount = 1;
        f.exitCount = base + 6;
        // The two lists are empty in different records: idSet for i = 0, 3 and 6, calleeIds for 1,
        // 4 and 7. Records 2 and 5 carry both.
        if (i % 3 != 0) f.idSet = {{i, i}, {i + 30, i + 30}};
        if (i % 3 != 1) f.calleeIds = {i + 2, 7, i + 2};  // repeats are kept
        for (std::size_t k = 0; k < f.calleeIds.size(); ++k) {
            // calleeText repeats calleeIds as comma-joined text and must agree with it in order
            // and repeats: i = 0 gives 2,7,2, and an empty list gives an empty text.
            f.calleeText += (k ? "," : "") + std::to_string(f.calleeIds[k]);
        }
        f.flagCol36 = i % 2 == 1;
        f.intCol42 = base + 7;
        f.intCol48 = base + 8;
        f.intCol72 = -(base + 9);
        f.classId = i % 2 == 0 ? 0 : base + 10;
        f.flagCol60 = i % 2 == 0;
        f.isStatic = i % 3 == 0;
        f.intCol78 = base + 11;
        // Set also for the functions without returns (i = 0, 3 and 6), because the loaded record
        // is compared as a whole.
        f.returnsLoaded = true;
        for (int r = 0; r < i % 3; ++r) {
            RetData ret;
            ret.index = r + 1;  // the position within the function, as the writer numbers it
            ret.intCol12 = base + 20 + r;
            ret.funId = f.id;
            ret.line = base + 30 + r;
            ret.ownerLine = base + 40 + r;
            ret.intCol42 = base + 50 + r;
            ret.endLine = base + 60 + r;
            ret.text = TextAt(i + r + 3);
            f.returns.push_back(ret);
        }
        functions.emplace(f.id, f);
    }
    return functions;
}

// The parameters of functions 1 and 2 come from the variable table.
std::vector<FunNameData> MakeFunctionNames(const std::map<int, VariantData>& variables) {
    std::vector<FunNameData> names;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        FunNameData n;
        n.ordinal = i + 1;
        n.name = TextAt(i + 3);
        n.text2 = TextAt(i + 5);
        n.paramTypes = ListAt(i);
        n.intCol6 = i * 3 + 1;
        n.intCol12 = i * 3 + 2;
        n.intCol18 = i * 3 + 3;
        for (const auto& [id, v] : variables) {
            // Kind 2 marks a parameter, and funSeq is the function it belongs to. With
            // MakeVariables this gives ordinal 1 the variables 3 and 4, ordinal 2 variable 6 and
            // ordinal 3 variable 12, in id order because the map is sorted by id.
            if (v.kind == 2 && v.funSeq == n.ordinal) n.params.push_back(v);
        }
        names.push_back(n);
    }
    return names;
}

// ---- calls ----

std::map<int, FunUseData> MakeCalls() {
    std::map<int, FunUseData> calls;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        FunUseData u;
        u.id = i + 1;  // the writer writes the position in place of the use number
        // Callers 1, 2 and 3 take turns, so caller 1 has calls 1, 4 and 7; checking the grouping
        // by caller needs such repeats.
        u.clientFunSeq = i % 3 + 1;
        u.clientFunName = TextAt(i);
        u.serverFunName = TextAt(i + 4);
        u.intCol12 = 1000 + i;
        u.callLine = 1100 + i;
        u.intCol24 = 1200 + i;
        // Alternates in sign (-1, 2, -3, 4 and so on), so that a lost sign would show.
        u.serverFunSeq = i % 2 == 0 ? -(i + 1) : i + 1;
        u.intCol42 = 1300 + i;
        u.intCol36 = 1400 + i;
        u.textItems = ListAt(i + 1);
        u.intCol48 = 1500 + i;
        u.intCol54 = 1600 + i;
        calls.emplace(u.id, u);
    }
    return calls;
}

std::multimap<int, LibCallData> MakeLibraryCalls() {
    std::multimap<int, LibCallData> calls;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        // Integer division gives the keys 0, 0, 1, 1 up to 3, 3. Comparing two multimaps also
        // compares the order within a key, so the loader has to keep the two calls in the order
        // given.
        LibCallData call{i / 2, TextAt(i + 1), TextAt(i + 6)};
        calls.emplace(call.callKey, call);  // two calls share each key
    }
    return calls;
}

std::multimap<std::string, FunDeclData> MakeDeclarations() {
    std::multimap<std::string, FunDeclData> declarations;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        FunDeclData d;
        d.id = i + 1;
        d.intCol6 = 2000 + i;
        d.intCol42 = 2100 + i;
        d.intCol18 = 2200 + i;
        d.classId = i % 2 == 0 ? -1 : i;
        d.intCol36 = 2300 + i;
        d.intCol30 = 2400 + i;
        d.intCol24 = 2500 + i;
        d.intCol48 = 2600 + i;
        d.namespaceId = 2700 + i;
        d.isStatic = i % 2;
        d.name = i < 2 ? "overloaded" : TextAt(i);  // equal names are all kept
        d.text2 = TextAt(i + 1);
        d.paramTypes = ListAt(i);
        declarations.emplace(d.name, d);
    }
    return declarations;
}

// ---- variables and uses ----

VariantData Variable(int id, int kind, int funSeq, int owner, std::size_t text) {
    VariantData v;
    v.id = id;
    v.namespaceId = id % 2 == 0 ? -1 : id + 300;
    v.funSeq = funSeq;
    // Within one variable the numbers from intCol18 on lie at least ten apart, so two swapped
    // columns cannot match; intCol36 is negative to cover the sign.
    v.intCol18 = id + 310;
    v.kind = kind;
    v.intCol24 = id + 320;
    v.intCol30 = id + 330;
    v.intCol36 = -(id + 340);
    v.ownerTypeId = owner;
    v.intCol72 = id + 350;
    // The five flags follow different patterns of the id, so over the twelve variables no two
    // flags agree throughout and a mix-up shows.
    v.flagCol42 = id % 2 == 0;
    v.flagCol54 = id % 3 == 0;
    v.isStatic = id % 2 == 1;
    v.isExtern = id % 4 == 0;
    v.flagCol78 = id % 3 == 1;
    v.intCol90 = id + 390;
    v.defaultVal = TextAt(text);
    v.dimList = ListAt(text);
    v.typeText = TextAt(text + 1);
    v.prefix = TextAt(text + 2);
    v.name = TextAt(text + 3);
    v.text5 = TextAt(text + 4);
    return v;
}

// Globals, parameters of functions 1 to 3 (those of 3 last in the file), a local, and
// members of union 4, struct 5 and class 5.
std::map<int, VariantData> MakeVariables() {
    // The arguments are id, kind, funSeq, owner and text offset. Variables 8 to 10 share owner 5,
    // and the kind decides whose members they are: 11 and 12 belong to struct 5, 6 to class 5.
    // Variable 2 has kind 1 like the globals 1 and 11, but its owner is 3, and the loader's
    // variable list is expected without it.
    const VariantData variables[] = {
        Variable(1, 1, 0, -1, 0),  Variable(2, 1, 0, 3, 1),  Variable(3, 2, 1, -1, 2),  Variable(4, 2, 1, -1, 3),
        Variable(5, 3, 1, -1, 4),  Variable(6, 2, 2, -1, 5), Variable(7, 10, 0, 4, 6),  Variable(8, 11, 0, 5, 7),
        Variable(9, 12, 0, 5, 8),  Variable(10, 6, 0, 5, 9), Variable(11, 1, 0, -2, 10), Variable(12, 2, 3, -1, 11),
    };
    std::map<int, VariantData> map;
    for (const VariantData& v : variables) map.emplace(v.id, v);
    return map;
}

VarUseData Use(int id, int funSeq, int useType, int varId, int varKind, int pointerTarget, std::size_t text) {
    VarUseData u;
    u.id = id;
    u.varId = varId;
    u.varKind = varKind;
    u.useLine = id + 500;
    u.intCol30 = id + 510;
    u.intCol12 = id + 520;
    u.intCol12Copy = u.intCol12;  // the file carries one column for both
    u.ptToFunSeq = pointerTarget;
    u.useType = useType;
    u.intCol36 = id + 530;
    u.funSeq = funSeq;
    u.text2 = TextAt(text);
    if (useType == 0 || useType == 10) u.valueText = TextAt(text + 1);  // only writes carry it
    // The remainder of the id chooses the list length: use 4 gets 4, -4 and 40, use 5 just 5, and
    // use 6 stays empty.
    if (id % 3 == 1) u.intList = {id, -id, 40};
    if (id % 3 == 2) u.intList = {id};
    return u;
}

std::multimap<int, VarUseData> MakeUses() {
    // The arguments are id, funSeq, useType, varId, varKind, pointer target and text offset. Uses
    // 3 and 5 both write the address of function 3, so that "first per target" can be checked. Use
    // 1 touches global 1 outside a function (funSeq 0), so the index by function must leave it
    // out.
    const VarUseData uses[] = {
        Use(1, 0, 0, 1, 1, 0, 0),  Use(2, 1, 1, 1, 1, 0, 1),  Use(3, 1, 0, 11, 1, 3, 2), Use(4, 1, 10, 3, 2, 0, 3),
        Use(5, 2, 0, 1, 1, 3, 4),  Use(6, 2, 9, 6, 2, 0, 5),  Use(7, 2, 0, 5, 3, 2, 6),  Use(8, 3, 12, 12, 2, 0, 7),
        Use(9, 3, 1, 11, 1, 0, 8),
    };
    std::multimap<int, VarUseData> map;
    // Keyed by function, not by use id; uses of one function stay in id order because emplace
    // appends among equal keys.
    for (const VarUseData& u : uses) map.emplace(u.funSeq, u);
    return map;
}

// ---- types ----

std::vector<EnumData> MakeEnums() {
    std::vector<EnumData> enums;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        EnumData e;
        e.ordinal = 3000 + i;
        e.intCol12 = i % 2 == 0 ? -1 : 0;
        e.name = TextAt(i + 1);
        e.intCol6 = i;
        std::vector<std::string> names = ListAt(i + 1);
        for (std::size_t k = 0; k < names.size(); ++k) {
            // The running prefix keeps the enumerator names of one enum apart, and the values go
            // -3, 4, 11, so a negative one is covered. Names and values must stay equally long.
            e.enumNames.push_back("E" + std::to_string(k) + names[k]);
            e.enumValues.push_back(static_cast<int>(k) * 7 - 3);
        }
        enums.push_back(e);
    }
    EnumData bare;  // no enumerators, last in the file: its lists end the file
    bare.ordinal = 3999;
    bare.name = "bare";
    enums.push_back(bare);
    return enums;
}

std::vector<TypedefData> MakeTypedefs() {
    std::vector<TypedefData> typedefs;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        TypedefData t;
        t.intCol12 = i % 8 + 1;
        t.intCol6 = 4000 + i;
        t.intCol18 = i % 2 == 0 ? -1 : 0;
        t.name = TextAt(i);
        t.secondText = TextAt(i + 3);
        t.fixedText = TextAt(i + 5);
        t.firstList = ListAt(i);
        // The shift by two means that the lists are never both empty: i = 0 has an empty first and
        // a three-item second list, i = 2 the reverse.
        t.secondList = ListAt(i + 2);
        typedefs.push_back(t);
    }
    return typedefs;
}

// A header member or variable holds only the fields .sys carries.
VariantData HeaderVariable(int id, std::size_t text) {
    VariantData v;
    v.id = id;
    v.prefix = TextAt(text);
    v.typeText = TextAt(text + 1);
    // The id suffix keeps names distinct where they become map keys, even if the texts repeat.
    v.name = TextAt(text + 2) + "_" + std::to_string(id);
    v.dimList = ListAt(text);
    return v;
}

template <class Aggregate>
std::map<std::string, Aggregate> MakeHeaderAggregates(const std::string& stem, int firstMember) {
    std::map<std::string, Aggregate> map;
    for (int i = 0; i < 4; ++i) {
        Aggregate a;
        a.typeName = stem + TextAt(i + 1) + std::to_string(i);
        // The four aggregates get one, two, three and again one member. firstMember shifts the
        // texts, so structs (0) and unions (20) hold different member texts at the same place.
        for (int m = 0; m <= i % 3; ++m) a.members.push_back(HeaderVariable(0, firstMember + i * 3 + m));
        map.emplace(a.typeName, a);
    }
    return map;
}

// The numbers .sys gives: each struct (union) its position in name order; -1 where the
// loader marks a header record.
template <class Aggregate>
std::map<std::string, Aggregate> AsReadFromHeaders(std::map<std::string, Aggregate> map) {
    // The map is taken by value, so the given tables stay as the writer got them. Numbers start at
    // 1 and follow the key order of std::map, not the order of building.
    int number = 0;
    for (auto& [name, a] : map) {
        a.typeNumber = ++number;
        a.beginLine = -1;
    }
    return map;
}

std::map<std::string, EnumData> MakeHeaderEnums() {
    std::map<std::string, EnumData> map;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        EnumData e;
        e.name = TextAt(i) + "#" + std::to_string(i);
        std::vector<std::string> names = ListAt(i + 3);
        for (std::size_t k = 0; k < names.size(); ++k) {
            e.enumNames.push_back("H" + std::to_string(k) + names[k]);
            e.enumValues.push_back(static_cast<int>(k) - 1);
        }
        map.emplace(e.name, e);
    }
    return map;
}

std::multimap<std::string, TypedefData> MakeHeaderTypedefs() {
    std::multimap<std::string, TypedefData> map;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        TypedefData t;
        t.fixedText = TextAt(i + 2);
        t.name = i < 2 ? "unsigned int" : TextAt(i);  // two typedefs of one type
        t.secondText = TextAt(i + 4);
        t.firstList = ListAt(i + 1);
        map.emplace(t.name, t);
    }
    return map;
}

std::map<std::string, VariantData> MakeHeaderVariables() {
    std::map<std::string, VariantData> map;
    for (int i = 0; i < static_cast<int>(Texts().size()); ++i) {
        // Ids run from 40 to 47 and, as part of the name, make each key unique, so emplace drops
        // none.
        VariantData v = HeaderVariable(40 + i, i);
        map.emplace(v.name, v);
    }
    return map;
}

TEST(EntityLoaderRoundTrip, FunctionsReturnsAndFunctionNames) {
    std::map<int, FunctionInfo> functions = MakeFunctions();
    std::map<int, VariantData> variables = MakeVariables();
    std::vector<FunNameData> names = MakeFunctionNames(variables);
    // Without a parameter here, the comparison of names would pass without testing how parameters
    // are joined in.
    ASSERT_FALSE(names[0].params.empty());
    FileTables tables;
    CAuxFileWriter writer;
    tables.functionTable = functions;
    tables.funNameTable = names;
    // The variable table has to be written too, as the loaded names take their parameters from it.
    tables.varTable = variables;
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder);
    EXPECT_EQ(loader.GetFunctionMap(), functions);
    EXPECT_EQ(loader.GetFnmList(), names);
    EXPECT_EQ(loader.GetFnmListCopy(), names);
    std::map<int, std::string> nameMap;
    for (const FunNameData& n : names) nameMap.emplace(n.ordinal, n.name);
    // This call and the .ret read below use the folder's path after the load, so the scratch
    // folder has to outlive WriteAndLoad.
    EXPECT_EQ(loader.LoadFnmFile(folder.Base()), nameMap);
    for (const auto& [id, f] : functions) {
        EXPECT_EQ(loader.ReadRetRecords(folder.Base() + ".ret", id), f.returns) << id;
    }
}

TEST(EntityLoaderRoundTrip, CallsLibraryCallsAndDeclarations) {
    std::map<int, FunUseData> calls = MakeCalls();
    std::multimap<int, LibCallData> libraryCalls = MakeLibraryCalls();
    std::multimap<std::string, FunDeclData> declarations = MakeDeclarations();
    FileTables tables;
    CAuxFileWriter writer;
    tables.funUseTable = calls;
    tables.libCallTable = libraryCalls;
    tables.funDeclTable = declarations;
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder);
    EXPECT_EQ(loader.GetFuiMap(), calls);
    std::multimap<int, FunUseData> byCaller;
    std::vector<FunUseData> list;
    for (const auto& [position, u] : calls) {
        // Filled in position order, so that the calls of one caller keep that order: caller 1 gets
        // 1, 4, 7.
        byCaller.emplace(u.clientFunSeq, u);
        list.push_back(u);
    }
    EXPECT_EQ(loader.GetCallsByCallerMap(), byCaller);
    EXPECT_EQ(loader.GetFuiList(), list);
    EXPECT_EQ(loader.InspectRecordTables().libCallMap, libraryCalls);
    // The writer drops the leading blanks of a declaration's return type.
    std::multimap<std::string, FunDeclData> expected;
    for (auto [name, d] : declarations) {
        // The binding is a copy, so declarations itself keeps its blanks. An empty text makes
        // find_first_not_of return npos, which min turns into 0; " leading blank" loses its one
        // blank.
        d.text2.erase(0, std::min(d.text2.find_first_not_of(' '), d.text2.size()));
        expected.emplace(name, d);
    }
    EXPECT_EQ(loader.GetFdeMap(), expected);
}

TEST(EntityLoaderRoundTrip, VariablesParametersMembersAndUses) {
    std::map<int, VariantData> variables = MakeVariables();
    std::multimap<int, VarUseData> uses = MakeUses();
    // The three owners are given without members. The loader has to attach them from the variable
    // table by kind and owner number, which is what the member checks below compare.
    UnionData u;
    u.typeNumber = 4;
    u.typeName = "union U";
    StructData s;
    s.typeNumber = 5;
    s.typeName = "struct S";
    ClassInfo c;
    c.classId = 5;
    c.className = "C";
    FileTables tables;
    CAuxFileWriter writer;
    tables.varTable = variables;
    tables.varUseTable = uses;
    tables.unionTable = {u};
    tables.structTable = {s};
    tables.classTable = {{5, c}};
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder, 101);

    EXPECT_EQ(loader.GetVariantMap(), variables);
    EXPECT_EQ(loader.GetVariantList(), (std::vector<VariantData>{variables.at(1), variables.at(11)}));
    std::map<int, std::map<int, VariantData>> parameters = {
        {1, {{3, variables.at(3)}, {4, variables.at(4)}}},
        {2, {{6, variables.at(6)}}},
        {3, {{12, variables.at(12)}}},
    };
    EXPECT_EQ(loader.GetFunParamMap(), parameters);
    ASSERT_EQ(loader.GetUnionList().size(), 1u);
    EXPECT_EQ(loader.GetUnionList()[0].members, std::vector<VariantData>{variables.at(7)});
    ASSERT_EQ(loader.GetStructList().size(), 1u);
    EXPECT_EQ(loader.GetStructList()[0].members, (std::vector<VariantData>{variables.at(8), variables.at(9)}));
    ASSERT_EQ(loader.GetClassMap().count(5), 1u);
    EXPECT_EQ(loader.GetClassMap().at(5).memberVars, std::vector<VariantData>{variables.at(10)});

    EXPECT_EQ(loader.GetVarUseMap(), uses);
    // The uses are keyed by function, so finding one by id means a search. An unknown id fails the
    // test and still returns a value for the comparison to use.
    auto use = [&](int id) {
        for (const auto& [function, u] : uses) {
            if (u.id == id) return u;
        }
        ADD_FAILURE() << "no use " << id;
        return VarUseData{};
    };
    // Writes of a function's address, first per target; global uses inside functions.
    EXPECT_EQ(loader.GetVarUseMap2(), (std::map<int, VarUseData>{{3, use(3)}, {2, use(7)}}));
    // The outer key is the variable; inner key and value are both the function. Global 1 is used
    // in functions 1 and 2, global 11 in 1 and 3.
    EXPECT_EQ(loader.GetVarUseIndexMap(),
              (std::map<int, std::map<int, int>>{{1, {{1, 1}, {2, 2}}}, {11, {{1, 1}, {3, 3}}}}));
}

TEST(EntityLoaderRoundTrip, EnumsTypedefsAndHeaderDeclarations) {
    std::vector<EnumData> enums = MakeEnums();
    std::vector<TypedefData> typedefs = MakeTypedefs();
    auto headerStructs = MakeHeaderAggregates<StructData>("struct ", 0);
    auto headerUnions = MakeHeaderAggregates<UnionData>("union ", 20);
    std::map<std::string, EnumData> headerEnums = MakeHeaderEnums();
    std::multimap<std::string, TypedefData> headerTypedefs = MakeHeaderTypedefs();
    std::map<std::string, VariantData> headerVariables = MakeHeaderVariables();
    StructData own;
    own.typeNumber = 9;
    own.typeName = "struct own";
    FileTables tables;
    CAuxFileWriter writer;
    tables.structTable = {own};
    tables.enumTable = enums;
    tables.typedefTable = typedefs;
    tables.sysStructTable = headerStructs;
    tables.sysUnionTable = headerUnions;
    tables.sysEnumTable = headerEnums;
    tables.sysTypedefTable = headerTypedefs;
    tables.sysVariableTable = headerVariables;
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder);

    const RecordTables& t = loader.InspectRecordTables();
    // The expected header tables differ from the given ones in a field set to -1: beginLine for
    // structs and unions, ordinal for enums, intCol6 for typedefs and intCol18 for variables.
    // Structs and unions are numbered as well.
    auto structs = AsReadFromHeaders(headerStructs);
    auto unions = AsReadFromHeaders(headerUnions);
    EXPECT_EQ(t.headerStructMap, structs);
    EXPECT_EQ(t.headerUnionMap, unions);
    std::map<std::string, EnumData> expectedEnums = headerEnums;
    for (auto& [name, e] : expectedEnums) e.ordinal = -1;
    EXPECT_EQ(t.headerEnumMap, expectedEnums);
    std::multimap<std::string, TypedefData> expectedTypedefs;
    for (auto [name, td] : headerTypedefs) {
        td.intCol6 = -1;
        expectedTypedefs.emplace(name, td);
    }
    EXPECT_EQ(t.headerTypedefMap, expectedTypedefs);
    std::map<std::string, VariantData> expectedVariables = headerVariables;
    for (auto& [name, v] : expectedVariables) v.intCol18 = -1;
    EXPECT_EQ(t.headerVariableMap, expectedVariables);

    // The lists: the file's own records first, then the headers' in file order.
    std::vector<StructData> structList = {own};
    for (const auto& [name, st] : structs) structList.push_back(st);
    EXPECT_EQ(loader.GetStructList(), structList);
    std::vector<UnionData> unionList;
    for (const auto& [name, un] : unions) unionList.push_back(un);
    EXPECT_EQ(loader.GetUnionList(), unionList);
    std::vector<EnumData> enumList = enums;
    for (const auto& [name, e] : expectedEnums) enumList.push_back(e);
    EXPECT_EQ(loader.GetEnumList(), enumList);
    std::vector<TypedefData> typedefList = typedefs;
    for (const auto& [name, td] : expectedTypedefs) typedefList.push_back(td);
    EXPECT_EQ(loader.GetTypedefList(), typedefList);
}

TEST(EntityLoaderRoundTrip, EmptyTablesReadBackEmpty) {
    FileTables tables;
    CAuxFileWriter writer;
    qk_test::ScratchFolder folder;
    // WriteAndLoad still expects each write to succeed, although there is nothing to write.
    CFlowDataLoader loader = WriteAndLoad(tables, folder);
    EXPECT_TRUE(loader.GetFunctionMap().empty());
    EXPECT_TRUE(loader.GetFnmList().empty());
    EXPECT_TRUE(loader.GetFuiMap().empty());
    EXPECT_TRUE(loader.GetCallsByCallerMap().empty());
    EXPECT_TRUE(loader.InspectRecordTables().libCallMap.empty());
    EXPECT_TRUE(loader.GetFdeMap().empty());
    EXPECT_TRUE(loader.GetVariantMap().empty());
    EXPECT_TRUE(loader.GetVariantList().empty());
    EXPECT_TRUE(loader.GetVarUseMap().empty());
    EXPECT_TRUE(loader.GetVarUseMap2().empty());
    EXPECT_TRUE(loader.GetVarUseIndexMap().empty());
    EXPECT_TRUE(loader.GetEnumList().empty());
    EXPECT_TRUE(loader.GetTypedefList().empty());
    EXPECT_TRUE(loader.GetStructList().empty());
    EXPECT_TRUE(loader.GetUnionList().empty());
    const RecordTables& t = loader.InspectRecordTables();
    EXPECT_TRUE(t.headerStructMap.empty() && t.headerUnionMap.empty() && t.headerEnumMap.empty() &&
                t.headerTypedefMap.empty() && t.headerVariableMap.empty());
    // The files were there, only empty.
    EXPECT_TRUE(loader.GetLoadResult().Skipped(folder.Base() + ".fun"));
    // The existence check rules out that the file was skipped because it was missing.
    EXPECT_TRUE(std::filesystem::exists(folder.Base() + ".fun"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
