#pragma once
// SourceUnit: the facts about one source file that every stage of its parse needs, decided
// once before the first stage runs and handed to each stage as a value.
#include <string>

#include "core/paths/file_kind.h"

struct SourceUnit {
    std::string sourcePath;     // the source file as the caller named it
    std::string rootFolder;     // the folder project's root; empty for a single file
    std::string programFolder;  // data files are read here, the auxfiles tree written below it
    std::string auxBase;        // GetAuxFilePath(rootFolder, sourcePath, programFolder)
    int fileKind = FILE_KIND_C; // FileKindOfPath(sourcePath)

    bool operator==(const SourceUnit&) const = default;
};

// The unit of a source: the three folders as given, the aux base and the file kind derived
// from them. The aux base depends on the sources beside the file (see GetAuxFilePath), so
// the unit is made once per parse and every stage reads that one value.
SourceUnit MakeSourceUnit(std::string sourcePath, std::string rootFolder, std::string programFolder);
