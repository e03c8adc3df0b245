#pragma once
// The kind of a source file, decided from its path: every stage and deliverable asks here
// (a parse decides it once, in its SourceUnit).
#include <string>

inline constexpr int FILE_KIND_C = 100;
inline constexpr int FILE_KIND_CPP = 101;
inline constexpr int FILE_KIND_HEADER = 102;
// A Java source: given as the one file of a run, read as C; the loader and the rules ask.
inline constexpr int FILE_KIND_JAVA = 103;

// By the extension of the file name, compared exactly (case counts): "cpp", "CPP", "cc",
// "cxx" and "c++" are C++ sources; "h" and "H" headers; anything else, a name without a
// dot included ("c", "C", "Cpp", "hpp"), is a C source.
int FileKindOfPath(const std::string& path);

// The language a file's code is laid out in when nothing but its kind tells: C++ for a C++
// source, C for the rest, headers included. The reformatter writes .ref by it.
int LanguageOfKind(int fileKind);
