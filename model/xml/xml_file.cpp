/*
 * Loads a file as UTF-8 text and writes such text back in the file's encoding. Reading takes in
 * all the bytes, settles the encoding from the byte-order mark or the declaration, then drops zero
 * units and converts; writing makes the same choice from the flags or the text, converts, and
 * writes the result. The encoding, unit size and flags must be set before the text steps run,
 * since these rely on them. The mark's flag outlives the load, so a later save can repeat the
 * mark. Steps and errors are recorded in the log along the way.
 */
#include "model/xml/xml_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_encoding.h"

namespace {

// Only the head of a file is examined for the byte-order mark and the declaration.
constexpr std::size_t kHeadLength = 1024;
// The document's offsets are 32-bit.
constexpr std::uint64_t kMaxFileLength = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMaxMessage = 100;

// Ties a mark's bytes to the flag that remembers it between loading and saving. unitSize is the
// number of bytes per unit, used for counting and for dropping zero units.
struct ByteOrderMark {
    std::string_view bytes;
    const char* encoding;
    std::uint32_t flag;
    int unitSize;
};

// Tried in this order, on reading and on writing.
constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", "UTF-8", kXmlDocUtf8Bom, 1},
    {"\xFF\xFE", "UTF-16LE", kXmlDocUtf16Le, 2},
    {"\xFE\xFF", "UTF-16BE", kXmlDocUtf16Be, 2},
};
constexpr std::uint32_t kAnyMark = kXmlDocUtf8Bom | kXmlDocUtf16Le | kXmlDocUtf16Be;

// Works in both directions, as swapping twice restores the original. An odd last byte stays where
// it is.
void SwapUnits(std::string& units) {
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
}

bool HasHighBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

// Releases a stream that is still open; after Close the pointer is null, so nothing is closed
// twice.
CXmlFile::~CXmlFile() {
    if (stream) std::fclose(stream);
}

void CXmlFile::Record(const char* record, const char* text, int recordFlags, long long number) {
    CXmlDoc::AppendResultRecord(log, record, text, recordFlags, number);
}

void CXmlFile::ReportError(int error) {
    std::string message = std::generic_category().message(error);
    // Keeps the message to one line in the log; without a line break the whole message is kept.
    message = message.substr(0, message.find_first_of("\r\n"));
    if (message.size() > kMaxMessage) message.resize(kMaxMessage);
    Record("file_error", message.c_str(), 0x40 | 0x4, error);
}

bool CXmlFile::Open(const std::string& path, const char* mode) {
    stream = std::fopen(path.c_str(), mode);
    if (!stream) {
        ReportError(errno);
        return false;
    }
    position = 0;
    fileLength = 0;
    struct stat info {};
    // Only a regular file has a usable size. For a pipe or device fileLength stays 0, and ReadAll
    // takes a different path.
    regularFile = fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode);
    if (regularFile) fileLength = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool CXmlFile::Close() {
    if (!stream) return true;
    bool ok = true;
    // Buffered data may reach the file only now, so a write error can first show up here. The
    // stream is closed even after a failed flush, but only the first error is reported.
    if (std::fflush(stream) != 0) {
        ReportError(errno);
        ok = false;
    }
    if (std::fclose(stream) != 0 && ok) {
        ReportError(errno);
        ok = false;
    }
    stream = nullptr;
    return ok;
}

bool CXmlFile::ReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    // The document is replaced, so the marks of an earlier file no longer apply.
    flags = (flags & ~kAnyMark) | kXmlFileLoading;
    if (!Open(path, "rb")) {
        flags &= ~kXmlFileLoading;
        return false;
    }
    // Tested before reading, so that no buffer is allocated for a file whose offsets would not
    // fit.
    if (fileLength > kMaxFileLength) {
        ReportError(EFBIG);
        Close();
        flags &= ~kXmlFileLoading;
        return false;
    }
    std::string bytes;
    if (!ReadAll(bytes)) {
        Close();
        flags &= ~kXmlFileLoading;
        return false;
    }

    const std::string_view head = std::string_view(bytes).substr(0, kHeadLength);
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        // A file shorter than the mark gives a shorter prefix, which cannot be equal.
        if (head.substr(0, mark.bytes.size()) == mark.bytes) {
            flags |= mark.flag;
            encoding = mark.encoding;
            unitSize = mark.unitSize;
            position = mark.bytes.size();
            Record("bom", nullptr, 0);
            break;
        }
    }
    // Without a mark the declaration decides. Text that starts with '<' but declares nothing is
    // taken as UTF-8; anything else leaves encoding empty, which makes ReadText examine the bytes.
    if ((flags & kAnyMark) == 0) {
        encoding = CXmlDoc::GetDeclaredEncoding(head);
        if (encoding.empty() && !head.empty() && head[0] == '<') encoding = "UTF-8";
    }
    const bool read = ReadText(std::string_view(bytes).substr(position), text);
    const bool closed = Close();
    flags &= ~kXmlFileLoading;
    // A failed close also discards the text, so a false result always comes with an empty one.
    if (!read || !closed) {
        text.clear();
        return false;
    }
    return true;
}

bool CXmlFile::ReadAll(std::string& bytes) {
    if (regularFile) {
        // A file is read in one call.
        bytes.resize(static_cast<std::size_t>(fileLength));
        const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), stream);
        // A short read keeps just the bytes received; the ferror test below tells whether an error
        // was the cause.
        bytes.resize(got);
    } else {
        // A pipe or device: until its end, within the length a document can have.
        char chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
            bytes.append(chunk, got);
            // Tested after each chunk, since the total length of a pipe is not known beforehand.
            if (bytes.size() > kMaxFileLength) {
                ReportError(EFBIG);
                return false;
            }
        }
    }
    if (std::ferror(stream)) {
        ReportError(errno);
        return false;
    }
    return true;
}

// Takes whole units only: 7 bytes with a unit size of 2 give 6 bytes and a unitCount of 3.
std::string CXmlFile::ReadRaw(std::string_view bytes) {
    const std::size_t unit = static_cast<std::size_t>(unitSize);
    std::string units(bytes.substr(0, bytes.size() - bytes.size() % unit));
    position += units.size();
    unitCount = units.size() / unit;
    Record("read", encoding.c_str(), 0x8 | 0x10, static_cast<long long>(unitCount));
    // Zero units are dropped.
    std::size_t kept = 0, dropped = 0;
    for (std::size_t i = 0; i < units.size(); i += unit) {
        // In a two-byte unit both bytes must be zero. The letter 'A' as 41 00 is kept, and the
        // test works for either byte order, so it can come before the swap.
        if (units[i] == 0 && (unit == 1 || units[i + 1] == 0)) {
            ++dropped;
            continue;
        }
        // Compacts in place; kept never exceeds i, so no unread unit is overwritten.
        for (std::size_t j = 0; j < unit; ++j) units[kept + j] = units[i + j];
        kept += unit;
    }
    units.resize(kept);
    if (dropped > 0) Record("nulls_removed", nullptr, 0x1, static_cast<long long>(dropped));
    // From here on the units are little-endian, which is why ReadText names the little-endian code
    // page for both kinds of UTF-16.
    if (unit == 2 && (flags & kXmlDocUtf16Be)) {
        SwapUnits(units);
        Record("endian_swap", nullptr, 0);
    }
    return units;
}

bool CXmlFile::ReadText(std::string_view bytes, std::string& text) {
    // The converter clears text before it reads source, so source must be a different string.
    auto convert = [&](int fromCodePage, const std::string& source) {
        XmlTextConverter converter(fromCodePage, kCodePageUtf8);
        if (!converter.Convert(source, text)) {
            text = source;  // no converter after all: the bytes as they are
            return;
        }
        Record("converted_to", "UTF-8", 0x8 | 0x10, static_cast<long long>(text.size()));
        if (converter.Lossy()) Record("conversion_loss", nullptr, 0);
    };
    if (flags & (kXmlDocUtf16Le | kXmlDocUtf16Be)) {
        convert(kCodePageUtf16Le, ReadRaw(bytes));
        return true;
    }
    bool assumed = false;
    if (encoding.empty()) {
        encoding = "UTF-8";
        assumed = true;
    }
    // False also for an encoding name that is not recognised; such a file's bytes are then kept as
    // they are.
    if (EncodingsDiffer(encoding, "UTF-8")) {
        convert(CharsetCodePage(encoding), ReadRaw(bytes));
        return true;
    }
    text = ReadRaw(bytes);
    if (assumed) {
        // With nothing declared, the bytes themselves decide. If they pass, the encoding stays
        // "UTF-8"; if not, it is cleared and the text is treated as being in the local code page.
        if (CheckUtf8(text)) {
            Record("read", "UTF-8", 0x20 | 0x8);
        } else {
            encoding.clear();
            if (HasHighBytes(text)) {
                // Moved out first, because convert writes its result into text.
                const std::string local = std::move(text);
                convert(kCodePageLocal, local);
            }
        }
        Record("utf8_detection", nullptr, 0);
    }
    return true;
}

bool CXmlFile::WriteTextFile(const std::string& path, const std::string& text) {
    flags |= kXmlFileSaving;
    if (!Open(path, "wb")) {
        flags &= ~kXmlFileSaving;
        return false;
    }
    bool ok = true;
    const ByteOrderMark* mark = nullptr;
    // The first flag in table order wins, so the UTF-8 mark takes precedence if several are set.
    for (const ByteOrderMark& candidate : kByteOrderMarks) {
        if (flags & candidate.flag) {
            mark = &candidate;
            break;
        }
    }
    if (mark) {
        encoding = mark->encoding;
        unitSize = mark->unitSize;
        if (std::fwrite(mark->bytes.data(), 1, mark->bytes.size(), stream) != mark->bytes.size()) {
            ReportError(errno);
            ok = false;
        } else {
            position = mark->bytes.size();
            Record("bom", nullptr, 0);
        }
    } else {
        encoding = CXmlDoc::GetDeclaredEncoding(text);
        if (encoding.empty()) encoding = "UTF-8";
        unitSize = 1;
    }
    if (ok) ok = WriteText(text);
    // Closing happens after a failed write too, and its own failure turns a successful write into
    // false.
    if (!Close()) ok = false;
    flags &= ~kXmlFileSaving;
    return ok;
}

bool CXmlFile::WriteText(const std::string& text) {
    // An empty text needs no conversion, yet the log still gets its "write" record, with a count
    // of 0.
    if (text.empty()) {
        unitCount = 0;
        Record("write", encoding.c_str(), 0x8 | 0x10, 0);
        return true;
    }
    if (flags & (kXmlDocUtf16Le | kXmlDocUtf16Be)) {
        std::string units;
        // The conversion always goes to little-endian; big-endian output is obtained by swapping
        // the finished units.
        XmlTextConverter converter(kCodePageUtf8, kCodePageUtf16Le);
        converter.Convert(text, units);
        Record("converted_from", "UTF-8", 0x8 | 0x10, static_cast<long long>(text.size()));
        if (flags & kXmlDocUtf16Be) {
            SwapUnits(units);
            Record("endian_swap", nullptr, 0);
        }
        return WriteRaw(units);
    }
    // Covers UTF-8 and unrecognised names alike: the text is written unconverted.
    if (!EncodingsDiffer(encoding, "UTF-8")) return WriteRaw(text);
    std::string bytes;
    XmlTextConverter converter(kCodePageUtf8, CharsetCodePage(encoding));
    if (!converter.Convert(text, bytes)) return WriteRaw(text);
    Record("converted_from", "UTF-8", 0x8 | 0x10, static_cast<long long>(text.size()));
    if (converter.Lossy()) Record("conversion_loss", nullptr, 0);
    return WriteRaw(bytes);
}

bool CXmlFile::WriteRaw(std::string_view bytes) {
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stream);
    position += written;
    // Counts units, not bytes: 10 bytes of UTF-16 give 5. The byte-order mark is included in
    // position but not in this count.
    unitCount = written / static_cast<std::size_t>(unitSize);
    if (written != bytes.size()) {
        ReportError(errno);
        return false;
    }
    Record("write", encoding.c_str(), 0x8 | 0x10, static_cast<long long>(unitCount));
    return true;
}
