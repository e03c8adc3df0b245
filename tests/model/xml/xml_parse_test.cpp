// The element index that one parse builds, and what malformed text leaves in the log.
#include <gtest/gtest.h>

#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_scanner.h"
#include "xml_test_util.h"

namespace KELVO_TEST_UNIT {

using xml_test::Tree;

namespace {

// Runs texts through the XML parser and the node scanner and compares exact results: return value,
// element tree, index entries, log, and the kind and length of scanned nodes. Elements are reached
// from index entry 0, the document itself, by following firstChild and nextSibling until an id of
// 0. An element without an end tag keeps its place while its children move up behind it as
// siblings; the expected trees, the flags and the deep nesting test rest on that rule.
struct ParseCase {
    const char* text;
    // In the form Tree writes: a(b c) is a with two children, a b c is three elements at the top
    // level.
    const char* tree;
    bool wellFormed;
    // Compared as a whole, so the order of the records matters too.
    const char* log;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, BuildsTreeAndLog) {
    const ParseCase& c = GetParam();
    CXmlDoc doc;
    EXPECT_EQ(doc.ParseText(c.text), c.wellFormed);
    EXPECT_EQ(Tree(doc), c.tree);
    EXPECT_EQ(doc.GetResultLog(), c.log);
}

// In the second case the end tag of a starts at 6 and offset2 is 8, where its name begins; in the
// third the text ran out and offset2 is its length, 14. In the fourth b and a are both open at the
// end and are logged innermost first; c and then b move up, which leaves three top-level elements
// and so root_has_sibling. An empty text fails with an empty log, while text without an element
// logs no_root_element.
INSTANTIATE_TEST_SUITE_P(
    Documents, ParseTest,
    ::testing::Values(
        ParseCase{"<a x='1'><b>t</b><c/></a>", "a(b c)", true, ""},
        ParseCase{"<a><b></a>", "a(b)", false,
                  "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"8\"/>"},
        ParseCase{"<a><b><c/></b>", "a b(c)", false,
                  "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"14\"/><root_has_sibling/>"},
        ParseCase{"<a><b><c/>", "a b c", false,
                  "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"10\"/>"
                  "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"10\"/><root_has_sibling/>"},
        ParseCase{"</x>", "", false, "<lone_end_tag tagname=\"x\" offset=\"0\"/><no_root_element/>"},
        ParseCase{"<a/><b/>", "a b", false, "<root_has_sibling/>"},
        ParseCase{"<a b=1/>", "a", false,
                  "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"8\"/>"},
        ParseCase{"<a b=\"x>y\" c='/>'/>", "a", true, ""},
        ParseCase{"<!DOCTYPE a [ <!ELEMENT a (#PCDATA)> <!-- <b> --> ]><a/>", "a", true, ""},
        ParseCase{"<!DOCTYPE a [ <!X> ]><a/>", "a", false, "<doctype_tag_syntax offset=\"0\"/>"},
        ParseCase{"<a><![CDATA[x<y]]><!-- <c> --><?p <d>?></a>", "a", true, ""},
        ParseCase{"<a><![X]></a>", "a", false, "<cdata_section_syntax offset=\"3\"/>"},
        ParseCase{"<a><!x></a>", "a", false, "<exclamation_tag_syntax offset=\"3\"/>"},
        ParseCase{"<a><!-x></a>", "a", false, "<comment_tag_syntax offset=\"3\"/>"},
        ParseCase{"<a><1/></a>", "a", false, "<first_tag_syntax offset=\"3\"/>"},
        ParseCase{"<a b='1", "", false,
                  "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>"},
        ParseCase{"<a><!-- x", "a", false,
                  "<unterminated_tag_syntax type=\"comment\" offset=\"3\"/>"
                  "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"9\"/>"},
        ParseCase{"<a></a", "a", false,
                  "<unterminated_tag_syntax type=\"end_tag\" offset=\"3\"/>"
                  "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"6\"/>"},
        ParseCase{"<a></b></a>", "a", false, "<lone_end_tag tagname=\"b\" offset=\"3\"/>"},
        ParseCase{"<x=1><y></x></x=1>", "x(y)", false,
                  "<unended_start_tag tagname=\"y\" offset=\"5\" offset2=\"10\"/>"
                  "<lone_end_tag tagname=\"x=1\" offset=\"12\"/>"},
        ParseCase{"", "", false, ""},
        ParseCase{"  text only  ", "", false, "<no_root_element/>"}));

TEST(ParseTest, UnendedElementKeepsOnlyItsStartTag) {
    CXmlDoc doc;
    doc.ParseText("<a><b x='1'></a>");
    const XmlElemIndex& index = doc.GetIndex();
    const XmlElemId a = index[0].firstChild, b = index[a].firstChild;
    // The start tag of b covers offsets 3 to 11, 9 characters, and b ends there instead of
    // reaching on to the end tag at 12. That tag belongs to a, which spans all 16.
    EXPECT_EQ(index[b].length, 9u);
    EXPECT_EQ(index[b].startTagLength, 9u);
    EXPECT_EQ(index[b].endTagLength, 0u);
    EXPECT_TRUE(index[b].flags & kXmlUnended);
    EXPECT_EQ(index[a].length, 16u);
    EXPECT_EQ(index[a].endTagLength, 4u);
    EXPECT_TRUE(index[0].flags & kXmlIllFormed);
}

TEST(ParseTest, ErrorFlagMarksTheElementItHappenedIn) {
    CXmlDoc doc;
    doc.ParseText("<r><a><1></a><b/></r>");
    // Read again after the second parse, so GetIndex must refer to the document's own index, not a
    // snapshot. The ids do not carry over; r2 is looked up anew.
    const XmlElemIndex& index = doc.GetIndex();
    const XmlElemId r = index[0].firstChild, a = index[r].firstChild, b = index[a].nextSibling;
    EXPECT_TRUE(index[a].flags & kXmlErrorInside);
    EXPECT_FALSE(index[b].flags & kXmlErrorInside);
    EXPECT_FALSE(index[r].flags & kXmlErrorInside);
    // An error inside an unended element moves to its parent.
    doc.ParseText("<r><a><1></r>");
    const XmlElemId r2 = index[0].firstChild;
    EXPECT_TRUE(index[r2].flags & kXmlErrorInside);
    EXPECT_FALSE(index[index[r2].firstChild].flags & kXmlErrorInside);
}

TEST(ParseTest, ManyElementsSpreadOverSeveralBlocks) {
    const int count = 70000;
    std::string text = "<r>";
    for (int i = 0; i < count; ++i) text.append("<e n=\"").append(std::to_string(i)).append("\"/>");
    text += "</r>";
    CXmlDoc doc;
    ASSERT_TRUE(doc.ParseText(text));
    // Element 65,536 is the first entry of the second block.
    const XmlElemIndex& index = doc.GetIndex();
    EXPECT_GT(index.Capacity(), 65536u);
    // Entry 0 is the document and entry 1 is r, so the element with n = i has id i + 2, and 65536
    // holds 65534.
    EXPECT_EQ(doc.GetAttributeValue(65536, "n"), "65534");
    EXPECT_EQ(doc.GetAttributeValue(65537, "n"), "65535");
    EXPECT_EQ(text.compare(index[65536].start, 13, "<e n=\"65534\"/"), 0);
    int children = 0;
    doc.SeekElement();
    while (doc.SeekChildElement("e")) ++children;
    EXPECT_EQ(children, count);
    // The failed move that ended the loop left the cursor on the last child, so this reads 69999.
    EXPECT_EQ(doc.GetChildAttribute("n"), std::to_string(count - 1));
}

TEST(ParseTest, DeepUnendedNestingAndLoneEndTagsStayLinear) {
    // Quadratic handling would take minutes here.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</b>";
    CXmlDoc doc;
    EXPECT_FALSE(doc.ParseText(text));
    // Every unended element ends up at the top level, in document order.
    int top = 0;
    const XmlElemIndex& index = doc.GetIndex();
    XmlElemId previous = 0;
    for (XmlElemId e = index[0].firstChild; e != 0; e = index[e].nextSibling) {
        EXPECT_EQ(index[e].parent, 0u);
        EXPECT_GT(e, previous);
        previous = e;
        ++top;
    }
    EXPECT_EQ(top, depth);
    // The first sibling's prevSibling leads to the last one, not to 0, so a backward walk cannot
    // take 0 as its end.
    EXPECT_EQ(index[index[0].firstChild].prevSibling, previous);
    EXPECT_LE(doc.GetResultLog().size(), 1100u);
}

TEST(ParseTest, NestedUnendedChildrenMoveUpInOrder) {
    CXmlDoc doc;
    // a, b and c are all unended. c gives up z, b gives up y, c and z, and a gives up x, b and all
    // that now follows b.
    doc.ParseText("<r><a><x/><b><y/><c><z/></r>");
    EXPECT_EQ(Tree(doc), "r(a x b y c z)");
}

TEST(ParseTest, LogStopsGrowingButParseGoesOn) {
    std::string text = "<r>";
    // A record takes about 40 characters, so 100 of them would need nearly 4000, while the log
    // must end up between 1000 and 1099.
    for (int i = 0; i < 100; ++i) text += "</x>";
    text += "<last/></r>";
    CXmlDoc doc;
    doc.ParseText(text);
    EXPECT_LT(doc.GetResultLog().size(), 1100u);
    EXPECT_GE(doc.GetResultLog().size(), 1000u);
    EXPECT_EQ(Tree(doc), "r(last)");
}

struct NodeCase {
    const char* text;
    std::vector<std::pair<int, std::size_t>> nodes;  // kind, length
};

class ScannerTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(ScannerTest, CutsNodes) {
    const NodeCase& c = GetParam();
    XmlScanner scanner(c.text);
    std::vector<std::pair<int, std::size_t>> nodes;
    XmlNode node;
    for (int kind = scanner.NextNode(node); kind != kXmlNodeEnd; kind = scanner.NextNode(node)) {
        nodes.emplace_back(kind, node.length);
        // Ends the test if the scanner stops advancing and hands out nodes forever.
        ASSERT_LT(nodes.size(), 100u);
    }
    EXPECT_EQ(nodes, c.nodes);
}

// A text node ends right after a closing angle bracket, so the blank, x and bracket make 3 and y
// is a node of its own. The question mark that opens an instruction cannot also close it, hence
// the length of 5. In the doctype neither the quoted bracket nor the one ending the entity
// declaration ends the node, which runs to character 31.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ScannerTest,
    ::testing::Values(
        NodeCase{" \r\n<a>", {{kXmlNodeWhitespace, 3}, {kXmlNodeStartTag, 3}}},
        NodeCase{" x>y<a/>", {{kXmlNodeText, 3}, {kXmlNodeText, 1}, {kXmlNodeStartTag, 4}}},
        NodeCase{"<?x?><!---->", {{kXmlNodeProcessing, 5}, {kXmlNodeComment, 7}}},
        NodeCase{"<?>?>", {{kXmlNodeProcessing, 5}}},
        NodeCase{"<![CDATA[a]]>b", {{kXmlNodeCdata, 13}, {kXmlNodeText, 1}}},
        NodeCase{"< a>b", {{kXmlNodeError, 4}, {kXmlNodeText, 1}}},
        NodeCase{"<<a>", {{kXmlNodeError, 1}, {kXmlNodeStartTag, 3}}},
        NodeCase{"<", {{kXmlNodeError, 1}}},
        NodeCase{"</a b>", {{kXmlNodeEndTag, 6}}},
        NodeCase{"<!DOCTYPE d [<!ENTITY e 'x>'>]>", {{kXmlNodeDoctype, 31}}}));

// A slash directly behind an unquoted value or a bare attribute name does not close the element.
// Such a tag is still a start tag, which is why the b=1 case of the parse table logs an unended a.
TEST(ScannerTest, EmptyElementNeedsSlashAfterNameBlankOrQuote) {
    const std::pair<const char*, bool> cases[] = {
        {"<a/>", true}, {"<a />", true}, {"<a b='1'/>", true}, {"<a b=1/>", false}, {"<a b/>", false},
    };
    for (const auto& [text, empty] : cases) {
        XmlScanner scanner(text);
        XmlNode node;
        EXPECT_EQ(scanner.NextNode(node), kXmlNodeStartTag) << text;
        EXPECT_EQ(node.empty, empty) << text;
    }
}

// An equals sign or an opening square bracket ends a name, and both names must end together, so
// neither may be a mere prefix of the other. The last argument switches on case folding.
TEST(ScannerTest, MatchName) {
    EXPECT_TRUE(XmlMatchName("a", "a", false));
    EXPECT_TRUE(XmlMatchName("a", "a=1", false));
    EXPECT_TRUE(XmlMatchName("a", "a[x]", false));
    EXPECT_FALSE(XmlMatchName("a", "ab", false));
    EXPECT_FALSE(XmlMatchName("ab", "a", false));
    EXPECT_FALSE(XmlMatchName("A", "a", false));
    EXPECT_TRUE(XmlMatchName("XmL", "xml", true));
    // Folding stops at the first byte above 127.
    EXPECT_FALSE(XmlMatchName("\xC3\xA9X", "\xC3\xA9x", true));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
