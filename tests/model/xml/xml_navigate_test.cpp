// Cursor navigation and the read-only queries of the XML document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/xml/xml_doc.h"
#include "xml_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

// The threshold reading of the parser's first stage: root, first group, each threshold's
// id and default, replaced by its first child's text when that reads as a positive number.
TEST(NavigateTest, ReadsThresholdsLikeTheFirstStage) {
    CXmlDoc doc;
    doc.ParseText();
    ASSERT_TRUE(doc.LoadFromFile(xml_test::Fixture("met_val.xml")));
    ASSERT_TRUE(doc.SeekElement());
    ASSERT_TRUE(doc.SeekChildElement());
    ASSERT_TRUE(doc.Descend());
    std::vector<std::pair<int, int>> values;
    while (doc.SeekChildElement()) {
        const int id = std::atoi(doc.GetChildAttribute("id").c_str());
        int value = std::atoi(doc.GetChildAttribute("default").c_str());
        ASSERT_TRUE(doc.Descend());
        if (doc.SeekChildElement() && std::atoi(doc.GetChildText().c_str()) > 0) {
            value = std::atoi(doc.GetChildText().c_str());
        }
        ASSERT_TRUE(doc.Ascend());
        values.emplace_back(id, value);
    }
    const std::vector<std::pair<int, int>> expected = {{1, 40}, {2, 8}, {6, 120}};
    EXPECT_EQ(values, expected);
}

TEST(NavigateTest, CursorMovesAndFailedMovesKeepIt) {
    CXmlDoc doc("<r><a/><b><c/><d/></b><a k='2'/></r>");
    EXPECT_FALSE(doc.Descend());  // nothing selected
    EXPECT_FALSE(doc.Ascend());
    ASSERT_TRUE(doc.SeekElement("r"));
    EXPECT_EQ(doc.GetNodeName(), "r");
    EXPECT_FALSE(doc.SeekElement());  // the root has no sibling
    EXPECT_EQ(doc.GetNodeName(), "r");
    ASSERT_TRUE(doc.SeekChildElement("b"));
    EXPECT_EQ(doc.GetChildName(), "b");
    ASSERT_TRUE(doc.SeekChildElement("a"));  // after b
    EXPECT_EQ(doc.GetChildAttribute("k"), "2");
    EXPECT_FALSE(doc.SeekChildElement("a"));
    EXPECT_EQ(doc.GetChildAttribute("k"), "2");
    EXPECT_FALSE(doc.SeekChildElement("/a"));
    ASSERT_TRUE(doc.Descend());
    EXPECT_EQ(doc.GetNodeName(), "a");
    ASSERT_TRUE(doc.Ascend());
    EXPECT_EQ(doc.GetNodeName(), "r");
    EXPECT_EQ(doc.GetChildName(), "a");
    EXPECT_FALSE(doc.Ascend());  // r is at the top level

    // Saving a position and returning to it.
    doc.SetCursor(0, 0, 0);
    doc.SeekElement();
    doc.SeekChildElement("b");
    const XmlCursor saved = doc.GetCursor();
    doc.Descend();
    doc.SeekElement("d");
    doc.SetCursor(saved);
    EXPECT_EQ(doc.GetChildName(), "b");
}

// The last child of a name is the one a forward walk of that name meets last, whatever
// follows it, and it stays right when children were removed or added after the parse.
TEST(NavigateTest, LastChildOfANameAsAForwardWalkEndsOnIt) {
    CXmlDoc doc("<r><a k='1'/><b/><a k='2'/><c/></r>");
    auto forwardLast = [&doc](const char* name) {
        doc.SetCursor(0, 0, 0);
        doc.SeekElement();
        XmlElemId last = 0;
        while (doc.SeekChildElement(name)) last = doc.GetCursor().child;
        return last;
    };
    auto backwardLast = [&doc](const char* name) {
        doc.SetCursor(0, 0, 0);
        doc.SeekElement();
        return doc.SeekLastChildElement(name) ? doc.GetCursor().child : XmlElemId{0};
    };
    for (const char* name : {"a", "b", "c", "", "z"}) EXPECT_EQ(backwardLast(name), forwardLast(name)) << name;
    // The last a removed, a new a added behind c, then the first a removed.
    doc.SetCursor(0, 0, 0);
    doc.SeekElement();
    doc.SeekLastChildElement("a");
    ASSERT_TRUE(doc.RemoveChildElement());
    doc.SeekLastChildElement();
    ASSERT_TRUE(doc.AppendChildElement("a"));
    ASSERT_TRUE(doc.PutChildAttribute("k", "3"));
    for (const char* name : {"a", "b", "c", ""}) EXPECT_EQ(backwardLast(name), forwardLast(name)) << name;
    doc.SeekLastChildElement("a");
    EXPECT_EQ(doc.GetChildAttribute("k"), "3");

    // No child of the name, or no current element: false, the cursor unchanged.
    const XmlCursor before = doc.GetCursor();
    EXPECT_FALSE(doc.SeekLastChildElement("z"));
    EXPECT_FALSE(doc.SeekLastChildElement("/a"));
    EXPECT_EQ(doc.GetCursor().child, before.child);
    CXmlDoc empty;
    EXPECT_FALSE(empty.SeekLastChildElement());
}

// Every edit, parse and load gives the document a stamp no document had before; reading
// leaves it as it is.
TEST(NavigateTest, EditStampsChangeWithEveryEditOnly) {
    CXmlDoc first("<r><a/></r>");
    CXmlDoc second("<r><a/></r>");
    EXPECT_NE(first.EditStamp(), second.EditStamp()) << "one text parsed twice";
    std::vector<std::uint64_t> seen{first.EditStamp(), second.EditStamp()};
    auto changed = [&seen](const CXmlDoc& doc) {
        const bool fresh = std::find(seen.begin(), seen.end(), doc.EditStamp()) == seen.end();
        seen.push_back(doc.EditStamp());
        return fresh;
    };
    first.SeekChildElement("a");
    first.GetChildAttribute("k");
    EXPECT_EQ(first.EditStamp(), seen.front()) << "reads";
    EXPECT_TRUE(first.PutChildAttribute("k", "1"));
    EXPECT_TRUE(changed(first)) << "attribute";
    EXPECT_TRUE(first.AppendChildElement("b"));
    EXPECT_TRUE(changed(first)) << "insertion";
    EXPECT_TRUE(first.RemoveChildElement());
    EXPECT_TRUE(changed(first)) << "removal";
    first.ParseText("<r/>");
    EXPECT_TRUE(changed(first)) << "parse";
    EXPECT_FALSE(first.LoadFromFile("/nonexistent/kelvo/none.xml"));
    EXPECT_TRUE(changed(first)) << "failed load";
    second = first;
    EXPECT_EQ(second.EditStamp(), first.EditStamp()) << "a copy holds the same text";
}

TEST(NavigateTest, SeekChildSelectsTheRootFirst) {
    CXmlDoc doc("<r><x/></r>");
    ASSERT_TRUE(doc.SeekChildElement());
    EXPECT_EQ(doc.GetNodeName(), "r");
    EXPECT_EQ(doc.GetChildName(), "x");
}

TEST(NavigateTest, NothingToFindBeforeAnyParse) {
    CXmlDoc doc;
    EXPECT_FALSE(doc.SeekElement());
    EXPECT_FALSE(doc.SeekChildElement());
    EXPECT_EQ(doc.GetElementName(1), "");
    EXPECT_EQ(doc.GetAttributeValue(7, "a"), "");
}

TEST(NavigateTest, AttributeValues) {
    CXmlDoc doc("<e a=\"a&amp;b\" b='x \"y\"' c=plain d e = \"spaced\" f=\"&#x4E2D;&#20013;\"/>");
    const XmlElemId e = doc.GetIndex()[0].firstChild;
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a&b"}, {"b", "x \"y\""}, {"c", "plain"}, {"d", "d"},
        {"e", "spaced"}, {"f", "\xE4\xB8\xAD\xE4\xB8\xAD"}, {"g", ""}, {"", ""},
    };
    for (const auto& [name, value] : cases) EXPECT_EQ(doc.GetAttributeValue(e, name), value) << name;
    EXPECT_EQ(doc.GetAttributeValue(0, "a"), "");
}

TEST(NavigateTest, ElementText) {
    CXmlDoc doc(
        "<r><x>  t  </x><y><z/></y><e/>"
        "<m>a<!--c-->b<![CDATA[<&>]]>&lt;<?p?></m><u>1 &lt; 2</u></r>");
    doc.SeekElement();
    const std::pair<const char*, const char*> cases[] = {
        {"x", "  t  "}, {"y", ""}, {"e", ""}, {"m", "ab<&><"}, {"u", "1 < 2"},
    };
    for (const auto& [name, text] : cases) {
        doc.SetCursor(0, doc.GetIndex()[0].firstChild, 0);
        ASSERT_TRUE(doc.SeekChildElement(name)) << name;
        EXPECT_EQ(doc.GetChildText(), text) << name;
    }
    EXPECT_EQ(doc.GetElementText(0), "");
}

TEST(UnescapeTest, References) {
    const std::pair<const char*, const char*> cases[] = {
        {"a&amp;b", "a&b"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#x4E2D;", "\xE4\xB8\xAD"},
        {"&#X4e2d;", "\xE4\xB8\xAD"},
        {"&#65;&#x1F600;", "A\xF0\x9F\x98\x80"},
        {"&eacute;&Eacute;", "\xC3\xA9\xC3\x89"},  // case decides the character
        {"&THORN;&thorn;", "\xC3\x9E\xC3\xBE"},
        {"&euro;&nbsp;", "\xE2\x82\xAC\xC2\xA0"},
        {"&nosuch;", "&nosuch;"},
        {"&EURO;", "&EURO;"},
        {"&amp", "&amp"},
        {"&;", "&;"},
        {"&#;&#x;&#12a;", "&#;&#x;&#12a;"},
        {"&#0;", "&#0;"},
        {"&#xD800;&#x110000;", "&#xD800;&#x110000;"},
        {"&thetasym;", "\xCF\x91"},
        {"&abcdefghij;", "&abcdefghij;"},  // name longer than nine characters
        {"&\xC3\xA9;", "&\xC3\xA9;"},
        {"&&amp;", "&&"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(CXmlDoc::UnescapeText(text), decoded) << text;
}

TEST(EscapeTest, ElementTextAndAttributeSets) {
    EXPECT_EQ(CXmlDoc::EscapeText("a<b>&'\"", "<&>"), "a&lt;b&gt;&amp;'\"");
    EXPECT_EQ(CXmlDoc::EscapeText("a<b>&'\"", "<&>'\""), "a&lt;b&gt;&amp;&apos;&quot;");
    EXPECT_EQ(CXmlDoc::UnescapeText(CXmlDoc::EscapeText("x&y<\"'", "<&>'\"")), "x&y<\"'");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
