// Struct and union definitions: numbering, generated names, tag rules, members (also
// after an access specifier of a C++ struct), nested aggregates and progress messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// Keeps the order in which the run returns the findings, so one comparison with a vector checks
// their number, order and texts together. A rule that drew nothing gives an empty vector.
std::vector<std::string> Messages(const CheckerRun& run, rules::RuleId rule) {
    std::vector<std::string> out;
    for (const auto& v : run.ViolationsOf(rule)) out.push_back(v.message);
    return out;
}

// The names come in table order, so comparing the result also catches a missing, extra or
// misplaced member.
std::vector<std::string> MemberNames(const std::vector<VariantData>& members) {
    std::vector<std::string> out;
    for (const auto& m : members) out.push_back(m.name);
    return out;
}

TEST(CheckerStructDefinition, UnnamedStructAtFileScope) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "struct { int a ; } s ;\n"), 1);
    const auto& structs = run.checker.GetStructTable();
    ASSERT_EQ(structs.size(), 1u);
    EXPECT_EQ(structs[0].typeName, "quillmar_noname_struct_1");
    // Struct numbers start at 10001. At file scope the record has namespace 0, and -1 stands for
    // both the class and the function it is not in.
    EXPECT_EQ(structs[0].typeNumber, 10001);
    EXPECT_EQ(structs[0].namespaceId, 0);
    EXPECT_EQ(structs[0].classId, -1);
    EXPECT_EQ(structs[0].funSeq, -1);
    EXPECT_EQ(MemberNames(structs[0].members), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Messages(run, rules::kUntaggedType), (std::vector<std::string>{"struct"}));
    bool found = false;
    // The variable's id is not known to the test, so the table is searched by name. The found flag
    // keeps the test from passing when s was never recorded.
    for (const auto& [id, record] : run.checker.GetVariableTable()) {
        if (record.name != "s") continue;
        found = true;
        EXPECT_EQ(record.typeText, "struct quillmar_noname_struct_1");
    }
    EXPECT_TRUE(found);
    // The struct body must give back the depth it took, or the declarations after it would be read
    // as nested.
    EXPECT_EQ(run.checker.GetNestingDepth(), 0);
}

// After each definition the type module knows every struct defined so far and none defined
// later: locals of the structs defined before the function draw no kUninitialisedLocal
// (1341), one of a struct defined only after it does.
TEST(CheckerStructDefinition, LaterDeclarationsSeeTheStructsDefinedBefore) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "struct A { int x ; } ;\nstruct B { int y ; } ;\nvoid f ( void )\n{\nstruct A a ;\n"
                             "struct B b ;\nstruct C c ;\n}\nstruct C { int z ; } ;\nvoid g ( void )\n{\n"
                             "struct C d ;\n}\n"),
              1);
    EXPECT_EQ(run.checker.GetStructTable().size(), 3u);
    EXPECT_EQ(Messages(run, rules::kUninitialisedLocal), (std::vector<std::string>{"c"}));
}

TEST(CheckerStructDefinition, NamedStructMembersAndTagRules) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "struct Point\n{\nint x ;\nint y ;\n} ;\nstruct point { int x ; } ;\n"), 1);
    const auto& structs = run.checker.GetStructTable();
    ASSERT_EQ(structs.size(), 2u);
    EXPECT_EQ(structs[0].typeName, "Point");
    EXPECT_EQ(structs[0].beginLine, 1);
    EXPECT_EQ(structs[0].startLine, 2);
    EXPECT_EQ(structs[0].endLine, 5);
    EXPECT_EQ(structs[1].typeNumber, 10002);
    ASSERT_EQ(MemberNames(structs[0].members), (std::vector<std::string>{"x", "y"}));
    for (const auto& m : structs[0].members) {
        // Members of a struct carry kind 11 and those of a union kind 10. The owner number ties
        // each member to the struct it was read in.
        EXPECT_EQ(m.kind, 11);
        EXPECT_EQ(m.ownerTypeId, 10001);
    }
    // This rule reports the keyword with the tag, the lower-case rule below reports the bare tag.
    // Both structs break the first, and "point" alone breaks the second.
    EXPECT_EQ(Messages(run, rules::kTagWithoutTypedef), (std::vector<std::string>{"struct Point", "struct point"}));
    EXPECT_EQ(Messages(run, rules::kTypeNameStartsLowerCase), (std::vector<std::string>{"point"}));
    // Key 0 holds the names declared at file scope, and a struct tag is filed there with nameKind
    // 7.
    const auto& names = run.checker.GetScopeNameTable().at(0);
    ASSERT_EQ(names.count("Point"), 1u);
    EXPECT_EQ(names.find("Point")->second.nameKind, 7);
}

TEST(CheckerStructDefinition, UnionsAndGeneratedNamesCountSeparately) {
    CheckerRun run;
    // Two counters are at work. Type numbers count all unions from 15001, apart from the structs,
    // while the generated suffix counts the unnamed ones. So the last union is number 15002 but
    // ends in _1, because U took a number and no generated name.
    ASSERT_EQ(run.Run("s.c", "union U { int i ; float f ; } u ;\nstruct { int a ; } p ;\nstruct { int b ; } q ;\n"
                             "union { int c ; } r ;\n"),
              1);
    const auto& unions = run.checker.GetUnionTable();
    ASSERT_EQ(unions.size(), 2u);
    EXPECT_EQ(unions[0].typeNumber, 15001);
    EXPECT_EQ(unions[0].typeName, "U");
    EXPECT_EQ(MemberNames(unions[0].members), (std::vector<std::string>{"i", "f"}));
    for (const auto& m : unions[0].members) EXPECT_EQ(m.kind, 10);
    EXPECT_EQ(unions[1].typeName, "quillmar_noname_union_1");
    EXPECT_EQ(unions[1].typeNumber, 15002);
    const auto& structs = run.checker.GetStructTable();
    ASSERT_EQ(structs.size(), 2u);
    EXPECT_EQ(structs[0].typeName, "quillmar_noname_struct_1");
    EXPECT_EQ(structs[1].typeName, "quillmar_noname_struct_2");
    // Both unions break the union rule, but the tag rule needs a tag, so U is its one finding and
    // the unnamed types are left out.
    EXPECT_EQ(Messages(run, rules::kUnionDefinition).size(), 2u);
    EXPECT_EQ(Messages(run, rules::kTagWithoutTypedef), (std::vector<std::string>{"union U"}));
}

TEST(CheckerStructDefinition, NestedStructWithoutMemberNameBecomesAMember) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "struct A\n{\nstruct B { int b ; } ;\nint a ;\n} ;\n"), 1);
    const auto& structs = run.checker.GetStructTable();
    ASSERT_EQ(structs.size(), 2u);
    // A record is added when its body ends, so the inner B comes before the A that encloses it.
    EXPECT_EQ(structs[0].typeName, "B");
    EXPECT_EQ(structs[1].typeName, "A");
    // The nested struct declares no member name, so a generated one takes its place ahead of a.
    // Its type text begins with a blank, which the exact comparison below includes.
    EXPECT_EQ(MemberNames(structs[1].members), (std::vector<std::string>{"QK_NO_NAME_PROP_3", "a"}));
    EXPECT_EQ(structs[1].members[0].typeText, " struct B");
    EXPECT_EQ(MemberNames(structs[0].members), (std::vector<std::string>{"b"}));
    auto found = run.ViolationsOf(rules::kNestedStructWithoutDeclarator);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].message, "struct");
}

TEST(CheckerStructDefinition, CppStructKeepsMembersAfterAccessSpecifiers) {
    CheckerRun run;
    // The specifiers sit between the members and must neither end the member list nor drop a
    // member of another access. All three stay in the order of the text.
    ASSERT_EQ(run.Run("s.cpp", "struct S\n{\nint a ;\npublic :\nint b ;\nprivate :\nint c ;\n} ;\n"), 1);
    const auto& structs = run.checker.GetStructTable();
    ASSERT_EQ(structs.size(), 1u);
    EXPECT_EQ(MemberNames(structs[0].members), (std::vector<std::string>{"a", "b", "c"}));
    // The access kind of the body is back after it.
    EXPECT_EQ(run.checker.GetAccessKind(), 8);
}

TEST(CheckerStructDefinition, MembersBelongToTheirOwnBody) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "union U { struct { int a ; int b ; } s ; } ;\n"), 1);
    const auto& unions = run.checker.GetUnionTable();
    ASSERT_EQ(unions.size(), 1u);
    // s is the union's member; a and b belong to the inner struct.
    EXPECT_EQ(MemberNames(unions[0].members), (std::vector<std::string>{"s"}));
    EXPECT_TRUE(run.checker.Declarations().GetAggregateMembers(10001, 23).empty());  // the enum kind has none
    // The lookup needs both number and kind: 10001 with 22 finds the inner struct, while the same
    // number with 23 finds nothing. The struct has number 10001 although a union encloses it,
    // because unions are numbered in a range of their own.
    EXPECT_EQ(MemberNames(run.checker.Declarations().GetAggregateMembers(10001, 22)), (std::vector<std::string>{"a", "b"}));
}

TEST(CheckerStructDefinition, DefinitionsBeyondLine1000ReportProgress) {
    for (int line : {1000, 1001}) {
        CheckerRun run;
        // One line break fewer than the wanted line puts the struct exactly on that line.
        std::string text(static_cast<std::size_t>(line - 1), '\n');
        text += "struct S { int a ; } ;\n";
        ASSERT_EQ(run.Run("s.c", text), 1);
        int sent = 0;
        // Messages of other kinds may be in the list, so only those with this message, code and
        // line are counted.
        for (const auto& [msg, w, l] : run.Messages()) {
            if (msg == platform::WM_ANLY_PROGRESS && w == 5 && l == line) ++sent;
        }
        EXPECT_EQ(sent, line > 1000 ? 1 : 0) << line;
    }
}

TEST(CheckerStructDefinition, LocalStructInsideAFunction) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "void f ( )\n{\nstruct P { int x ; } p ;\np . x = 1 ;\n}\n"), 1);
    const auto& structs = run.checker.GetStructTable();
    ASSERT_EQ(structs.size(), 1u);
    // The reverse of a struct at file scope: the namespace is -1 and the function is set, here the
    // first one.
    EXPECT_EQ(structs[0].namespaceId, -1);
    EXPECT_EQ(structs[0].funSeq, 1);
    EXPECT_TRUE(run.checker.GetScopeStack().empty());
    // A function does not bring the depth back to what it is after a file-scope struct, so the
    // value is compared with that of a function without the struct instead of a fixed number.
    CheckerRun plain;
    ASSERT_EQ(plain.Run("s.c", "void f ( )\n{\n}\n"), 1);
    EXPECT_EQ(run.checker.GetNestingDepth(), plain.checker.GetNestingDepth());
}

TEST(CheckerStructDefinition, TextEndingEarlyEndsTheCheck) {
    struct Case {
        const char* text;
        std::vector<std::string> members;
    } cases[] = {
        {"struct S { int a ;", {"a"}},
        {"struct S {", {}},
        {"union U { int a ; int b ;", {"a", "b"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The return value is left unchecked because the text ends inside the body. What matters
        // is that the open aggregate is still recorded with the members read so far.
        run.Run("s.c", c.text);
        std::vector<VariantData> members;
        // The struct cases fill one table and the union case the other. The test for empty comes
        // before the index, since the number of records is asserted only afterwards.
        if (!run.checker.GetStructTable().empty()) members = run.checker.GetStructTable()[0].members;
        if (!run.checker.GetUnionTable().empty()) members = run.checker.GetUnionTable()[0].members;
        ASSERT_EQ(run.checker.GetStructTable().size() + run.checker.GetUnionTable().size(), 1u) << c.text;
        EXPECT_EQ(MemberNames(members), c.members) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
