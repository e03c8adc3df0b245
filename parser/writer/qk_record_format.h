#pragma once
// One line of the main intermediate file (.qk) or of the for-clause file (.for) per call.
//
// Every .qk record but the caption begins with its line break, so a file never ends with
// one: each function returns "\n" followed by the record (the caption and the first .for
// line excepted, as their comments say). Numbers are right-aligned in six columns, the
// record code in the first six; fixed text columns and free texts follow the shared text
// convention of model/auxformat/aux_text.h, so ordinary texts are written unchanged.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "model/auxformat/aux_text.h"
#include "model/records/records.h"

namespace auxwriter {

// The record code, right-aligned in six columns ("   004").
std::string KindColumn(std::string_view code);
// A record builder that already holds the line break and the record code.
model::auxformat::RecordBuilder StartRecord(std::string_view code);

// The caption: exactly 100 bytes, the UTF-8 title right-aligned (padding counted in
// bytes), without a line break.
std::string QkCaptionLine();

// ---- records of the settings and single tables ----
std::string HeaderRecord(int header1, int header2, int header3);              // 000
std::string FlowFlagRecord(bool flowFlag);                                    // 011
std::string CondOpRecord(const CondOpData& op);                               // 008
std::string RangeRecord(int ordinal, const ConditionData& range);             // 016
std::string NumberRecord(std::string_view code, int ordinal, int value);      // 026, 033
std::string NumbersRecord(std::string_view code, int ordinal, int a, int b);  // 031
std::string TripleRecord(int ordinal, int a, int b, int c);                   // 018
std::string LocalDeclRecord(int functionNumber, int line);                    // 039
std::string CheckerFlagsRecord(bool flag1, bool flag2);                       // 061
// 205: the seven counts in their stored order.
std::string CountSummaryRecord(const std::array<int, 7>& counts);
// 073, 107, 283, 295: ordinal, key and a free text.
std::string KeyTextRecord(std::string_view code, int ordinal, int key, std::string_view text);
// 296: ordinal, tag kind, static flag (0 or 1) and the tag name.
std::string StorageRecord(int ordinal, int tagKind, bool isStatic, std::string_view name);

// ---- statement records ----
std::string ForRecord(const ForData& loop);        // 009
std::string WhileRecord(const WhileData& loop);    // 013
std::string DoRecord(const DoData& loop);          // 015
std::string GotoLabelRecord(int ordinal, int value, std::string_view name);  // 017
std::string LabelRecord(int ordinal, const LabelData& label, std::string_view name);  // 019
std::string ContinueRecord(int ordinal, int line, const ContinueData& jump);  // 020
std::string BreakRecord(int ordinal, const BreakData& jump);     // 021
std::string SwitchRecord(const SwitchData& branch);              // 022
std::string CaseRecord(const CaseData& label);                   // 023
std::string ElseRecord(const ElseData& branch);                  // 024
std::string IfRecord(int ordinal, const IfData& branch);         // 029
std::string GotoRecord(int ordinal, const GotoData& jump);       // 040
std::string ElseIfRecord(int ordinal, const ElseIfData& branch); // 292

// The .for line of the n-th loop (n from 1; the first line has no line break). The two
// 50-column clause fields keep their designed marker: a clause of 50 or more bytes is
// written whole and followed by "_Q_K_", and once either clause is written so, the third
// field is followed by "_Q_K_" as well. A clause that this cannot carry back (one that
// begins with white space, or a long one that ends with "_Q_K") takes the overflow mark
// of the shared convention instead, with its text in a tail at the end of the line.
std::string ForClauseLine(int n, const ForData& loop);

// ---- declaration, class and exception records ----
std::string UnionRecord(const UnionData& type);    // 030
std::string StructRecord(const StructData& type);  // 037
std::string ExitCallRecord(int ordinal, int functionNumber, const ExitData& call);  // 041
std::string CppClassRecord(const ClassInfo& info);   // 055, C++ sources
std::string JavaClassRecord(const ClassInfo& info);  // 055, Java sources
std::string NamespaceRecord(int key, const NamespaceInfo& space);  // 056
std::string TryRecord(const TryData& block);         // 057
std::string ThrowRecord(const ThrowData& jump);      // 058
std::string CatchRecord(const CatchData& clause);    // 059
std::string FinallyRecord(const FinallyData& block); // 290
std::string SyncRecord(const SyncData& block);       // 291
std::string JavaMethodRecord(const JavaMethodData& method);                        // 293
std::string Kind294Record(int ordinal, const Kind294Data& entry, std::string_view name);  // 294

// The values of an int set (the keys of a map) in ascending order, joined by ",".
std::string JoinIntSet(const std::map<int, int>& values);
// name_value items of a name-to-int map in key order, joined by ",".
std::string JoinNameCodes(const std::map<std::string, int>& codes);

// ---- edge and include records ----
std::string EdgeRecord(std::string_view code, int ordinal, const EdgeData& edge);  // 004-007
std::string IncludeRecord(int ordinal, std::string_view name);                     // 060

}  // namespace auxwriter
