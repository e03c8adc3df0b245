// Class definitions: the class record of a small hierarchy (members with their access,
// methods, bases, derived classes), record 055 as the writer lays it out, the head's
// template arguments and base lists, the objects declared after a body, nested classes,
// the name rules, inline functions that use members declared later, and the nesting bound.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// Both long names in the tests below go over this limit, at 33 and 34 characters. The generated
// name quillmar_noname_class_1, at 23, stays under it. A new fixture name of more than 30
// characters would add a name-length finding to its run.
constexpr int kLongNameLimit = 30;

// Sets the limit before the walk, since names are judged while the text is analysed. With write at
// 0 the result is that of the analysis alone. With 1 it is also 0 when the checker's files could
// not be written, so only a test that reads those files needs to pass 1.
int RunCpp(CheckerRun& run, const std::string& text, int write = 0) {
    run.checker.SetNameLengthLimit(kLongNameLimit);
    return run.Run("c.cpp", text, 1, write);
}

// Keeps the order of ViolationsOf, which is by line, and gives an empty list when the rule was not
// reported. Comparing the whole list therefore checks three things at once: which findings came,
// how many, and that no others did.
std::vector<std::string> Messages(const CheckerRun& run, rules::RuleId rule) {
    std::vector<std::string> out;
    for (const auto& v : run.ViolationsOf(rule)) out.push_back(v.message);
    return out;
}

// Member name -> access code (the variable record's kind).
std::map<std::string, int> MemberAccess(const ClassInfo& record) {
    // The map sorts by name, so expectations need not follow declaration order. A name held twice
    // would show only its last access. The codes expected below are 5 for public, 6 for private
    // and 7 for protected.
    std::map<std::string, int> out;
    for (const auto& member : record.memberVars) out[member.name] = member.kind;
    return out;
}

// Null when no class has the name. The pointer is into the checker's data, so it must not be used
// after the CheckerRun that owns the checker is gone.
const ClassInfo* ClassNamed(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [id, record] : checker.GetClassTable()) {
        if (record.className == name) return &record;
    }
    return nullptr;
}

// Returns the first match in table order, whatever scope the variable belongs to. The texts below
// therefore give each variable they look up a name that occurs once, and use other names for
// members.
const VariantData* VariableNamed(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [id, record] : checker.GetVariableTable()) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

const char* const kHierarchy =
    "class CBase\n"
    "{\n"
    "public :\n"
    "int m_count ;\n"
    "virtual void Show ( ) = 0 ;\n"
    "protected :\n"
    "int m_size ;\n"
    "} ;\n"
    "class CMixin\n"
    "{\n"
    "int m_flag ;\n"
    "} ;\n"
    "class CView : public CBase , CMixin\n"
    "{\n"
    "public :\n"
    "void Show ( ) ;\n"
    "private :\n"
    "int m_width ;\n"
    "} ;\n";

// Walks the hierarchy once and checks each part of the records against it. Ids are given in the
// order the classes open, so CBase is 1, CMixin 2 and CView 3, and the later checks on owners and
// bases rely on these numbers.
TEST(CheckerClassBody, SmallHierarchyGivesOneRecordPerClass) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, kHierarchy), 1);
    const auto& classes = run.checker.GetClassTable();
    ASSERT_EQ(classes.size(), 3u);
    const ClassInfo& base = classes.at(1);
    const ClassInfo& mixin = classes.at(2);
    const ClassInfo& view = classes.at(3);
    EXPECT_EQ(base.className, "CBase");
    EXPECT_EQ(mixin.className, "CMixin");
    EXPECT_EQ(view.className, "CView");

    // Lines: the keyword, and the token after the closing brace.
    EXPECT_EQ(base.startLine, 1);
    EXPECT_EQ(base.startLine2, 1);
    EXPECT_EQ(base.endLine, 8);
    EXPECT_EQ(base.endLine2, 8);
    EXPECT_EQ(view.startLine, 13);
    EXPECT_EQ(view.endLine, 19);
    for (const auto& [id, record] : classes) {
        EXPECT_EQ(record.classId, id);
        // 0 is the value for a class at file level. A class inside another class has -1, as the
        // nested tests below expect.
        EXPECT_EQ(record.namespaceId, 0) << record.className;
        EXPECT_EQ(record.scopeKey, 0) << record.className;
    }

    // Members and their access; a member before any label is private, as in C++.
    EXPECT_EQ(MemberAccess(base), (std::map<std::string, int>{{"m_count", 5}, {"m_size", 7}}));
    EXPECT_EQ(MemberAccess(mixin), (std::map<std::string, int>{{"m_flag", 6}}));
    EXPECT_EQ(MemberAccess(view), (std::map<std::string, int>{{"m_width", 6}}));
    for (const auto& member : view.memberVars) EXPECT_EQ(member.ownerTypeId, 3);

    // Methods: the declarations belong to their class.
    std::map<std::string, int> methodOwner;
    // Both classes declare Show, and this map keeps one entry per name, so it can only tell that
    // the name is there. The loop after it walks the table itself to count the two declarations.
    for (const auto& [name, decl] : run.checker.GetFunctionDeclTable()) methodOwner[name] = decl.classId;
    EXPECT_EQ(methodOwner.count("Show"), 1u);
    int showDecls = 0;
    for (const auto& [name, decl] : run.checker.GetFunctionDeclTable()) {
        if (name == "Show") {
            ++showDecls;
            EXPECT_TRUE(decl.classId == 1 || decl.classId == 3) << decl.classId;
        }
    }
    EXPECT_EQ(showDecls, 2);

    // Bases with their access, and the derived classes they lead to.
    EXPECT_EQ(view.baseClasses, (std::map<std::string, int>{{"CBase", 5}, {"CMixin", 6}}));
    EXPECT_TRUE(base.baseClasses.empty());
    // The first argument is the base and the second the derived class. The two false cases cover
    // the reversed pair and two classes that are only bases of the same class.
    EXPECT_TRUE(run.checker.Declarations().IsBaseClassOf(1, 3));
    EXPECT_TRUE(run.checker.Declarations().IsBaseClassOf(2, 3));
    EXPECT_FALSE(run.checker.Declarations().IsBaseClassOf(3, 1));
    EXPECT_FALSE(run.checker.Declarations().IsBaseClassOf(1, 2));

    // The pure declaration makes CBase abstract; CView declares Show without "= 0".
    EXPECT_EQ(base.isAbstract, 1);
    EXPECT_EQ(mixin.isAbstract, 0);
    EXPECT_EQ(view.isAbstract, 0);

    // The walk leaves the class state as it found it.
    EXPECT_FALSE(run.checker.GetInClassFlag());
    EXPECT_TRUE(run.checker.GetCurrentClassName().empty());
    EXPECT_EQ(run.checker.GetScopeStack().size(), 0u);
}

// Passes write as 1 because the check reads the .qk file from disk, and the run's folder is
// removed when run is destroyed. Each base appears in the text as its name, an underscore and the
// access code, joined by commas.
TEST(CheckerClassBody, Record055CarriesTheBaseText) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, kHierarchy, 1), 1);
    auto qk = platform::ReadFile(run.checker.GetAuxBase() + ".qk");
    ASSERT_TRUE(qk.has_value());
    std::vector<std::string> classLines;
    std::size_t start = 0;
    while (start < qk->size()) {
        std::size_t stop = qk->find('\n', start);
        // A last line without a line break is still taken: stop becomes the size of the text, and
        // start then passes it and ends the loop.
        if (stop == std::string::npos) stop = qk->size();
        const std::string line = qk->substr(start, stop - start);
        // A line shorter than six characters simply compares unequal, so empty lines need no check
        // of their own.
        if (line.compare(0, 6, "   055") == 0) classLines.push_back(line);
        start = stop + 1;
    }
    ASSERT_EQ(classLines.size(), 3u);
    EXPECT_NE(classLines[0].find("CBase"), std::string::npos);
    EXPECT_EQ(classLines[0].find("_5"), std::string::npos);  // no bases
    EXPECT_NE(classLines[2].find("CView"), std::string::npos);
    EXPECT_NE(classLines[2].find("CBase_5,CMixin_6"), std::string::npos) << classLines[2];
}

TEST(CheckerClassBody, BaseListsGiveOneBasePerItem) {
    // Each head is tried on its own. A qualified or templated base is recorded by its bare name,
    // so ns :: Base gives Base and vector < int > gives vector. The word virtual may stand before
    // or after the access word. A base listed twice keeps its first access: public A , private A
    // gives 5.
    struct Case {
        const char* head;
        const char* name;
        std::map<std::string, int> bases;
    } cases[] = {
        {"class B : A , protected C", "B", {{"A", 6}, {"C", 7}}},
        {"class __declspec ( dllexport ) CView : public CBase", "CView", {{"CBase", 5}}},
        {"class B : public ns :: Base", "B", {{"Base", 5}}},
        {"class B : public virtual std :: vector < int >", "B", {{"vector", 5}}},
        {"class B : virtual protected A , public Map < K , V >", "B", {{"A", 7}, {"Map", 5}}},
        {"class B final : public A", "B", {{"A", 5}}},
        {"class B : public A , private A", "B", {{"A", 5}}},
        {"class Outer :: Inner : public A", "Inner", {{"A", 5}}},
        {"class B", "B", {}},
        // A struct's bases are public unless an access word says otherwise.
        {"struct B : A , private C , protected D", "B", {{"A", 5}, {"C", 6}, {"D", 7}}},
        {"struct B : virtual A", "B", {{"A", 5}}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The member and the variable after the class show that the walk found the body and its
        // end. A head read too far would swallow the brace and lose one of them.
        ASSERT_EQ(RunCpp(run, std::string(c.head) + "\n{\nint x ;\n} ;\nint after ;\n"), 1) << c.head;
        const auto& classes = run.checker.GetClassTable();
        ASSERT_EQ(classes.size(), 1u) << c.head;
        EXPECT_EQ(classes.at(1).className, c.name) << c.head;
        EXPECT_EQ(classes.at(1).baseClasses, c.bases) << c.head;
        EXPECT_NE(VariableNamed(run.checker, "after"), nullptr) << c.head;
    }
}

TEST(CheckerClassBody, TemplateArgumentsAfterTheName) {
    CheckerRun run;
    // The list spans two lines: the lines after it must not count its line break twice.
    ASSERT_EQ(RunCpp(run, "template < class T > class A < int ,\nchar * const >\n{\n} ;\nint after ;\n"), 1);
    const auto& classes = run.checker.GetClassTable();
    ASSERT_EQ(classes.size(), 1u);
    const auto& args = classes.at(1).templateArgs;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].typeWords, "int");
    EXPECT_EQ(args[0].ptrMarks, "");
    // The pointer mark is taken out of the words, and a const after it stays with them: char *
    // const gives the words char const and the mark *.
    EXPECT_EQ(args[1].typeWords, "char const");
    EXPECT_EQ(args[1].ptrMarks, "*");
    EXPECT_EQ(classes.at(1).endLine, 4);
    EXPECT_EQ(classes.at(1).templateParams.count("T"), 1u);
    const VariantData* after = VariableNamed(run.checker, "after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->intCol18, 5);
}

// The >> token ends the inner and the outer list together, so the last argument is plain long with
// no bracket left on it. The comma inside Map also separates arguments, which is why there are two
// and the first is Map < int.
TEST(CheckerClassBody, NestedTemplateListsCloseOnDoubleAngle) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "class A < Map < int , long >>\n{\n} ;\n"), 1);
    const auto& args = run.checker.GetClassTable().at(1).templateArgs;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].typeWords, "Map < int");
    EXPECT_EQ(args[1].typeWords, "long");
}

// The names between the closing brace and the semicolon become variables of the class's type. A
// class without a name gets a generated one, and its objects carry that as their type.
TEST(CheckerClassBody, ObjectsDeclaredAfterTheBody) {
    struct Case {
        const char* text;
        const char* className;
        std::vector<std::string> objects;
    } cases[] = {
        {"class A\n{\nint x ;\n} a , b ;\nint after ;\n", "A", {"a", "b"}},
        {"class A\n{\nint x ;\n} * p , arr [ 3 ] ;\nint after ;\n", "A", {"p", "arr"}},
        {"class\n{\nint x ;\n} v ;\nint after ;\n", "quillmar_noname_class_1", {"v"}},
        {"class A\n{\nint x ;\n} ;\nint after ;\n", "A", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, c.text), 1) << c.text;
        const ClassInfo* record = ClassNamed(run.checker, c.className);
        ASSERT_NE(record, nullptr) << c.text;
        EXPECT_EQ(MemberAccess(*record), (std::map<std::string, int>{{"x", 6}})) << c.text;
        for (const std::string& name : c.objects) {
            const VariantData* object = VariableNamed(run.checker, name);
            ASSERT_NE(object, nullptr) << c.text << name;
            // The type is the bare class name for p and arr too: neither the pointer mark nor the
            // array bound gets into it.
            EXPECT_EQ(object->typeText, c.className) << c.text;
            EXPECT_EQ(object->kind, 1) << c.text;  // file-level objects, not members
            EXPECT_EQ(object->ownerTypeId, -1) << c.text;
        }
        const VariantData* after = VariableNamed(run.checker, "after");
        ASSERT_NE(after, nullptr) << c.text;
        EXPECT_EQ(after->intCol18, 5) << c.text;
        // The two extra records are the member x and the variable after. With a and b that makes
        // 4, and with no objects 2, so a stray record from the declarator list would show here.
        EXPECT_EQ(run.checker.GetVariableTable().size(), c.objects.size() + 2) << c.text;
    }
}

// A declaration alone enters the name in the file-level scope, key 0, but uses up no class id: B,
// the second class in the text, is still number 1.
TEST(CheckerClassBody, DeclarationsWithoutBodyMakeNoRecord) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "class A ;\nclass B\n{\n} ;\n"), 1);
    const auto& classes = run.checker.GetClassTable();
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes.at(1).className, "B");
    const auto& names = run.checker.GetScopeNameTable().at(0);
    // Must be an ASSERT, because the next line dereferences the result of find.
    ASSERT_EQ(names.count("A"), 1u);
    EXPECT_EQ(names.find("A")->second.nameKind, 11);
    EXPECT_EQ(names.count("B"), 1u);
}

TEST(CheckerClassBody, NestedClassesKeepTheEnclosingClassState) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run,
                     "class Outer\n"
                     "{\n"
                     "public :\n"
                     "virtual void f ( ) = 0 ;\n"
                     "class Inner\n"
                     "{\n"
                     "int i ;\n"
                     "} ;\n"
                     "int after ;\n"
                     "} ;\n"),
              1);
    const ClassInfo* outer = ClassNamed(run.checker, "Outer");
    const ClassInfo* inner = ClassNamed(run.checker, "Inner");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->classId, 1);
    EXPECT_EQ(inner->classId, 2);
    // The pure method comes before Inner opens. Outer must still be abstract after Inner's walk,
    // and Inner must not take the flag over.
    EXPECT_EQ(outer->isAbstract, 1);
    EXPECT_EQ(inner->isAbstract, 0);
    EXPECT_EQ(outer->namespaceId, 0);
    EXPECT_EQ(inner->namespaceId, -1);  // inside another class
    EXPECT_EQ(inner->scopeKey, 3);      // Outer's scope: the line of its first member
    // Inner starts from its own default, private, even though Outer's public label is in force
    // where it opens.
    EXPECT_EQ(MemberAccess(*inner), (std::map<std::string, int>{{"i", 6}}));
    // The label before Inner is still in force after it, and the member is Outer's.
    const VariantData* after = VariableNamed(run.checker, "after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->kind, 5);
    EXPECT_EQ(MemberAccess(*outer), (std::map<std::string, int>{{"after", 5}}));
    EXPECT_FALSE(run.checker.GetInClassFlag());
    // With no class open the access kind reads 8, which is none of the codes 5, 6 and 7 that
    // members carry.
    EXPECT_EQ(run.checker.GetAccessKind(), 8);
}

// Puts a struct, an enum and a class with a class of its own into A, then goes on with A's
// members. Each nested type must give A's state back, or m_s and m_after would lose their owner or
// their public access.
TEST(CheckerClassBody, NestedTypesBelongToTheirClass) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run,
                     "class A\n"
                     "{\n"
                     "public :\n"
                     "struct S\n"
                     "{\n"
                     "int s ;\n"
                     "} ;\n"
                     "enum E\n"
                     "{\n"
                     "E1\n"
                     "} ;\n"
                     "class B\n"
                     "{\n"
                     "int b ;\n"
                     "class C\n"
                     "{\n"
                     "} ;\n"
                     "int b2 ;\n"
                     "} ;\n"
                     "S m_s ;\n"
                     "int m_after ;\n"
                     "} ;\n"
                     "class D\n"
                     "{\n"
                     "int d ;\n"
                     "} ;\n"),
              1);
    // Ids in opening order, each once; the table is ordered by id. A named struct is a
    // class of C++.
    std::vector<std::string> names;
    for (const auto& [id, record] : run.checker.GetClassTable()) names.push_back(record.className);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "S", "B", "C", "D"}));
    const ClassInfo* a = ClassNamed(run.checker, "A");
    const ClassInfo* b = ClassNamed(run.checker, "B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MemberAccess(*a), (std::map<std::string, int>{{"m_s", 5}, {"m_after", 5}}));
    // b2 follows the nested class C, so it shows that B's state came back after C as well as A's
    // after B.
    EXPECT_EQ(MemberAccess(*b), (std::map<std::string, int>{{"b", 6}, {"b2", 6}}));
    // D has no label and must be private: the public label of A ends with A.
    EXPECT_EQ(MemberAccess(*ClassNamed(run.checker, "D")), (std::map<std::string, int>{{"d", 6}}));
    EXPECT_EQ(b->namespaceId, -1);
    EXPECT_EQ(ClassNamed(run.checker, "C")->namespaceId, -1);
    // S appears in the class table and in the struct table as well. The struct and the enum both
    // name class 1, A, as the class around them.
    ASSERT_EQ(run.checker.GetStructTable().size(), 1u);
    EXPECT_EQ(run.checker.GetStructTable()[0].classId, 1);
    ASSERT_EQ(run.checker.GetEnumTable().size(), 1u);
    EXPECT_EQ(run.checker.GetEnumTable()[0].classId, 1);
    // The nested names are registered in the class's own scope, not at file level.
    EXPECT_EQ(run.checker.GetScopeNameTable().at(0).count("B"), 0u);
    EXPECT_EQ(run.checker.GetScopeNameTable().at(0).count("A"), 1u);
    // Key 3 is A's scope, taken from the line of its public label.
    EXPECT_EQ(run.checker.GetScopeNameTable().at(3).count("B"), 1u);
}

// A takes the number of the first namespace, 1, and B is back at 0 because the namespace has
// closed before it.
TEST(CheckerClassBody, ClassesInNamespacesNameTheirNamespace) {
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "namespace N\n{\nclass A\n{\n} ;\n}\nclass B\n{\n} ;\n"), 1);
    EXPECT_EQ(ClassNamed(run.checker, "A")->namespaceId, 1);
    EXPECT_EQ(ClassNamed(run.checker, "A")->scopeKey, 2);
    EXPECT_EQ(ClassNamed(run.checker, "B")->namespaceId, 0);
    // A namespace scope has no duplicate-name table: only B is registered.
    EXPECT_EQ(run.checker.GetScopeNameTable().at(0).count("A"), 0u);
    EXPECT_EQ(run.checker.GetScopeNameTable().at(0).count("B"), 1u);
}

// Each list holds the expected messages of one rule, and an empty one means the rule must stay
// silent. A leading underscore is reported by the lower-case rule just as a small letter is.
TEST(CheckerClassBody, NameRules) {
    struct Case {
        const char* text;
        std::vector<std::string> rule1320;
        std::vector<std::string> rule1132;
        std::vector<std::string> rule1171;
    } cases[] = {
        // A class at file level is nested in nothing, on line 1 as much as later.
        {"class Short\n{\n} ;\n", {}, {}, {}},
        {"\n\n\nclass lower\n{\n} ;\n", {}, {}, {"lower"}},
        {"\n\n\nclass AVeryLongClassNameThatGoesOnAndOn\n{\n} ;\n", {}, {"AVeryLongClassNameThatGoesOnAndOn"}, {}},
        {"\n\n\nclass _under\n{\n} ;\n", {}, {}, {"_under"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, c.text), 1) << c.text;
        EXPECT_EQ(Messages(run, rules::kNestedTypeDefinition), c.rule1320) << c.text;
        EXPECT_EQ(Messages(run, rules::kNameTooLong), c.rule1132) << c.text;
        EXPECT_EQ(Messages(run, rules::kTypeNameStartsLowerCase), c.rule1171) << c.text;
    }
    // The rules stand on the line of the name.
    CheckerRun run;
    ASSERT_EQ(RunCpp(run, "\n\n\nclass lower\n{\n} ;\n"), 1);
    ASSERT_EQ(run.ViolationsOf(rules::kTypeNameStartsLowerCase).size(), 1u);
    EXPECT_EQ(run.ViolationsOf(rules::kTypeNameStartsLowerCase)[0].line, 4);
}

// 1320 stands for a type defined inside the body of a class, a struct or a union, on
// whatever line: the line of the nested keyword, with the keyword as its text.
TEST(CheckerClassBody, NestedTypeDefinitions) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::pair<int, std::string>> nested;  // (line, keyword)
    } cases[] = {
        {"n.cpp", "class A\n{\nint a ;\n} ;\nstruct S\n{\nint s ;\n} ;\nenum E\n{\ne1\n} ;\n", {}},
        {"n.cpp", "\n\n\n\nclass A\n{\nclass B\n{\nint b ;\n} ;\nstruct C\n{\nint c ;\n} ;\n"
                  "enum D\n{\nd1\n} ;\nunion U\n{\nint u ;\n} ;\n} ;\n",
         {{7, "class"}, {11, "struct"}, {15, "enum"}, {19, "union"}}},
        {"n.c", "\n\n\nstruct outer\n{\nstruct inner\n{\nint x ;\n} in ;\nunion\n{\nint a ;\nfloat b ;\n} ;\n"
                "enum mode\n{\nm1\n} md ;\n} ;\n",
         {{6, "struct"}, {10, "union"}, {15, "enum"}}},
        // A type defined in a function is local, not nested.
        {"n.c", "\n\n\nvoid f ( void )\n{\nstruct local\n{\nint x ;\n} v ;\nv . x = 1 ;\n}\n", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // Calls Run directly, since RunCpp always names the file c.cpp. The name limit is not set
        // here, and write keeps its default of 1, so a result of 1 also means the files were
        // written.
        ASSERT_EQ(run.Run(c.file, c.text, 1), 1) << c.text;
        std::vector<std::pair<int, std::string>> nested;
        for (const auto& v : run.ViolationsOf(rules::kNestedTypeDefinition)) nested.emplace_back(v.line, v.message);
        EXPECT_EQ(nested, c.nested) << c.text;
    }
}

TEST(CheckerClassBody, StructNameKeepsItsTagRulesOnce) {
    // A C++ struct walked as a class is a tag still: its name gets the tag's rules (1208
    // among them), each once, at the line of its '{', and not the class name's as well.
    struct Case {
        // The 1208 message carries the keyword with the name, the other two the name alone. In the
        // last text a typedef for Tally comes before the struct, and no tag finding is expected.
        const char* text;
        std::vector<std::string> rule1208;
        std::vector<std::string> rule1132;
        std::vector<std::string> rule1171;
    } cases[] = {
        {"\n\n\nstruct Tally\n{\n int total;\n} ;\n", {"struct Tally"}, {}, {}},
        {"\n\n\nstruct lower\n{\n int f() { return 1; }\n} ;\n", {"struct lower"}, {}, {"lower"}},
        {"\n\n\nstruct AVeryLongStructNameThatGoesOnAndOn\n{\n} ;\n",
         {"struct AVeryLongStructNameThatGoesOnAndOn"},
         {"AVeryLongStructNameThatGoesOnAndOn"},
         {}},
        {"\n\n\ntypedef struct Tally Tally;\nstruct Tally\n{\n} ;\n", {}, {}, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(RunCpp(run, c.text), 1) << c.text;
        EXPECT_EQ(Messages(run, rules::kTagWithoutTypedef), c.rule1208) << c.text;
        EXPECT_EQ(Messages(run, rules::kNameTooLong), c.rule1132) << c.text;
        EXPECT_EQ(Messages(run, rules::kTypeNameStartsLowerCase), c.rule1171) << c.text;
        for (rules::RuleId rule : {rules::kNameTooLong, rules::kTypeNameStartsLowerCase, rules::kTagWithoutTypedef}) {
            for (const auto& finding : run.ViolationsOf(rule)) EXPECT_EQ(finding.line, 5) << c.text;
        }
    }
}

TEST(CheckerClassBody, InlineFunctionsBindMembersDeclaredLater) {
    // The uses that the expression checks file for the names of Get (function 1) while
    // m_v is not declared yet: unresolved (-1). The class binds them when it closes.
    CheckerRun run;
    // Builds a use in its unresolved form, with both numbers at -1, so the test does not depend on
    // the expression checks to file one.
    auto pending = [](const std::string& name) {
        VarUseData use;
        use.varId = -1;
        use.varKind = -1;
        use.text2 = name;
        return use;
    };
    // The uses are added before the run and must outlive its start. The numbers 1 and 2 match Get
    // and g, the first and second function of the text.
    run.checker.AddVariableUse(1, pending("m_v"));
    run.checker.AddVariableUse(1, pending("unknown"));
    run.checker.AddVariableUse(2, pending("m_v"));  // a function outside the class
    ASSERT_EQ(RunCpp(run,
                     "class A\n"
                     "{\n"
                     "public :\n"
                     "int Get ( )\n"
                     "{\n"
                     "return m_v ;\n"
                     "}\n"
                     "protected :\n"
                     "int m_v ;\n"
                     "} ;\n"
                     "int g ( )\n"
                     "{\n"
                     "return 0 ;\n"
                     "}\n"),
              1);
    const VariantData* member = VariableNamed(run.checker, "m_v");
    ASSERT_NE(member, nullptr);
    // Keyed by function and name, so several uses of one name in one function fold into the last
    // one read.
    std::map<std::pair<int, std::string>, std::pair<int, int>> uses;
    for (const auto& [function, use] : run.checker.GetVariableUseTable()) {
        uses[{function, use.text2}] = {use.varId, use.varKind};
    }
    // The use now has the member's id and its access, 7 for protected. A missing entry would read
    // as 0 and 0 through the map's operator[], so the -1 pairs below also prove that those uses
    // are still in the table.
    EXPECT_EQ(uses[std::make_pair(1, std::string("m_v"))], std::make_pair(member->id, 7));
    EXPECT_EQ(uses[std::make_pair(1, std::string("unknown"))], std::make_pair(-1, -1));
    EXPECT_EQ(uses[std::make_pair(2, std::string("m_v"))], std::make_pair(-1, -1));
}

TEST(CheckerClassBody, TextEndingInsideTheBodyStillGivesTheRecord) {
    CheckerRun run;
    // The result is left unchecked on purpose: this test asks only that the class is recorded with
    // the member read before the text ran out.
    RunCpp(run, "class A\n{\nint x ;\n");
    const ClassInfo* record = ClassNamed(run.checker, "A");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(MemberAccess(*record), (std::map<std::string, int>{{"x", 6}}));
}

// 20 levels must pass and 400 must fail with result 0. The exact bound lies between them and is
// not fixed here, so it can move within that range without breaking the test.
TEST(CheckerClassBody, NestingBeyondTheBoundFailsTheFile) {
    struct Case {
        int depth;
        int result;
    } cases[] = {{20, 1}, {400, 0}};
    for (const Case& c : cases) {
        std::string text;
        // Opens all the classes before closing any, so class i stands inside class i - 1 and the
        // depth equals the count.
        for (int i = 0; i < c.depth; ++i) text += "class C" + std::to_string(i) + "\n{\n";
        for (int i = 0; i < c.depth; ++i) text += "} ;\n";
        CheckerRun run;
        EXPECT_EQ(RunCpp(run, text), c.result) << c.depth;
        if (c.result == 1) {
            EXPECT_EQ(run.checker.GetClassTable().size(), static_cast<std::size_t>(c.depth));
        }
    }
}

TEST(CheckerClassBody, EnclosingScopeRecordSkipsBlocks) {
    // Uses a bare checker and pushes the records by hand, so no text or program folder is needed.
    CRuleChecker checker;
    EXPECT_EQ(checker.Statements().EnclosingScopeRecord().key, -1);
    ScopeRecord file;
    file.kind = 36;
    checker.PushScope(file);
    EXPECT_EQ(checker.Statements().EnclosingScopeRecord().key, -1);  // one record only
    EXPECT_EQ(checker.Statements().EnclosingScopeRecord().ownerId, 0);
    ScopeRecord function;
    function.kind = 8;
    function.key = 4;
    function.ownerId = 2;
    checker.PushScope(function);
    ScopeRecord block;
    block.kind = 51;
    block.key = 6;
    checker.PushScope(block);
    ScopeRecord inner;
    inner.kind = 12;
    inner.key = 7;
    checker.PushScope(inner);
    // From the top the stack holds keys 7, 6 and 4 and then the file's record. The answer is the
    // one with key 4, so the records of kind 12 and 51 above it were passed over.
    EXPECT_EQ(checker.Statements().EnclosingScopeRecord().key, 4);
    EXPECT_EQ(checker.Statements().EnclosingScopeRecord().kind, 8);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
