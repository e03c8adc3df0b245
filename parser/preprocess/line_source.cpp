#include "parser/preprocess/line_source.h"

#include "platform/files.h"

namespace preprocess {

bool LineSource::Open(const std::string& path) {
    auto bytes = platform::ReadFile(path);
    pos = 0;
    if (!bytes) {
        text.clear();
        return false;
    }
    text = std::move(*bytes);
    return true;
}

bool LineSource::ReadLine(std::string& line) {
    if (pos >= text.size()) return false;
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
    line.assign(text, pos, end - pos);
    pos = end;
    return true;
}

}  // namespace preprocess
