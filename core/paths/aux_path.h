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
//
// Sources that share a stem in one folder (a.c and a.cpp, a.c and a.h) must not share
// their files, so only one of them keeps STEM: the one whose extension comes first in
// the order c, C, cpp, CPP, cc, cxx, c++, h, H; every other one is named by its whole
// file name (a.cpp gives ".../auxfiles/a.cpp", so ".../auxfiles/a.cpp.vio"). Which one that
// is depends only on which of those sibling files exist beside the source, so every
// writer and reader that asks with the same arguments gets the same base while the
// folder holds the same sources; a source that is alone with its stem (the usual case)
// always keeps STEM.
std::string GetAuxFilePath(std::string rootFolder, std::string sourcePath, std::string outputFolder);

// The suffixes of the intermediate files that one parse of a source writes after its aux
// base path: the preprocessed texts, the reformatted text and the writer's files.
inline constexpr const char* kAuxFileSuffixes[] = {
    ".pre", "_full.pre", ".ref", ".vio", ".fnm", ".lin", ".inc", ".qk",  ".for", ".sys", ".bla", ".ano", ".fui",
    ".fun", ".ret",      ".ofu", ".fde", ".var", ".vus", ".sod", ".typ", ".enm", ".fva", ".lge", ".con",
};

// The files later stages derive from one parse: the function metrics, the flow graphs and
// the six reports (a header's reports carry "_h" before the suffix). They describe that
// parse only, so a new parse removes them with its own files.
inline constexpr const char* kDerivedFileSuffixes[] = {
    "_fun.met",           ".flo",
    "_met_rep.txt",       "_vrr_rep.txt",     "_clarity_rep.txt",     "_maint_rep.txt",     "_testa_rep.txt",
    "_eva_rep.txt",       "_h_met_rep.txt",   "_h_vrr_rep.txt",       "_h_clarity_rep.txt", "_h_maint_rep.txt",
    "_h_testa_rep.txt",   "_h_eva_rep.txt",
};

// True when every file a parse of the source and the later stages write after auxBase has a
// name within the system's limit (NAME_MAX bytes); the header reports ("_h_") count only for
// a header (isHeader).
bool AuxNamesFit(const std::string& auxBase, bool isHeader);

// Suffix of the preprocessed text of an included header.
inline constexpr const char* kHeaderFullPreSuffix = "_hdr_full.pre";

// Where the preprocessed text of a header included while the main source is parsed lies:
// the main source's aux folder (the folder of its aux base path), then the header's file
// name with its extension and kHeaderFullPreSuffix, as in ".../auxfiles/util.h_hdr_full.pre".
// So a header never writes over a file of the main source (main.h beside main.c), nor over
// a file of another source of the folder; only the header's file name is used, so an
// include name that climbs with ".." cannot steer the output elsewhere. Two headers of one
// name in different folders share the file: each is read back before the next is written.
// A '\' in the header path separates folders like '/'.
std::string GetHeaderFullPrePath(const std::string& rootFolder, const std::string& mainSourcePath,
                                 const std::string& programFolder, const std::string& headerPath);
