/*
 * Files the records of twelve block tables in one hash map under type and begin line, then answers
 * each lookup with a copy from it.
 */
#include "flow/graph/block_begin_index.h"

#include "flow/graph/block_records.h"

namespace pathwork {

namespace {

template <class Range, class Add>
void EachInList(const Range& table, Add add) {
    for (const auto& record : table) add(record);
}

template <class Map, class Add>
void EachInMap(const Map& table, Add add) {
    // The map's own key is ignored: forMap is keyed by incrLine, but the index needs the record's
    // beginLine.
    for (const auto& [key, record] : table) add(record);
}

}  // namespace

BlockBeginIndex::BlockBeginIndex(const FileTables& t) {
    auto adder = [this](int type) {
        // `type` is captured by value because the parameter is gone when the inner lambda runs;
        // `auto` lets it take each table's record type.
        return [this, type](const auto& record) { Add(type, record.beginLine, record.startLine, record.endLine); };
    };
    EachInList(t.ifList, adder(kind::kIf));
    EachInList(t.elseList, adder(kind::kElse));
    EachInList(t.whileList, adder(kind::kWhile));
    EachInList(t.doList, adder(kind::kDo));
    EachInList(t.switchList, adder(kind::kSwitch));
    EachInList(t.caseList, adder(kind::kCase));
    EachInMap(t.forMap, adder(kind::kFor));
    EachInMap(t.tryMap, adder(kind::kTry));
    EachInMap(t.catchMap, adder(kind::kCatch));
    EachInMap(t.finallyMap, adder(kind::kFinally));
    EachInMap(t.syncMap, adder(kind::kSync));
    EachInList(t.elseIfList, adder(kind::kElseIf));
}

void BlockBeginIndex::Add(int type, int beginLine, int startLine, int endLine) {
    BlockData data;
    data.startLine = startLine;
    data.endLine = endLine;
    data.type = type;
    firstByBegin.emplace(Key(type, beginLine), data);  // an earlier record of the line stays
}

BlockData BlockBeginIndex::Of(int type, int beginLine) const {
    auto found = firstByBegin.find(Key(type, beginLine));
    // A miss gives a default BlockData, so callers test for type 0.
    return found == firstByBegin.end() ? BlockData{} : found->second;
}

}  // namespace pathwork
