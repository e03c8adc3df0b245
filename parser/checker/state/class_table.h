#pragma once
// ClassTable: every class record of the file by number, and the numbers of each class name.
// Type names, qualifiers and base lists are looked up by name many times per function; a
// walk of the whole table for each made the checker's time grow with the product of classes
// and functions, so the numbers of one name are kept together, ascending, which is the order
// a walk of the table meets them in (the lookups' tie-breaks depend on it).
//
// Records enter only through Put. A record found through find may have its other fields
// changed in place, not its name.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/records.h"

class ClassTable {
public:
    using Records = std::map<int, ClassInfo>;
    using iterator = Records::iterator;
    using const_iterator = Records::const_iterator;

    // A table of its own records.
    ClassTable() = default;
    // A table whose records live in `home`, a map that outlives it (the writer's table).
    explicit ClassTable(Records& home) : records(home) {}
    ClassTable(const ClassTable&) = delete;
    ClassTable& operator=(const ClassTable&) = delete;

    // Stores the record under its class number, replacing one stored there before.
    void Put(const ClassInfo& record) {
        auto [at, inserted] = records.try_emplace(record.classId, record);
        if (!inserted) {
            if (at->second.className != record.className) Unlist(record.classId, at->second.className);
            at->second = record;
        }
        List(record.classId, record.className);
    }

    // The records named name, in ascending number; empty when there is none.
    std::vector<const ClassInfo*> Named(const std::string& name) const {
        std::vector<const ClassInfo*> named;
        auto found = byName.find(name);
        if (found == byName.end()) return named;
        named.reserve(found->second.size());
        for (int number : found->second) named.push_back(&records.at(number));
        return named;
    }
    bool HasName(const std::string& name) const { return byName.count(name) != 0; }

    const Records& All() const { return records; }
    operator const Records&() const { return records; }  // NOLINT: read where a map is wanted

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }
    iterator find(int number) { return records.find(number); }
    const_iterator find(int number) const { return records.find(number); }
    std::size_t count(int number) const { return records.count(number); }
    const ClassInfo& at(int number) const { return records.at(number); }
    ClassInfo& at(int number) { return records.at(number); }

private:
    // Adds the number to its name's list at its place (mostly the end), once.
    void List(int number, const std::string& name) {
        std::vector<int>& numbers = byName[name];
        auto place = numbers.end();
        while (place != numbers.begin() && *(place - 1) > number) --place;
        if (place != numbers.begin() && *(place - 1) == number) return;
        numbers.insert(place, number);
    }
    void Unlist(int number, const std::string& name) {
        auto found = byName.find(name);
        if (found == byName.end()) return;
        std::erase(found->second, number);
        if (found->second.empty()) byName.erase(found);
    }

    Records ownRecords;
    Records& records = ownRecords;
    std::unordered_map<std::string, std::vector<int>> byName;
};
