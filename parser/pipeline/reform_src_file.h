#pragma once
// The one entry point of libsrcparse.so: parses one source file end to end and writes its
// intermediate files below the program folder. Plain C texts and integers cross the
// library boundary, nothing else.
//
// sourceFile  full path of the source file
// rootFolder  the source root folder of a folder project, or null (or empty) for one file
// programDir  the program folder: its data files are read, its auxfiles tree written
// mode        1 from the program: the checker's files are written only then
// policy      a missing include file: 0 stops the parse, non-zero goes on (in mode 1)
// ignored     not read
//
// Greater than 0 when the file was parsed and its files were written; 0 or less when a
// stage failed. Progress and failures go to the window titled "LOADINFOWINDOW", when one
// exists.
extern "C" int ReformSrcFile(const char* sourceFile, const char* rootFolder, const char* programDir, int mode,
                             int policy, int ignored);

// For the probe's diagnostics: what the last ReformSrcFile call on this thread passed over
// unread. Returns the number of constructs passed over; *sourceLine (when not null) gets the
// source line of the first of them and file (when not null) its path, cut to fileSize - 1
// bytes and ended by a NUL.
extern "C" int ReformPassOvers(char* file, int fileSize, int* sourceLine);

// The same for the construct at index (0 the first) among all the last call passed over, the
// reformatter's first, then the checker's: 1 and the place filled in, 0 past the last.
extern "C" int ReformPassOverAt(int index, char* file, int fileSize, int* sourceLine);
