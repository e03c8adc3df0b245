#pragma once
// Helpers for the token-layer tests: token texts, raw and real token lists.
#include <cstdio>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "core/stream/scan_token.h"

namespace token_test {

inline std::string Text(const TokenRange& t) {
    std::string text;
    for (BrenStream::iterator it = t.first; !(it == t.second) && it.ptr != nullptr; ++it) text += *it;
    return text;
}

inline std::string Join(const std::vector<std::string>& parts, const char* separator = "|") {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

// Every token ScanToken finds from the start to the end of the stream.
inline std::vector<std::string> RawTokens(const BrenStream& stream) {
    std::vector<std::string> tokens;
    for (TokenRange t = ScanToken(stream.begin(), stream.end()); !(t.first == stream.end());
         t = ScanToken(t.second, stream.end())) {
        tokens.push_back(Text(t));
    }
    return tokens;
}

// Every token GetToken returns from the start to the end of the stream.
inline std::vector<std::string> RealTokens(CTokenScanner& scanner, const BrenStream& stream, bool echo) {
    std::vector<std::string> tokens;
    for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), echo); !(t.first == stream.end());
         t = scanner.GetToken(t.second, stream.end(), echo)) {
        tokens.push_back(Text(t));
    }
    return tokens;
}

// The first real token of the stream, read without echo.
inline TokenRange FirstToken(CTokenScanner& scanner, const BrenStream& stream) {
    return scanner.GetToken(stream.begin(), stream.end(), false);
}

// The position count characters after the start of the stream.
inline BrenStream::iterator At(const BrenStream& stream, long count) {
    BrenStream::iterator it = stream.begin();
    for (long i = 0; i < count; ++i) ++it;
    return it;
}

// A file in the temporary folder holding exactly the given bytes; removed on destruction.
class TempFile {
public:
    explicit TempFile(const std::string& bytes);
    ~TempFile();
    const std::string& Path() const { return filePath; }

private:
    std::string filePath;
};

}  // namespace token_test
