#pragma once
// Encodings of the XML document's files: names to code pages, the UTF-8 test and the
// text conversions (glibc iconv). The local code page is UTF-8.
#include <string>
#include <string_view>

constexpr int kCodePageLocal = 0;
constexpr int kCodePageUtf16Le = 1200;
constexpr int kCodePageUtf16Be = 1201;
constexpr int kCodePageUtf8 = 65001;

// Code page of an encoding name: 0 for "" (the local code page), -1 when the name is
// unrecognised, 100 characters or longer, or names an encoding that cannot be converted
// as 8-bit text (UTF-16 and UTF-32 are read and written only through byte-order marks).
int CharsetCodePage(std::string_view name);
// True when both names are recognised and stand for different code pages ("" is local).
bool EncodingsDiffer(std::string_view a, std::string_view b);
// Targets whose conversion reports no substituted characters.
bool CodePageRefusesDefaultChar(int codePage);
// The loose UTF-8 test over the bytes up to the first 0 byte; cutAtEnd tells whether it
// failed because the text ended inside a sequence.
bool CheckUtf8(std::string_view bytes, bool* cutAtEnd = nullptr);
// A UTF-8 text in the local code page; lossy tells whether characters were substituted.
std::string Utf8ToLocal(std::string_view text, bool* lossy = nullptr);

// Converts text between two code pages (as CharsetCodePage gives them, plus 1200 for
// UTF-16 little-endian). Characters the target cannot hold are substituted.
class XmlTextConverter {
public:
    XmlTextConverter(int fromCodePage, int toCodePage) : sourceCodePage(fromCodePage), targetCodePage(toCodePage) {}
    // False when there is no converter for the pair; out is then empty.
    bool Convert(std::string_view source, std::string& out);
    // Characters were substituted (never set for targets that refuse a default character).
    bool Lossy() const { return lossy; }

private:
    int sourceCodePage;
    int targetCodePage;
    bool lossy = false;
};
