/*
 * Turns a value of a supported type into one line of text by recursing on its type at compile
 * time. TableValue picks the form; records go through TableFields and lists through TableSequence,
 * and both call back into TableValue for each part. The `nested` flag travels down with the calls:
 * false keeps the TAB-separated top level, and once a bracketed form is entered everything below
 * it is nested.
 */
#pragma once
// One canonical text for any table of the loader: a record is its fields in record
// order, TAB-separated at the top level; nested records read (a,b), lists [a,b], maps
// {key:value,...}. Texts escape '\', TAB, line breaks and, inside nested values, the
// characters that frame them.
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/records/field_table.h"

namespace probe {

template <class T>
concept TableRecord = requires { model::RecordFields<T>::kFields; };

inline std::string EscapeTableText(std::string_view text, bool nested) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                // Framing characters get a backslash only when nested: "a,b" becomes "a\,b" inside
                // a list but stays "a,b" as a top-level field, where only TAB separates.
                if (nested && std::string_view("(),:[]{}").find(c) != std::string_view::npos) out += '\\';
                out += c;
        }
    }
    return out;
}

// Declared ahead because the helpers below call it before its definition. The default of true
// means a caller must pass false explicitly to get the top-level form.
template <class T>
std::string TableValue(const T& value, bool nested = true);

template <class Range>
std::string TableSequence(const Range& range, char open, char close) {
    std::string out(1, open);
    bool first = true;
    for (const auto& element : range) {
        if (!first) out += ',';
        first = false;
        out += TableValue(element);
    }
    out += close;
    return out;
}

// A record's fields joined by `separator`.
template <TableRecord R>
std::string TableFields(const R& record, std::string_view separator, bool nested) {
    std::string out;
    bool first = true;
    model::ForEachField(record, [&](std::string_view, const auto& field) {
        if (!first) out += separator;
        first = false;
        out += TableValue(field, nested);
    });
    return out;
}

// Matches only maps with the default comparator and allocator; a map with its own comparator falls
// through to the list form, as [(key,value),...].
template <class T>
struct IsStdMap : std::false_type {};
template <class K, class V>
struct IsStdMap<std::map<K, V>> : std::true_type {};
template <class K, class V>
struct IsStdMap<std::multimap<K, V>> : std::true_type {};

template <class T>
struct IsStdPair : std::false_type {};
template <class A, class B>
struct IsStdPair<std::pair<A, B>> : std::true_type {};

template <class T>
std::string TableValue(const T& value, bool nested) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "1" : "0";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Without a precision, to_chars writes the shortest text that reads back to the same
        // value, independent of locale, so 0.1 gives "0.1".
        char text[64];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return EscapeTableText(value, nested);
    } else if constexpr (IsStdPair<T>::value) {
        return nested ? "(" + TableValue(value.first) + "," + TableValue(value.second) + ")"
                      : TableValue(value.first, false) + "\t" + TableValue(value.second, false);
    } else if constexpr (TableRecord<T>) {
        // A record holding "x" and the list 1, 2 gives x, TAB, [1,2] at the top level and
        // (x,[1,2]) when nested.
        return nested ? "(" + TableFields(value, ",", true) + ")" : TableFields(value, "\t", false);
    } else if constexpr (IsStdMap<T>::value) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, mapped] : value) {
            if (!first) out += ',';
            first = false;
            out += TableValue(key) + ":" + TableValue(mapped);
        }
        return out + "}";
    } else {
        return TableSequence(value, '[', ']');  // vector, set, array
    }
}

}  // namespace probe
