#pragma once
// One load or one save of an XML document's file: byte-order mark, encoding detection
// and conversion, and the records of what it did (the result-log format of CXmlDoc).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

constexpr std::uint32_t kXmlFileLoading = 0x10;
constexpr std::uint32_t kXmlFileSaving = 0x20;

class CXmlFile {
public:
    // docFlags: the document's flags (its byte-order-mark flags decide how it is saved).
    explicit CXmlFile(std::uint32_t docFlags) : flags(docFlags) {}
    ~CXmlFile();
    CXmlFile(const CXmlFile&) = delete;
    CXmlFile& operator=(const CXmlFile&) = delete;

    // Reads the file as UTF-8 text; false when it cannot be read (text then empty).
    bool ReadTextFile(const std::string& path, std::string& text);
    // Writes UTF-8 text in the encoding of the flags or of the text's declaration.
    bool WriteTextFile(const std::string& path, const std::string& text);

    const std::string& Log() const { return log; }
    std::uint32_t Flags() const { return flags; }
    const std::string& Encoding() const { return encoding; }

private:
    bool Open(const std::string& path, const char* mode);
    bool ReadAll(std::string& bytes);
    bool ReadText(std::string_view bytes, std::string& text);
    std::string ReadRaw(std::string_view bytes);
    bool WriteText(const std::string& text);
    bool WriteRaw(std::string_view bytes);
    bool Close();
    void ReportError(int error);
    void Record(const char* record, const char* text, int recordFlags, long long number = -1);

    std::FILE* stream = nullptr;
    std::uint32_t flags;
    bool regularFile = false;
    std::uint64_t fileLength = 0;
    std::uint64_t position = 0;
    int unitSize = 1;
    std::size_t unitCount = 0;
    std::string log;
    std::string encoding;  // "" is the local code page
};
