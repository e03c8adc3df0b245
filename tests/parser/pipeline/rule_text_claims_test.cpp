// What the catalogue texts of the preprocessor, layout and declaration rules say they
// report, and what they say they leave alone, drawn through the whole pipeline: each row
// names a line of the source by a text it holds and whether the rule is recorded there.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/loader/vio_reader.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

struct Claim {
    int rule;
    const char* line;  // a text that the line holds and no line before it
    bool recorded;
};

// The source lines at which each rule was recorded, from the run's .vio.
std::map<int, std::set<int>> RunSource(const std::string& name, const std::string& text) {
    LoadRun run;
    const std::string source = run.Write("src/" + name, text);
    Pipeline pipeline;
    pipeline.SetMissingIncludePolicy(1);  // the rows name headers that are not there
    EXPECT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1) << name;
    std::map<int, std::set<int>> lines;
    const std::string vio = run.Prog() + "/auxfiles/" + name.substr(0, name.rfind('.')) + ".vio";
    for (const loader::VioRecord& r : loader::ReadVioFile(vio)) lines[r.entry.ruleId].insert(r.entry.sourceLine);
    return lines;
}

int LineHolding(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return -1;
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
}

void CheckClaims(const std::string& name, const std::string& text, const std::vector<Claim>& claims) {
    const std::map<int, std::set<int>> recorded = RunSource(name, text);
    for (const Claim& c : claims) {
        const int line = LineHolding(text, c.line);
        ASSERT_GT(line, 0) << c.line;
        const bool found = recorded.count(c.rule) > 0 && recorded.at(c.rule).count(line) > 0;
        EXPECT_EQ(found, c.recorded) << "rule " << c.rule << " at line " << line << ": " << c.line;
    }
}

const std::string kCSource = std::string(
    "#define __LINE__ 5\n"
    "#define printf x\n"
    "#define TAIL 1 /* c */\n"
    "#define MID 1 /* c */ + 2\n"
    "#define ADD1(x) (x + 1)\n"
    "#define HERE __LINE__\n"
    "#define KEEP static\n"
    "#define SEMI 1;\n"
    "#undef SEMI;\n"
    "#include <vector>\n"
    "#include \"thing.hpp\"\n"
    "#if BAZ(1, 2)\n"
    "#endif\n"
    "#if 1 % 0\n"
    "#endif\n"
    "#if 4 / 0\n"
    "#endif\n"
    "#define NOARGS() (1)\n"
    "#define ONEARG(a) (a)\n"
    "int use_noargs = NOARGS;\n"
    "int use_onearg = ONEARG;\n"
    "struct _tag { int a1; };\n"
    "struct Upper { int a2; };\n"
    "extern int gb[];\n"
    "int ga[] = {1, 2};\n"
    "int gc[2];\n"
    "struct Bits { unsigned b2 : 1; };\n"
    "struct Narrow { char b4 : 2; };\n"
    "struct Follow { int fa : 3;\n"
    "    int after_field;\n"
    "    int after_plain; };\n"
    "#include \"abcdefghijabcdefghijabcdefghi.h\"\n"
    "int gtrail = 1; /* a; b */\n"
    "/* c; d */\n"
    "/* e;\n"
    "   f; g */\n"
    "const int gconst = 1;\n"
    "const char *cname(void);\n"
    "int _fn(void);\n"
    "int _gv;\n"
    "static sx = 1;\n"
    "extern ex(void);\n"
    "float gfloat = 1.5f;\n"
    "unsigned long gulong = 2ul;\n"
    "/*") + std::string(116, 'x') + "*/\n" +
    "/*" + std::string(115, 'y') + "*/\n" +
    "int body(int *p)\n"
    "{\n"
    "    int r = 0; // trailing note\n"
    "    // whole line\n"
    "    int i;\n"
    "    for (i = 0;i < 3; i++)\n"
    "    {\n"
    "        r += i;\n"
    "    }\n"
    "    for (i = 0; i < 3; i++)\n"
    "    {\n"
    "        r= r + p [0];\n"
    "    }\n"
    "    for (i = 0; i < 3;)\n"
    "    {\n"
    "        i++;\n"
    "    }\n"
    "    r = p[ 1] + r +1;\n"
    "    r = r + 1;\n"
    "    {\n"
    "        int d2 = 0;\n"
    "        {\n"
    "            int d3 = 0;\n"
    "            {\n"
    "                int d4 = d3 + d2;\n"
    "                {\n"
    "                    int d5 = d4;\n"
    "                    r = d5;\n"
    "                }\n"
    "            }\n"
    "        }\n"
    "    }\n"
    "    return r;\n"
    "}\n";

TEST(RuleTextClaims, CSourceDrawsWhatTheTextsSay) {
    CheckClaims("claims.c", kCSource,
                {
                    {1124, "#define __LINE__", false},  // five predefined names pass
                    {1124, "#define printf", true},     // a library function of specinfo.txt
                    {1203, "#define TAIL", false},      // a comment after the body
                    {1203, "#define MID", true},        // a comment between body tokens
                    {1213, "#define ADD1", true},       // (x + 1) does not bracket x alone
                    {1214, "#define HERE", true},       // __LINE__ is in the reserved list
                    {1214, "#define KEEP", false},      // a last static passes
                    {1159, "#define SEMI", false},      // #define is not checked
                    {1159, "#undef SEMI", true},
                    {1235, "#include <vector>", false},  // no extension
                    {1235, "#include \"thing.hpp\"", true},
                    {1272, "#if BAZ", true},  // any call, not only defined
                    {1290, "#if 1 % 0", false},
                    {1290, "#if 4 / 0", true},
                    {1193, "use_noargs", true},  // a parameterless macro without ()
                    {1193, "use_onearg", false},
                    {1171, "struct _tag", true},  // an underscore counts as lower case
                    {1171, "struct Upper", false},
                    {1066, "extern int gb", true},  // a declaration, not a definition
                    {1066, "int ga[]", true},       // sized by its initialiser
                    {1066, "int gc[2]", false},
                    {1198, "struct Bits", false},  // unsigned alone is unsigned int
                    {1198, "struct Narrow", true},
                    {1194, "int after_field", true},  // a bit field counts as initialised
                    {1194, "int after_plain", false},
                    {1131, "abcdefghij", true},  // 31 characters with the extension
                    {1236, "/* a; b", false},  // after code
                    {1236, "/* c; d", true},
                    {1236, "/* e;", false},  // the first line of a longer comment
                    {1236, "f; g", true},
                    {1160, "const int gconst", false},  // only a return type
                    {1160, "const char *cname", true},
                    {1169, "int _fn", false},  // only a variable
                    {1169, "int _gv", true},
                    {1267, "static sx", false},  // only a function
                    {1267, "extern ex", true},
                    {1277, "1.5f", false},
                    {1277, "2ul", true},
                    {1282, "/*xxx", true},  // 120 characters and the line break
                    {1282, "/*yyy", false},
                    {1136, "trailing note", false},  // after code
                    {1136, "// whole line", true},
                    {1294, "for (i = 0;i", true},
                    {1294, "for (i = 0; i", false},
                    {1294, "i < 3;)", true},  // an empty step
                    {1261, "r= r", true},  // an assignment counts, one side is enough
                    {1264, "p [0]", true},
                    {1264, "p[ 1]", true},  // a blank after '[' counts too
                    {1261, "p[ 1] + r +1", true},
                    {1261, "r = r + 1", false},
                    {1289, "int d4", false},  // the fourth block counting the body: 3 inside it
                    {1289, "int d5", true},
                });
}

TEST(RuleTextClaims, CxxSourceDrawsWhatTheTextsSay) {
    CheckClaims("claims.cpp",
                "namespace N { int v = 1; }\n"
                "struct Pt { int x; };\n"
                "int Fa(Pt p)\n"
                "{\n"
                "    int r = p. x;\n"
                "    r = r + p .x;\n"
                "    r = r + p.x;\n"
                "    r = r + N:: v;\n"
                "    r = r + N ::v;\n"
                "    r = r + N::v;\n"
                "    return r;\n"
                "}\n",
                {
                    {1263, "p. x", true},  // a blank after the operator
                    {1263, "p .x", true},  // or before it
                    {1263, "p.x", false},
                    {1266, "N:: v", true},
                    {1266, "N ::v", true},
                    {1266, "N::v;", false},
                });
}

// 1021 is recorded, as 1229 and 1326 are, for the arguments of a callee the file neither
// defines nor declares: a library function or an unknown name, not a function of its own.
TEST(RuleTextClaims, AGlobalIsReportedOnlyAsALibraryOrUndeclaredCalleesArgument) {
    CheckClaims("globals.c",
                "#include <string.h>\n"
                "int g_n = 3;\n"
                "char g_s[8];\n"
                "int mine(int v) { return v + 1; }\n"
                "int use(void) {\n"
                "    int a = mine(g_n);\n"
                "    unsigned long b = strlen(g_s);\n"
                "    return a + other(g_n) + (int)b;\n"
                "}\n",
                {{1021, "mine(g_n)", false}, {1021, "strlen(g_s)", true}, {1021, "other(g_n)", true}});
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
