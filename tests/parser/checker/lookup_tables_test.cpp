// The checker's class and namespace tables answer lookups by name, number, path and parent
// from indexes kept beside the records. Each indexed answer must be the one a walk of the
// whole table in key order gives (first or last match, as the lookups take it): checked on
// tables filed by hand out of order and with replacements, and on the tables a walk of C++
// text with namesake classes, reopened, nested and unnamed namespaces files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "parser/checker/state/class_table.h"
#include "parser/checker/state/namespace_table.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// ---- The linear walks the indexes stand in for ----

std::vector<int> LinearClassesNamed(const ClassTable::Records& all, const std::string& name) {
    std::vector<int> numbers;
    for (const auto& [number, record] : all) {
        if (record.className == name) numbers.push_back(number);
    }
    return numbers;
}

std::vector<int> IndexedClassesNamed(const ClassTable& table, const std::string& name) {
    std::vector<int> numbers;
    for (const ClassInfo* record : table.Named(name)) numbers.push_back(record->classId);
    return numbers;
}

template <typename Matches>
std::vector<int> LinearBodies(const NamespaceTable::Records& all, Matches matches) {
    std::vector<int> keys;
    for (const auto& [key, record] : all) {
        if (matches(record)) keys.push_back(key);
    }
    return keys;
}

int KeyOf(const NamespaceInfo* body) { return body == nullptr ? -1 : body->recordKey; }
int FirstKey(const std::vector<int>& keys) { return keys.empty() ? -1 : keys.front(); }
int LastKey(const std::vector<int>& keys) { return keys.empty() ? -1 : keys.back(); }

// Every class name and every namespace number, path and parent of the tables, and a few
// that are in none: the indexed answer against the walk's.
void ExpectIndexesAgreeWithWalks(const ClassTable& classes, const NamespaceTable& bodies, const std::string& label) {
    std::set<std::string> names{"", "absent"};
    for (const auto& [number, record] : classes.All()) names.insert(record.className);
    for (const std::string& name : names) {
        EXPECT_EQ(IndexedClassesNamed(classes, name), LinearClassesNamed(classes.All(), name)) << label << " class " << name;
        EXPECT_EQ(classes.HasName(name), !LinearClassesNamed(classes.All(), name).empty()) << label << " class " << name;
    }

    std::set<int> numbers{-1, 0, 999};
    std::set<std::string> paths{"", "absent", "::absent"};
    for (const auto& [key, record] : bodies.All()) {
        numbers.insert(record.namespaceId);
        numbers.insert(record.parentId);
        paths.insert(record.wholeName);
        paths.insert("::" + record.wholeName);
    }
    for (int number : numbers) {
        const auto ofNumber = LinearBodies(bodies.All(), [&](const NamespaceInfo& r) { return r.namespaceId == number; });
        EXPECT_EQ(KeyOf(bodies.FirstOfNumber(number)), FirstKey(ofNumber)) << label << " number " << number;
        const auto children = LinearBodies(bodies.All(), [&](const NamespaceInfo& r) { return r.parentId == number; });
        std::vector<int> indexed;
        for (const NamespaceInfo* child : bodies.ChildrenOf(number)) indexed.push_back(child->recordKey);
        EXPECT_EQ(indexed, children) << label << " children of " << number;
    }
    auto plain = [](const std::string& path) { return path.compare(0, 2, "::") == 0 ? path.substr(2) : path; };
    for (const std::string& path : paths) {
        const auto ofPath = LinearBodies(bodies.All(), [&](const NamespaceInfo& r) { return plain(r.wholeName) == plain(path); });
        EXPECT_EQ(KeyOf(bodies.FirstOfPath(plain(path))), FirstKey(ofPath)) << label << " path " << path;
        EXPECT_EQ(KeyOf(bodies.LastOfPath(plain(path))), LastKey(ofPath)) << label << " path " << path;
        const auto exact = LinearBodies(bodies.All(), [&](const NamespaceInfo& r) { return r.wholeName == path; });
        EXPECT_EQ(KeyOf(bodies.FirstOfWholeName(path)), FirstKey(exact)) << label << " whole name " << path;
    }
}

ClassInfo Class(int number, const std::string& name, int namespaceId) {
    ClassInfo record;
    record.classId = number;
    record.className = name;
    record.namespaceId = namespaceId;
    return record;
}

NamespaceInfo Body(int key, int number, int parent, const std::string& wholeName) {
    NamespaceInfo record;
    record.recordKey = key;
    record.namespaceId = number;
    record.parentId = parent;
    record.wholeName = wholeName;
    record.name = wholeName.substr(wholeName.rfind(':') == std::string::npos ? 0 : wholeName.rfind(':') + 1);
    return record;
}

// ---- Tables filed by hand ----

TEST(CheckerLookupTables, HandFiledTablesAnswerAsTheirWalks) {
    struct Case {
        const char* label;
        std::vector<ClassInfo> classes;   // filed in this order (a number again replaces)
        std::vector<NamespaceInfo> bodies;
    } cases[] = {
        {"empty", {}, {}},
        {"namesakes in three namespaces, filed out of order",
         {Class(7, "A", 2), Class(2, "A", 0), Class(5, "A", 1), Class(3, "B", 0)},
         {Body(3, 2, 1, "n::m"), Body(1, 1, 0, "n"), Body(2, 3, 0, "o")}},
        {"a class renamed by a later record",
         {Class(1, "A", 0), Class(2, "A", 0), Class(1, "C", 0), Class(2, "A", 4)},
         {}},
        {"a namespace reopened and nested bodies filed before their parent",
         {Class(1, "T", 1), Class(2, "T", 2)},
         {Body(2, 2, 1, "outer::inner"), Body(1, 1, 0, "outer"), Body(4, 2, 1, "outer::inner"),
          Body(3, 1, 0, "outer"), Body(5, 3, 0, "QK_NONAME_NS_1")}},
        {"a body replaced under its key",
         {},
         {Body(1, 1, 0, "a"), Body(2, 2, 0, "b"), Body(1, 3, 2, "b::c")}},
        {"a whole name written with and without the leading '::'",
         {},
         {Body(1, 1, 0, "::x"), Body(2, 1, 0, "x"), Body(3, 2, 1, "x::y")}},
    };
    for (const Case& c : cases) {
        ClassTable classes;
        for (const ClassInfo& record : c.classes) classes.Put(record);
        NamespaceTable bodies;
        for (const NamespaceInfo& record : c.bodies) bodies.Put(record);
        ExpectIndexesAgreeWithWalks(classes, bodies, c.label);

        // What a writer swaps out and back leaves the indexes as they were.
        ClassTable::Records classesOut;
        NamespaceTable::Records bodiesOut;
        classes.SwapRecords(classesOut);
        bodies.SwapRecords(bodiesOut);
        EXPECT_TRUE(classes.empty() && bodies.empty()) << c.label;
        EXPECT_TRUE(classes.Named("A").empty() && bodies.ChildrenOf(0).empty()) << c.label;
        classes.SwapRecords(classesOut);
        bodies.SwapRecords(bodiesOut);
        ExpectIndexesAgreeWithWalks(classes, bodies, std::string(c.label) + " after the swap");
    }
}

TEST(CheckerLookupTables, AddKeepsTheBodyFiledFirst) {
    NamespaceTable bodies;
    bodies.Add(Body(1, 1, 0, "a"));
    bodies.Add(Body(1, 2, 0, "b"));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies.find(1)->second.wholeName, "a");
    EXPECT_EQ(bodies.FirstOfPath("b"), nullptr);
    EXPECT_EQ(KeyOf(bodies.FirstOfNumber(1)), 1);
}

// ---- Tables a walk files ----

// Reformatted C++ text: namesake classes at file level, in a namespace, in a nested one
// reopened and in an unnamed one; a class nested in a class; bases named by namesakes.
constexpr const char* kNamesakes =
    "class A\n{\npublic :\nint v ;\n} ;\n"
    "namespace n\n{\nclass A\n{\npublic :\nint w ;\n} ;\n"
    "namespace m\n{\nclass A : public :: A\n{\npublic :\nint x ;\n} ;\n}\n}\n"
    "namespace n\n{\nnamespace m\n{\nclass B : public A\n{\npublic :\nclass A\n{\npublic :\nint y ;\n} ;\n} ;\n}\n}\n"
    "namespace\n{\nclass A\n{\npublic :\nint z ;\n} ;\n}\n"
    "namespace o\n{\nnamespace n\n{\nint q ;\n}\n}\n"
    "int f ( )\n{\nA a ;\nn :: A b ;\nn :: m :: B c ;\nreturn a . v + b . w ;\n}\n";

TEST(CheckerLookupTables, WalkedTablesAnswerAsTheirWalks) {
    CheckerRun run;
    run.checker.SetNameLengthLimit(30);
    ASSERT_EQ(run.Run("k.cpp", kNamesakes, 1, 0), 1);
    const ClassTable& classes = run.checker.GetClassIndex();
    const NamespaceTable& bodies = run.checker.GetNamespaceIndex();
    // The fixture files what the comparison needs: namesakes and a reopened namespace.
    EXPECT_GE(LinearClassesNamed(classes.All(), "A").size(), 4u);
    EXPECT_GE(LinearBodies(bodies.All(), [](const NamespaceInfo& r) { return r.wholeName == "n::m"; }).size(), 2u);
    ExpectIndexesAgreeWithWalks(classes, bodies, "walked namesakes");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
