// List items that hold their own list's separator, through the writer and back through
// the loader: each item stays one item (a template argument list in a ',' list of
// parameter types, a ';' inside a call's argument text in a ';' list).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/parser/writer/qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

// Items with commas, semicolons, the escape byte and nothing special, in every position.
const std::vector<std::vector<std::string>>& ItemLists() {
    // The literal "\x1F" "c" is split in two because c is a hex digit and would otherwise be read
    // as part of the escape. The last list has an empty item in the middle, which must come back
    // as an item and not vanish.
    static const std::vector<std::vector<std::string>> lists = {
        {"std::map<int,int>"},
        {"int", "std::pair<char,long>", "x;y"},
        {";", ",", "\x1F", "\x1F" "c"},
        {"a", "", "b"},
    };
    return lists;
}

// Each list is stored in six fields across five tables, written once, and read back by a loader
// that shares nothing with the writer but the files. A separator taken for a list boundary would
// change the number of items, so comparing whole vectors is enough.
TEST(ListItemsLoaderRoundTrip, ItemsKeepTheirSeparators) {
    std::vector<FunNameData> names;
    std::multimap<std::string, FunDeclData> declarations;
    std::map<int, FunUseData> calls;
    std::map<int, VariantData> variables;
    std::vector<TypedefData> typedefs;
    int id = 0;
    for (const std::vector<std::string>& items : ItemLists()) {
        // Ids start at 1, so the list at index i has id i + 1; the checks at the end rebuild their
        // key the same way.
        ++id;
        FunNameData n;
        n.ordinal = id;
        n.name = "f" + std::to_string(id);
        n.paramTypes = items;
        names.push_back(n);
        FunDeclData d;
        d.id = id;
        d.classId = -1;
        d.name = n.name;
        d.paramTypes = items;
        declarations.emplace(d.name, d);
        FunUseData u;
        u.id = id;
        u.clientFunName = "caller";
        u.serverFunName = n.name;
        u.textItems = items;
        calls.emplace(u.id, u);
        VariantData v;
        v.id = id;
        v.kind = 1;
        v.ownerTypeId = -1;
        v.name = "v" + std::to_string(id);
        v.dimList = items;
        variables.emplace(v.id, v);
        TypedefData t;
        t.intCol6 = id;
        t.name = "t" + std::to_string(id);
        // Both lists of a typedef get the same items, so each of the two columns is tested with
        // every separator.
        t.firstList = items;
        t.secondList = items;
        typedefs.push_back(t);
    }
    FileTables tables;
    CAuxFileWriter writer;
    tables.funNameTable = names;
    tables.funDeclTable = declarations;
    tables.funUseTable = calls;
    tables.varTable = variables;
    tables.typedefTable = typedefs;
    qk_test::ScratchFolder folder;
    // The names have a write call of their own, apart from the other entity files, so both calls
    // must succeed before anything is loaded.
    ASSERT_TRUE(writer.WriteFnmFile(tables, folder.Base()));
    ASSERT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));
    CFlowDataLoader loader;
    // The files are loaded one by one instead of through LoadAll, which would also link variables
    // and declarations to classes.
    loader.LoadFdeFile(folder.Base());
    loader.LoadVarFile(folder.Base());
    loader.LoadVarFnmFile(folder.Base());
    loader.LoadFuiFile(folder.Base());
    loader.LoadTypFile(folder.Base());

    const std::vector<FunNameData> loadedNames = loader.GetFnmList();
    // Names and typedefs are compared by position, so the sizes must agree before the loop indexes
    // into the loaded vectors.
    ASSERT_EQ(loadedNames.size(), names.size());
    const std::multimap<std::string, FunDeclData> loadedDeclarations = loader.GetFdeMap();
    const std::map<int, FunUseData> loadedCalls = loader.GetFuiMap();
    const std::map<int, VariantData> loadedVariables = loader.GetVariantMap();
    const std::vector<TypedefData> loadedTypedefs = loader.GetTypedefList();
    ASSERT_EQ(loadedTypedefs.size(), typedefs.size());
    for (std::size_t i = 0; i < ItemLists().size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string>& items = ItemLists()[i];
        // Calls and variables are looked up by id: index 0 has key 1, index 3 has key 4.
        const int key = static_cast<int>(i) + 1;
        EXPECT_EQ(loadedNames[i].paramTypes, items);
        // The count is asserted first because find would return the end iterator for a lost
        // declaration, and dereferencing that is undefined. It also shows that no declaration was
        // loaded twice.
        ASSERT_EQ(loadedDeclarations.count(names[i].name), 1u);
        EXPECT_EQ(loadedDeclarations.find(names[i].name)->second.paramTypes, items);
        ASSERT_EQ(loadedCalls.count(key), 1u);
        EXPECT_EQ(loadedCalls.at(key).textItems, items);
        ASSERT_EQ(loadedVariables.count(key), 1u);
        EXPECT_EQ(loadedVariables.at(key).dimList, items);
        EXPECT_EQ(loadedTypedefs[i].firstList, items);
        EXPECT_EQ(loadedTypedefs[i].secondList, items);
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
