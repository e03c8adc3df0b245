#pragma once
// DESIGN model/auxformat/: how an intermediate record is laid out. record_layout.h declares
// a layout and formats a record from it, aux_text.h the text conventions of the columns;
// every record's layout is in layouts/ (one header per file family).
//
// The layout of one intermediate record, declared once and read by both sides: the writer
// formats a record from its layout (FormatRecord), the loader reads a record line through
// the same layout (model/loader/record_reader.h). model/auxformat/layouts/ holds every
// layout; docs/aux-file-conventions.md describes the files for their readers.
//
// A layout is the record's fields in the order they stand on the line. Fixed fields come
// first, each in its columns (a number right-aligned, a text right-aligned by the overflow
// convention of aux_text.h); free texts follow, each behind its lead (" " before the first,
// "_Q_K_ " before each further one, as in " %s_Q_K_ %s"), the last running to the end of
// the line. Columns are counted from the widths, so a layout names no column.
//
// A field is either bound to a member of the record (Number(&WhileData::beginLine): its
// name is the member's name in the record's field table, model/records/field_table.h) or
// free (Number("ordinal")): the writer hands a free field's value by name, and the loader
// takes it back by name, for values that are not the record's own (running numbers, map
// keys, joined lists).
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/auxformat/aux_text.h"
#include "model/records/field_table.h"

namespace model::auxformat {

enum class FieldKind : unsigned char {
    kCode,       // the record code, right-aligned in six columns ("   004")
    kNumber,     // an integer right-aligned in `width` columns ("%6d")
    kFlag,       // a bool written as 0 or 1 in six columns; read: any value but 0 is set
    kFixedText,  // a text right-aligned in `width` columns; overflow convention of aux_text.h
    kClause,     // a .for clause: `width` columns, or written whole behind the separator
    kText,       // a free text behind its lead
    kLiteral,    // fixed bytes (`lead`), such as the blank before .lge's formula
};

// How the loader splits the free texts of a record.
enum class TextReading : unsigned char {
    kExact,    // every lead must stand, and no text may hold a further separator
    kLenient,  // a missing separator leaves that text and the later ones empty (the files
               // whose texts may have been broken over lines)
};

struct FieldSpec {
    std::string_view name;  // empty for a literal
    FieldKind kind = FieldKind::kNumber;
    int width = 0;          // fixed kinds
    std::string_view lead;  // kText: the bytes before the text; kLiteral: the bytes
    // kText: a text added to a designed record at its end, which files written before it
    // lack (read leniently: without its separator, the text before it runs to the end).
    bool addedLater = false;

    constexpr bool IsText() const { return kind == FieldKind::kText; }
};

// What a text's lead is made of: the separator that ends the text before it ("_Q_K_", "$",
// a line break, or nothing) and the pad after it (a blank or nothing).
struct Lead {
    std::string_view separator;
    std::string_view pad;
};
Lead SplitLead(std::string_view lead);

inline constexpr std::string_view kFirstTextLead = " ";
inline constexpr std::string_view kNextTextLead = "_Q_K_ ";

// ---- Free fields -------------------------------------------------------------------------
constexpr FieldSpec Code() { return {"recordCode", FieldKind::kCode, 6, {}}; }
constexpr FieldSpec Number(std::string_view name, int width = 6) { return {name, FieldKind::kNumber, width, {}}; }
constexpr FieldSpec Flag(std::string_view name) { return {name, FieldKind::kFlag, 6, {}}; }
constexpr FieldSpec FixedText(std::string_view name, int width) { return {name, FieldKind::kFixedText, width, {}}; }
constexpr FieldSpec Clause(std::string_view name, int width) { return {name, FieldKind::kClause, width, {}}; }
constexpr FieldSpec TextAfter(std::string_view lead, std::string_view name) {
    return {name, FieldKind::kText, 0, lead};
}
constexpr FieldSpec Text(std::string_view name) { return TextAfter(kFirstTextLead, name); }
constexpr FieldSpec NextText(std::string_view name) { return TextAfter(kNextTextLead, name); }
// The last text of a record, added after its layout was designed (lenient layouts only).
constexpr FieldSpec AddedText(std::string_view name) {
    FieldSpec field = NextText(name);
    field.addedLater = true;
    return field;
}
constexpr FieldSpec Literal(std::string_view bytes) {
    return {{}, FieldKind::kLiteral, static_cast<int>(bytes.size()), bytes};
}

// ---- Fields bound to a record member ---------------------------------------------------------
template <class Record>
struct Binding {
    int Record::*number = nullptr;
    bool Record::*flag = nullptr;
    std::string Record::*text = nullptr;
};

template <class Record>
struct BoundField {
    FieldSpec format;
    Binding<Record> binding;
};

namespace detail {

template <class Record, class A, class B>
constexpr bool SameMember(A Record::*a, B Record::*b) {
    if constexpr (std::is_same_v<A, B>) {
        return a == b;
    } else {
        return false;
    }
}

// The member's name in the record's field table; a member the table lacks does not compile.
template <class Record, class Value>
consteval std::string_view MemberName(Value Record::*member) {
    std::string_view name;
    std::apply([&](const auto&... field) { ((name = SameMember(field.member, member) ? field.name : name), ...); },
               RecordFields<Record>::kFields);
    if (name.empty()) throw "the member is not in the record's field table";
    return name;
}

}  // namespace detail

template <class Record>
consteval BoundField<Record> Number(int Record::*member, int width = 6) {
    return {Number(detail::MemberName(member), width), {member, nullptr, nullptr}};
}
template <class Record>
consteval BoundField<Record> Flag(bool Record::*member) {
    return {Flag(detail::MemberName(member)), {nullptr, member, nullptr}};
}
template <class Record>
consteval BoundField<Record> FixedText(std::string Record::*member, int width) {
    return {FixedText(detail::MemberName(member), width), {nullptr, nullptr, member}};
}
template <class Record>
consteval BoundField<Record> Clause(std::string Record::*member, int width) {
    return {Clause(detail::MemberName(member), width), {nullptr, nullptr, member}};
}
template <class Record>
consteval BoundField<Record> TextAfter(std::string_view lead, std::string Record::*member) {
    return {TextAfter(lead, detail::MemberName(member)), {nullptr, nullptr, member}};
}
template <class Record>
consteval BoundField<Record> Text(std::string Record::*member) {
    return TextAfter(kFirstTextLead, member);
}
template <class Record>
consteval BoundField<Record> NextText(std::string Record::*member) {
    return TextAfter(kNextTextLead, member);
}

// ---- The layout ------------------------------------------------------------------------------
// The record type of a layout whose fields are all free (the settings records of .qk).
struct NoRecord {};

template <class Record, std::size_t N>
struct RecordLayout {
    std::string_view code;  // the record code of typed files; empty elsewhere
    TextReading textReading = TextReading::kExact;
    std::array<FieldSpec, N> fields{};
    std::array<Binding<Record>, N> bindings{};

    constexpr std::span<const FieldSpec> Fields() const { return fields; }
    // The position of a field in the layout; N when there is none of that name.
    constexpr std::size_t IndexOf(std::string_view name) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (fields[i].name == name) return i;
        }
        return N;
    }
    // The first column of a field that stands at a fixed column (a fixed field, or the
    // first free text, whose lead stands right before it); -1 for any other.
    constexpr int ColumnOf(std::string_view name) const {
        int column = 0;
        for (const FieldSpec& field : fields) {
            if (field.IsText()) column += static_cast<int>(field.lead.size());
            if (field.name == name) return column;
            if (field.IsText() || field.kind == FieldKind::kClause) return -1;
            column += field.width;
        }
        return -1;
    }
    // How many lines one record takes: free texts behind a line break start a new one.
    constexpr int LineCount() const {
        int lines = 1;
        for (const FieldSpec& field : fields) {
            if (field.IsText() && field.lead == "\n") ++lines;
        }
        return lines;
    }
};

namespace detail {

template <class Record>
constexpr BoundField<Record> Bind(const FieldSpec& format) {
    return {format, {}};
}
template <class Record>
constexpr BoundField<Record> Bind(const BoundField<Record>& field) {
    return field;
}

}  // namespace detail

// Declares a layout: Layout<WhileData>("013", TextReading::kExact, Code(), ...).
template <class Record, class... Fields>
consteval RecordLayout<Record, sizeof...(Fields)> Layout(std::string_view code, TextReading reading,
                                                         Fields... fields) {
    RecordLayout<Record, sizeof...(Fields)> layout{code, reading, {}, {}};
    std::size_t i = 0;
    const auto place = [&](const auto& field) {
        const BoundField<Record> bound = detail::Bind<Record>(field);
        layout.fields[i] = bound.format;
        layout.bindings[i] = bound.binding;
        ++i;
    };
    (place(fields), ...);
    for (std::size_t a = 0; a < layout.fields.size(); ++a) {
        for (std::size_t b = a + 1; b < layout.fields.size(); ++b) {
            if (!layout.fields[a].name.empty() && layout.fields[a].name == layout.fields[b].name) {
                throw "two fields of one layout share a name";
            }
        }
    }
    return layout;
}

// ---- Writing ---------------------------------------------------------------------------------
// The value of one field: a number (flags as 0 or 1) or a text.
struct FieldValue {
    std::string_view name;
    long long number = 0;
    std::string_view text;

    constexpr FieldValue() = default;
    constexpr FieldValue(std::string_view name, long long number) : name(name), number(number) {}
    constexpr FieldValue(std::string_view name, std::string_view text) : name(name), text(text) {}
    FieldValue(std::string_view name, const std::string& text) : name(name), text(text) {}
    template <std::size_t M>
    constexpr FieldValue(std::string_view name, const char (&text)[M]) : name(name), text(text, M - 1) {}
};

// Appends the record to `out`: every field in layout order, then the overflow tails.
// `values` holds one value per field of the layout, in layout order (literals take none).
void FormatFields(std::string& out, std::string_view code, std::span<const FieldSpec> fields,
                  std::span<const FieldValue> values);

// The value of the free field `name` among `free`; a field without one is a fault of the
// writer (checked in debug builds) and is written as 0 or empty.
FieldValue FreeValue(std::string_view name, std::initializer_list<FieldValue> free);

// Appends the record's line (without the line break that may start it) to `out`.
template <class Record, std::size_t N>
void AppendLayout(std::string& out, const RecordLayout<Record, N>& layout, const Record& record,
                  std::initializer_list<FieldValue> free) {
    std::array<FieldValue, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const FieldSpec& field = layout.fields[i];
        const Binding<Record>& bound = layout.bindings[i];
        if (bound.number) {
            values[i] = FieldValue(field.name, static_cast<long long>(record.*bound.number));
        } else if (bound.flag) {
            values[i] = FieldValue(field.name, record.*bound.flag ? 1LL : 0LL);
        } else if (bound.text) {
            values[i] = FieldValue(field.name, std::string_view(record.*bound.text));
        } else if (field.kind != FieldKind::kLiteral && field.kind != FieldKind::kCode) {
            values[i] = FreeValue(field.name, free);
        }
    }
    FormatFields(out, layout.code, layout.fields, values);
}

// The record's line (without the line break that may start it).
template <class Record, std::size_t N>
std::string FormatLayout(const RecordLayout<Record, N>& layout, const Record& record,
                         std::initializer_list<FieldValue> free) {
    std::string out;
    AppendLayout(out, layout, record, free);
    return out;
}

template <class Record, std::size_t N>
    requires(!std::is_same_v<Record, NoRecord>)
std::string FormatRecord(const RecordLayout<Record, N>& layout, const Record& record,
                         std::initializer_list<FieldValue> free = {}) {
    return FormatLayout(layout, record, free);
}

// A record of free fields only.
template <std::size_t N>
std::string FormatRecord(const RecordLayout<NoRecord, N>& layout, std::initializer_list<FieldValue> free) {
    return FormatLayout(layout, NoRecord{}, free);
}

}  // namespace model::auxformat

namespace model::auxformat::layouts {

inline constexpr TextReading kExact = TextReading::kExact;
inline constexpr TextReading kLenient = TextReading::kLenient;

}  // namespace model::auxformat::layouts
