#pragma once
// Small lookups that the project database builders share: namespace and class records of
// the file in hand, the ";" join of list attributes, and the number of an Index text.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "model/records/classes.h"

namespace project {

// The namespace table is keyed by body (a reopened namespace has several records under one
// id): the first record of the id in key order, whatever its key; a record whose ids are -1
// when there is none.
NamespaceInfo GetNamespaceRecord(const std::map<int, NamespaceInfo>& namespaces, int id);
// The whole name of that record; empty when there is none.
std::string GetNamespaceWholeName(const std::map<int, NamespaceInfo>& namespaces, int id);
// The class record of the id; a record whose class id is -1 when the table has none.
ClassInfo GetClassRecord(const std::map<int, ClassInfo>& classes, int classId);

// "a;b;c": no separator before the first item or after the last, empty items kept.
std::string JoinWithSemicolon(const std::vector<std::string>& items);
// Ascending numbers joined by ",".
std::string JoinNumbers(const std::vector<int>& numbers);

// The leading decimal number of a text, as atoi reads it (0 when there is none); numbers
// beyond the int range are cut to it.
int LeadingNumber(const std::string& text);

// The node id of a file in the navigation tree and the file-use tree.
constexpr int kFileNodeIdBase = 20000;
// The largest file index that takes the base without passing the int range: a larger one,
// read from a damaged document, names no file.
constexpr int kLargestNodeFileIndex = INT_MAX - kFileNodeIdBase;
// The node id of a file of a document's Index text: the number plus kFileNodeIdBase; an Index
// that is no number, or too large to take the base, counts as 0.
int FileNodeIdOf(const std::string& indexText);

}  // namespace project
