#pragma once
// The effective line count of a file: per function, the lines strictly inside its body
// that are neither blank, comment nor local declaration.
#include <map>
#include <set>
#include <vector>

#include "model/records/records.h"

// The lines a comment block counts for: last - first + 1, or 1 when its last line is not
// after its first.
int CommentBlockLines(const AnotateData& block);
// Comment lines of the blocks whose first line f satisfies low < f < high.
int CountCommentLinesBetween(const std::vector<AnotateData>& comments, int low, int high);
// Blank lines l with low < l < high.
int CountBlankLinesBetween(const std::set<int>& blankLines, int low, int high);
// The lines of the function's local declarations that lie in body start <= line <= end,
// in table order, duplicates kept.
std::vector<int> LocalDeclarationLines(const std::multimap<int, int>& localDeclarations, int functionId,
                                       const FunctionInfo& function);
// Sum over the functions of: lines strictly between body start and end, less the blank
// and comment lines between them and the local declaration lines of the body. A comment
// block counts whole even when it reaches past the end; one that starts on the body's
// opening line is not subtracted, while a declaration there is.
int CountEffectiveLines(const std::map<int, FunctionInfo>& functions, const std::vector<AnotateData>& comments,
                        const std::set<int>& blankLines, const std::multimap<int, int>& localDeclarations);
