#pragma once
// The field order of every shared record, kept in one place.
//
// Each record header specialises RecordFields<R> with the record's fields in declaration
// order (the design numbers them from 1). The record layouts of the intermediate files
// (model/auxformat/layouts/) name a bound field by the member's name in this table, so a
// field has one name in the record, the writer and the loader; a test checks that each
// table lists every member once, in order.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace model {

// One field of a record: its name and the member that holds it.
template <class Record, class Value>
struct Field {
    std::string_view name;
    Value Record::*member;
};

// Specialised beside each record:
//   template <> struct RecordFields<R> { static constexpr std::tuple kFields{...}; };
template <class Record>
struct RecordFields;

template <class Record>
inline constexpr std::size_t kFieldCount =
    std::tuple_size_v<std::remove_cvref_t<decltype(RecordFields<Record>::kFields)>>;

// Calls fn(name, value) for every field of the record, in record order.
template <class Record, class Fn>
constexpr void ForEachField(Record& record, Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field.name, record.*(field.member)), ...); },
               RecordFields<std::remove_const_t<Record>>::kFields);
}

// The name of field n, counted from 1.
template <class Record, std::size_t N>
constexpr std::string_view FieldName() {
    static_assert(N >= 1 && N <= kFieldCount<Record>, "no such field");
    return std::get<N - 1>(RecordFields<Record>::kFields).name;
}

}  // namespace model

// Names a member once, so a table entry's text and member cannot disagree.
#define KELVO_FIELD(Record, member) ::model::Field{#member, &Record::member}
