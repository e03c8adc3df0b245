#pragma once
// The aux base path of a source file: every intermediate file of the source is this
// base followed by a fixed suffix (".qk", ".vio", "_full.pre", ...).
#include <string>

// outputFolder/auxfiles/STEM for a single file (empty root) or a source outside the
// root; outputFolder/ROOTNAME/auxfiles/SUB/STEM for a source below the root, where
// ROOTNAME is the root folder's own name, SUB the source's folder relative to the root
// and STEM the file name without its last extension. '/' is the separator; paths are
// normalised first, so a source that climbs out of the root with ".." counts as outside
// and the result never leaves outputFolder/ROOTNAME/auxfiles/ (or outputFolder/auxfiles/).
// A root that names no folder ("/", ".", "..") counts as no root.
std::string GetAuxFilePath(std::string rootFolder, std::string sourcePath, std::string outputFolder);
