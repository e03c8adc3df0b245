/*
 * Fills records with sample values and turns them into text and back by compile-time recursion
 * over field types. Each job pairs a record function, which walks the fields through
 * model::ForEachField, with a value function that picks a branch by type and hands nested records
 * back to the record function. Encoding escapes once per nesting level and decoding undoes one
 * level per split, so the two must keep the same field order and the same type branches.
 */
#pragma once
// Test tooling for the shared records, driven by their field tables:
//   FillDistinct  gives every field of a record a value of its own (texts hold the
//                 characters that break naive layouts: '|', '\', a newline, "_Q_K_");
//   EncodeRecord  writes the fields in record order as one '|'-separated line;
//   DecodeRecord  reads such a line back.
// Nested records and containers are encoded recursively (count first), so any record
// round-trips. Writer and loader tests use FillDistinct to build records whose fields
// can be told apart.
#include <charconv>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/records/field_table.h"

namespace records_testing {

// Satisfied by a type for which model::RecordFields offers kFields.
template <class T>
concept Record = requires { model::RecordFields<T>::kFields; };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
// A multimap counts as a map too and shares the map branches; IsMultimap singles it out where
// filling differs.
template <class K, class V>
struct IsMap<std::multimap<K, V>> : std::true_type {};

template <class T>
struct IsMultimap : std::false_type {};
template <class K, class V>
struct IsMultimap<std::multimap<K, V>> : std::true_type {};

// ---- filling ----

inline std::string DistinctText(int n) {
    std::string text = "t";
    text += std::to_string(n);
    text += "|\\ _Q_K_\n";
    return text;
}

// Declared ahead because it and FillRecord call each other: for an int or std::string field,
// argument-dependent lookup would not find a template declared later in this namespace.
template <class T>
void FillDistinct(T& value, int& counter);

template <Record R>
void FillRecord(R& record, int& counter) {
    model::ForEachField(record, [&](std::string_view, auto& field) { FillDistinct(field, counter); });
}

template <class T>
void FillDistinct(T& value, int& counter) {
    if constexpr (std::is_same_v<T, bool>) {
        // A bool has no room for a distinct value, so it takes no number from the counter.
        value = true;
    } else if constexpr (std::is_same_v<T, int>) {
        value = ++counter;
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = DistinctText(++counter);
    } else if constexpr (IsVector<T>::value) {
        // Two elements make a swap visible: from counter 0, a vector of int becomes {1, 2}.
        value.assign(2, typename T::value_type{});
        for (auto& element : value) FillDistinct(element, counter);
    } else if constexpr (IsMap<T>::value) {
        value.clear();
        // The first key is drawn before the loop so that both rounds can share it. From counter 0,
        // a map of int to int gets 1:2 and 3:4, a multimap 1:2 and 1:3.
        typename T::key_type key{};
        FillDistinct(key, counter);
        for (int i = 0; i < 2; ++i) {
            // A multimap gets two entries under one key, so their order is tested too.
            if (!IsMultimap<T>::value && i > 0) FillDistinct(key, counter);
            typename T::mapped_type mapped{};
            FillDistinct(mapped, counter);
            value.insert({key, mapped});
        }
    } else {
        // Types are matched exactly, so a long or an enum field stops the build here; a new field
        // type needs a branch in filling, encoding and decoding alike.
        static_assert(Record<T>, "no fill rule for this field type");
        FillRecord(value, counter);
    }
}

template <Record R>
R MakeDistinct(int start = 0) {
    R record{};
    // `start` is this function's own copy and serves as the counter; the first number handed out
    // is start + 1, so records with starts far enough apart share no numbers.
    FillRecord(record, start);
    return record;
}

// ---- one-line encoding ----

inline std::string JoinParts(const std::vector<std::string>& parts) {
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) line += '|';
        for (char c : parts[i]) {
            // The escape character is escaped as well, so a backslash followed by "n" in a text
            // becomes two backslashes and "n", and cannot be mistaken for the mark of a newline.
            if (c == '\\' || c == '|') line += '\\';
            if (c == '\n') {
                line += "\\n";
                continue;
            }
            line += c;
        }
    }
    return line;
}

inline std::vector<std::string> SplitParts(std::string_view line) {
    // Starting with one part makes an empty line a single empty part, so callers may read parts[0]
    // without a check.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A backslash at the very end has nothing to escape and is kept as an ordinary character.
        if (c == '\\' && i + 1 < line.size()) {
            char next = line[++i];
            parts.back() += next == 'n' ? '\n' : next;
        } else if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

template <class T>
std::string EncodeValue(const T& value);

template <Record R>
std::string EncodeRecord(const R& record) {
    std::vector<std::string> parts;
    model::ForEachField(record, [&](std::string_view, const auto& field) { parts.push_back(EncodeValue(field)); });
    return JoinParts(parts);
}

template <class T>
std::string EncodeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "1" : "0";
    } else if constexpr (std::is_same_v<T, int>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        // The parts "2", "a|b", "c" join to 2|a\|b|c. As a field of a record that text is escaped
        // once more, to 2\|a\\\|b\|c, so the outer split sees one part.
        std::vector<std::string> parts{std::to_string(value.size())};
        for (const auto& element : value) parts.push_back(EncodeValue(element));
        return JoinParts(parts);
    } else if constexpr (IsMap<T>::value) {
        std::vector<std::string> parts{std::to_string(value.size())};
        for (const auto& [key, mapped] : value) {
            parts.push_back(EncodeValue(key));
            parts.push_back(EncodeValue(mapped));
        }
        return JoinParts(parts);
    } else {
        static_assert(Record<T>, "no encoding for this field type");
        return EncodeRecord(value);
    }
}

template <class T>
bool DecodeValue(const std::string& text, T& value);

// Reads a line written by EncodeRecord; false when it does not hold the record's fields.
template <Record R>
bool DecodeRecord(std::string_view line, R& record) {
    std::vector<std::string> parts = SplitParts(line);
    // The exact count is what keeps parts[next++] below within bounds.
    if (parts.size() != model::kFieldCount<R>) return false;
    bool ok = true;
    std::size_t next = 0;
    // After the first failure the remaining fields are left untouched, but those already read keep
    // their new values.
    model::ForEachField(record, [&](std::string_view, auto& field) { ok = ok && DecodeValue(parts[next++], field); });
    return ok;
}

inline bool DecodeCount(const std::string& text, std::size_t& count) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be digits: "2x" stops early and empty text gives an error, so both are
    // refused.
    return error == std::errc() && end == text.data() + text.size();
}

template <class T>
bool DecodeValue(const std::string& text, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (text != "0" && text != "1") return false;
        value = text == "1";
        return true;
    } else if constexpr (std::is_same_v<T, int>) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = text;
        return true;
    } else if constexpr (IsVector<T>::value) {
        std::vector<std::string> parts = SplitParts(text);
        std::size_t count = 0;
        // The count is compared with the parts really present before it sizes the vector.
        if (!DecodeCount(parts[0], count) || parts.size() != count + 1) return false;
        value.assign(count, typename T::value_type{});
        for (std::size_t i = 0; i < count; ++i)
            if (!DecodeValue(parts[i + 1], value[i])) return false;
        return true;
    } else if constexpr (IsMap<T>::value) {
        std::vector<std::string> parts = SplitParts(text);
        std::size_t count = 0;
        if (!DecodeCount(parts[0], count) || parts.size() != 2 * count + 1) return false;
        value.clear();
        for (std::size_t i = 0; i < count; ++i) {
            typename T::key_type key{};
            typename T::mapped_type mapped{};
            if (!DecodeValue(parts[2 * i + 1], key) || !DecodeValue(parts[2 * i + 2], mapped)) return false;
            // Entries with equal keys are inserted behind one another, so a multimap keeps the
            // order in which they were written.
            value.insert({key, mapped});
        }
        return true;
    } else {
        static_assert(Record<T>, "no decoding for this field type");
        return DecodeRecord(text, value);
    }
}

}  // namespace records_testing
