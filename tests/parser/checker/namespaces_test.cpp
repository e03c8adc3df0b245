// Namespaces, aliases and using: the namespace records (names, ids, keys, lines, parents),
// unnamed namespaces, aliases as one declaration each and the alias a name resolves to,
// using directives and declarations, the qualified-name services, the functions and
// classes outside a namespace that its functions use, and the nesting bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

int RunCpp(CheckerRun& run, const std::string& text) {
    run.checker.SetNameLengthLimit(30);
    return run.Run("n.cpp", text, 1, 0);
}

// The table is walked in key order, so index 0 is the body that opened first. The tests rely on
// this when they expect key i + 1 at index i.
std::vector<NamespaceInfo> Records(const CRuleChecker& checker) {
    std::vector<NamespaceInfo> out;
    for (const auto& [key, record] : checker.GetNamespaceTable()) out.push_back(record);
    return out;
}

// Gives null when no variable has the name, so callers assert on that before they read a field.
// With equal names the first in id order is returned.
const VariantData* VariableNamed(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [id, record] : checker.GetVariableTable()) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

// The fields not passed in keep the defaults of ScopeRecord.
ScopeRecord Scope(int kind, int key, int owner, const std::string& name) {
    ScopeRecord scope;
    scope.kind = kind;
    scope.key = key;
    scope.ownerId = owner;
    scope.name = name;
    return scope;
}

// The number at the end of the made-up name is the namespace id. The second block finds the same
// name again and so shares id 1, but as a body of its own it gets key 2.
TEST(CheckerNamespace, UnnamedNamespacesShareNameAndId) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "namespace\n{\nint a ;\n}\nnamespace\n{\nint b ;\n}\n"), 1);
    const auto records = Records(run.checker);
    ASSERT_EQ(records.size(), 2u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].recordKey, static_cast<int>(i) + 1);
        EXPECT_EQ(records[i].name, "QK_NONAME_NS_1");
        EXPECT_EQ(records[i].wholeName, "QK_NONAME_NS_1");
        EXPECT_EQ(records[i].namespaceId, 1);
        EXPECT_EQ(records[i].parentId, 0);
    }
    EXPECT_EQ(records[0].startLine, 1);
    EXPECT_EQ(records[0].openLine, 2);
    EXPECT_EQ(records[0].closeLine, 4);
    EXPECT_EQ(records[1].startLine, 5);
    ASSERT_NE(VariableNamed(run.checker, "a"), nullptr);
    EXPECT_EQ(VariableNamed(run.checker, "a")->namespaceId, 1);
}

// A has taken id 1, so the unnamed namespace gets id 2 and with it the suffix 2.
TEST(CheckerNamespace, UnnamedNamespaceInsideANamedOne) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "namespace A\n{\nnamespace\n{\nint a ;\n}\n}\n"), 1);
    const auto records = Records(run.checker);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "A");
    EXPECT_EQ(records[1].name, "QK_NONAME_NS_2");
    EXPECT_EQ(records[1].wholeName, "A::QK_NONAME_NS_2");
    EXPECT_EQ(records[1].parentId, 1);
}

TEST(CheckerNamespace, NestedBodiesGetKeysInOpeningOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> names;  // by record key
        std::vector<std::string> wholeNames;
        std::vector<int> ids;
        std::vector<int> parents;
        std::vector<int> closeLines;
    } cases[] = {
        {"namespace A\n{\nnamespace B\n{\nvoid f ( ) ;\n}\n}\n", {"A", "B"}, {"A", "A::B"}, {1, 2}, {0, 1}, {7, 6}},
        // An empty body makes no record, but its id is taken.
        {"namespace A\n{\nnamespace B\n{\n}\nint x ;\n}\n", {"A"}, {"A"}, {1}, {0}, {7}},
        {"namespace A\n{\nnamespace B\n{\nnamespace C\n{\nint x ;\n}\n}\n}\n",
         {"A", "B", "C"}, {"A", "A::B", "A::B::C"}, {1, 2, 3}, {0, 1, 2}, {10, 9, 8}},
        // A reopened namespace gets a record of its own with the same id.
        {"namespace A\n{\nint x ;\n}\nnamespace B\n{\nint y ;\n}\nnamespace A\n{\nint z ;\n}\n",
         {"A", "B", "A"}, {"A", "B", "A"}, {1, 2, 1}, {0, 0, 0}, {4, 8, 12}},
        // A nested definition in one head is named by its whole path.
        {"namespace A :: B\n{\nint x ;\n}\nint after ;\n", {"A::B"}, {"A::B"}, {1}, {0}, {4}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, c.text), 1) << c.text;
        const auto records = Records(run.checker);
        ASSERT_EQ(records.size(), c.names.size()) << c.text;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].recordKey, static_cast<int>(i) + 1) << c.text;
            EXPECT_EQ(records[i].name, c.names[i]) << c.text;
            EXPECT_EQ(records[i].wholeName, c.wholeNames[i]) << c.text;
            EXPECT_EQ(records[i].namespaceId, c.ids[i]) << c.text;
            EXPECT_EQ(records[i].parentId, c.parents[i]) << c.text;
            EXPECT_EQ(records[i].closeLine, c.closeLines[i]) << c.text;
        }
        // Even the file's own scope has been taken off by the end of the run, so a body that
        // failed to close its scope would show here.
        EXPECT_TRUE(run.checker.GetScopeStack().empty()) << c.text;
    }
}

// The blanks between the tokens of the target are dropped, so A :: B is kept as A::B, and a
// leading :: stays as written.
TEST(CheckerNamespace, AliasIsOneDeclaration) {
    struct Case {
        const char* text;
        const char* target;
    } cases[] = {
        {"namespace A\n{\nnamespace B\n{\nint x ;\n}\n}\nnamespace fs = A :: B ;\nint after ;\n", "A::B"},
        {"namespace fs = :: A ;\nint after ;\n", "::A"},
        // A body ends the alias that lacks its ';' instead of being swallowed by it.
        {"namespace N\n{\nnamespace fs = A\n}\nint after ;\n", "A"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, c.text), 1) << c.text;
        const auto& aliases = run.checker.GetNamespaceAliasList();
        ASSERT_EQ(aliases.size(), 1u) << c.text;
        EXPECT_EQ(aliases[0].name, "fs");
        EXPECT_EQ(aliases[0].target, c.target) << c.text;
        EXPECT_EQ(aliases[0].id, 1);
        EXPECT_EQ(aliases[0].spare, -1);
        const VariantData* after = VariableNamed(run.checker, "after");
        ASSERT_NE(after, nullptr) << c.text;
        EXPECT_EQ(after->namespaceId, 0) << c.text;  // the alias opened no scope
        // An alias goes into the alias list alone; a record named fs would mean that it was taken
        // for a namespace body.
        for (const auto& record : Records(run.checker)) EXPECT_NE(record.name, "fs");
    }
}

TEST(CheckerNamespace, AliasInsideAFunctionBody) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "void f ( int y )\n{\nnamespace x = A ;\nif ( y )\n{\n}\n}\nint after ;\n"), 1);
    ASSERT_EQ(run.checker.GetNamespaceAliasList().size(), 1u);
    EXPECT_EQ(run.checker.GetNamespaceAliasList()[0].target, "A");
    EXPECT_EQ(run.checker.GetNamespaceAliasList()[0].scopeKind, 8);  // the function's scope
    // The statement after the alias is walked as one.
    ASSERT_EQ(run.checker.GetIfTable().size(), 1u);
    EXPECT_NE(VariableNamed(run.checker, "after"), nullptr);
}

// A directive is kind 0 and leaves the member empty; a declaration is kind 1 and splits off the
// last name, so A :: B :: f gives path A::B and member f. The resolved path gets one leading ::,
// also for std, which this text does not declare. A name without a namespace before it and a type
// alias record nothing.
TEST(CheckerNamespace, UsingDirectivesAndDeclarations) {
    struct Case {
        const char* statement;
        int kind;  // -1: nothing recorded
        const char* written;
        const char* resolved;
        const char* member;
    } cases[] = {
        {"using namespace A :: B ;", 0, "A::B", "::A::B", ""},
        {"using namespace std ;", 0, "std", "::std", ""},
        {"using A :: B :: f ;", 1, "A::B", "::A::B", "f"},
        {"using :: A :: g ;", 1, "::A", "::A", "g"},
        {"using typename Base :: type ;", 1, "Base", "::Base", "type"},
        {"using f ;", -1, "", "", ""},
        {"using :: f ;", -1, "", "", ""},
        {"using T = int ;", -1, "", "", ""},
        {"using V = std :: vector < int > ;", -1, "", "", ""},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, "namespace A\n{\nnamespace B\n{\nint x ;\n}\n}\n" + std::string(c.statement) +
                                  "\nint after ;\n"),
                  1)
            << c.statement;
        const auto records = run.checker.GetScopeNameRecords();
        EXPECT_NE(VariableNamed(run.checker, "after"), nullptr) << c.statement;
        if (c.kind < 0) {
            EXPECT_TRUE(records.empty()) << c.statement;
            // There is no record to look at in these cases, so the checks below would read past
            // the end.
            continue;
        }
        ASSERT_EQ(records.size(), 1u) << c.statement;
        const ScopeNameRecord& use = records[0];
        EXPECT_EQ(use.spareInt1, 0);
        EXPECT_EQ(use.line, 8) << c.statement;
        // 36 is also the scope kind this suite gives the file scope when it builds one by hand;
        // inside a namespace the field holds 102.
        EXPECT_EQ(use.spareInt3, 36);
        EXPECT_EQ(use.scopeKey, 0);
        EXPECT_EQ(use.usingKind, c.kind) << c.statement;
        EXPECT_EQ(use.spareText, c.written) << c.statement;
        EXPECT_EQ(use.namespacePath, c.resolved) << c.statement;
        EXPECT_EQ(use.declaredName, c.member) << c.statement;
    }
}

TEST(CheckerNamespace, UsingInsideANamespaceEndsWithIt) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "namespace A\n{\nnamespace B\n{\nusing namespace B ;\nint x ;\n}\n}\nusing namespace A ;\n"),
              1);
    const auto records = run.checker.GetScopeNameRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].namespacePath, "::A::B");  // B named from inside itself
    EXPECT_EQ(records[0].scopeKey, 4);
    EXPECT_EQ(records[0].spareInt3, 102);
    EXPECT_EQ(records[0].endLine, 8);  // closed on the line of the token after B's '}'
    // The records are numbered from 0 in the order they are met.
    EXPECT_EQ(records[1].spareInt1, 1);
    EXPECT_EQ(records[1].namespacePath, "::A");
}

// The alias is looked up when the using is met, so the same name X gives Lib2 inside N and Lib1
// after N has closed. The target of an alias is looked up again: X leads to Y and Y to Lib1::Deep.
// What follows the alias is kept, as in X :: Sub, which becomes ::Lib1::Sub. In the cycle P leads
// to Q and back, and the lookup stops at P.
TEST(CheckerNamespace, TheAliasOfTheInnermostOpenScopeWins) {
    struct Case {
        const char* text;
        std::vector<std::string> resolved;  // of each using, in order
    } cases[] = {
        // An alias inside N hides the file's alias of the same name, inside N only.
        {"namespace Lib1\n{\nint a ;\n}\nnamespace Lib2\n{\nint b ;\n}\nnamespace X = Lib1 ;\n"
         "namespace N\n{\nnamespace X = Lib2 ;\nusing namespace X ;\n}\nusing namespace X ;\n",
         {"::Lib2", "::Lib1"}},
        // Two aliases of one scope: the later one.
        {"namespace X = Lib1 ;\nnamespace X = Lib2 ;\nusing namespace X ;\n", {"::Lib2"}},
        // An alias of a closed scope still serves when no open scope has one.
        {"namespace N\n{\nnamespace X = Lib1 ;\n}\nusing namespace X :: Sub ;\n", {"::Lib1::Sub"}},
        // Aliases of aliases; a cycle ends.
        {"namespace Y = Lib1 :: Deep ;\nnamespace X = Y ;\nusing X :: f ;\n", {"::Lib1::Deep"}},
        {"namespace P = Q ;\nnamespace Q = P ;\nusing namespace P ;\n", {"::P"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, c.text), 1) << c.text;
        const auto records = run.checker.GetScopeNameRecords();
        ASSERT_EQ(records.size(), c.resolved.size()) << c.text;
        for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].namespacePath, c.resolved[i]) << c.text;
    }
}

// A leading :: stays with the first part and makes no part of its own. A trailing :: leaves an
// empty last part, and an empty name gives one empty part rather than an empty list, so taking the
// last part works in all these cases.
TEST(CheckerNamespace, SplitQualifiedName) {
    struct Case {
        const char* name;
        std::vector<std::string> parts;
    } cases[] = {
        {"A::B::c", {"A", "B", "c"}},
        {"::A::c", {"::A", "c"}},
        {"A::", {"A", ""}},
        {"plain", {"plain"}},
        {"::g", {"::g"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(NamespaceChecker::SplitQualifiedName(c.name), c.parts) << c.name;
}

// The stack is the file scope, then A with id 1, then B with id 2 inside it. B::f starts with the
// name of an open namespace and gets its full path, while Other matches none and is returned
// unchanged.
TEST(CheckerNamespace, ResolveQualifiedNameThroughTheOpenScopes) {
    CRuleChecker checker;
    checker.PushScope(Scope(36, 0, 0, ""));
    checker.PushScope(Scope(102, 2, 1, "A"));
    checker.PushScope(Scope(102, 4, 2, "B"));
    struct Case {
        const char* name;
        const char* resolved;
    } cases[] = {
        {"B::f", "A::B::f"}, {"A::f", "::A::f"}, {"::g", "g"}, {"B", "A::B"}, {"Other::h", "Other::h"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(checker.Namespaces().ResolveQualifiedName(c.name), c.resolved) << c.name;
    EXPECT_EQ(checker.Namespaces().EnclosingNamespacePath(), "A::B");
    // No record has been added yet, but the two open bodies already count, so the next key is 3.
    EXPECT_EQ(checker.Namespaces().NextNamespaceKey(), 3);
}

TEST(CheckerNamespace, LookupsFindRecordsOrGiveTheEmptyRecord) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "namespace E\n{\n}\nnamespace A\n{\nint x ;\n}\nnamespace A\n{\nint y ;\n}\n"), 1);
    const auto records = Records(run.checker);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].namespaceId, 2);  // E took id 1 without a record
    EXPECT_EQ(records[1].namespaceId, 2);
    // From the record whose key is the id: key 2 is A's second body.
    EXPECT_EQ(run.checker.Namespaces().FindNamespace(2).openLine, 9);
    EXPECT_EQ(run.checker.Namespaces().FindNamespace(1).namespaceId, -1);  // no body of id 1 from key 1 on
    EXPECT_EQ(run.checker.Namespaces().FindNamespace(7).namespaceId, -1);
    EXPECT_EQ(run.checker.Namespaces().FindNamespaceByPath("A").recordKey, 1);
    EXPECT_EQ(run.checker.Namespaces().FindNamespaceByPath("E").namespaceId, -1);
    EXPECT_TRUE(run.checker.Namespaces().FindNamespaceByPath("E").name.empty());
}

// Duplicates merge in the set. An empty string gives no ids, but the empty piece after a trailing
// comma counts as 0, and so does a number too large for an int.
TEST(CheckerNamespace, ParseIdList) {
    EXPECT_EQ(NamespaceChecker::ParseIdList(""), (std::set<int>{}));
    EXPECT_EQ(NamespaceChecker::ParseIdList("3,1,3"), (std::set<int>{1, 3}));
    EXPECT_EQ(NamespaceChecker::ParseIdList("4,"), (std::set<int>{0, 4}));
    EXPECT_EQ(NamespaceChecker::ParseIdList("-2,99999999999"), (std::set<int>{-2, 0}));
}

TEST(CheckerNamespace, OutsideFunctionsAndClassesOfItsFunctions) {
    CRuleChecker checker;
    checker.SetFileKindForWalk(101);
    checker.SetCurrentLine(1);
    checker.PushScope(Scope(36, 0, 0, ""));
    // A namespace that opened before the one walked (key and id 5, line 0) and one that
    // opens after it (key and id 9, line 100).
    NamespaceInfo earlier;
    earlier.recordKey = 5;
    earlier.namespaceId = 5;
    checker.AddNamespaceRecord(earlier);
    NamespaceInfo later;
    later.recordKey = 9;
    later.namespaceId = 9;
    later.startLine = 100;
    checker.AddNamespaceRecord(later);
    // The callees are given as text, a list of function numbers parted by commas; the classes are
    // a map keyed by class id.
    auto function = [&checker](int number, int space, const std::string& callees, std::map<int, int> classes) {
        FunctionInfo info;
        info.id = number;
        info.namespaceId = space;
        info.calleeText = callees;
        info.idSet = std::move(classes);
        checker.AddFunctionRecord(info, number);
    };
    function(1, 0, "", {});
    // Function 2 is the one under test. It calls a function of each sort and uses three classes: 2
    // outside the namespace, 4 inside it, and 8, for which no class record is added.
    function(2, 1, "1,3,4,6,7", {{2, 2}, {8, 8}, {4, 4}});
    function(3, 1, "", {});  // the walked namespace's own function
    function(4, 5, "", {});
    function(6, 9, "", {});
    ClassInfo fileClass;
    fileClass.classId = 2;
    checker.AddClassRecord(fileClass);
    ClassInfo ownClass;
    ownClass.classId = 4;
    ownClass.namespaceId = 1;
    checker.AddClassRecord(ownClass);

    // The lone semicolon matters: a body with nothing in it makes no record, and the lookup by
    // path below would then find none.
    BrenStream stream{std::string("namespace A\n{\n;\n}\nnext")};
    TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
    // The walk returns the token after the closing brace, which is where the caller goes on.
    TokenRange after = checker.Namespaces().CheckNamespace(first, iterator());
    EXPECT_EQ(CTokenScanner::TokenText(after), "next");
    const NamespaceInfo walked = checker.Namespaces().FindNamespaceByPath("A");
    ASSERT_EQ(walked.namespaceId, 1);
    // The key comes from the two records already in the table, not from their highest key 9. The
    // id is 1 because A is the first namespace walked, and functions 2 and 3 were given that id in
    // advance.
    EXPECT_EQ(walked.recordKey, 3);
    // 1 lies in no namespace; 3 is A's own; 4 lies in a namespace opened earlier; 6 in
    // one opened later; 7 is no function of the file.
    EXPECT_EQ(walked.outsideFunctions, (std::map<int, int>{{1, 0}, {4, 5}}));
    // Class 2 is kept with namespace 0. Class 4 belongs to A itself and class 8 has no record, so
    // both are left out.
    EXPECT_EQ(walked.outsideClasses, (std::map<int, int>{{2, 0}}));
}

// Thirty levels pass and 500 fail the file with result 0.
TEST(CheckerNamespace, NestingBeyondTheBoundFailsTheFile) {
    struct Case {
        int depth;
        int result;
    } cases[] = {{30, 1}, {500, 0}};
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.depth; ++i) text += "namespace N" + std::to_string(i) + "\n{\n";
        // The variable keeps the innermost body from being empty, so all the levels get a record
        // and the table size can be compared with the depth.
        text += "int x ;\n";
        for (int i = 0; i < c.depth; ++i) text += "}\n";
        CheckerRun run;
        EXPECT_EQ(RunCpp(run, text), c.result) << c.depth;
        if (c.result == 1) {
            EXPECT_EQ(run.checker.GetNamespaceTable().size(), static_cast<std::size_t>(c.depth));
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
