#pragma once
// Answers whether a type name denotes an enumeration of the file's enum records, which
// one, and which enumeration declares an enumerator. Works on its own copies of the
// lists, or on the caller's tables in place (View), in the order given, without an index;
// one typedef level is followed.
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/records/declarations.h"

class CEnumTypeTable {
public:
    explicit CEnumTypeTable(std::vector<EnumData> enums);
    // The lists followed by the records of the two maps (declarations merged from included
    // headers), each map in key order.
    CEnumTypeTable(std::vector<EnumData> enums, std::vector<TypedefData> typedefs,
                   const std::map<std::string, EnumData>& moreEnums,
                   const std::map<std::string, TypedefData>& moreTypedefs);
    // The same tables read where they lie, without copies: the records the lists hold now
    // (records appended later stay unseen), then the header enums in key order, then of
    // the header typedefs (keyed by the type they name) the first of each key. Building one
    // costs nothing, so a caller may make one per question; it keeps the four alive while
    // it asks.
    static CEnumTypeTable View(const std::vector<EnumData>& enums, const std::vector<TypedefData>& typedefs,
                               const std::map<std::string, EnumData>& moreEnums,
                               const std::multimap<std::string, TypedefData>& moreTypedefs);

    // Replaces every typedef the table reads, viewed ones included.
    void SetTypedefList(std::vector<TypedefData> typedefs);

    // The name, with or without "enum ", or a typedef name standing for it, names an enum.
    bool IsEnumType(const std::string& typeName) const;
    // The first enum record the name denotes; an empty record when none.
    EnumData FindEnum(const std::string& typeName) const;
    // The enumerator names of FindEnum's record.
    std::vector<std::string> GetEnumerators(const std::string& typeName) const;
    // The stored name of the last enum whose enumerators include the identifier; "" if none.
    std::string GetEnumOfEnumerator(const std::string& identifier) const;

private:
    CEnumTypeTable() = default;

    // A caller's list and how many of its records count; the span is taken anew at each
    // question, as the list may have moved since.
    template <typename Record>
    struct ListView {
        const std::vector<Record>* list = nullptr;
        std::size_t count = 0;
        std::span<const Record> Records(const std::vector<Record>& own) const {
            return list == nullptr ? std::span<const Record>(own) : std::span<const Record>(list->data(), count);
        }
    };

    // IsEnumType trims the keyword's remainder and the record names; FindEnum takes both
    // as they are.
    const EnumData* FindMatch(const std::string& typeName, bool trimNames) const;
    // The typedef whose alias is the name: the list's first, else the header map's.
    const TypedefData* FindTypedef(const std::string& alias) const;

    std::vector<EnumData> enums;
    std::vector<TypedefData> typedefs;
    ListView<EnumData> enumView;
    ListView<TypedefData> typedefView;
    const std::map<std::string, EnumData>* moreEnumView = nullptr;
    const std::multimap<std::string, TypedefData>* moreTypedefView = nullptr;
};
