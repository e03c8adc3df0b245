// Encoding names, the UTF-8 test, the declared-encoding search and the converter.
#include <gtest/gtest.h>

#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_encoding.h"

namespace KELVO_TEST_UNIT {

namespace {

// Feeds literal names and byte strings to the encoding helpers and compares the exact answers.
// CharsetCodePage turns a name into a number, with 0 for the empty name and -1 for one it does not
// know, and the converter tests pass its answers on to XmlTextConverter. EncodingsDiffer goes by
// what the names stand for, so two spellings of one code page count as equal. The tests share no
// state and can run in any order.
TEST(EncodingTest, CharsetCodePage) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"UTF-8", 65001},
        {"utf8", 65001},
        {"GB2312", 936},
        {"gb_2312-80", 936},
        {"GBK", 936},
        {"cp1256 ", 1256},
        {"windows-1252", 1252},
        {"ISO-8859-1", 28591},
        {"latin1", 28591},
        {"Shift_JIS", 932},
        {"big5", 950},
        {"koi8-r", 20866},
        {"gb18030", 54936},
        {"us-ascii", 20127},
        {"no-such-charset", -1},
        {"utf-16", -1},  // UTF-16 only comes with a byte-order mark
        {"UTF-32BE", -1},
        {std::string(100, 'a'), -1},
        {"  utf-8", -1},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(CharsetCodePage(name), codePage) << name;
}

// An unknown name on either side answers false, as there is nothing to compare. latin1 and
// windows-1252 are near relatives but have different numbers, 28591 and 1252, and so differ.
TEST(EncodingTest, EncodingsDiffer) {
    EXPECT_FALSE(EncodingsDiffer("", "UTF-8"));  // the local code page is UTF-8
    EXPECT_FALSE(EncodingsDiffer("utf-8", "UTF8"));
    EXPECT_FALSE(EncodingsDiffer("gbk", "CP936"));
    EXPECT_TRUE(EncodingsDiffer("gb2312", "UTF-8"));
    EXPECT_TRUE(EncodingsDiffer("latin1", "windows-1252"));
    EXPECT_FALSE(EncodingsDiffer("no-such-charset", "gb2312"));
    EXPECT_FALSE(EncodingsDiffer("gb2312", "no-such-charset"));
}

TEST(EncodingTest, CodePagesThatRefuseADefaultCharacter) {
    for (int codePage : {50220, 50229, 52936, 54936, 57002, 57011, 65000, 65001}) {
        EXPECT_TRUE(CodePageRefusesDefaultChar(codePage)) << codePage;
    }
    // 57001 and 57012 lie just outside the numbers 57002 and 57011 above and pin down both ends.
    for (int codePage : {0, 936, 1252, 57001, 57012, 1200}) {
        EXPECT_FALSE(CodePageRefusesDefaultChar(codePage)) << codePage;
    }
}

TEST(EncodingTest, CheckUtf8) {
    struct Case {
        std::string bytes;
        bool passes;
        bool cut;
    };
    // E9 before a blank is an error, but E4 B8 at the end is the start of a three-byte character
    // whose last byte is missing, which is reported as cut. The text with a 0 byte needs its
    // length of 4 spelled out, or the literal would end at that byte.
    const Case cases[] = {
        {"plain ascii", true, false},
        {"\xE4\xB8\xAD\xC3\xA9\xF0\x9F\x98\x80", true, false},
        {"caf\xE9 au lait", false, false},  // Latin-1
        {"\xF8\x80\x80\x80\x80", false, false},
        {"ends in \xE4\xB8", false, true},
        {std::string("ok\0\xFF", 4), true, false},  // the test stops at a 0 byte
        {"", true, false},
    };
    for (const Case& c : cases) {
        bool cut = false;
        EXPECT_EQ(CheckUtf8(c.bytes, &cut), c.passes) << c.bytes;
        EXPECT_EQ(cut, c.cut) << c.bytes;
    }
}

// The name comes back as written, without a change of case. In HTML only a Content-Type meta
// inside the head counts, the first such meta ends the search even without a content attribute,
// and a "charset" with no equals sign after it is passed over.
TEST(EncodingTest, DeclaredEncoding) {
    const std::pair<const char*, const char*> cases[] = {
        {"<?xml version=\"1.0\" encoding=\"GB2312\"?><a/>", "GB2312"},
        {"<?XML encoding='utf-8' ?>", "utf-8"},
        {"<?xml version=\"1.0\"?><a/>", ""},
        {" <?xml encoding=\"x\"?>", ""},  // not at the start
        {"<a><?xml encoding=\"x\"?></a>", ""},
        {"<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\"></head>",
         "gb2312"},
        {"<HTML><META HTTP-EQUIV='Content-Type' CONTENT='text/html; Charset = big5'>", "big5"},
        {"<html><head></head><meta http-equiv=\"Content-Type\" content=\"charset=x\">", ""},
        {"<html><meta http-equiv=\"Content-Type\"><meta http-equiv=\"Content-Type\" content=\"charset=x\">", ""},
        {"<html><meta name=\"charset\" content=\"charset=x\">", ""},
        {"<html><meta http-equiv=\"Content-Type\" content=\"charset x; charset=koi8-r\">", "koi8-r"},
        {"<body><meta http-equiv=\"Content-Type\" content=\"charset=x\">", ""},
        {"<html>< bad", ""},
        {"", ""},
    };
    for (const auto& [text, encoding] : cases) EXPECT_EQ(CXmlDoc::GetDeclaredEncoding(text), encoding) << text;
}

TEST(EncodingTest, Utf8ToLocalIsTheIdentity) {
    // Starts as true so that the check below shows the call itself clears it.
    bool lossy = true;
    EXPECT_EQ(Utf8ToLocal("\xE5\x90\x8D\xE7\xA7\xB0 x", &lossy), "\xE5\x90\x8D\xE7\xA7\xB0 x");
    EXPECT_FALSE(lossy);
    // The flag may be left out by a caller that has no use for it.
    EXPECT_EQ(Utf8ToLocal(""), "");
}

TEST(EncodingTest, ConverterSubstitutesAndReportsLoss) {
    std::string out;
    XmlTextConverter toLatin1(kCodePageUtf8, CharsetCodePage("latin1"));
    // The literal is split before b because b is a hex digit and would otherwise be read as part
    // of the escape \xAD. The accented letter becomes E9, and the ideograph, which Latin-1 lacks,
    // becomes a question mark.
    ASSERT_TRUE(toLatin1.Convert("a\xC3\xA9\xE4\xB8\xAD" "b", out));
    EXPECT_EQ(out, "a\xE9?b");
    EXPECT_TRUE(toLatin1.Lossy());

    XmlTextConverter fromGbk(CharsetCodePage("gbk"), kCodePageUtf8);
    // D6 D0 is one GBK character; FF starts none and turns into EF BF BD, the UTF-8 form of
    // U+FFFD.
    ASSERT_TRUE(fromGbk.Convert("\xD6\xD0x\xFF", out));
    EXPECT_EQ(out, "\xE4\xB8\xADx\xEF\xBF\xBD");
    EXPECT_FALSE(fromGbk.Lossy());  // a UTF-8 target reports no substitution

    XmlTextConverter toUtf16(kCodePageUtf8, kCodePageUtf16Le);
    ASSERT_TRUE(toUtf16.Convert("A\xE4\xB8\xAD", out));
    // U+4E2D is stored low byte first as 2D 4E, and no byte-order mark is written in front. The
    // length is given because the second byte is 0.
    EXPECT_EQ(out, std::string("A\0\x2D\x4E", 4));
    // -1 is what CharsetCodePage answers for an unknown name, so a converter made from such a name
    // must refuse to convert.
    XmlTextConverter none(kCodePageUtf8, -1);
    EXPECT_FALSE(none.Convert("x", out));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
