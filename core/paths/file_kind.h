#pragma once
// The kind of a source file, decided from its path: every stage and deliverable asks here.
#include <string>

inline constexpr int FILE_KIND_C = 100;
inline constexpr int FILE_KIND_CPP = 101;
inline constexpr int FILE_KIND_HEADER = 102;

// By the extension of the file name, compared exactly (case counts): "cpp", "CPP", "cc",
// "cxx" and "c++" are C++ sources; "h" and "H" headers; anything else, a name without a
// dot included ("c", "C", "Cpp", "hpp"), is a C source.
int FileKindOfPath(const std::string& path);
