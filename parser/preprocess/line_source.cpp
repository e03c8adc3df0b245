#include "parser/preprocess/line_source.h"

#include "platform/files.h"

namespace preprocess {

bool LineSource::Open(const std::string& path) {
    auto bytes = platform::ReadFile(path);
    pos_ = 0;
    if (!bytes) {
        text_.clear();
        return false;
    }
    text_ = std::move(*bytes);
    return true;
}

bool LineSource::ReadLine(std::string& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t nl = text_.find('\n', pos_);
    std::size_t end = nl == std::string::npos ? text_.size() : nl + 1;
    line.assign(text_, pos_, end - pos_);
    pos_ = end;
    return true;
}

}  // namespace preprocess
