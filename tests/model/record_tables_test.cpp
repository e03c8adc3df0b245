// The field tables of the shared records: each lists every member of its record exactly
// once and in declaration order, a new record starts at defined values, and the positions
// that the file layouts name hold the fields they expect.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/records/records.h"
#include "support/all_records.h"
#include "support/record_samples.h"

namespace KELVO_TEST_UNIT {

namespace {

// Converts to any member type; only used in unevaluated brace-initialisations, to count
// the members of an aggregate.
struct AnyMember {
    // No body is needed, since the conversion is only named inside a requires-expression and never
    // called.
    template <class T>
    operator T() const;
};

// Tells whether T accepts as many initialisers as the sequence has indices. The values of the
// indices do not matter; each one only repeats AnyMember{} once.
template <class T, std::size_t... I>
constexpr bool InitialisableWith(std::index_sequence<I...>) {
    // Because T is a template parameter, a list that is too long makes the requires-expression
    // false instead of stopping the build.
    return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}

// The largest N for which T{N values} compiles: the number of members.
template <class T, std::size_t N = 0>
constexpr std::size_t AggregateMemberCount() {
    // An aggregate accepts fewer initialisers than it has members, so counting up stops at the
    // first length that is refused. For a struct of three ints, lengths 1, 2 and 3 compile and 4
    // does not, so the call with N = 3 returns 3. A C array member would be counted element by
    // element, because a conversion function cannot yield an array.
    if constexpr (InitialisableWith<T>(std::make_index_sequence<N + 1>{})) {
        return AggregateMemberCount<T, N + 1>();
    } else {
        return N;
    }
}

template <class R>
class RecordTable : public ::testing::Test {};
TYPED_TEST_SUITE(RecordTable, records_testing::AllRecords);

TYPED_TEST(RecordTable, ListsEveryMemberOnceInDeclarationOrder) {
    using R = TypeParam;
    // The count below holds only for an aggregate; with a constructor in the record, the braces
    // would try constructor arguments instead of members.
    static_assert(std::is_aggregate_v<R>);
    // An equal count alone would miss a member listed twice in place of another. The strictly
    // rising addresses below rule that out, so only the two checks together show that the table is
    // complete.
    EXPECT_EQ(AggregateMemberCount<R>(), model::kFieldCount<R>) << "a member is missing from the table";

    // Members of one access level lie at rising addresses in declaration order, so rising
    // addresses in table order mean the table follows the declaration.
    R record{};
    std::vector<std::uintptr_t> addresses;
    std::vector<std::string_view> names;
    model::ForEachField(record, [&](std::string_view name, auto& field) {
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&field));
        names.push_back(name);
    });
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size()) << "a name is listed twice";
    for (std::size_t i = 1; i < addresses.size(); ++i)
        EXPECT_LT(addresses[i - 1], addresses[i]) << "field " << i + 1 << " (" << names[i] << ") out of order";
}

// Checks a start value by the kind of field: numbers, bool included, against 0 or -1, nested
// records against T{}, and the rest by empty(). The flag matters for numbers only. The if
// constexpr branches keep empty() from being compiled for types that have none.
template <class T>
bool IsEmptyOrZero(const T& value, bool startsAtMinusOne) {
    if constexpr (std::is_arithmetic_v<T>) {
        return value == (startsAtMinusOne ? T(-1) : T(0));
    } else if constexpr (records_testing::Record<T>) {
        return value == T{};
    } else {
        return value.empty();
    }
}

TYPED_TEST(RecordTable, NewRecordStartsAtDefinedValues) {
    using R = TypeParam;
    // Value-initialised: numbers 0 (a span's end -1: it is open until it ends), texts and
    // lists empty.
    const R valueInit{};
    std::vector<std::string_view> notEmpty;
    model::ForEachField(valueInit, [&](std::string_view name, const auto& field) {
        // Only the end of a SpanRecord starts at -1; a field called end in another record would
        // still be held to 0.
        const bool minusOne = std::is_same_v<R, SpanRecord> && name == "end";
        if (!IsEmptyOrZero(field, minusOne)) notEmpty.push_back(name);
    });
    EXPECT_TRUE(notEmpty.empty()) << "first field not at its start value: " << notEmpty.front();

    // Default-initialised over garbage: a member without its own initialiser keeps the
    // garbage instead of the value above.
    alignas(R) unsigned char storage[sizeof(R)];
    // A four-byte integer left untouched holds 0xABABABAB, which is neither 0 nor -1, so a
    // forgotten initialiser cannot pass by luck.
    std::memset(storage, 0xAB, sizeof storage);
    // The missing parentheses or braces matter: R() or R{} would zero the members that lack an
    // initialiser and hide what this test looks for.
    R* fresh = new (storage) R;
    const auto* valueBytes = reinterpret_cast<const unsigned char*>(&valueInit);
    std::vector<std::string_view> uninitialised;
    model::ForEachField(*fresh, [&](std::string_view name, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        // Both objects have the same layout, so a field's distance from the start of storage finds
        // its counterpart in valueInit: a field 8 bytes in is compared with what lies at
        // valueBytes + 8.
        const std::size_t offset = reinterpret_cast<const unsigned char*>(&field) - storage;
        bool same = false;
        // Numbers are compared as bytes because an untouched one may hold no valid value of its
        // type, such as a bool filled with 0xAB. Texts, lists and nested records go through ==,
        // since equal objects of such types can differ in their bytes.
        if constexpr (std::is_arithmetic_v<T>)
            same = std::memcmp(&field, valueBytes + offset, sizeof(T)) == 0;
        else
            same = field == *reinterpret_cast<const T*>(valueBytes + offset);
        if (!same) uninitialised.push_back(name);
    });
    // An object made by placement new must be destroyed by hand, or what its fields own is not
    // released. This has to follow the loop, which still reads the fields.
    fresh->~R();
    EXPECT_TRUE(uninitialised.empty()) << "member without initialiser: " << uninitialised.front();
}

// Field counts as the file layouts give them.
TEST(RecordLayout, FieldCountsOfTheFileLayouts) {
    using model::kFieldCount;
    // Each pair holds the table's count, then the expected one. A failure names only the
    // zero-based entry, so entry 3 means EnumData. Adding a field to a listed record means
    // changing its number here too.
    const std::pair<std::size_t, std::size_t> counts[] = {
        {kFieldCount<VariantData>, 28},  {kFieldCount<StructData>, 12},    {kFieldCount<UnionData>, 12},
        {kFieldCount<EnumData>, 11},     {kFieldCount<TypedefData>, 15},   {kFieldCount<MacroData>, 9},
        {kFieldCount<FunNameData>, 25},  {kFieldCount<FunctionInfo>, 30},  {kFieldCount<RetData>, 9},
        {kFieldCount<FunDeclData>, 20},  {kFieldCount<FunUseData>, 15},    {kFieldCount<LibCallData>, 3},
        {kFieldCount<VarUseData>, 23},   {kFieldCount<ClassInfo>, 24},     {kFieldCount<ForData>, 13},
        {kFieldCount<WhileData>, 9},     {kFieldCount<DoData>, 10},        {kFieldCount<IfData>, 10},
        {kFieldCount<ElseIfData>, 12},   {kFieldCount<ElseData>, 8},       {kFieldCount<SwitchData>, 8},
        {kFieldCount<CaseData>, 12},     {kFieldCount<BreakData>, 6},      {kFieldCount<ContinueData>, 4},
        {kFieldCount<GotoData>, 4},      {kFieldCount<LabelData>, 3},      {kFieldCount<TryData>, 6},
        {kFieldCount<ThrowData>, 7},     {kFieldCount<CatchData>, 7},      {kFieldCount<FinallyData>, 7},
        {kFieldCount<ViolationEntry>, 9}, {kFieldCount<IncludeStateData>, 12}, {kFieldCount<SpanRecord>, 10},
        {kFieldCount<ConditionPartData>, 9}, {kFieldCount<LogicExpData>, 11}, {kFieldCount<AnotateData>, 10},
    };
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(counts[i].first, counts[i].second) << "entry " << i;
}

// Positions that the file layouts and the stages refer to by number.
struct FieldPosition {
    // The record name and the position only label a failure. Nothing ties them to the template
    // arguments of FieldName in the same row, so both places have to be changed together.
    std::string_view record;
    std::size_t position;
    std::string_view actual;
    std::string_view expected;
};

TEST(RecordLayout, PositionsNamedByTheFileLayouts) {
    using model::FieldName;
    // Positions count from 1: LabelData has three fields, and labelName, its last, is at position
    // 3.
    const FieldPosition cases[] = {
        {"VariantData", 6, FieldName<VariantData, 6>(), "kind"},
        {"VariantData", 23, FieldName<VariantData, 23>(), "prefix"},
        {"StructData", 6, FieldName<StructData, 6>(), "typeName"},
        {"StructData", 9, FieldName<StructData, 9>(), "beginLine"},
        {"UnionData", 5, FieldName<UnionData, 5>(), "beginLine"},
        {"UnionData", 10, FieldName<UnionData, 10>(), "typeName"},
        {"EnumData", 8, FieldName<EnumData, 8>(), "name"},
        {"EnumData", 11, FieldName<EnumData, 11>(), "enumValues"},
        {"TypedefData", 10, FieldName<TypedefData, 10>(), "name"},
        {"TypedefData", 12, FieldName<TypedefData, 12>(), "secondText"},
        {"MacroData", 6, FieldName<MacroData, 6>(), "isFunctionLike"},
        {"FunNameData", 13, FieldName<FunNameData, 13>(), "params"},
        {"FunNameData", 22, FieldName<FunNameData, 22>(), "intCol18"},
        {"FunctionInfo", 10, FieldName<FunctionInfo, 10>(), "returns"},
        {"FunctionInfo", 26, FieldName<FunctionInfo, 26>(), "classId"},
        {"RetData", 4, FieldName<RetData, 4>(), "line"},
        {"FunDeclData", 15, FieldName<FunDeclData, 15>(), "name"},
        {"FunUseData", 8, FieldName<FunUseData, 8>(), "serverFunSeq"},
        {"LibCallData", 2, FieldName<LibCallData, 2>(), "libName"},
        {"VarUseData", 14, FieldName<VarUseData, 14>(), "useType"},
        {"VarUseData", 22, FieldName<VarUseData, 22>(), "intList"},
        {"ClassInfo", 12, FieldName<ClassInfo, 12>(), "baseClasses"},
        {"ClassInfo", 16, FieldName<ClassInfo, 16>(), "relatedIds"},
        {"ForData", 5, FieldName<ForData, 5>(), "incrLine"},
        {"WhileData", 6, FieldName<WhileData, 6>(), "condText"},
        {"DoData", 7, FieldName<DoData, 7>(), "condText"},
        {"IfData", 9, FieldName<IfData, 9>(), "hasElse"},
        {"ElseIfData", 10, FieldName<ElseIfData, 10>(), "ifBeginLine"},
        {"ElseData", 7, FieldName<ElseData, 7>(), "prevBeginLine"},
        {"SwitchData", 7, FieldName<SwitchData, 7>(), "condText"},
        {"CaseData", 7, FieldName<CaseData, 7>(), "switchBeginLine"},
        {"BreakData", 3, FieldName<BreakData, 3>(), "breakLine"},
        {"ContinueData", 3, FieldName<ContinueData, 3>(), "continueLine"},
        {"GotoData", 4, FieldName<GotoData, 4>(), "targetLabel"},
        {"LabelData", 3, FieldName<LabelData, 3>(), "labelName"},
        {"CatchData", 5, FieldName<CatchData, 5>(), "tryBeginLine"},
        {"ViolationEntry", 4, FieldName<ViolationEntry, 4>(), "scopeId"},
        {"IncludeStateData", 4, FieldName<IncludeStateData, 4>(), "relPath"},
        {"SpanRecord", 4, FieldName<SpanRecord, 4>(), "end"},
        {"ConditionPartData", 9, FieldName<ConditionPartData, 9>(), "intCol12"},
        {"LogicExpData", 11, FieldName<LogicExpData, 11>(), "parts"},
        {"AnotateData", 6, FieldName<AnotateData, 6>(), "commentKind"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.record << " field " << c.position;
}

// A layout names a bound field by the member's entry in the record's field table, so the
// writer and the loader take it by the record's own name.
TEST(RecordLayout, BoundLayoutFieldsCarryTheRecordsFieldNames) {
    namespace layouts = model::auxformat::layouts;
    using model::FieldName;
    const auto& typ = layouts::kTyp;
    EXPECT_EQ(typ.fields[typ.IndexOf(FieldName<TypedefData, 10>())].name, "name");
    EXPECT_EQ(typ.fields[typ.IndexOf(FieldName<TypedefData, 12>())].name, "secondText");
    // One index serves both fields and bindings. A text column is bound through text and a number
    // column through number, each compared here with a pointer to the record's member.
    EXPECT_EQ(typ.bindings[typ.IndexOf("secondText")].text, &TypedefData::secondText);
    const auto& loop = layouts::kFor;
    EXPECT_EQ(loop.bindings[loop.IndexOf(FieldName<ForData, 5>())].number, &ForData::incrLine);
    // An unknown name yields fields.size(), one past the last index, so a result is a usable
    // subscript only when it is below that size.
    EXPECT_EQ(loop.IndexOf("noSuchField"), loop.fields.size());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
