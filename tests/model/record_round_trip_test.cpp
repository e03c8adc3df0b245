// A shared record written field by field, in the order of its field table, into one
// separator-delimited line reads back equal; the writer and the loader keep that order.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/records/records.h"
#include "support/all_records.h"
#include "support/record_samples.h"

namespace KELVO_TEST_UNIT {

namespace {

using records_testing::DecodeRecord;
using records_testing::EncodeRecord;
using records_testing::MakeDistinct;

template <class R>
class RecordRoundTrip : public ::testing::Test {};
TYPED_TEST_SUITE(RecordRoundTrip, records_testing::AllRecords);

TYPED_TEST(RecordRoundTrip, ReadsBackEqualFromOneLine) {
    using R = TypeParam;
    const R original = MakeDistinct<R>();
    // A sample equal to a new record would let a DecodeRecord that fills nothing pass the
    // comparison at the end.
    ASSERT_FALSE(original == R{}) << "the sample must differ from a new record";

    const std::string line = EncodeRecord(original);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "the record must stay one line";

    R readBack{};
    ASSERT_TRUE(DecodeRecord(line, readBack)) << line;
    EXPECT_TRUE(readBack == original) << line;
}

TYPED_TEST(RecordRoundTrip, EqualityCoversEveryField) {
    using R = TypeParam;
    const R original = MakeDistinct<R>();
    R changed = original;
    std::vector<std::string_view> ignored;
    // One field at a time goes back to its empty or zero value and is restored before the next, so
    // the two records differ in that field alone. This relies on MakeDistinct giving each field a
    // value other than that one; otherwise a field that is compared would still be listed as
    // ignored.
    model::ForEachField(changed, [&](std::string_view name, auto& field) {
        auto saved = field;
        field = std::remove_cvref_t<decltype(field)>{};
        if (changed == original) ignored.push_back(name);
        field = saved;
    });
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(ignored.empty()) << "operator== ignores " << ignored.front();
}

TYPED_TEST(RecordRoundTrip, LineWithAFieldMissingIsRejected) {
    using R = TypeParam;
    std::vector<std::string> parts = records_testing::SplitParts(EncodeRecord(MakeDistinct<R>()));
    // One part short, the line must be refused, not read with the last field left at its default.
    parts.pop_back();
    R readBack{};
    EXPECT_FALSE(DecodeRecord(records_testing::JoinParts(parts), readBack));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
