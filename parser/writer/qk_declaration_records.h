#pragma once
// The declaration, class and exception records of .qk block 2, in the places of that block
// that AppendStatementRecords gives them.
#include "parser/writer/aux_file_output.h"
#include "parser/writer/file_tables.h"

namespace writer {

// 030, 037, 040 and 041: unions, structs, gotos and the calls that end the program.
void WriteTypeAndCallRecords(const FileTables& tables, AuxFileOutput& qk);
// The class records 055 (for Java sources 055 and 293), then 056 to 059, 290 and 291.
void WriteClassAndExceptionRecords(const FileTables& tables, AuxFileOutput& qk);
// 294.
void WriteNamedScopeRecords(const FileTables& tables, AuxFileOutput& qk);

}  // namespace writer
