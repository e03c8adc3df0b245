/*
 * Maps a path's extension to a kind code and a kind to its layout language.
 */
#include "core/paths/file_kind.h"

#include "platform/paths.h"

int FileKindOfPath(const std::string& path) {
    const std::string ext = platform::FileExtension(path);
    if (ext == "cpp" || ext == "CPP" || ext == "cc" || ext == "cxx" || ext == "c++") return FILE_KIND_CPP;
    if (ext == "h" || ext == "H") return FILE_KIND_HEADER;
    return FILE_KIND_C;
}

// Headers (102) and Java sources (103) both give 100.
int LanguageOfKind(int fileKind) { return fileKind == FILE_KIND_CPP ? FILE_KIND_CPP : FILE_KIND_C; }
