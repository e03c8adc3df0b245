#pragma once
// The writers of the per-entity files, one per file (or pair of files), in the order
// WriteEntityFiles calls them. Each takes the tables and the aux base path and returns
// false when its file could not be written.
#include <string>

#include "parser/writer/file_tables.h"

namespace writer {

bool WriteBlaFile(const FileTables& tables, const std::string& auxBase);
bool WriteAnoFile(const FileTables& tables, const std::string& auxBase);
bool WriteFuiFile(const FileTables& tables, const std::string& auxBase);
bool WriteFunRetFiles(const FileTables& tables, const std::string& auxBase);
bool WriteOfuFile(const FileTables& tables, const std::string& auxBase);
bool WriteFdeFile(const FileTables& tables, const std::string& auxBase);
bool WriteVarFile(const FileTables& tables, const std::string& auxBase);
bool WriteVusSodFiles(const FileTables& tables, const std::string& auxBase);
bool WriteTypFile(const FileTables& tables, const std::string& auxBase);
bool WriteEnmFile(const FileTables& tables, const std::string& auxBase);
bool WriteFvaFile(const FileTables& tables, const std::string& auxBase);
bool WriteLgeFile(const FileTables& tables, const std::string& auxBase);
bool WriteConFile(const FileTables& tables, const std::string& auxBase);

}  // namespace writer
