/*
 * Builds a source's unit from its paths and the values derived from them.
 */
#include "core/paths/source_unit.h"

#include <utility>

#include "core/paths/aux_path.h"

SourceUnit MakeSourceUnit(std::string sourcePath, std::string rootFolder, std::string programFolder) {
    SourceUnit unit;
    // Both derived values need the parameters intact, so they come before the moves.
    unit.auxBase = GetAuxFilePath(rootFolder, sourcePath, programFolder);
    unit.fileKind = FileKindOfPath(sourcePath);
    unit.sourcePath = std::move(sourcePath);
    unit.rootFolder = std::move(rootFolder);
    unit.programFolder = std::move(programFolder);
    return unit;
}
