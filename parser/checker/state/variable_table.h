#pragma once
// VariableTable: every variable record of the file by number, and the same records by
// name. A name in an expression is looked up many times per function; walking the whole
// table for each made the checker's time grow with the product of the two, so the records
// of one name are kept together, in ascending number as a walk of the table meets them.
//
// Within a name the records are also kept by function, by owning class and by kind, as the
// lookups ask for the locals of one function, the members of one class and the variables
// at file level: a name that every function declares (a parameter "a") made each of those
// walk every function's record.
//
// Records enter and are replaced only through Put, which keeps the views in step. A record
// found through find may have its other fields changed in place, not its name, function,
// owner or kind.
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

    // A table of its own records.
    VariableTable() = default;
    // A table whose records live in `home`, a map that outlives it (the writer's table).
    explicit VariableTable(Records& home) : records(home) {}
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;

    // Stores the record under its number, replacing one stored there before.
    void Put(const VariantData& record) {
        auto [at, inserted] = records.try_emplace(record.id, record);
        if (inserted) {
            List(at);
        } else if (SameListing(at->second, record)) {
            at->second = record;
        } else {
            Unlist(at);
            at->second = record;
            List(at);
        }
    }

    // The records named name, in ascending number; empty when there is none.
    const NamedRecords& Named(const std::string& name) const {
        auto found = byName.find(name);
        return found == byName.end() ? None() : found->second.all;
    }
    // The same, narrowed to one function (funSeq), one owning class (ownerTypeId) or one kind.
    const NamedRecords& NamedInFunction(const std::string& name, int funSeq) const {
        return Within(name, &Listing::byFunction, funSeq);
    }
    const NamedRecords& NamedWithOwner(const std::string& name, int ownerTypeId) const {
        return Within(name, &Listing::byOwner, ownerTypeId);
    }
    const NamedRecords& NamedOfKind(const std::string& name, int kind) const {
        return Within(name, &Listing::byKind, kind);
    }

    const Records& All() const { return records; }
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
    // The records of one name, all of them and grouped by function, owner and kind.
    struct Listing {
        NamedRecords all;
        std::unordered_map<int, NamedRecords> byFunction;
        std::unordered_map<int, NamedRecords> byOwner;
        std::unordered_map<int, NamedRecords> byKind;
    };
    using Group = std::unordered_map<int, NamedRecords> Listing::*;

    static const NamedRecords& None() {
        static const NamedRecords none;
        return none;
    }
    static bool SameListing(const VariantData& a, const VariantData& b) {
        return a.name == b.name && a.funSeq == b.funSeq && a.ownerTypeId == b.ownerTypeId && a.kind == b.kind;
    }
    const NamedRecords& Within(const std::string& name, Group group, int key) const {
        auto found = byName.find(name);
        if (found == byName.end()) return None();
        const auto& lists = found->second.*group;
        auto list = lists.find(key);
        return list == lists.end() ? None() : list->second;
    }

    // Adds the record to a list at its place by number (mostly the end).
    static void Insert(NamedRecords& named, const_iterator at) {
        auto place = named.end();
        while (place != named.begin() && at->first < (*(place - 1))->first) --place;
        named.insert(place, at);
    }
    void List(const_iterator at) {
        Listing& listing = byName[at->second.name];
        Insert(listing.all, at);
        Insert(listing.byFunction[at->second.funSeq], at);
        Insert(listing.byOwner[at->second.ownerTypeId], at);
        Insert(listing.byKind[at->second.kind], at);
    }
    void Unlist(const_iterator at) {
        auto found = byName.find(at->second.name);
        if (found == byName.end()) return;
        Listing& listing = found->second;
        std::erase(listing.all, at);
        std::erase(listing.byFunction[at->second.funSeq], at);
        std::erase(listing.byOwner[at->second.ownerTypeId], at);
        std::erase(listing.byKind[at->second.kind], at);
    }

    Records ownRecords;
    Records& records = ownRecords;
    std::unordered_map<std::string, Listing> byName;
};
