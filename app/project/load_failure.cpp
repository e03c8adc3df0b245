/*
 * Turns a source that could not be loaded into a short phrase saying why. The file is read whole
 * into memory and tested for a read error, then for a zero byte; LoadFailureReason goes on to the
 * line count and the error codes gathered during the parse. The first test that holds decides, so
 * the order of the tests matters and the general answers come last.
 */
#include "app/project/load_failure.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace project {

namespace {

// The error codes srcparse sends to the loading window.
constexpr std::uintptr_t kParseFailed = 2;  // preprocessing or reformatting
constexpr std::uintptr_t kCheckFailed = 5;  // the analysis of the reformatted text

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct FileText {
    std::string bytes;
    std::string readError;  // empty when the whole file was read
};

FileText ReadWhole(const std::string& path) {
    FileText text;
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        text.readError = std::strerror(errno);
        return text;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.bytes.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart. Bytes read before an error stay in the text, but Unparsable looks at readError first.
    if (std::ferror(file.get())) text.readError = std::strerror(errno);
    return text;
}

// Lines as srcparse counts them: a last line without its line feed counts too.
long LineCount(const std::string& bytes) {
    long lines = 0;
    for (char c : bytes) {
        if (c == '\n') ++lines;
    }
    // "a\nb" and "a\nb\n" both count as 2 lines, and an empty file as 0.
    if (!bytes.empty() && bytes.back() != '\n') ++lines;
    return lines;
}

std::string Unparsable(const FileText& text) {
    if (!text.readError.empty()) {
        return "unreadable: " + text.readError;
    }
    if (text.bytes.find('\0') != std::string::npos) {
        return "not text: the file holds a zero byte";
    }
    return {};
}

}  // namespace

std::string UnparsableReason(const std::string& source) { return Unparsable(ReadWhole(source)); }

std::string LoadFailureReason(const std::string& source, int lineLimit, const FileErrors& errors) {
    const FileText text = ReadWhole(source);
    if (std::string reason = Unparsable(text); !reason.empty()) {
        return reason;
    }
    // A file of exactly lineLimit lines passes: with a limit of 50000, the first count refused is
    // 50001.
    if (const long lines = LineCount(text.bytes); lines > lineLimit) {
        return "over the line limit: " + std::to_string(lines) + " lines, the limit is " + std::to_string(lineLimit) +
               " (_max_file_len)";
    }
    if (errors.codes.count(1) != 0) {
        return "missing include file " + (errors.missingInclude.empty() ? std::string("(not named)") : errors.missingInclude);
    }
    if (errors.codes.count(kCheckFailed) != 0) {
        return "the rule checker could not read it";
    }
    // This test and the next must stand before the plain kParseFailed test, which would otherwise
    // answer for their cases too.
    if (errors.codes.count(kParseFailed) != 0 && errors.parseFailure == kParseFailedIncludeCycle) {
        return "include cycle: " + (errors.includeCycle.empty() ? std::string("(not named)") : errors.includeCycle);
    }
    if (errors.codes.count(kParseFailed) != 0 && errors.parseFailure == kParseFailedNameTooLong) {
        return "name too long: the names of its intermediate files and reports would pass the system's limit of " +
               std::to_string(NAME_MAX) + " bytes";
    }
    if (errors.codes.count(kParseFailed) != 0) {
        return "preprocessing or reformatting failed";
    }
    return "the parse failed";
}

}  // namespace project
