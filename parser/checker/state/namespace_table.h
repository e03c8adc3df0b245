#pragma once
// NamespaceTable: the file's namespace bodies by record key, and the keys of the bodies of
// each namespace number, of each qualified name (without a leading "::") and of each
// enclosing namespace number. Name lookup asks for a namespace by number, path or parent
// for almost every name; a walk of the whole table for each made a file with many
// namespace bodies cost the product of the two. Each list holds its keys ascending, the
// order a walk of the table meets the bodies in, so "the first body that matches" stays
// the first of its list.
//
// Bodies enter only through Put; a body is not changed once filed.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/records.h"

class NamespaceTable {
public:
    using Records = std::map<int, NamespaceInfo>;
    using const_iterator = Records::const_iterator;
    using Keys = std::vector<int>;

    // A table of its own bodies.
    NamespaceTable() = default;
    // A table whose bodies live in `home`, a map that outlives it (the writer's table).
    explicit NamespaceTable(Records& home) : records(home) {}
    NamespaceTable(const NamespaceTable&) = delete;
    NamespaceTable& operator=(const NamespaceTable&) = delete;

    // Files the body under its record key; a key already filed is replaced.
    void Put(const NamespaceInfo& record) {
        auto [at, inserted] = records.try_emplace(record.recordKey, record);
        if (!inserted) {
            Unlist(at->second);
            at->second = record;
        }
        List(at->second);
    }

    // Files the body unless its key is filed already (the body filed first stays).
    void Add(const NamespaceInfo& record) {
        auto [at, inserted] = records.try_emplace(record.recordKey, record);
        if (inserted) List(at->second);
    }

    // The first body (lowest key) of a namespace number, of a path, or nullptr.
    const NamespaceInfo* FirstOfNumber(int namespaceId) const { return First(byNumber, namespaceId); }
    const NamespaceInfo* FirstOfPath(const std::string& plainPath) const { return First(byPath, plainPath); }
    // The first body whose whole name is written exactly so (with or without the "::").
    const NamespaceInfo* FirstOfWholeName(const std::string& wholeName) const {
        auto found = byPath.find(PathKey(wholeName));
        if (found == byPath.end()) return nullptr;
        for (int key : found->second) {
            if (records.at(key).wholeName == wholeName) return &records.at(key);
        }
        return nullptr;
    }
    const NamespaceInfo* LastOfPath(const std::string& plainPath) const {
        auto found = byPath.find(plainPath);
        return found == byPath.end() ? nullptr : &records.at(found->second.back());
    }
    // The bodies directly inside a namespace number (0: file level), by ascending key.
    std::vector<const NamespaceInfo*> ChildrenOf(int parentId) const {
        std::vector<const NamespaceInfo*> children;
        auto found = byParent.find(parentId);
        if (found == byParent.end()) return children;
        children.reserve(found->second.size());
        for (int key : found->second) children.push_back(&records.at(key));
        return children;
    }

    // The qualified name a body is listed under: its whole name without a leading "::".
    static std::string PathKey(const std::string& wholeName) {
        return wholeName.compare(0, 2, "::") == 0 ? wholeName.substr(2) : wholeName;
    }

    const Records& All() const { return records; }
    operator const Records&() const { return records; }  // NOLINT: read where a map is wanted

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }
    const_iterator find(int key) const { return records.find(key); }

private:
    template <typename Index, typename Key>
    const NamespaceInfo* First(const Index& index, const Key& key) const {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &records.at(found->second.front());
    }
    static void Insert(Keys& keys, int key) {
        auto place = keys.end();
        while (place != keys.begin() && *(place - 1) > key) --place;
        keys.insert(place, key);
    }
    template <typename Index, typename Key>
    static void Remove(Index& index, const Key& key, int recordKey) {
        auto found = index.find(key);
        if (found == index.end()) return;
        std::erase(found->second, recordKey);
        if (found->second.empty()) index.erase(found);
    }
    void List(const NamespaceInfo& record) {
        Insert(byNumber[record.namespaceId], record.recordKey);
        Insert(byPath[PathKey(record.wholeName)], record.recordKey);
        Insert(byParent[record.parentId], record.recordKey);
    }
    void Unlist(const NamespaceInfo& record) {
        Remove(byNumber, record.namespaceId, record.recordKey);
        Remove(byPath, PathKey(record.wholeName), record.recordKey);
        Remove(byParent, record.parentId, record.recordKey);
    }

    Records ownRecords;
    Records& records = ownRecords;
    std::unordered_map<int, Keys> byNumber;
    std::unordered_map<std::string, Keys> byPath;
    std::unordered_map<int, Keys> byParent;
};
