#pragma once
// One intermediate file as the writer produces it: the records are collected first and
// reach the file in one step. A new file is written through a temporary file beside it
// that replaces the file only once everything was written; an append to a file goes to
// its end and cuts it back when the write fails. A failed write therefore leaves the
// earlier file as it was and never a half-written one, and it is reported.
#include <string>
#include <string_view>

namespace writer {

class AuxFileOutput {
public:
    enum class Mode {
        kCreate,  // the file's content is replaced
        kAppend,  // the records follow the file's present content (if any)
    };

    AuxFileOutput(std::string path, Mode mode);

    const std::string& Path() const { return path; }
    // Adds bytes after everything written so far.
    void Write(std::string_view bytes);
    // The bytes written so far, for a formatter that appends a record in place.
    std::string& Buffer() { return records; }
    // Writes the file: for kAppend after its present content. False when the file cannot
    // be written; it is then unchanged and no temporary file is left behind.
    bool Commit();

private:
    std::string path;
    Mode mode;
    std::string records;
};

// Adds bytes at the end of the file at path, which must exist. False, with the file cut
// back to its former length, when any step fails.
bool AppendInPlace(const std::string& path, std::string_view bytes);

// Writes bytes to path through a temporary file beside it and a rename. False, with the
// target unchanged and the temporary file removed, when any step fails.
bool ReplaceFileContent(const std::string& path, std::string_view bytes);

}  // namespace writer
