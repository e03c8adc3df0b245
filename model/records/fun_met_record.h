#pragma once
// The metrics of one function (_fun.met), written once in metric_table.inc: the record's
// members, the loader's field order, the codes the loader stores, the lines the metric
// engine writes and the metric report's labels all come from its rows. Adding a metric is
// one row there.
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "model/records/field_table.h"

// The metrics of one function; each member takes one metric code of _fun.met.
struct FunMetRecord {
    int id = 0;     // slot 1: the function id
    int spare = 0;  // slot 22: no code fills it
#define KELVO_METRIC(code, slot, name, type, label) type name = 0;
#include "model/records/metric_table.inc"
#undef KELVO_METRIC

    bool operator==(const FunMetRecord&) const = default;
};

namespace fun_met {

// One row of the table.
struct MetricRow {
    int code = 0;
    int slot = 0;
    std::string_view name;
    bool isAverage = false;  // a float, written with one decimal
    std::string_view label;
};

inline constexpr MetricRow kMetricRows[] = {
#define KELVO_METRIC(code, slot, name, type, label) MetricRow{code, slot, #name, std::is_same_v<type, float>, label},
#include "model/records/metric_table.inc"
#undef KELVO_METRIC
};

// The lines of one function in the file, and the record's slots (the id and the spare one
// included).
inline constexpr int kMetricCount = static_cast<int>(std::size(kMetricRows));
inline constexpr int kIdSlot = 1;
inline constexpr int kSpareSlot = 22;
inline constexpr int kSlotCount = kMetricCount + 2;

// The metric report's labels, by the member's name (kMetricLabels.totalLines).
struct MetricLabels {
#define KELVO_METRIC(code, slot, name, type, label) std::string_view name = label;
#include "model/records/metric_table.inc"
#undef KELVO_METRIC
};
inline constexpr MetricLabels kMetricLabels{};

namespace detail {

// Codes are unique and not negative; the slots, with the id's and the spare one, are 1 to
// kSlotCount, each once.
constexpr bool WellFormed() {
    std::array<int, kSlotCount + 1> slotUses{};
    slotUses[kIdSlot] = 1;
    slotUses[kSpareSlot] = 1;
    for (std::size_t i = 0; i < std::size(kMetricRows); ++i) {
        const MetricRow& row = kMetricRows[i];
        if (row.code < 0 || row.slot < 1 || row.slot > kSlotCount) return false;
        ++slotUses[static_cast<std::size_t>(row.slot)];
        for (std::size_t j = i + 1; j < std::size(kMetricRows); ++j) {
            if (kMetricRows[j].code == row.code) return false;
        }
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (slotUses[static_cast<std::size_t>(slot)] != 1) return false;
    }
    return true;
}

static_assert(WellFormed(), "metric_table.inc must give every code once and fill every slot but 1 and 22 once");

// The members in the table's order, the id and the spare one first.
inline constexpr std::tuple kFieldsInTableOrder{
    KELVO_FIELD(FunMetRecord, id),
    KELVO_FIELD(FunMetRecord, spare),
#define KELVO_METRIC(code, slot, name, type, label) KELVO_FIELD(FunMetRecord, name),
#include "model/records/metric_table.inc"
#undef KELVO_METRIC
};

constexpr std::size_t TableIndexOfSlot(int slot) {
    if (slot == kIdSlot) return 0;
    if (slot == kSpareSlot) return 1;
    for (std::size_t i = 0; i < std::size(kMetricRows); ++i) {
        if (kMetricRows[i].slot == slot) return i + 2;
    }
    return 0;
}

template <std::size_t... Slot>
constexpr auto FieldsInSlotOrder(std::index_sequence<Slot...>) {
    return std::tuple{std::get<TableIndexOfSlot(static_cast<int>(Slot) + 1)>(kFieldsInTableOrder)...};
}

}  // namespace detail
}  // namespace fun_met

namespace model {

// The loader's field order: by slot.
template <>
struct RecordFields<FunMetRecord> {
    static constexpr auto kFields =
        fun_met::detail::FieldsInSlotOrder(std::make_index_sequence<static_cast<std::size_t>(fun_met::kSlotCount)>());
};

}  // namespace model
