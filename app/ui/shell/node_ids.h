#pragma once
// The navigation tree's node ids: functions keep their ids (1 to 9999); files, folders,
// namespaces and classes take theirs above a base per kind. The file range holds as many
// files as the settings let a project load (_max_file_count, at most 10000), so the root of
// a folder project takes the namespace base, which no namespace takes.

namespace ui {

namespace node_ids {
constexpr int kSingleFileRoot = 0;
constexpr int kLastFunction = 9999;
constexpr int kFileBase = 20000;
constexpr int kLastFile = 30000;
// Sub-folders take kFolderBase + 1 up to kLastFolder; the rest take kNoSelection.
constexpr int kFolderBase = kLastFile;
constexpr int kLastFolder = 39999;
constexpr int kNamespaceBase = 40000;
constexpr int kFolderRoot = kNamespaceBase;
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

// The node ids of what a project document numbers, range-checked: a number its kind's range
// cannot hold (a damaged or edited document, a file index past the file range) gives
// kNoSelection, an item that selects nothing, instead of another node's id.
// A file: its Index above the file base.
constexpr int FileNodeId(int index) { return index >= 1 && index <= kLastFile - kFileBase ? kFileBase + index : kNoSelection; }
// A namespace: its Id above the namespace base.
constexpr int NamespaceNodeId(int id) {
    return id >= 1 && id <= kLastNamespace - kNamespaceBase ? kNamespaceBase + id : kNoSelection;
}
// A class: its Id above the class base (struct and union numbers run past the class range,
// up to kNoSelection).
constexpr int ClassNodeId(int id) { return id >= 1 && id < kNoSelection - kClassBase ? kClassBase + id : kNoSelection; }
// A function keeps its Id: below the file base, or past kNoSelection for a header's inline one.
constexpr int FunctionNodeId(int id) { return IsResultPageFunctionNode(id) || id > kNoSelection ? id : kNoSelection; }
}  // namespace node_ids

}  // namespace ui
