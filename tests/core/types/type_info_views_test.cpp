// The type module reading its caller's typedef lists, name map and constant map in place:
// every question answers as it would with copies of the same tables loaded.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/types/type_info.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Enum;
using type_test::Struct;
using type_test::Typedef;

// first is taken by value, so appending to it leaves the caller's list alone. Its records stay in
// front, which matters because the earlier record of a name wins.
std::vector<TypedefData> Joined(std::vector<TypedefData> first, const std::vector<TypedefData>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The lists are declared before the two CTypeInfo members and are therefore destroyed after them,
// so viewed never outlives the lists it reads.
class TypedefViews : public ::testing::Test {
protected:
    void SetUp() override {
        // Struct and enum records are the same in both objects, so any difference in their answers
        // comes from the way the typedefs are reached.
        for (CTypeInfo* info : {&viewed, &copied}) {
            info->SetStructList({Struct("struct Point")});
            info->SetEnumList({Enum("enum Color", {"RED"})});
        }
        // A view keeps reading these vectors, so they must stay alive while it is in use. The
        // second list goes in by pointer and can be left out.
        viewed.ViewTypedefLists(first, &second);
        copied.SetTypedefList(Joined(first, second));
    }

    // Both lists name UINT: the first list's record must win, as in the joined copy.
    std::vector<TypedefData> first{Typedef("UINT", "unsigned int"), Typedef("PointT", "struct Point")};
    std::vector<TypedefData> second{Typedef("UINT", "unsigned long"), Typedef("Hue", "enum Color"),
                                    Typedef("Grid", "int", "*", {"3"})};
    CTypeInfo viewed;
    CTypeInfo copied;
};

// The texts cover names from either list, a storage class in front, a star behind, an unknown name
// and empty text. Both 0 and 1 are tried as second argument of GetUltimateType.
TEST_F(TypedefViews, EveryQuestionAnswersAsTheJoinedCopy) {
    for (const std::string text : {"UINT", "Hue", "Grid", "PointT", "static UINT", "UINT *", "Other", ""}) {
        EXPECT_EQ(viewed.ResolveTypedef(text), copied.ResolveTypedef(text)) << text;
        EXPECT_EQ(viewed.GetUltimateType(text, 0), copied.GetUltimateType(text, 0)) << text;
        EXPECT_EQ(viewed.GetUltimateType(text, 1), copied.GetUltimateType(text, 1)) << text;
        EXPECT_EQ(viewed.IsBuiltinType(text, 0), copied.IsBuiltinType(text, 0)) << text;
        EXPECT_EQ(viewed.IsStructType(text), copied.IsStructType(text)) << text;
        EXPECT_EQ(viewed.IsEnumType(text), copied.IsEnumType(text)) << text;
    }
}

TEST_F(TypedefViews, FirstListWinsAndTheSecondIsSearchedToo) {
    EXPECT_EQ(viewed.ResolveTypedef("UINT"), "unsigned int");
    EXPECT_EQ(viewed.GetUltimateType("Grid", 0), "int*[3]");
    EXPECT_TRUE(viewed.IsEnumType("Hue"));
    EXPECT_TRUE(viewed.IsStructType("PointT"));
    EXPECT_TRUE(viewed.IsBuiltinType("Hue", 0));
    EXPECT_FALSE(viewed.IsBuiltinType("Other", 0));
}

// When made, the view covers two records in first and three in second. Growing the vectors moves
// their storage, so the view must find the records through the vector itself and keep only the
// counts; a saved element address would dangle.
TEST_F(TypedefViews, RecordsAppendedAfterTheViewStayUnseen) {
    // Enough records that both lists move to new storage.
    for (int i = 0; i < 64; ++i) {
        first.push_back(Typedef("Late" + std::to_string(i), "char"));
        second.push_back(Typedef("Later" + std::to_string(i), "short"));
    }
    // A name without a visible record comes back unchanged, which is how an unseen typedef shows
    // itself here.
    EXPECT_EQ(viewed.ResolveTypedef("Late0"), "Late0");
    EXPECT_EQ(viewed.ResolveTypedef("Later63"), "Later63");
    EXPECT_FALSE(viewed.IsBuiltinType("Late5", 0));
    EXPECT_EQ(viewed.ResolveTypedef("Hue"), "enum Color");  // the records viewed still count

    viewed.ViewTypedefLists(first, &second);  // viewed anew: now they count
    EXPECT_EQ(viewed.ResolveTypedef("Late0"), "char");
    EXPECT_EQ(viewed.ResolveTypedef("Later63"), "short");
}

// One call drops both viewed lists: UINT came from the first and Hue from the second, and neither
// is found afterwards.
TEST_F(TypedefViews, SettingAListDropsTheView) {
    viewed.SetTypedefList({Typedef("Own", "long")});
    EXPECT_EQ(viewed.ResolveTypedef("Own"), "long");
    EXPECT_EQ(viewed.ResolveTypedef("UINT"), "UINT");
    EXPECT_FALSE(viewed.IsEnumType("Hue"));
}

// Copying an object that views lists does not copy the records. The copy reads the caller's
// vectors too, so they have to outlive it as well.
TEST_F(TypedefViews, ACopyReadsTheSameViewedLists) {
    const CTypeInfo copy = viewed;
    EXPECT_EQ(copy.ResolveTypedef("Hue"), "enum Color");
    EXPECT_EQ(copy.ResolveTypedef("UINT"), "unsigned int");
}

// A viewed struct list answers as the same records set by copy, counts the records it held
// when viewed, and is dropped by SetStructList.
TEST(StructListView, AnswersAsACopyOfTheRecordsViewed) {
    // LineT is in the typedefs from the start while struct Line is added to the records later, so
    // the answer for LineT shows whether the later struct records are counted.
    std::vector<StructData> structs{Struct("struct Point")};
    const std::vector<TypedefData> typedefs{Typedef("PointT", "struct Point"), Typedef("LineT", "struct Line")};
    CTypeInfo viewed;
    CTypeInfo copied;
    viewed.ViewStructList(structs);
    copied.SetStructList(structs);
    viewed.ViewTypedefLists(typedefs);
    copied.ViewTypedefLists(typedefs);
    for (int i = 0; i < 64; ++i) structs.push_back(Struct("struct Line"));
    for (const std::string text : {"Point", "struct Point", "PointT", "Line", "LineT", "int", ""}) {
        EXPECT_EQ(viewed.IsStructType(text), copied.IsStructType(text)) << text;
        EXPECT_EQ(viewed.IsUserType(text), copied.IsUserType(text)) << text;
    }
    EXPECT_TRUE(viewed.IsStructType("PointT"));
    EXPECT_FALSE(viewed.IsStructType("LineT"));

    viewed.ViewStructList(structs);  // viewed anew: the later records count
    EXPECT_TRUE(viewed.IsStructType("LineT"));
    // Setting an empty list must also end the view, otherwise Point would still be found in
    // structs.
    viewed.SetStructList({});
    EXPECT_FALSE(viewed.IsStructType("Point"));
}

TEST(TypedefView, OneListAlone) {
    const std::vector<TypedefData> only{Typedef("BYTE", "unsigned char")};
    CTypeInfo info;
    info.ViewTypedefLists(only);
    EXPECT_EQ(info.ResolveTypedef("BYTE"), "unsigned char");
    EXPECT_EQ(info.GetUltimateType("BYTE *", 0), "unsigned char *");
}

// size_t is in both places with different types, which shows the order of search: the list gives
// unsigned long before the map's unsigned int is considered. ssize_t is in the map alone, so
// GetUltimateType finds it and ResolveTypedef returns it unchanged.
TEST(NameMapView, UltimateTypeReachesTheViewedMapAfterTheLists) {
    const std::vector<TypedefData> list{Typedef("size_t", "unsigned long")};
    const std::multimap<std::string, TypedefData> byName{{"size_t", Typedef("size_t", "unsigned int")},
                                                         {"ssize_t", Typedef("ssize_t", "long")}};
    CTypeInfo info;
    info.ViewTypedefLists(list);
    info.ViewNameMap(byName);
    EXPECT_EQ(info.GetUltimateType("size_t", 0), "unsigned long");  // the list comes first
    EXPECT_EQ(info.GetUltimateType("ssize_t", 0), "long");
    EXPECT_EQ(info.ResolveTypedef("ssize_t"), "ssize_t");  // one level reads only the lists

    // An empty map replaces the view, so ssize_t no longer resolves even though byName still holds
    // it.
    info.SetNameMap({});
    EXPECT_EQ(info.GetUltimateType("ssize_t", 0), "ssize_t");
}

// An expression is constant when its names are all in the map: "N * 2" passes, but "N + M" fails
// because M is absent. A plain number needs no name, and empty text is not constant.
TEST(ConstMapView, ConstantExpressionsReadTheViewedNames) {
    const std::map<std::string, int> constants{{"N", 1}, {"sizeof", 1}};
    CTypeInfo info;
    info.ViewConstMap(constants);
    const struct {
        const char* text;
        bool constant;
    } cases[] = {{"N * 2", true}, {"N + M", false}, {"4", true}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(info.IsConstantExpr(c.text), c.constant) << c.text;

    // The new map replaces the viewed one instead of adding to it, so N stops being constant as M
    // becomes so.
    info.SetConstMap({{"M", 1}});
    EXPECT_FALSE(info.IsConstantExpr("N * 2"));
    EXPECT_TRUE(info.IsConstantExpr("M * 2"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
