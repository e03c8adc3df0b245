/*
 * Checks how ProjectAnalyzer reports functions defined in several files and extern declarations
 * that repeat or disagree about their header. The definition checks read a written project
 * abstract, either through RunCheck or through an analyzer set up by hand. The extern checks work
 * in two stages: a collector turns one file's variables or declarations into a map from name to
 * declaring file, reporting repeats within that file, and a second check compares the maps of all
 * files. Expected results are violation texts, in which the rule number tells the checks apart:
 * 1380 for definitions, 1384 for globals and 1385 for function declarations.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "check_case.h"
#include "core/paths/aux_path.h"
#include "model/auxformat/layouts/layouts.h"
#include "model/auxformat/record_layout.h"

namespace KELVO_TEST_UNIT {

using project::ExternFunctionCollection;
using project::ExternFunDeclInfo;
using project::ExternGlobalCollection;
using project::ProjectAnalyzer;
using project_testing::AbsFile;
using project_testing::AnalyzerProject;
using project_testing::CheckCase;
using project_testing::DefinedFunction;
using project_testing::FunXml;
using project_testing::GlobalVar;
using project_testing::SpaceRecord;
using Strings = std::vector<std::string>;
namespace layouts = model::auxformat::layouts;
using model::auxformat::FormatRecord;

// Fills only the index and the function definitions of the abstract; the other five lists stay
// empty, so a case differs from its neighbours in definitions alone.
AbsFile Defines(int index, Strings functions) { return {index, std::move(functions), {}, {}, {}, {}, {}}; }

// Reads as rule, line and message. The 14 is the line handed to DefinedFunction in the cases, and
// the message lists the checked file first and the other defining file below it.
const std::string kTwice = "1380|14|函数名称:f;\r\n所在文件:f1.c;\r\n        f2.c";

// Each case gives the abstract of the files, then the variables (none here), the function records
// of the checked file and the expected reports. Only a second definition that is neither static
// nor a class member counts, and main is exempt. In the last case f2.c defines only g, so the
// search has to go on to f3.c.
const CheckCase kFunctionDefCases[] = {
    {"defined in two files", {Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "f")})}, {},
     {{1, DefinedFunction(1, "f", 14)}}, {kTwice}},
    {"defined in one file", {Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "g")})}, {},
     {{1, DefinedFunction(1, "f", 14)}}, {}},
    {"main in two files", {Defines(1, {FunXml(1, "main")}), Defines(2, {FunXml(1, "main")})}, {},
     {{1, DefinedFunction(1, "main", 14)}}, {}},
    {"static here", {Defines(1, {FunXml(1, "f", true)}), Defines(2, {FunXml(1, "f")})}, {},
     {{1, DefinedFunction(1, "f", 14, true)}}, {}},
    {"static in the other file", {Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "f", true)})}, {},
     {{1, DefinedFunction(1, "f", 14)}}, {}},
    {"member in the other file", {Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "f", false, "", "C")})}, {},
     {{1, DefinedFunction(1, "f", 14)}}, {}},
    {"third file counts too",
     {Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "g")}), Defines(3, {FunXml(1, "f")})}, {},
     {{1, DefinedFunction(1, "f", 14)}}, {"1380|14|函数名称:f;\r\n所在文件:f1.c;\r\n        f3.c"}},
};

// The check gets the function records of the checked file only; the definitions of the other files
// come from the abstract that RunCheck prepares.
TEST(ExternFunctionDefCheck, ReportsAFunctionThatAnotherFileDefinesToo) {
    for (const CheckCase& one : kFunctionDefCases) {
        const auto reported = project_testing::RunCheck(one, [&](ProjectAnalyzer& analyzer, const std::string& path) {
            analyzer.CheckExternFunctionDefs(one.checkedIndex, path, one.functions);
        });
        EXPECT_EQ(reported, one.expected) << one.name;
    }
}

// The abstract is the one that yields a report in the first case above, so only the class id of
// the record can silence it. Class id 0 counts as a member here, unlike in the extern function
// collector below, where 0 is treated as no class.
TEST(ExternFunctionDefCheck, MemberFunctionsAreNeverReported) {
    for (int classId : {0, 3}) {
        FunctionInfo member = DefinedFunction(1, "f", 14);
        member.classId = classId;
        CheckCase one{"member", {Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "f")})}, {}, {{1, member}}, {}};
        const auto reported = project_testing::RunCheck(one, [&](ProjectAnalyzer& analyzer, const std::string& path) {
            analyzer.CheckExternFunctionDefs(1, path, one.functions);
        });
        EXPECT_TRUE(reported.empty()) << classId;
    }
}

// The analyzer is set up by hand because the second file must lie outside the project root. The
// first file is shown relative to the root as sub/f1.c, while the outside one keeps its full path.
TEST(ExternFunctionDefCheck, APathOutsideTheProjectFolderIsShownWhole) {
    AnalyzerProject project;
    project.WriteAbstract({Defines(1, {FunXml(1, "f")}), Defines(2, {FunXml(1, "f")})});
    const std::string outside = project.Folder().Below("elsewhere/f2.c");
    ProjectAnalyzer analyzer(project.root, project.output, project.output, 100);
    // Keys 20001 and 20002 belong to the files with abstract indexes 1 and 2: the definition
    // written for index 2 is reported under the path given for 20002.
    analyzer.SetProjectFiles({{20001, project.Source("sub/f1.c")}, {20002, outside}});
    analyzer.LoadProjectAbstract();
    analyzer.CheckExternFunctionDefs(1, project.Source("sub/f1.c"), {{1, DefinedFunction(1, "f", 14)}});
    const auto store = analyzer.GetProjectViolations();
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.begin()->second.message, "函数名称:f;\r\n所在文件:sub/f1.c;\r\n        " + outside);
}

// Named scopes: name -> (first, last line).
std::map<std::string, Kind294Data> Scopes(const std::map<std::string, std::pair<int, int>>& spans) {
    // The span goes into intCol12 (first line) and intCol18 (last line), the two fields the
    // collector's scope cases depend on.
    std::map<std::string, Kind294Data> scopes;
    for (const auto& [name, span] : spans) {
        Kind294Data scope;
        scope.intCol12 = span.first;
        scope.intCol18 = span.second;
        scopes.emplace(name, scope);
    }
    return scopes;
}

// Flattens each stored violation to path, rule and message. The line is left out, unlike in the
// texts RunCheck is compared with, so these tests do not pin it.
Strings Reported(const ProjectAnalyzer& analyzer) {
    Strings reported;
    for (const auto& [path, entry] : analyzer.GetProjectViolations()) {
        reported.push_back(path + "|" + std::to_string(entry.ruleId) + "|" + entry.message);
    }
    return reported;
}

TEST(ExternGlobalCollector, KeepsOnceDeclaredExternsOfAScopeAndReportsRepeats) {
    const auto scopes = Scopes({{"a.h", {10, 20}}, {"inner.h", {12, 14}}, {"zero.h", {0, 100}}});
    const struct {
        const char* name;
        std::vector<VariantData> variables;
        ExternGlobalCollection collected;
        Strings reported;
    } cases[] = {
        {"once inside a scope", {GlobalVar(1, "x", "int", 11, true)}, {{"x", "a.h"}}, {}},
        {"the innermost scope wins", {GlobalVar(1, "x", "int", 13, true)}, {{"x", "inner.h"}}, {}},
        {"outside every scope but one starting at 0", {GlobalVar(1, "x", "int", 50, true)}, {}, {}},
        {"a definition is no extern", {GlobalVar(1, "x", "int", 11)}, {}, {}},
        {"three times in the file: reported once, left out",
         {GlobalVar(1, "x", "int", 11, true), GlobalVar(2, "x", "int", 13, true), GlobalVar(3, "x", "int", 15, true),
          GlobalVar(4, "y", "int", 16, true)},
         {{"y", "a.h"}},
         {"f.c|1384|外部变量名称:x;\r\n所在文件:inner.h;\r\n        :a.h"}},
    };
    for (const auto& one : cases) {
        // A new analyzer for each case, since violations gather in it and would otherwise show up
        // in the next case's expectation.
        ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
        EXPECT_EQ(analyzer.CollectExternGlobals("f.c", one.variables, scopes), one.collected) << one.name;
        EXPECT_EQ(Reported(analyzer), one.reported) << one.name;
    }
}

// With an empty scope map no header can be assigned, so the collection of a.c comes back empty.
// The int and long declarations of x therefore lead to no report in the comparison.
TEST(ExternGlobalCollector, WithoutScopesEveryExternBelongsToTheFileAndNothingIsChecked) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    const std::vector<VariantData> variables{GlobalVar(1, "x", "int", 3, true), GlobalVar(2, "y", "int", 4, true)};
    std::map<std::string, ExternGlobalCollection> collections{
        {"a.c", analyzer.CollectExternGlobals("a.c", variables, {})},
        {"b.c", analyzer.CollectExternGlobals("b.c", {GlobalVar(1, "x", "long", 3, true)}, {})}};
    EXPECT_TRUE(collections["a.c"].empty());
    analyzer.CheckExternDeclaredGlobals(collections);
    EXPECT_TRUE(Reported(analyzer).empty());
}

// Every file is compared with the first one that collected the name, not with its neighbour. For x
// that is h1.h from a.c: b.c (h2.h) and d.c (h3.h) are reported, but c.c is not, although it
// follows b.c and differs from it. For z the first is c.c, so d.c is reported a second time. y
// agrees everywhere.
TEST(ExternDeclaredGlobals, TheLaterFileOfADisagreeingPairIsReported) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    analyzer.CheckExternDeclaredGlobals({{"a.c", {{"x", "h1.h"}, {"y", "h1.h"}}},
                                         {"b.c", {{"x", "h2.h"}, {"y", "h1.h"}}},
                                         {"c.c", {{"x", "h1.h"}, {"z", "h3.h"}}},
                                         {"d.c", {{"x", "h3.h"}, {"z", "h4.h"}}}});
    EXPECT_EQ(Reported(analyzer), (Strings{"b.c|1384|名称:x;\r\n定义所在文件:h1.h;\r\n        :h2.h",
                                           "d.c|1384|名称:x;\r\n定义所在文件:h1.h;\r\n        :h3.h",
                                           "d.c|1384|名称:z;\r\n定义所在文件:h3.h;\r\n        :h4.h"}));
}

// The extern flag travels in spareInt3 and the line in intCol6. Defaults describe an extern
// declaration outside classes and namespaces, so a case spells out only what it changes.
FunDeclData Declaration(const std::string& name, int line, bool isExtern = true, int classId = -1,
                        int namespaceId = 0) {
    FunDeclData declaration;
    declaration.name = name;
    declaration.intCol6 = line;
    declaration.spareInt3 = isExtern ? 1 : 0;
    declaration.classId = classId;
    declaration.namespaceId = namespaceId;
    return declaration;
}

using Declarations = std::multimap<std::string, FunDeclData>;

// Lines 1-9 come from a.h, 10-19 from b.h; any other line has no entry.
int LocateByLine(int line, std::string& file) {
    if (line >= 1 && line <= 9) file = "a.h";
    if (line >= 10 && line <= 19) file = "b.h";
    return line;
}

TEST(ExternFunctionCollector, CollectsOnceDeclaredExternsAndReportsEachRepeat) {
    const struct {
        const char* name;
        Declarations declarations;
        ExternFunctionCollection collected;
        Strings reported;
    } cases[] = {
        {"one extern", {{"f", Declaration("f", 3)}}, {{"f", {"f", "", "a.h"}}}, {}},
        {"no extern flag", {{"f", Declaration("f", 3, false)}}, {}, {}},
        {"a member declaration", {{"f", Declaration("f", 3, true, 2)}}, {}, {}},
        {"class id 0 is no member", {{"f", Declaration("f", 3, true, 0)}}, {{"f", {"f", "", "a.h"}}}, {}},
        {"the previous lookup's file stays for a line without an entry",
         {{"f", Declaration("f", 12)}, {"g", Declaration("g", 50)}},
         {{"f", {"f", "", "b.h"}}, {"g", {"g", "", "b.h"}}}, {}},
        {"the first lookup without an entry gives no file", {{"f", Declaration("f", 50)}}, {{"f", {"f", "", ""}}}, {}},
        {"a repeat without namespace is reported and the scan goes on",
         {{"f", Declaration("f", 3)}, {"f", Declaration("f", 12)}, {"f", Declaration("f", 4)}, {"g", Declaration("g", 5)}},
         {{"g", {"g", "", "a.h"}}},
         {"f.c|1385|外部函数名称:f;\r\n所在文件:b.h;\r\n        :a.h",
          "f.c|1385|外部函数名称:f;\r\n所在文件:a.h;\r\n        :a.h"}},
        {"namespaces where one begins with the other clash",
         {{"f", Declaration("f", 3, true, -1, 1)}, {"f", Declaration("f", 12, true, -1, 2)}}, {},
         {"f.c|1385|外部函数名称:f;\r\n所在文件:b.h;\r\n        :a.h"}},
        {"unrelated namespaces do not",
         {{"f", Declaration("f", 3, true, -1, 1)}, {"f", Declaration("f", 12, true, -1, 3)}},
         {{"f", {"f", "a", "a.h"}}}, {}},
    };
    for (const auto& one : cases) {
        ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
        // The declarations carry only namespace ids; this table gives them the names that are
        // compared and that appear in the collected entries.
        analyzer.SetNamespaceTable({{1, SpaceRecord(1, 1, "a")}, {2, SpaceRecord(2, 2, "a::b")}, {3, SpaceRecord(3, 3, "c")}});
        EXPECT_EQ(analyzer.CollectExternFunctionDecls("f.c", one.declarations, LocateByLine), one.collected)
            << one.name;
        EXPECT_EQ(Reported(analyzer), one.reported) << one.name;
    }
}

// The line lookup of a loaded data set names the source file by its whole path, however long.
TEST(ExternFunctionCollector, TakesTheDeclaringFileWholeFromTheLineMap) {
    // The header name has 1,200 letters plus its extension, and the expected entry must hold the
    // path uncut.
    AnalyzerProject project;
    const std::string source = project.Source("f.c");
    const std::string header = project.Source(std::string(1200, 'h') + ".h");
    const std::string auxBase = GetAuxFilePath(project.root, source, project.output);
    AnalyzerProject::Write(auxBase + ".qk", FormatRecord(layouts::kLineFile, {{"ordinal", 1}, {"key", 1}, {"text", source}}) +
                                               "\n" +
                                               FormatRecord(layouts::kLineFile, {{"ordinal", 2}, {"key", 2}, {"text", header}}) +
                                               "\n");
    AnalyzerProject::Write(auxBase + ".lin",
                           FormatRecord(layouts::kLin, {{"fileNumber", 2}, {"sourceLine", 7}, {"firstLine", 4}, {"lastLine", 4}}) +
                               "\n");
    CFlowDataLoader data;
    data.LoadFlowFile(auxBase, 0);
    data.LoadLinFile(auxBase);
    ProjectAnalyzer analyzer(project.root, project.output, project.output, 100);
    const auto collected = analyzer.CollectExternFunctionDecls(source, {{"f", Declaration("f", 4)}}, &data);
    EXPECT_EQ(collected, (ExternFunctionCollection{{"f", {"f", "", header}}}));
    // Without a data set there is no line lookup, and the same declaration gives an empty
    // collection.
    EXPECT_TRUE(analyzer.CollectExternFunctionDecls(source, {{"f", Declaration("f", 4)}}, nullptr).empty());
}

// Reports go under the file the check starts from, the reverse of the check for globals. In the
// first case a.c is compared with b.c and c.c and gets two identical reports; b.c and c.c are not
// compared again. With namespaces x and x::y the two entries clash but each is also a starting
// point, so both files are reported, each naming its own header first.
TEST(ExternFunctionDecls, EachNameIsCheckedOnceFromTheFirstFileThatCollectedIt) {
    const struct {
        const char* name;
        std::map<std::string, ExternFunctionCollection> collections;
        Strings reported;
    } cases[] = {
        {"a.h against b.h without namespace",
         {{"a.c", {{"f", {"f", "", "a.h"}}}}, {"b.c", {{"f", {"f", "", "b.h"}}}}, {"c.c", {{"f", {"f", "", "b.h"}}}}},
         {"a.c|1385|名称:f;\r\n定义所在文件:a.h;\r\n        :b.h", "a.c|1385|名称:f;\r\n定义所在文件:a.h;\r\n        :b.h"}},
        {"one header for all", {{"a.c", {{"f", {"f", "", "a.h"}}}}, {"b.c", {{"f", {"f", "", "a.h"}}}}}, {}},
        {"unrelated namespaces", {{"a.c", {{"f", {"f", "x", "a.h"}}}}, {"b.c", {{"f", {"f", "y", "b.h"}}}}}, {}},
        {"enclosing namespace", {{"a.c", {{"f", {"f", "x", "a.h"}}}}, {"b.c", {{"f", {"f", "x::y", "b.h"}}}}},
         {"a.c|1385|名称:f;\r\n定义所在文件:a.h;\r\n        :b.h",
          "b.c|1385|名称:f;\r\n定义所在文件:b.h;\r\n        :a.h"}},
    };
    for (const auto& one : cases) {
        ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
        analyzer.CheckExternFunctionDecls(one.collections);
        EXPECT_EQ(Reported(analyzer), one.reported) << one.name;
    }
}

}  // namespace KELVO_TEST_UNIT
