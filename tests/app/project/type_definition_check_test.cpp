/*
 * Checks the project rules on unused include files (1386), unused type definitions (1387) and
 * duplicate ones (1388). Small builders fill the parser's records by hand, so no source is parsed.
 * For a source file, CollectTypeDefs first maps type names to their defining files,
 * CollectTypeUses then matches variables and functions against that map, and StoreTypeTables keeps
 * both for the checks that run over the whole project. The analyzer gathers the violations, which
 * Reported turns into plain strings for comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/project/project_analyzer.h"

namespace KELVO_TEST_UNIT {

using project::FileTypeTables;
using project::ProjectAnalyzer;
using project::TypeDefInfo;
using project::TypeFileMap;
using Strings = std::vector<std::string>;

std::map<std::string, Kind294Data> Scopes(const std::map<std::string, std::pair<int, int>>& spans) {
    std::map<std::string, Kind294Data> scopes;
    for (const auto& [name, span] : spans) {
        Kind294Data scope;
        scope.intCol12 = span.first;
        scope.intCol18 = span.second;
        scopes.emplace(name, scope);
    }
    return scopes;
}

// Flattens each violation to path|rule|line|message, so a comparison also fails on a wrong order
// or an extra entry.
Strings Reported(const ProjectAnalyzer& analyzer) {
    Strings reported;
    for (const auto& [path, entry] : analyzer.GetProjectViolations()) {
        reported.push_back(path + "|" + std::to_string(entry.ruleId) + "|" + std::to_string(entry.sourceLine) + "|" +
                           entry.message);
    }
    return reported;
}

StructData Struct(const std::string& name, int line) {
    StructData record;
    record.typeName = name;
    record.startLine = line;
    return record;
}

UnionData Union(const std::string& name, int line) {
    UnionData record;
    record.typeName = name;
    record.startLine = line;
    return record;
}

// The line of an enum goes into ordinal, where the struct and union builders use startLine.
EnumData Enum(const std::string& name, int line) {
    EnumData record;
    record.name = name;
    record.ordinal = line;
    return record;
}

// typedef TYPE ALIAS; kind 1 for a struct.
TypedefData Typedef(const std::string& type, const std::string& alias, int line, int kind = 6) {
    TypedefData record;
    record.intCol12 = kind;
    record.name = type;
    record.secondText = alias;
    record.intCol6 = line;
    record.declMode = 1;
    return record;
}

VariantData Variable(int id, const std::string& type) {
    VariantData variable;
    variable.id = id;
    variable.name = "v" + std::to_string(id);
    variable.typeText = type;
    variable.kind = 1;
    return variable;
}

// Every line comes from one header, at the line itself plus 100.
project::SourceLocator FromHeader(const std::string& header) {
    // The header is captured by value because the returned function outlives the parameter. The
    // shift by 100 lets the tests tell a mapped line from the one in the record: 3 becomes 103.
    return [header](int line, std::string& file) {
        file = header;
        return line + 100;
    };
}

TEST(UnusedIncludeCheck, ReportsIncludeFilesNoFileIncludesByExactPath) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    analyzer.SetIncludeFiles({{"/p/a.h", "/p/a.h"}, {"/p/B.h", "/p/B.h"}, {"/p/c.h", "/p/c.h"}});
    analyzer.CheckUnusedIncludes({{"/p/a.h", "/p/a.h"}, {"/p/b.h", "/p/b.h"}, {"/p/./c.h", "/p/./c.h"}});
    EXPECT_EQ(Reported(analyzer), (Strings{"/p/B.h|1386|0|文件路径:/p/B.h", "/p/c.h|1386|0|文件路径:/p/c.h"}));
    ProjectAnalyzer empty("/p", "/out", "/out", 100);
    empty.CheckUnusedIncludes({{"/p/a.h", "/p/a.h"}});
    EXPECT_TRUE(Reported(empty).empty());
}

TEST(InnermostScope, TheGreatestFirstLineAboveZeroWinsAndTheEarliestKeyATie) {
    const auto scopes = Scopes({{"a", {10, 30}}, {"b", {15, 20}}, {"c", {15, 25}}, {"d", {0, 100}}, {"e", {-5, 100}}});
    const struct {
        int line;
        std::string scope;
    } cases[] = {{12, "a"}, {15, "b"}, {18, "b"}, {22, "c"}, {30, "a"}, {10, "a"}, {31, ""}, {5, ""}, {0, ""}};
    for (const auto& one : cases) EXPECT_EQ(ProjectAnalyzer::FindInnermostScope(one.line, scopes), one.scope) << one.line;
    EXPECT_EQ(ProjectAnalyzer::FindInnermostScope(12, {}), "");
}

TEST(TypeDefCollector, RegistersEachNameOncePerDefiningFile) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    FileTypeTables a;
    a.structs = {Struct("point", 3), Struct("quillmar_noname_struct_1", 4), Struct("zero", 0)};
    a.unions = {Union("u", 5)};
    a.enums = {Enum("enum colour", 6), Enum("quillmar_noname_enum_2", 7)};
    a.typedefs = {Typedef("struct point", "Point", 8, 1), Typedef("int", "count", -1)};
    const TypeFileMap first = analyzer.CollectTypeDefs("/p/a.c", a, FromHeader("a.h"));
    const TypeFileMap expected{{"struct point", "a.h"}, {"union u", "a.h"}, {"enum colour", "a.h"}, {"Point", "a.h"}};
    EXPECT_EQ(first, expected);
    // A second source that includes a.h registers nothing new; b.h's point is a second entry.
    EXPECT_EQ(analyzer.CollectTypeDefs("/p/c.c", a, FromHeader("a.h")), expected);
    FileTypeTables b;
    b.structs = {Struct("struct point", 2)};
    analyzer.CollectTypeDefs("/p/b.c", b, FromHeader("b.h"));
    // Entries with equal keys keep their order of insertion and the comparison respects it, so the
    // struct of a.h has to come before that of b.h. The lines are the mapped ones, such as 3 + 100
    // = 103.
    const std::multimap<std::string, TypeDefInfo> registered{
        {"Point", {108, "Point", "a.h"}},           {"enum colour", {106, "enum colour", "a.h"}},
        {"struct point", {103, "struct point", "a.h"}}, {"struct point", {102, "struct point", "b.h"}},
        {"union u", {105, "union u", "a.h"}}};
    EXPECT_EQ(analyzer.GetTypeDefRegister(), registered);
}

TEST(TypeDefCollector, AScopeHoldingTheSourceLineNamesTheDefiningFile) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    FileTypeTables tables;
    tables.structs = {Struct("inside", 10), Struct("outside", 300)};
    // The scope is searched with the mapped line, not the one in the record: 10 becomes 110 and
    // lies within 100 to 120, so the key of the scope replaces the header. 300 becomes 400 and
    // keeps a.h.
    tables.scopes = Scopes({{"scope.h", {100, 120}}});
    EXPECT_EQ(analyzer.CollectTypeDefs("/p/a.c", tables, FromHeader("a.h")),
              (TypeFileMap{{"struct inside", "scope.h"}, {"struct outside", "a.h"}}));
}

TEST(TypeUseCollector, MatchesTypesAsWrittenAndThroughTheirUltimateType) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    FileTypeTables tables;
    tables.structs = {Struct("point", 3), Struct("line", 4)};
    tables.typedefs = {Typedef("struct point", "Point", 8, 1)};
    // Uses are matched only against the definitions passed in, so a type that is not among them,
    // like "struct other", leaves no trace.
    const TypeFileMap definitions = analyzer.CollectTypeDefs("/p/a.c", tables, FromHeader("a.h"));
    const struct {
        const char* name;
        std::string type;
        TypeFileMap used;
    } cases[] = {
        {"the struct itself", "struct point", {{"struct point", "a.h"}}},
        {"a storage class is stripped", "static struct point", {{"struct point", "a.h"}}},
        {"through the typedef: as written and as its ultimate type", "Point", {{"Point", "a.h"}, {"struct point", "a.h"}}},
        {"no definition of the file", "struct other", {}},
        {"a plain type", "int", {}},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(analyzer.CollectTypeUses("/p/a.c", definitions, {{1, Variable(1, one.type)}}, {}), one.used)
            << one.name;
    }
    // One text is matched once: the definition it met first keeps it.
    EXPECT_EQ(analyzer.MatchUsedType("struct point", {{"struct point", "other.h"}}, definitions),
              (TypeFileMap{{"struct point", "other.h"}}));
    // The qualifier stays in the key of the result although the match ignores it; the file is
    // still that of the plain struct.
    EXPECT_EQ(analyzer.MatchUsedType("const struct point", {}, definitions),
              (TypeFileMap{{"const struct point", "a.h"}}));
    EXPECT_TRUE(analyzer.MatchUsedType("", {}, definitions).empty());
    // The return type of a function counts as a use just like the type of a variable.
    FunctionInfo function;
    function.retType = "struct line";
    EXPECT_EQ(analyzer.CollectTypeUses("/p/a.c", definitions, {}, {{1, function}}),
              (TypeFileMap{{"struct line", "a.h"}}));
}

// Three sources: a.c and c.c include a.h, b.c defines its own point in b.h.
struct TypeProject {
    ProjectAnalyzer analyzer{"/p", "/out", "/out", 100};

    void Add(const std::string& path, const FileTypeTables& tables, const std::string& header,
             const std::map<int, VariantData>& variables) {
        // The uses need the definitions of the same file, so these are collected first and moved
        // into the analyzer only after both maps are complete.
        TypeFileMap definitions = analyzer.CollectTypeDefs(path, tables, FromHeader(header));
        TypeFileMap uses = analyzer.CollectTypeUses(path, definitions, variables, {});
        analyzer.StoreTypeTables(path, std::move(definitions), std::move(uses));
    }
};

TEST(TypeDefChecks, ADuplicateIsReportedOnceInTheFirstFilesDefiningFile) {
    FileTypeTables shared;
    shared.structs = {Struct("point", 3), Struct("quillmar_noname_struct_1", 9)};
    shared.enums = {Enum("colour", 6)};
    FileTypeTables own;
    own.structs = {Struct("point", 2), Struct("quillmar_noname_struct_1", 9)};
    TypeProject project;
    // The headers decide, not the sources: a.c and c.c share a.h, so colour has a single
    // definition and is no duplicate. The point of b.h and d.h joins that of a.h in one report,
    // whether a file uses it or not, and the noname struct is passed over in spite of its three
    // headers.
    project.Add("/p/a.c", shared, "a.h", {{1, Variable(1, "struct point")}});
    project.Add("/p/b.c", own, "b.h", {});
    project.Add("/p/c.c", shared, "a.h", {});
    project.Add("/p/d.c", own, "d.h", {{1, Variable(1, "struct point")}});
    project.analyzer.CheckDuplicateTypeDefs();
    EXPECT_EQ(Reported(project.analyzer),
              (Strings{"a.h|1388|0|类型名称:struct point;\r\n类型定义所在文件:a.h;\r\n        :b.h,d.h"}));
}

TEST(TypeDefChecks, ATypeNoFileUsesIsReportedOncePerDefiningFile) {
    FileTypeTables shared;
    shared.structs = {Struct("point", 3), Struct("quillmar_noname_struct_1", 9)};
    shared.typedefs = {Typedef("struct point", "Point", 8, 1), Typedef("int", "count", 10)};
    FileTypeTables own;
    own.structs = {Struct("point", 2)};
    TypeProject project;
    // Using Point also uses the struct behind it, and c.c uses count, so nothing from a.h is left
    // over. The use in a.c does not reach the struct of the same name in b.h, which is reported at
    // 2 + 100 = 102.
    project.Add("/p/a.c", shared, "a.h", {{1, Variable(1, "Point")}});
    project.Add("/p/b.c", own, "b.h", {});
    project.Add("/p/c.c", shared, "a.h", {{1, Variable(1, "count")}});
    project.analyzer.CheckUnusedTypeDefs();
    EXPECT_EQ(Reported(project.analyzer),
              (Strings{"b.h|1387|102|类型名称:struct point;\r\n定义所在文件:b.h"}));
}

// Uses and definitions meet as the type module compares them, whatever blanks or
// qualifiers the texts carry.
TEST(TypeDefChecks, TextsTheTypeModuleTakesForOneTypeMeet) {
    FileTypeTables tables;
    tables.structs = {Struct("point", 3)};
    tables.typedefs = {Typedef("int", "count", 10)};
    TypeProject project;
    // The double blank and the const must not hide these uses, or struct point and count of a.h
    // would be reported as unused too.
    project.Add("/p/a.c", tables, "a.h", {{1, Variable(1, "struct  point")}, {2, Variable(2, "const count")}});
    FileTypeTables spaced;
    spaced.structs = {Struct("struct  point", 2)};
    project.Add("/p/b.c", spaced, "b.h", {});
    project.analyzer.CheckUnusedTypeDefs();
    // The two spellings of the struct are recognised as one type but keep separate entries, so
    // each is reported as a duplicate under its own text and names the other's header.
    project.analyzer.CheckDuplicateTypeDefs();
    EXPECT_EQ(Reported(project.analyzer),
              (Strings{"a.h|1388|0|类型名称:struct point;\r\n类型定义所在文件:a.h;\r\n        :b.h",
                       "b.h|1387|102|类型名称:struct  point;\r\n定义所在文件:b.h",
                       "b.h|1388|0|类型名称:struct  point;\r\n类型定义所在文件:b.h;\r\n        :a.h"}));
}

}  // namespace KELVO_TEST_UNIT
