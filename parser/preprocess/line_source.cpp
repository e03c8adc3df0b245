/*
 * Loads a file's bytes, directly from disk or through the process-wide header cache, and cuts them
 * into physical lines. Both ways of opening leave the position at 0 and a non-null text even on
 * failure, because ReadLine dereferences it unchecked.
 */
#include "parser/preprocess/line_source.h"

#include "parser/preprocess/header_file_cache.h"
#include "platform/files.h"

namespace preprocess {

bool LineSource::Open(const std::string& path) {
    auto bytes = platform::ReadFile(path);
    pos = 0;
    if (!bytes) {
        text = std::make_shared<const std::string>();
        return false;
    }
    text = std::make_shared<const std::string>(std::move(*bytes));
    return true;
}

bool LineSource::OpenHeader(const std::string& path) {
    SharedText bytes = HeaderFileCache::Instance().Read(path);
    pos = 0;
    const bool found = bytes != nullptr;
    text = found ? std::move(bytes) : std::make_shared<const std::string>();
    return found;
}

bool LineSource::ReadLine(std::string& line) {
    if (pos >= text->size()) return false;
    std::size_t nl = text->find('\n', pos);
    // Without a further line feed the line runs to the end of the text.
    std::size_t end = nl == std::string::npos ? text->size() : nl + 1;
    line.assign(*text, pos, end - pos);
    pos = end;
    return true;
}

}  // namespace preprocess
