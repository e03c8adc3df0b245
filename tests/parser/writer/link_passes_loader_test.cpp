// The class links that LoadAll builds from the owner ids of the variable, declaration and
// function files, on a fixture whose ids do not agree: owners that name no class, classes
// without members, a struct member whose owner id is a class id, ids that meet only by
// chance. Every class ends with exactly its own members and the load ends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/model/loader/qk_reference_text.h"
#include "tests/parser/writer/qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

VariantData Variable(int id, int kind, int owner) {
    VariantData v;
    v.id = id;
    v.kind = kind;
    v.ownerTypeId = owner;
    v.funSeq = 0;
    v.name = "v" + std::to_string(id);
    v.typeText = "int";
    return v;
}

FunDeclData Declaration(int id, const std::string& name, int classId) {
    FunDeclData d;
    d.id = id;
    d.name = name;
    d.classId = classId;
    d.text2 = "void";
    return d;
}

FunctionInfo Function(int id, int classId) {
    FunctionInfo f;
    f.id = id;
    f.classId = classId;
    f.name = "f" + std::to_string(id);
    f.retType = "int";
    f.declStartLine = id * 10;
    f.bodyStartLine = id * 10 + 1;
    f.endLine = id * 10 + 5;
    f.entryCount = 1;
    f.exitCount = 1;
    f.returnsLoaded = true;
    return f;
}

ClassInfo Class(int id, const std::string& name) {
    ClassInfo c;
    c.classId = id;
    c.className = name;
    c.startLine = id;
    c.endLine = id + 1;
    c.startLine2 = id;
    c.endLine2 = id + 1;
    return c;
}

struct Fixture {
    std::map<int, VariantData> variables;
    std::multimap<std::string, FunDeclData> declarations;
    std::map<int, FunctionInfo> functions;
    std::map<int, ClassInfo> classes;
};

// Classes 3, 5 and 7 (7 has no member); owners 99, 42 and 77 name no class; variable 5
// owns itself in id; function 7 has the id of class 7 but no class.
Fixture InconsistentIds() {
    Fixture f;
    for (const VariantData& v : {Variable(1, 6, 3), Variable(2, 11, 3), Variable(3, 5, 99), Variable(4, 1, -1),
                                 Variable(5, 7, 5), Variable(6, 5, 3), Variable(7, 10, 5), Variable(8, 12, 7)}) {
        f.variables.emplace(v.id, v);
    }
    for (const FunDeclData& d : {Declaration(1, "run", 3), Declaration(2, "stop", 5), Declaration(3, "run", 3),
                                 Declaration(4, "free", -1), Declaration(5, "lost", 42)}) {
        f.declarations.emplace(d.name, d);
    }
    for (const FunctionInfo& fn : {Function(1, 3), Function(2, 0), Function(3, 5), Function(4, 77), Function(5, -1),
                                   Function(6, 3), Function(7, -7)}) {
        f.functions.emplace(fn.id, fn);
    }
    for (const ClassInfo& c : {Class(3, "Shape"), Class(5, "Point"), Class(7, "Empty")}) f.classes.emplace(c.classId, c);
    return f;
}

CFlowDataLoader WriteAndLoad(const Fixture& f, const qk_test::ScratchFolder& folder, int fileKind,
                             const std::vector<std::string>& extraQkLines = {}) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.fileKind = fileKind;
    tables.varTable = f.variables;
    tables.funDeclTable = f.declarations;
    tables.functionTable = f.functions;
    tables.classTable = f.classes;
    EXPECT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    EXPECT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    EXPECT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));
    if (!extraQkLines.empty()) {
        std::string text;
        for (const std::string& line : extraQkLines) text += "\n" + line;
        std::FILE* qk = std::fopen((folder.Base() + ".qk").c_str(), "ab");
        EXPECT_NE(qk, nullptr);
        if (qk) {
            std::fputs(text.c_str(), qk);
            std::fclose(qk);
        }
    }
    CFlowDataLoader loader;
    loader.SetFileKind(fileKind);
    loader.SetAuxBasePath(folder.Base());
    loader.LoadAll(folder.Base());
    return loader;
}

std::vector<VariantData> Variables(const Fixture& f, std::vector<int> ids) {
    std::vector<VariantData> out;
    for (int id : ids) out.push_back(f.variables.at(id));
    return out;
}

std::multimap<std::string, FunDeclData> Declarations(const Fixture& f, std::vector<int> ids) {
    std::multimap<std::string, FunDeclData> out;
    for (int id : ids) {
        for (const auto& [name, d] : f.declarations) {
            if (d.id == id) out.emplace(name, d);
        }
    }
    return out;
}

std::map<int, FunctionInfo> Functions(const Fixture& f, std::vector<int> ids) {
    std::map<int, FunctionInfo> out;
    for (int id : ids) out.emplace(id, f.functions.at(id));
    return out;
}

struct Members {
    int classId;
    std::vector<int> variables;
    std::vector<int> declarations;
    std::vector<int> functions;
};

TEST(LinkPassesLoader, CppClassesTakeExactlyTheirMembers) {
    const Fixture f = InconsistentIds();
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(f, folder, CFlowDataLoader::kFileKindCpp);
    ASSERT_EQ(loader.GetFunctionMap().size(), f.functions.size());
    ASSERT_EQ(loader.GetFdeMap().size(), f.declarations.size());
    const std::map<int, ClassInfo> classes = loader.GetClassMap();
    ASSERT_EQ(classes.size(), 3u);  // no class is added for an owner id that names none
    // Class 3: members of kinds 5-7 only (not the struct member 2), in id order; both
    // declarations of "run" in file order. Class 7 gets nothing: variable 8 is a struct
    // member and function 7's negative class id means no class.
    const Members expected[] = {
        {3, {1, 6}, {1, 3}, {1, 6}},
        {5, {5}, {2}, {3}},
        {7, {}, {}, {}},
    };
    for (const Members& m : expected) {
        SCOPED_TRACE(m.classId);
        const ClassInfo& c = classes.at(m.classId);
        EXPECT_EQ(c.memberVars, Variables(f, m.variables));
        EXPECT_EQ(c.methodDecls, Declarations(f, m.declarations));
        EXPECT_EQ(c.memberFunctions, Functions(f, m.functions));
        EXPECT_EQ(c.className, f.classes.at(m.classId).className);
    }
    // The member tables themselves are only read.
    EXPECT_EQ(loader.GetVariantMap(), f.variables);
}

TEST(LinkPassesLoader, RunningThePassAgainGivesTheSameClasses) {
    const Fixture f = InconsistentIds();
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(f, folder, CFlowDataLoader::kFileKindCpp);
    const std::map<int, ClassInfo> once = loader.GetClassMap();
    loader.LinkCppData();
    EXPECT_EQ(loader.GetClassMap(), once);  // replaced, not added to
}

TEST(LinkPassesLoader, JavaClassesTakeEveryKindAndRecords293TheirDeclarations) {
    const Fixture f = InconsistentIds();
    qk_test::ScratchFolder folder;
    using loader_testing::Record;
    // Records 293 with the ids 5 (a class), 42 (only a declaration's owner) and 8 (nothing).
    const std::vector<std::string> methods = {
        Record("293").Int(5).Int(1).Int(2).Int(3).Int(4).FixedText("stop", 30).Raw(" ").Text("T_1").Finish(),
        Record("293").Int(42).Int(1).Int(2).Int(3).Int(4).FixedText("lost", 30).Raw(" ").Text("T_1").Finish(),
        Record("293").Int(8).Int(1).Int(2).Int(3).Int(4).FixedText("none", 30).Raw(" ").Text("T_1").Finish(),
    };
    CFlowDataLoader loader = WriteAndLoad(f, folder, CFlowDataLoader::kFileKindJava, methods);
    const std::map<int, ClassInfo> classes = loader.GetClassMap();
    ASSERT_EQ(classes.size(), 3u);
    // Every kind whose owner is the class, the struct and union members too; the method
    // map is what the class record brought (nothing here).
    const Members expected[] = {
        {3, {1, 2, 6}, {}, {1, 6}},
        {5, {5, 7}, {}, {3}},
        {7, {8}, {}, {}},
    };
    for (const Members& m : expected) {
        SCOPED_TRACE(m.classId);
        const ClassInfo& c = classes.at(m.classId);
        EXPECT_EQ(c.memberVars, Variables(f, m.variables));
        EXPECT_EQ(c.methodDecls, Declarations(f, m.declarations));
        EXPECT_EQ(c.memberFunctions, Functions(f, m.functions));
    }
    const std::multimap<std::string, JavaMethodData> records = loader.GetKind293Map();
    ASSERT_EQ(records.size(), 3u);
    const std::map<std::string, std::vector<int>> declarationsByRecord = {{"stop", {2}}, {"lost", {5}}, {"none", {}}};
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        EXPECT_EQ(record.methodDecls, Declarations(f, declarationsByRecord.at(name)));
    }
}

TEST(LinkPassesLoader, AFileWithoutClassesKeepsItsTables) {
    Fixture f = InconsistentIds();
    f.classes.clear();
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(f, folder, CFlowDataLoader::kFileKindCpp);
    EXPECT_TRUE(loader.GetClassMap().empty());
    EXPECT_EQ(loader.GetVariantMap(), f.variables);
    EXPECT_EQ(loader.GetFunctionMap().size(), f.functions.size());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
