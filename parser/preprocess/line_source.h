#pragma once
// LineSource: the bytes of one input file served as physical lines, each with its own line
// end. Lines are read whole, whatever their length. A position can be noted and restored,
// so that lines read ahead (a macro call whose arguments may continue on later lines) can
// be given back when they turn out not to belong to the current line.
#include <cstddef>
#include <memory>
#include <string>

namespace preprocess {

class LineSource {
public:
    LineSource() = default;
    explicit LineSource(std::string contents) : text(std::make_shared<const std::string>(std::move(contents))) {}

    // Reads the whole file; false (and an empty source) when it cannot be read.
    bool Open(const std::string& path);
    // The same for a header, whose bytes the process keeps for the next source that
    // includes it (HeaderFileCache).
    bool OpenHeader(const std::string& path);

    // The next physical line with its line end ("\n", "\r\n", or none for a last line
    // without one); false at the end.
    bool ReadLine(std::string& line);
    bool AtEnd() const { return pos >= text->size(); }
    std::size_t Tell() const { return pos; }
    void Seek(std::size_t offset) { pos = offset < text->size() ? offset : text->size(); }
    std::size_t Size() const { return text->size(); }

private:
    // Shared with the header cache, never changed.
    std::shared_ptr<const std::string> text = std::make_shared<const std::string>();
    std::size_t pos = 0;
};

}  // namespace preprocess
