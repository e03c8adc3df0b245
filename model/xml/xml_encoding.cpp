/*
 * Maps encoding names to code pages, code pages to iconv names, and converts bytes between two
 * code pages. A name is accepted only if iconv can convert its page both to and from UTF-8; the
 * converter later looks up the same iconv name for each of its two pages. Those lookups share one
 * process-wide cache guarded by a mutex. Code page 0 is treated as UTF-8 throughout, and a
 * conversion between 0 and 65001 copies the bytes without using iconv.
 */
#include "model/xml/xml_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "model/xml/xml_charsets.h"

namespace {

constexpr std::size_t kMaxNameLength = 100;

bool IsWide(int codePage) {
    return codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be || codePage == 12000 ||
           codePage == 12001;
}

// iconv names to try for a code page, most specific first.
std::vector<std::string> IconvCandidates(int codePage) {
    // Pages whose iconv name does not follow from their number. A page not listed goes by number
    // alone: 1252 yields "CP1252" and then "IBM1252". Several pages may share one converter, as
    // 50220 to 50222 do.
    static const std::map<int, const char*> kNames = {
        {0, "UTF-8"},           {65001, "UTF-8"},          {1200, "UTF-16LE"},
        {1201, "UTF-16BE"},     {12000, "UTF-32LE"},       {12001, "UTF-32BE"},
        {20127, "ASCII"},       {28591, "ISO-8859-1"},     {28592, "ISO-8859-2"},
        {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},     {28595, "ISO-8859-5"},
        {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},     {28598, "ISO-8859-8"},
        {28599, "ISO-8859-9"},  {28603, "ISO-8859-13"},    {28605, "ISO-8859-15"},
        {38598, "ISO-8859-8"},  {20866, "KOI8-R"},         {21866, "KOI8-U"},
        {20932, "EUC-JP"},      {51932, "EUC-JP-MS"},      {51936, "EUC-CN"},
        {51949, "EUC-KR"},      {54936, "GB18030"},        {50220, "ISO-2022-JP"},
        {50221, "ISO-2022-JP"}, {50222, "ISO-2022-JP"},    {50225, "ISO-2022-KR"},
        {50227, "ISO-2022-CN"}, {65000, "UTF-7"},          {10000, "MACINTOSH"},
        {10007, "MAC-CYRILLIC"}, {10017, "MACUKRAINIAN"}, {10029, "MAC-CENTRALEUROPE"},
        {10079, "MAC-IS"},      {708, "ASMO-708"},         {154, "PT154"},
    };
    std::vector<std::string> names;
    if (auto found = kNames.find(codePage); found != kNames.end()) names.emplace_back(found->second);
    names.push_back(std::string("CP").append(std::to_string(codePage)));
    names.push_back(std::string("IBM").append(std::to_string(codePage)));
    return names;
}

// Opening a converter is the only test made; the descriptor is closed again at once, as only the
// answer is wanted.
bool IconvWorks(const std::string& from, const std::string& to) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

// The iconv name of a code page, "" when iconv has no converter to and from UTF-8.
std::string IconvName(int codePage) {
    // The lock covers both lookup and probing, since the map is shared by all threads. Failures
    // are stored too, as an empty name, so an unsupported page is not probed again.
    static std::mutex mutex;
    static std::map<int, std::string> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto found = cache.find(codePage); found != cache.end()) return found->second;
    std::string name;
    for (const std::string& candidate : IconvCandidates(codePage)) {
        // Both directions are required because loading converts to UTF-8 and saving converts from
        // it.
        if (IconvWorks(candidate, "UTF-8") && IconvWorks("UTF-8", candidate)) {
            name = candidate;
            break;
        }
    }
    cache.emplace(codePage, name);
    return name;
}

bool IsUtf8CodePage(int codePage) { return codePage == kCodePageLocal || codePage == kCodePageUtf8; }

// Bytes of the source character at p that a conversion passes over when it cannot take it.
std::size_t SourceCharLength(int codePage, const unsigned char* p, std::size_t left) {
    if (IsUtf8CodePage(codePage)) {
        const unsigned char lead = p[0];
        std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t k = 1;
        while (k < expected && k < left && (p[k] & 0xC0) == 0x80) ++k;
        return k;
    }
    if (codePage == kCodePageUtf16Le && left >= 4) {
        // A surrogate pair is passed over as a whole, giving one substitute instead of two. The
        // bytes 3D D8 00 DE form D83D and DE00, so the length is 4.
        const unsigned high = p[0] | (p[1] << 8), low = p[2] | (p[3] << 8);
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) return 4;
    }
    if (codePage == kCodePageUtf16Le) return left >= 2 ? 2 : left;
    return 1;
}

// The replacement is written straight into the output, so it must already be in the target
// encoding: U+FFFD is EF BF BD in UTF-8 and FD FF in little-endian UTF-16.
std::string_view Substitute(int codePage) {
    if (IsUtf8CodePage(codePage)) return "\xEF\xBF\xBD";
    if (codePage == kCodePageUtf16Le) return std::string_view("\xFD\xFF", 2);
    return "?";
}

}  // namespace

int CharsetCodePage(std::string_view name) {
    if (name.empty()) return kCodePageLocal;
    if (name.size() >= kMaxNameLength) return -1;
    std::string folded(name);
    // Folding by hand touches ASCII letters only and does not depend on the process locale.
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    int codePage = LookupCharsetAlias(folded);
    if (codePage < 0 && name.substr(0, 6) == "UTF-32") codePage = 12000;
    if (codePage < 0 || IsWide(codePage)) return -1;
    if (IconvName(codePage).empty()) return -1;
    return codePage;
}

bool EncodingsDiffer(std::string_view a, std::string_view b) {
    int first = CharsetCodePage(a), second = CharsetCodePage(b);
    // An unrecognised name counts as "not different". Callers comparing with UTF-8 therefore leave
    // the bytes unconverted instead of failing.
    if (first < 0 || second < 0) return false;
    // 0 and 65001 both stand for UTF-8 here, so they are brought to one number before the
    // comparison.
    if (first == kCodePageLocal) first = kCodePageUtf8;
    if (second == kCodePageLocal) second = kCodePageUtf8;
    return first != second;
}

bool CodePageRefusesDefaultChar(int codePage) {
    switch (codePage) {
        case 50220: case 50221: case 50222: case 50225: case 50227: case 50229:
        case 52936: case 54936: case 65000: case 65001:
            return true;
        default:
            return codePage >= 57002 && codePage <= 57011;
    }
}

// The lead byte's bits give the number of following bytes: for E2, bit 0x20 is set and 0x10 clear,
// so two must follow. It is loose in that 80 to BF also pass as lead bytes and each follower need
// only be 80 or above. Empty input passes.
bool CheckUtf8(std::string_view bytes, bool* cutAtEnd) {
    if (cutAtEnd) *cutAtEnd = false;
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != 0) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int follow = !(lead & 0x20) ? 1 : !(lead & 0x10) ? 2 : !(lead & 0x08) ? 3 : -1;
        if (follow < 0) return false;
        for (int k = 1; k <= follow; ++k) {
            if (i + k >= bytes.size()) {
                if (cutAtEnd) *cutAtEnd = true;
                return false;
            }
            if (static_cast<unsigned char>(bytes[i + k]) < 0x80) return false;
        }
        i += follow + 1;
    }
    return true;
}

std::string Utf8ToLocal(std::string_view text, bool* lossy) {
    std::string out;
    XmlTextConverter converter(kCodePageUtf8, kCodePageLocal);
    converter.Convert(text, out);
    if (lossy) *lossy = converter.Lossy();
    return out;
}

// Runs iconv over the source, growing the output when it is full and putting a substitute where a
// character cannot be converted. Since out is cleared first, source must not point into it.
bool XmlTextConverter::Convert(std::string_view source, std::string& out) {
    out.clear();
    lossy = false;
    // The local code page is UTF-8: between the two the bytes stay as they are.
    if (IsUtf8CodePage(sourceCodePage) && IsUtf8CodePage(targetCodePage)) {
        out.assign(source);
        return true;
    }
    if (sourceCodePage < 0 || targetCodePage < 0) return false;
    const std::string fromName = IconvName(sourceCodePage), toName = IconvName(targetCodePage);
    if (fromName.empty() || toName.empty()) return false;
    iconv_t cd = iconv_open(toName.c_str(), fromName.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    const bool reportsLoss = !CodePageRefusesDefaultChar(targetCodePage);
    // A first guess at the size; the loop enlarges it as needed, and the excess is cut off at the
    // end.
    out.resize(source.size() + source.size() / 2 + 16);
    // The cast is needed because iconv's parameter is not const; the input bytes are not modified.
    char* in = const_cast<char*>(source.data());
    std::size_t inLeft = source.size();
    std::size_t used = 0;
    bool flushed = false;
    while (!flushed) {
        // Recomputed on every turn, because a resize may have moved the buffer.
        char* dest = out.data() + used;
        std::size_t destLeft = out.size() - used;
        // Once the input is used up, one more call with null input lets stateful encodings such as
        // ISO-2022-JP write their closing shift sequence. That can also run out of room, so the
        // loop ends only when this call succeeds or fails for another reason.
        const bool flushing = inLeft == 0;
        const std::size_t result = flushing ? iconv(cd, nullptr, nullptr, &dest, &destLeft)
                                            : iconv(cd, &in, &inLeft, &dest, &destLeft);
        // Saved at once, before another library call can change errno.
        const int error = errno;
        used = dest - out.data();
        if (result != static_cast<std::size_t>(-1)) {
            // A positive result is iconv's count of characters converted in a non-reversible way.
            if (result > 0 && reportsLoss) lossy = true;
            flushed = flushing;
            continue;
        }
        if (error == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        if (flushing) break;
        // A character the target cannot hold, or a broken one in the source.
        const std::string_view substitute = Substitute(targetCodePage);
        if (out.size() - used < substitute.size()) out.resize(out.size() * 2 + 16);
        out.replace(used, substitute.size(), substitute);
        used += substitute.size();
        // EINVAL means the input ends inside a character, so the whole remainder is replaced by
        // one substitute. Otherwise a single source character is skipped and conversion resumes
        // behind it.
        const std::size_t skip =
            error == EINVAL ? inLeft
                            : SourceCharLength(sourceCodePage, reinterpret_cast<const unsigned char*>(in), inLeft);
        in += skip;
        inLeft -= skip;
        if (reportsLoss) lossy = true;
    }
    iconv_close(cd);
    out.resize(used);
    return true;
}
