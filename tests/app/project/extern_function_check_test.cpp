/*
 * Checks which functions and files ProjectAnalyzer regards as used by the rest of the project, and
 * which function names collide with a static one elsewhere. The tables describe small abstracts of
 * files f1.c, f2.c and so on; RunCheck hands the analyzer to one check for the checked file and
 * returns the reports as rule, line and message. Two helpers behind such answers,
 * CountFunctionUsers and FindOtherFunctionDef, are also called directly on a loaded abstract. A
 * call or pointer use names its target by number: a positive one is a definition of the same file,
 * a negative one a declaration, so -3 means the declaration with id 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_case.h"

namespace KELVO_TEST_UNIT {

using project::ProjectAnalyzer;
using project_testing::AbsFile;
using project_testing::CallXml;
using project_testing::CheckCase;
using project_testing::DeclXml;
using project_testing::DefinedFunction;
using project_testing::FunXml;
using project_testing::GlobalVar;
using project_testing::PointerXml;
using project_testing::SpaceRecord;
using project_testing::SpaceXml;
using project_testing::VarXml;
using Strings = std::vector<std::string>;

// index, definitions, calls, declarations, pointer uses, namespaces.
AbsFile Funs(int index, Strings functions, Strings calls = {}, Strings declarations = {}, Strings pointers = {},
             Strings spaces = {}) {
    // AbsFile takes its lists in another order than this helper: variables come third and
    // namespaces before declarations. The variables are always empty here, so cases that need them
    // write the braces out in full.
    return {index, std::move(functions), std::move(calls), {}, std::move(spaces), std::move(declarations),
            std::move(pointers)};
}

const std::string kF = "函数名称:f;\r\n所在文件:f1.c";
const std::map<int, FunctionInfo> kF1{{1, DefinedFunction(1, "f", 14)}};

// Rule 1378 means no use was found and 1379 that only the function's own file uses it; a use
// elsewhere gives no report. Static and member functions and main are exempt. The number 101
// selects C++, where the call's target must fit: a declaration in namespace b does not reach a
// definition in a, but one in the enclosing a reaches a::b. In C the name alone decides, so even a
// call to another file's own f counts. In the last case the call goes to function 2, so function 1
// is unused rather than used only at home.
const CheckCase kExternFunctionCases[] = {
    {"declared and called in another file", {Funs(1, {FunXml(1, "f")}), Funs(2, {}, {CallXml(1, -3, "f")}, {DeclXml(3, "f")})},
     {}, kF1, {}},
    {"called only in its own file", {Funs(1, {FunXml(1, "f")}, {CallXml(1, 1, "f")})}, {}, kF1, {"1379|14|" + kF}},
    {"called nowhere", {Funs(1, {FunXml(1, "f")})}, {}, kF1, {"1378|14|" + kF}},
    {"main", {Funs(1, {FunXml(1, "main")})}, {}, {{1, DefinedFunction(1, "main", 3)}}, {}},
    {"static function", {Funs(1, {FunXml(1, "f", true)})}, {}, kF1, {}},
    {"member function", {Funs(1, {FunXml(1, "f", false, "", "C")})}, {}, kF1, {}},
    {"definition without its function record", {Funs(1, {FunXml(1, "f")})}, {}, {}, {}},
    {"pointer of another file to the declaration",
     {Funs(1, {FunXml(1, "f")}), Funs(2, {}, {}, {DeclXml(3, "f")}, {PointerXml(50, -3)})}, {}, kF1, {}},
    {"pointer of another file to a static declaration",
     {Funs(1, {FunXml(1, "f")}), Funs(2, {}, {}, {DeclXml(3, "f", "", "", "", "1")}, {PointerXml(50, -3)})}, {}, kF1,
     {"1378|14|" + kF}},
    {"own pointer to the definition",
     {Funs(1, {FunXml(1, "f")}, {}, {}, {PointerXml(50, 1)})}, {}, kF1, {"1379|14|" + kF}},
    {"C: a call to a definition of its own file elsewhere counts",
     {Funs(1, {FunXml(1, "f")}), Funs(2, {FunXml(1, "f")}, {CallXml(1, 1, "f")})}, {}, kF1, {}},
    {"C++: a call to a definition of its own file elsewhere does not count",
     {Funs(1, {FunXml(1, "f")}), Funs(2, {FunXml(1, "f")}, {CallXml(1, 1, "f")})}, {}, kF1, {"1378|14|" + kF}, 101},
    {"C++: a call to a declaration in another namespace",
     {Funs(1, {FunXml(1, "f", false, "a")}), Funs(2, {}, {CallXml(1, -3, "f")}, {DeclXml(3, "f", "b")})}, {}, kF1,
     {"1378|14|" + kF}, 101},
    {"C: namespaces play no part",
     {Funs(1, {FunXml(1, "f", false, "a")}), Funs(2, {}, {CallXml(1, -3, "f")}, {DeclXml(3, "f", "b")})}, {}, kF1,
     {}, 100},
    {"C++: a declaration of the enclosing namespace",
     {Funs(1, {FunXml(1, "f", false, "a::b")}), Funs(2, {}, {CallXml(1, -3, "f")}, {DeclXml(3, "f", "a")})}, {}, kF1,
     {}, 101},
    {"C++: own call to another function of the name",
     {Funs(1, {FunXml(1, "f"), FunXml(2, "f")}, {CallXml(1, 2, "f")})}, {}, kF1,
     {"1378|14|" + kF}, 101},
};

// Runs the check on the file named by checkedIndex; the case name is printed on a mismatch, since
// all cases share one assertion.
TEST(ExternFunctionCheck, ReportsEachCaseAsDesigned) {
    for (const CheckCase& one : kExternFunctionCases) {
        const auto reported = project_testing::RunCheck(one, [&](ProjectAnalyzer& analyzer, const std::string& path) {
            analyzer.CheckExternFunctions(one.checkedIndex, path, one.functions);
        });
        EXPECT_EQ(reported, one.expected) << one.name;
    }
}

// For a member, class, namespace and parameter types must all be equal; the enclosing namespace
// that suffices for a free function is not enough here. The definition takes "int;char", and the
// count is asked for with the same types as a list.
TEST(ExternFunctionCheck, MemberDeclarationsMatchByClassNamespaceAndParameterTypes) {
    const struct {
        const char* name;
        std::string declaration;
        int users;
    } cases[] = {
        {"same class, namespace and parameters", DeclXml(3, "m", "n", "C", "int;char"), 1},
        {"other parameters", DeclXml(3, "m", "n", "C", "int;long"), 0},
        {"other class", DeclXml(3, "m", "n", "D", "int;char"), 0},
        {"enclosing namespace is not enough for a member", DeclXml(3, "m", "", "C", "int;char"), 0},
    };
    for (const auto& one : cases) {
        project_testing::AnalyzerProject project;
        // File 2 calls through the declaration and file 3 takes a pointer through it, so a
        // matching declaration counts twice, once for each file. That is why the expectation is 2
        // * users.
        project.WriteAbstract({Funs(1, {FunXml(1, "m", false, "n", "C", "int;char")}),
                               Funs(2, {}, {CallXml(1, -3, "m")}, {one.declaration}),
                               Funs(3, {}, {}, {one.declaration}, {PointerXml(9, -3)})});
        auto analyzer = project.Analyzer({1, 2, 3}, 101);
        analyzer->LoadProjectAbstract();
        EXPECT_EQ(analyzer->CountFunctionUsers(1, "m", 1, 1, "n", "C", {"int", "char"}), 2 * one.users) << one.name;
        // With 7 as the fourth argument nothing is counted, even when the declaration matches.
        EXPECT_EQ(analyzer->CountFunctionUsers(1, "m", 1, 7, "n", "C", {"int", "char"}), 0) << one.name;
    }
}

// Files 2 to 5 all call f, yet the answer is 2, so a result of 2 means two or more. Index 9
// belongs to no file of the project and gives 0.
TEST(ExternFunctionCheck, CountingOtherFilesStopsAtTwo) {
    project_testing::AnalyzerProject project;
    std::vector<AbsFile> files{Funs(1, {FunXml(1, "f")})};
    for (int index = 2; index <= 5; ++index) files.push_back(Funs(index, {}, {CallXml(1, -3, "f")}, {DeclXml(3, "f")}));
    project.WriteAbstract(files);
    auto analyzer = project.Analyzer({1, 2, 3, 4, 5});
    analyzer->LoadProjectAbstract();
    EXPECT_EQ(analyzer->CountFunctionUsers(1, "f", 1, 1, "", "", {}), 2);
    EXPECT_EQ(analyzer->CountFunctionUsers(9, "f", 1, 0, "", "", {}), 0);
}

const CheckCase kFileUseCases[] = {
    {"nothing used elsewhere", {Funs(1, {FunXml(1, "f")})}, {}, {}, {"1381|0|文件路径:ROOT/f1.c"}},
    {"a function used elsewhere", {Funs(1, {FunXml(1, "f")}), Funs(2, {}, {CallXml(1, -3, "f")}, {DeclXml(3, "f")})},
     {}, {}, {}},
    {"a static function called by name elsewhere (C)", {Funs(1, {FunXml(1, "f", true)}), Funs(2, {}, {CallXml(1, 4, "f")})},
     {}, {}, {}},
    {"a global variable used elsewhere through extern",
     {{1, {}, {}, {VarXml(1, "x", false, false, "int")}, {}, {}, {}},
      {2, {}, {}, {VarXml(4, "x", false, true, "int", "2")}, {}, {}, {}}},
     {GlobalVar(1, "x", "int")}, {}, {}},
    {"only its extern declaration is used elsewhere",
     {{1, {}, {}, {VarXml(1, "x", false, true, "int")}, {}, {}, {}},
      {2, {}, {}, {VarXml(4, "x", false, true, "int", "2")}, {}, {}, {}}},
     {GlobalVar(1, "x", "int", 0, true)}, {}, {"1381|0|文件路径:ROOT/f1.c"}},
    {"no tables of its own", {Funs(2, {})}, {}, {}, {"1381|0|文件路径:ROOT/f1.c"}},
};

// Only the variables are passed in from the case; functions and their uses are found in the
// abstract.
TEST(FileUseCheck, ReportsEachCaseAsDesigned) {
    for (const CheckCase& one : kFileUseCases) {
        const auto reported = project_testing::RunCheck(one, [&](ProjectAnalyzer& analyzer, const std::string& path) {
            analyzer.CheckFileUsed(one.checkedIndex, path, one.variables);
        });
        EXPECT_EQ(reported, one.expected) << one.name;
    }
}

const std::string kG = "函数名称:g;\r\n所在文件:f1.c;\r\n        f2.c";

// A report needs a non-static function here and a static one of the same name in another file.
// When the checked file has two functions of one name, only the first record decides: if it is
// static nothing is reported, otherwise there is one report at its line, 21 and not 30. In the
// namespace cases the function lies in a and the namesake in a::b; it is reported only if the
// other file itself has namespace a.
const CheckCase kFunctionNameCases[] = {
    {"static namesake in another file", {Funs(1, {FunXml(1, "g")}), Funs(2, {FunXml(5, "g", true)})}, {},
     {{1, DefinedFunction(1, "g", 21)}}, {"1382|21|" + kG}},
    {"non-static namesake in another file", {Funs(1, {FunXml(1, "g")}), Funs(2, {FunXml(5, "g")})}, {},
     {{1, DefinedFunction(1, "g", 21)}}, {}},
    {"the function itself static", {Funs(1, {FunXml(1, "g", true)}), Funs(2, {FunXml(5, "g", true)})}, {},
     {{1, DefinedFunction(1, "g", 21, true)}}, {}},
    {"two of the name, the first static", {Funs(1, {}), Funs(2, {FunXml(5, "g", true)})}, {},
     {{1, DefinedFunction(1, "g", 21, true)}, {2, DefinedFunction(2, "g", 30)}}, {}},
    {"two of the name, reported once for the first", {Funs(1, {}), Funs(2, {FunXml(5, "g", true)})}, {},
     {{1, DefinedFunction(1, "g", 21)}, {2, DefinedFunction(2, "g", 30)}}, {"1382|21|" + kG}},
    {"namesake in a namespace of that file",
     {Funs(1, {}), Funs(2, {FunXml(5, "g", true, "a::b")}, {}, {}, {}, {SpaceXml("a")})}, {},
     {{1, DefinedFunction(1, "g", 21, false, 3)}}, {"1382|21|" + kG}, 101, {{3, SpaceRecord(3, 3, "a")}}},
    {"namespace unknown to that file",
     {Funs(1, {}), Funs(2, {FunXml(5, "g", true, "a::b")}, {}, {}, {}, {SpaceXml("z")})}, {},
     {{1, DefinedFunction(1, "g", 21, false, 3)}}, {}, 101, {{3, SpaceRecord(3, 3, "a")}}},
};

TEST(FunctionNameCheck, ReportsEachCaseAsDesigned) {
    for (const CheckCase& one : kFunctionNameCases) {
        const auto reported = project_testing::RunCheck(one, [&](ProjectAnalyzer& analyzer, const std::string& path) {
            analyzer.CheckFunctionNames(one.checkedIndex, path, one.functions);
        });
        EXPECT_EQ(reported, one.expected) << one.name;
    }
}

// File 2 holds a static f and a member f of class C, and both are passed over, so the only
// candidate is a::b::f in file 3. It is found from "", a and a::b::c because one namespace begins
// with the other, but not from z.
TEST(FunctionNameCheck, OtherExternalDefinitionIsFoundOutsideClassesInAMatchingNamespace) {
    project_testing::AnalyzerProject project;
    project.WriteAbstract({Funs(1, {FunXml(1, "f")}), Funs(2, {FunXml(1, "f", true), FunXml(2, "f", false, "", "C")}),
                           Funs(3, {FunXml(1, "f", false, "a::b")})});
    auto analyzer = project.Analyzer({1, 2, 3});
    analyzer->LoadProjectAbstract();
    const struct {
        std::string space;
        std::string found;
    } cases[] = {{"", "f3.c"}, {"a", "f3.c"}, {"a::b::c", "f3.c"}, {"z", ""}};
    for (const auto& one : cases) {
        // The result is a path, cut here to the file name, or an empty string when there is no
        // other definition.
        const std::string found = analyzer->FindOtherFunctionDef(1, "f", one.space);
        EXPECT_EQ(found.empty() ? "" : found.substr(found.rfind('/') + 1), one.found) << one.space;
    }
}

}  // namespace KELVO_TEST_UNIT
