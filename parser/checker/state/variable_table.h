#pragma once
// VariableTable: every variable record of the file by number, and the same records by
// name. A name in an expression is looked up many times per function; walking the whole
// table for each made the checker's time grow with the product of the two, so the records
// of one name are kept together, in ascending number as a walk of the table meets them.
//
// Records enter and are replaced only through Put, which keeps the two views in step. A
// record found through find may have its other fields changed in place, not its name.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/records.h"

class VariableTable {
public:
    using Records = std::map<int, VariantData>;
    using iterator = Records::iterator;
    using const_iterator = Records::const_iterator;
    // The records of one name, in ascending number.
    using NamedRecords = std::vector<const_iterator>;

    // Stores the record under its number, replacing one stored there before.
    void Put(const VariantData& record) {
        auto [at, inserted] = records.try_emplace(record.id, record);
        if (inserted) {
            List(at);
        } else if (at->second.name == record.name) {
            at->second = record;
        } else {
            Unlist(at);
            at->second = record;
            List(at);
        }
    }

    // The records named name, in ascending number; empty when there is none.
    const NamedRecords& Named(const std::string& name) const {
        static const NamedRecords none;
        auto found = byName.find(name);
        return found == byName.end() ? none : found->second;
    }

    const Records& All() const { return records; }
    // Exchanges the records with the caller's map, so that a writer can read them without a
    // copy; a second call gives them back. The name index keeps iterators to the records,
    // which a swap leaves valid, so nothing may be put or looked up in between.
    void SwapRecords(Records& other) { records.swap(other); }
    operator const Records&() const { return records; }  // NOLINT: read where a map is wanted

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    iterator begin() { return records.begin(); }
    iterator end() { return records.end(); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }
    iterator find(int number) { return records.find(number); }
    const_iterator find(int number) const { return records.find(number); }
    iterator lower_bound(int number) { return records.lower_bound(number); }
    const_iterator lower_bound(int number) const { return records.lower_bound(number); }
    iterator upper_bound(int number) { return records.upper_bound(number); }
    const_iterator upper_bound(int number) const { return records.upper_bound(number); }

private:
    static bool Before(const_iterator a, const_iterator b) { return a->first < b->first; }

    // Adds the record to its name's list at its place by number (mostly the end).
    void List(const_iterator at) {
        NamedRecords& named = byName[at->second.name];
        auto place = named.end();
        while (place != named.begin() && Before(at, *(place - 1))) --place;
        named.insert(place, at);
    }
    void Unlist(const_iterator at) {
        auto found = byName.find(at->second.name);
        if (found == byName.end()) return;
        std::erase(found->second, at);
    }

    Records records;
    std::unordered_map<std::string, NamedRecords> byName;
};
