#pragma once
// The navigation tree's node ids: functions keep their ids (1 to 9999); files, folders,
// namespaces and classes take theirs above a base per kind.

namespace ui {

namespace node_ids {
constexpr int kSingleFileRoot = 0;
constexpr int kLastFunction = 9999;
constexpr int kFileBase = 20000;
constexpr int kLastFile = 29999;
constexpr int kFolderRoot = 30000;
// Sub-folders take 30001 up to this; the rest take kNoSelection.
constexpr int kLastFolder = 39999;
constexpr int kNamespaceBase = 40000;
constexpr int kLastNamespace = 49999;
constexpr int kClassBase = 50000;
constexpr int kLastClass = 59999;
// Marks nothing: an item with this id selects nothing.
constexpr int kNoSelection = 70000;

// The kinds of node a selection tells apart; each base itself is no node of its kind.
constexpr bool IsFileNode(int id) { return id == kSingleFileRoot || (id > kFileBase && id <= kLastFile); }
constexpr bool IsNamespaceNode(int id) { return id > kNamespaceBase && id <= kLastNamespace; }
constexpr bool IsClassNode(int id) { return id > kClassBase && id <= kLastClass; }
// The quality and metric pages take every id below the file base as a function's.
constexpr bool IsResultPageFunctionNode(int id) { return id >= 1 && id < kFileBase; }
}  // namespace node_ids

}  // namespace ui
