// The files of a project abstract by name against a walk over every file's tables: the
// same files in the same (ascending) order, namesakes within a file listed once, pointers
// counted by the name of the declaration they take, and no file for a name nobody holds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/project/abstract_name_index.h"

namespace KELVO_TEST_UNIT {
namespace {

using project::AbsFileTables;
using project::AbstractNameIndex;
using Files = std::vector<int>;

// Builds one file's tables from bare names. Only the fields set here carry test data, so a case
// reads as defined, called, variables, then declarations taken by pointer.
AbsFileTables File(const std::vector<std::string>& defined, const std::vector<std::string>& called,
                   const std::vector<std::string>& variables, const std::map<int, std::string>& pointedDeclarations = {}) {
    AbsFileTables t;
    for (const std::string& name : defined) {
        project::AbsFunDefData d;
        d.name = name;
        t.functions.emplace(name, d);
    }
    for (const std::string& name : called) {
        project::AbsFunUseData u;
        u.serverMemberName = name;
        t.calls.emplace(name, u);
    }
    // Ids count up per variable, so the two "x" of file 9 become separate entries, 1 and 2, under
    // one name.
    int id = 0;
    for (const std::string& name : variables) {
        project::AbsGloVarData v;
        v.id = ++id;
        v.name = name;
        t.globalVariables.emplace(v.id, v);
    }
    int use = 0;
    for (const auto& [declarationId, name] : pointedDeclarations) {
        project::AbsFunDeclData d;
        d.id = declarationId;
        d.name = name;
        t.declarations.emplace(declarationId, d);
        // A negated id marks the target as a declaration: {4, "h"} stores declaration 4 and a use
        // with the value -4.
        t.pointerUses.emplace(++use, -declarationId);
    }
    t.pointerUses.emplace(++use, 7);  // a pointer to a definition names no declaration
    return t;
}

// Checks each lookup twice: against a plain walk over the tables, then against lists written out
// by hand, which would also show an error that walk and index had in common.
TEST(AbstractNameIndex, ListsTheFilesAWalkOverTheAbstractFinds) {
    // Listed out of order on purpose of the check: the map iterates 2, 5, 9, 12, which gives the
    // walk its ascending order.
    const std::map<int, AbsFileTables> abstract = {
        {9, File({"f", "f", "g"}, {"h"}, {"x", "x"})},
        {2, File({"g"}, {"f", "f"}, {"y"}, {{4, "h"}})},
        {5, File({}, {}, {"x"}, {{1, "f"}, {2, "f"}})},
        {12, File({"f"}, {"g"}, {})},
    };
    auto walk = [&](auto holds) {
        Files files;
        for (const auto& [index, tables] : abstract) {
            if (holds(tables)) files.push_back(index);
        }
        return files;
    };
    const AbstractNameIndex index(abstract);
    // "h" is called in file 9 but only pointed to in file 2, so both kinds of use are needed to
    // find its users; "none" must give empty lists.
    for (const std::string name : {"f", "g", "h", "x", "y", "none"}) {
        EXPECT_EQ(index.FunctionDefiners(name), walk([&](const AbsFileTables& t) { return t.functions.count(name) != 0; }))
            << name;
        EXPECT_EQ(index.FunctionUsers(name), walk([&](const AbsFileTables& t) {
                      if (t.calls.count(name) != 0) return true;
                      for (const auto& [use, target] : t.pointerUses) {
                          // Turns the target back into a declaration id, -4 into 4. The target 7
                          // looks for -7, finds nothing, and fails the sign test as well.
                          auto d = t.declarations.find(-target);
                          if (target < 0 && d != t.declarations.end() && d->second.name == name) return true;
                      }
                      return false;
                  })) << name;
        EXPECT_EQ(index.GlobalVariableHolders(name), walk([&](const AbsFileTables& t) {
                      for (const auto& [id, v] : t.globalVariables) {
                          if (v.name == name) return true;
                      }
                      return false;
                  })) << name;
    }
    // File 2 calls "f" twice and file 5 takes it through two declarations, yet each is listed
    // once. Files 9 and 12 define it without using it, so they stay out.
    EXPECT_EQ(index.FunctionUsers("f"), (Files{2, 5}));
    EXPECT_EQ(index.FunctionDefiners("f"), (Files{9, 12}));
    EXPECT_EQ(index.GlobalVariableHolders("x"), (Files{5, 9}));
    // An index built from no tables must still answer, with an empty list.
    EXPECT_TRUE(AbstractNameIndex().FunctionUsers("f").empty());
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
