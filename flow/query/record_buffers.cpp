#include "flow/query/record_buffers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace pathwork {
namespace {

// Every buffer holds at least this many characters, so a caller that assumes it keeps
// working; a longer text gets a buffer of its own size.
constexpr std::size_t kMinTextBuffer = 2000;

char* CopyToBuffer(const std::string& text) {
    char* buffer = new char[std::max(kMinTextBuffer, text.size() + 1)];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

}  // namespace

char** HandOverRecords(const std::vector<SmtLineInfo>& records, int& count, int* codes, int* lines) {
    const std::size_t capacity = static_cast<std::size_t>(std::max(count, 0));
    char** texts = new char*[records.size()];
    for (std::size_t i = 0; i < records.size(); ++i) {
        texts[i] = CopyToBuffer(records[i].text);
        if (i >= capacity) continue;
        if (codes) codes[i] = records[i].code;
        if (lines) lines[i] = records[i].line;
    }
    count = static_cast<int>(records.size());
    return texts;
}

}  // namespace pathwork
