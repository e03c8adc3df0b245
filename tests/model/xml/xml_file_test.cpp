// Loading and saving files: byte-order marks, declared encodings and the UTF-8 test.
#include <gtest/gtest.h>

#include <string>

#include "model/xml/xml_doc.h"
#include "platform/files.h"
#include "xml_test_util.h"

namespace KELVO_TEST_UNIT {

using xml_test::Fixture;
using xml_test::ReadBytes;
using xml_test::TempFolder;

namespace {

// A file loaded and saved without edits comes back byte for byte.
class RoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTripTest, SavesBackUnchanged) {
    TempFolder folder;
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadFromFile(Fixture(GetParam()))) << doc.GetResultLog();
    const std::string out = folder.File("out.xml");
    // An ASSERT, since the comparison after it needs the written file.
    ASSERT_TRUE(doc.SaveToFile(out)) << doc.GetResultLog();
    // Compares raw bytes, so a lost mark, a changed encoding or a different line end would all
    // show.
    EXPECT_EQ(ReadBytes(out), ReadBytes(Fixture(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTripTest,
                         ::testing::Values("utf16le_bom.xml", "gb2312.xml", "plain_utf8.xml", "met_val.xml"));

TEST(FileTest, Utf16FileLoadsAsUtf8AndKeepsItsMark) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadFromFile(Fixture("utf16le_bom.xml")));
    EXPECT_EQ(doc.GetFlags(), kXmlDocUtf16Le);
    // The first length counts UTF-16 units and the second UTF-8 bytes. The seven ideographs
    // checked below take one unit but three bytes each: 142 + 7 * 2 = 156.
    EXPECT_EQ(doc.GetResultLog(),
              "<bom/><read encoding=\"UTF-16LE\" length=\"142\"/>"
              "<converted_to encoding=\"UTF-8\" length=\"156\"/>");
    doc.SeekElement();
    EXPECT_EQ(doc.GetAttribute("Name"), "\xE7\xA4\xBA\xE4\xBE\x8B");
    doc.SeekChildElement("File");
    EXPECT_EQ(doc.GetChildText(), "\xE5\x85\xA5\xE5\x8F\xA3 & \xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96");

    // An edit is written back as UTF-16 little-endian with its mark.
    TempFolder folder;
    // The euro sign is U+20AC, so the little-endian file must contain AC 20, which is searched for
    // below.
    ASSERT_TRUE(doc.PutChildAttribute("Mark", "\xE2\x82\xAC"));
    ASSERT_TRUE(doc.SaveToFile(folder.File("edited.xml")));
    const std::string bytes = ReadBytes(folder.File("edited.xml"));
    // The mark FF FE is followed by the first character as 3C 00, low byte first.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    EXPECT_NE(bytes.find(std::string("\xAC\x20", 2)), std::string::npos);
    CXmlDoc again;
    ASSERT_TRUE(again.LoadFromFile(folder.File("edited.xml")));
    EXPECT_EQ(again.GetText(), doc.GetText());
}

TEST(FileTest, BigEndianAndUtf8MarksRoundTrip) {
    TempFolder folder;
    // The length is needed because of the 0 bytes: two bytes of mark and eight characters of two
    // bytes make 18.
    const std::string be = std::string("\xFE\xFF\0<\0a\0>\x4E\x2D\0<\0/\0a\0>", 18);
    const std::string bom8 = "\xEF\xBB\xBF<a>\xE4\xB8\xAD</a>";
    for (const auto& [bytes, flag] : {std::pair{be, kXmlDocUtf16Be}, std::pair{bom8, kXmlDocUtf8Bom}}) {
        ASSERT_TRUE(platform::WriteFile(folder.File("in.xml"), bytes));
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFromFile(folder.File("in.xml")));
        // Both files give the same text without any mark; only the flag remembers which mark to
        // write on saving.
        EXPECT_EQ(doc.GetText(), "<a>\xE4\xB8\xAD</a>");
        EXPECT_EQ(doc.GetFlags(), flag);
        ASSERT_TRUE(doc.SaveToFile(folder.File("out.xml")));
        EXPECT_EQ(ReadBytes(folder.File("out.xml")), bytes);
    }
}

TEST(FileTest, DeclaredGb2312IsConvertedBothWays) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadFromFile(Fixture("gb2312.xml")));
    // The flags record byte-order marks only. Here the encoding comes from the declaration in the
    // text, which also decides how the file is saved.
    EXPECT_EQ(doc.GetFlags(), 0u);
    EXPECT_NE(doc.GetResultLog().find("<read encoding=\"GB2312\""), std::string::npos);
    doc.SeekElement();
    doc.SeekChildElement("Group");
    EXPECT_EQ(doc.GetChildAttribute("name"), "\xE5\x9F\xBA\xE6\x9C\xAC");

    // A character GB2312 cannot hold is substituted on saving and reported.
    TempFolder folder;
    // One character of four UTF-8 bytes, which becomes a single question mark in the file.
    ASSERT_TRUE(doc.PutChildAttribute("note", "\xF0\x9F\x98\x80"));
    // The loss does not make the save fail, so a caller learns of it only from the log.
    ASSERT_TRUE(doc.SaveToFile(folder.File("lossy.xml")));
    EXPECT_NE(doc.GetResultLog().find("<conversion_loss/>"), std::string::npos);
    EXPECT_NE(ReadBytes(folder.File("lossy.xml")).find("note=\"?\""), std::string::npos);
}

TEST(FileTest, TextWithoutMarkOrDeclaration) {
    TempFolder folder;
    struct Case {
        std::string bytes;
        std::string text;
        // Whether the log must show that the UTF-8 test ran.
        bool detection;
    };
    const Case cases[] = {
        // Starts with '<': taken byte for byte, whatever the bytes are.
        {"<a>caf\xE9</a>", "<a>caf\xE9</a>", false},
        // Starts otherwise: the UTF-8 test runs; bytes that fail it stay as they are.
        {"\r\n<a>\xE4\xB8\xAD</a>", "\r\n<a>\xE4\xB8\xAD</a>", true},
        {" <a>caf\xE9</a>", " <a>caf\xE9</a>", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFile(folder.File("in.xml"), c.bytes));
        CXmlDoc doc;
        EXPECT_TRUE(doc.LoadFromFile(folder.File("in.xml")));
        EXPECT_EQ(doc.GetText(), c.text);
        // The element in the log is the only sign of the test, as the text comes out the same
        // either way.
        EXPECT_EQ(doc.GetResultLog().find("<utf8_detection/>") != std::string::npos, c.detection);
        ASSERT_TRUE(doc.SaveToFile(folder.File("out.xml")));
        // Bytes that are not valid UTF-8, such as the lone E9, must survive the save as well.
        EXPECT_EQ(ReadBytes(folder.File("out.xml")), c.bytes);
    }
}

TEST(FileTest, ZeroBytesAreDropped) {
    TempFolder folder;
    // Eleven bytes with the two zeros: 3 for the start tag, 4 for the content and 4 for the end
    // tag. The log gives this length as read, before the zeros are dropped.
    ASSERT_TRUE(platform::WriteFile(folder.File("in.xml"), std::string("<a>x\0y\0</a>", 11)));
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadFromFile(folder.File("in.xml")));
    EXPECT_EQ(doc.GetText(), "<a>xy</a>");
    EXPECT_EQ(doc.GetResultLog(),
              "<read encoding=\"UTF-8\" length=\"11\"/><nulls_removed count=\"2\"/>");
}

TEST(FileTest, EmptyFile) {
    TempFolder folder;
    ASSERT_TRUE(platform::WriteFile(folder.File("empty.xml"), ""));
    CXmlDoc doc;
    // Reading works, as the log shows, but the answer is false for an empty file. The document can
    // still be built up and saved afterwards.
    EXPECT_FALSE(doc.LoadFromFile(folder.File("empty.xml")));
    EXPECT_EQ(doc.GetText(), "");
    EXPECT_NE(doc.GetResultLog().find("<read encoding=\"UTF-8\" length=\"0\"/>"), std::string::npos);
    ASSERT_TRUE(doc.AppendElement("Project"));
    ASSERT_TRUE(doc.SaveToFile(folder.File("new.xml")));
    EXPECT_EQ(ReadBytes(folder.File("new.xml")), "<Project/>\r\n");
    // The log holds only the save, so the entries of the load are gone. Ten characters and the
    // line break make 12 bytes.
    EXPECT_EQ(doc.GetResultLog(), "<write encoding=\"UTF-8\" length=\"12\"/>");
}

TEST(FileTest, UnreadableAndUnwritableFiles) {
    TempFolder folder;
    // Starts with content to show that a failed load does not leave the old document in place.
    CXmlDoc doc("<old/>");
    EXPECT_FALSE(doc.LoadFromFile(folder.File("missing.xml")));
    // The number and the message are those of the system error ENOENT.
    EXPECT_EQ(doc.GetResultLog(), "<file_error msg=\"No such file or directory\" n=\"2\"/>");
    EXPECT_EQ(doc.GetText(), "");
    EXPECT_FALSE(doc.SeekElement());

    EXPECT_FALSE(doc.LoadFromFile(folder.File("")));  // a folder
    // Only the element's name is checked, not the message or number for reading a folder.
    EXPECT_NE(doc.GetResultLog().find("<file_error"), std::string::npos);

    CXmlDoc written("<a/>");
    // Saving does not create missing folders; it fails and logs the error.
    EXPECT_FALSE(written.SaveToFile(folder.File("no/such/folder/x.xml")));
    EXPECT_NE(written.GetResultLog().find("<file_error"), std::string::npos);
}

// If the UTF-16 flag of the first file outlived the second load, the save would write the second
// file as UTF-16 with a mark.
TEST(FileTest, LoadingReplacesTheMarkOfAnEarlierFile) {
    TempFolder folder;
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadFromFile(Fixture("utf16le_bom.xml")));
    ASSERT_TRUE(doc.LoadFromFile(Fixture("met_val.xml")));
    EXPECT_EQ(doc.GetFlags(), 0u);
    ASSERT_TRUE(doc.SaveToFile(folder.File("out.xml")));
    EXPECT_EQ(ReadBytes(folder.File("out.xml")), ReadBytes(Fixture("met_val.xml")));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
