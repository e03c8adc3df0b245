// The checker's class and namespace tables answer lookups by name, number, path and parent
// from indexes kept beside the records; the function definitions are found by name and the
// methods declared and defined by class the same way. Each indexed answer must be the one a walk of the
// whole table in key order gives (first or last match, as the lookups take it): checked on
// tables filed by hand out of order and with replacements, and on the tables a walk of C++
// text with namesake classes, reopened, nested and unnamed namespaces files.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "parser/checker/state/class_method_index.h"
#include "parser/checker/state/class_table.h"
#include "parser/checker/state/function_name_index.h"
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

// The method declarations and definitions of each class the index holds, against walks of
// the declaration and function tables (declarations as their numbers, in any order).
void ExpectMethodsAgreeWithWalks(const ClassMethodIndex& index, const std::multimap<std::string, FunDeclData>& declarations,
                                 const std::map<int, FunctionInfo>& functions, const std::string& label) {
    std::set<int> classes{-1, 0, 999};
    for (const auto& [name, record] : declarations) classes.insert(record.classId);
    for (const auto& [number, record] : functions) classes.insert(record.classId);
    for (int classId : classes) {
        std::multiset<int> declared;
        for (const auto& [name, record] : declarations) {
            if (record.classId == classId) declared.insert(record.id);
        }
        std::multiset<int> indexed;
        for (const FunDeclData* record : index.DeclarationsOf(classId)) indexed.insert(record->id);
        EXPECT_EQ(indexed, declared) << label << " declarations of class " << classId;
        std::map<int, std::string> defined;
        for (const auto& [number, record] : functions) {
            if (record.classId == classId) defined.emplace(number, record.name);
        }
        EXPECT_EQ(index.DefinitionsOf(classId), defined) << label << " definitions of class " << classId;
    }
}

std::vector<std::size_t> LinearPositionsNamed(const std::vector<FunNameData>& list, const std::string& name) {
    std::vector<std::size_t> positions;
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (list[at].name == name) positions.push_back(at);
    }
    return positions;
}

// Every name of the list and one that is in none: the indexed positions against the walk's.
void ExpectFunctionNamesAgreeWithWalk(FunctionNameIndex& index, const std::vector<FunNameData>& list,
                                      const std::string& label) {
    std::set<std::string> names{"", "absent"};
    for (const FunNameData& entry : list) names.insert(entry.name);
    for (const std::string& name : names) {
        EXPECT_EQ(index.Named(list, name), LinearPositionsNamed(list, name)) << label << " function " << name;
        EXPECT_EQ(index.HasName(list, name), !LinearPositionsNamed(list, name).empty()) << label << " function " << name;
    }
}

FunNameData Listed(const std::string& name) {
    FunNameData entry;
    entry.name = name;
    return entry;
}

FunDeclData Declared(int id, const std::string& name, int classId) {
    FunDeclData record;
    record.id = id;
    record.name = name;
    record.classId = classId;
    return record;
}

FunctionInfo Defined(const std::string& name, int classId) {
    FunctionInfo record;
    record.name = name;
    record.classId = classId;
    return record;
}

// ---- Tables filed by hand ----

TEST(CheckerLookupTables, FunctionNamesFollowTheListAsItGrowsAndIsGivenAnew) {
    // Overloads and namesakes spread over the list, asked after each addition.
    std::vector<FunNameData> list;
    FunctionNameIndex index;
    for (const char* name : {"f", "g", "f", "operator +", "g", "f", "h"}) {
        list.push_back(Listed(name));
        ExpectFunctionNamesAgreeWithWalk(index, list, "grown to " + std::to_string(list.size()));
    }
    // A shorter list given anew is indexed from its start.
    list = {Listed("h"), Listed("f")};
    ExpectFunctionNamesAgreeWithWalk(index, list, "a shorter list");
    // A list of the same length given anew needs the reset.
    list = {Listed("x"), Listed("y")};
    index.Reset();
    ExpectFunctionNamesAgreeWithWalk(index, list, "a list given anew after the reset");
}

TEST(CheckerLookupTables, MethodsByClassAnswerAsTheirWalks) {
    std::multimap<std::string, FunDeclData> declarations;
    std::map<int, FunctionInfo> functions;
    ClassMethodIndex index;
    auto declare = [&](const FunDeclData& record) { index.AddDeclaration(declarations.emplace(record.name, record)->second); };
    auto define = [&](int number, const FunctionInfo& record) {
        functions[number] = record;
        index.SetDefinition(number, record);
    };
    // Namesake methods of two classes, overloads of one, a free function (class -1) and
    // declarations filed out of name order.
    for (const FunDeclData& record : {Declared(1, "run", 1), Declared(2, "stop", 1), Declared(3, "run", 2),
                                      Declared(4, "run", 1), Declared(5, "free", -1), Declared(6, "a", 2)}) {
        declare(record);
    }
    define(1, Defined("run", 1));
    define(2, Defined("free", -1));
    define(3, Defined("run", 2));
    ExpectMethodsAgreeWithWalks(index, declarations, functions, "filed once");
    // A function number filed again under another class leaves its first class.
    define(1, Defined("stop", 2));
    define(3, Defined("run", 2));
    ExpectMethodsAgreeWithWalks(index, declarations, functions, "filed again");
}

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

        // Tables over an outside home (the writer's maps) file the same records there, and
        // their indexes answer as over records of their own.
        ClassTable::Records classHome;
        NamespaceTable::Records bodyHome;
        ClassTable homedClasses(classHome);
        for (const ClassInfo& record : c.classes) homedClasses.Put(record);
        NamespaceTable homedBodies(bodyHome);
        for (const NamespaceInfo& record : c.bodies) homedBodies.Put(record);
        EXPECT_EQ(classHome, classes.All()) << c.label;
        EXPECT_EQ(bodyHome, bodies.All()) << c.label;
        EXPECT_EQ(&homedClasses.All(), &classHome) << c.label;
        EXPECT_EQ(&homedBodies.All(), &bodyHome) << c.label;
        ExpectIndexesAgreeWithWalks(homedClasses, homedBodies, std::string(c.label) + " over an outside home");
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

// Reformatted C++ text: an abstract base, a class that defines its pure method in and out of
// its body, a struct's methods, namesake methods of two classes and free functions.
constexpr const char* kMethods =
    "class Base\n{\npublic :\nvirtual int run ( ) = 0 ;\nvirtual void stop ( ) ;\n} ;\n"
    "class Impl : public Base\n{\npublic :\nint run ( )\n{\nreturn 1 ;\n}\nvoid stop ( ) ;\nint more ( int a ) ;\n} ;\n"
    "void Impl :: stop ( )\n{\n}\n"
    "int Impl :: more ( int a )\n{\nreturn a + run ( ) ;\n}\n"
    "struct S\n{\nint run ( )\n{\nreturn 2 ;\n}\n} ;\n"
    "int run ( int b ) ;\n"
    "int run ( int b )\n{\nreturn b ;\n}\n"
    "int main ( )\n{\nImpl i ;\nS s ;\nreturn i . more ( 1 ) + s . run ( ) + run ( 2 ) ;\n}\n";

TEST(CheckerLookupTables, WalkedFunctionsAnswerAsTheirWalks) {
    CheckerRun run;
    run.checker.SetNameLengthLimit(30);
    ASSERT_EQ(run.Run("m.cpp", kMethods, 1, 0), 1);
    const auto& declarations = run.checker.GetFunctionDeclTable();
    const auto& functions = run.checker.GetFunctionTable();
    // The fixture files what the comparison needs: methods of several classes and namesakes.
    std::set<int> owners;
    for (const auto& [number, record] : functions) owners.insert(record.classId);
    EXPECT_GE(owners.size(), 3u);
    EXPECT_GE(LinearPositionsNamed(run.checker.GetFunNameList(), "run").size(), 3u);
    ExpectMethodsAgreeWithWalks(run.checker.GetClassMethodIndex(), declarations, functions, "walked methods");
    // The index the walk grew as it listed the definitions.
    const std::vector<FunNameData>& list = run.checker.GetFunNameList();
    std::set<std::string> names{"absent"};
    for (const FunNameData& entry : list) names.insert(entry.name);
    for (const std::string& name : names) {
        EXPECT_EQ(run.checker.FunctionsNamed(name), LinearPositionsNamed(list, name)) << "walked function " << name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
