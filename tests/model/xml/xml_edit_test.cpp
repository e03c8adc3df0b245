// Edits of the XML document: the text they write and the index they leave behind.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/xml/xml_doc.h"
#include "xml_test_util.h"

namespace KELVO_TEST_UNIT {

using xml_test::Tree;

namespace {

// The index an edit leaves must equal the index a fresh parse of the text builds.
void ExpectSameElements(const CXmlDoc& edited, XmlElemId a, const CXmlDoc& fresh, XmlElemId b) {
    const XmlElemIndex& x = edited.GetIndex();
    const XmlElemIndex& y = fresh.GetIndex();
    // Walks both lists of children in step. The numbers p and q may differ, because edits and a
    // parse hand them out in different orders, so only offsets, lengths and links are compared.
    XmlElemId p = x[a].firstChild, q = y[b].firstChild;
    for (; p != 0 && q != 0; p = x[p].nextSibling, q = y[q].nextSibling) {
        SCOPED_TRACE(edited.GetElementName(p));
        ASSERT_EQ(x[p].start, y[q].start);
        ASSERT_EQ(x[p].length, y[q].length);
        ASSERT_EQ(x[p].startTagLength, y[q].startTagLength);
        ASSERT_EQ(x[p].endTagLength, y[q].endTagLength);
        // Parent numbers cannot be compared either, only whether the element stands at the top
        // level.
        ASSERT_EQ(x[p].parent == 0, y[q].parent == 0);
        ASSERT_EQ(x[p].flags & (kXmlFirstChild | kXmlUnended), y[q].flags & (kXmlFirstChild | kXmlUnended));
        // A failed ASSERT in the nested call returns from that call alone; the loop here goes on
        // with the next sibling.
        ExpectSameElements(edited, p, fresh, q);
    }
    // Both walks must end together; a number left over means that one side has more children.
    ASSERT_EQ(p, 0u);
    ASSERT_EQ(q, 0u);
    // Siblings form a list in which the first child's prevSibling holds the last child, whose
    // nextSibling is 0. Element 0, the document itself, is left out of this check.
    if (a != 0 && x[a].firstChild != 0) {
        ASSERT_EQ(x[x[x[a].firstChild].prevSibling].nextSibling, 0u);  // first child names the last
    }
}

void ExpectIndexMatchesText(const CXmlDoc& doc) {
    CXmlDoc fresh(doc.GetText());
    // ExpectSameElements compares the children of the pair it is given and not the pair itself, so
    // the length of element 0 is checked here. It must span the whole text.
    ASSERT_EQ(doc.GetIndex()[0].length, doc.GetText().size());
    ExpectSameElements(doc, 0, fresh, 0);
}

TEST(EditTest, BuildsAProjectDocumentFromNothing) {
    CXmlDoc doc;
    doc.ParseText();
    ASSERT_TRUE(doc.AppendElement("Project"));
    EXPECT_EQ(doc.GetText(), "<Project/>\r\n");
    // The number is kept to show further down that the element stays the same one while its text
    // grows.
    const XmlElemId project = doc.GetCursor().current;
    EXPECT_EQ(doc.GetCursor().parent, 0u);
    EXPECT_EQ(doc.GetCursor().child, 0u);
    ASSERT_TRUE(doc.PutAttribute("Name", "v"));
    EXPECT_EQ(doc.GetText(), "<Project Name=\"v\"/>\r\n");
    ASSERT_TRUE(doc.AppendChildElement("FileInfo"));
    // The first child splits the empty-element tag into a start tag and an end tag and puts the
    // child on a line of its own.
    EXPECT_EQ(doc.GetText(), "<Project Name=\"v\">\r\n<FileInfo/>\r\n</Project>\r\n");
    // Adding a child moves only the child position; the current element stays, so the next call
    // adds to the same parent.
    EXPECT_EQ(doc.GetCursor().current, project);
    ASSERT_TRUE(doc.AppendChildElement("File", "a<b"));
    EXPECT_EQ(doc.GetText(),
              "<Project Name=\"v\">\r\n<FileInfo/>\r\n<File>a&lt;b</File>\r\n</Project>\r\n");
    EXPECT_EQ(doc.GetChildText(), "a<b");
    EXPECT_TRUE(doc.IsWellFormed());
    ExpectIndexMatchesText(doc);
    EXPECT_TRUE(CXmlDoc(doc.GetText()).IsWellFormed());
}

// Appending must work without a call of ParseText before it.
TEST(EditTest, NeverParsedDocumentTakesAnElement) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.AppendElement("Project"));
    EXPECT_EQ(doc.GetText(), "<Project/>\r\n");
    ExpectIndexMatchesText(doc);
}

TEST(EditTest, RemovingAndAppendingChildrenKeepsOneLineEach) {
    CXmlDoc doc("<P>\r\n<A/>\r\n</P>");
    // No SeekElement comes first: the child search settles on P by itself, as the removal and the
    // append below work inside it.
    doc.SeekChildElement("A");
    ASSERT_TRUE(doc.RemoveChildElement());
    // The removal takes one of the two line breaks along, so no blank line stays behind.
    EXPECT_EQ(doc.GetText(), "<P>\r\n</P>");
    EXPECT_EQ(doc.GetCursor().child, 0u);
    ASSERT_TRUE(doc.AppendChildElement("B"));
    EXPECT_EQ(doc.GetText(), "<P>\r\n<B/>\r\n</P>");
    ExpectIndexMatchesText(doc);

    // With no line break inside the parent, the append writes one before the child and one after
    // it.
    CXmlDoc tight("<P></P>");
    tight.SeekElement();
    ASSERT_TRUE(tight.AppendChildElement("C"));
    EXPECT_EQ(tight.GetText(), "<P>\r\n<C/>\r\n</P>");
    ExpectIndexMatchesText(tight);
}

TEST(EditTest, SeekAndRemoveLoopClearsAllChildren) {
    CXmlDoc doc("<r>\r\n  <a/>\r\n  <b><c/></b>\r\n  <a/>\r\n</r>\r\n");
    doc.SeekElement();
    // No child is selected yet, so after this the next SeekElement starts at the first child of r.
    doc.Descend();
    int removed = 0;
    // The loop ends only because a removal of the first child sets the current element to 0, from
    // where the search starts again at the first child that is left.
    while (doc.SeekElement()) {
        ASSERT_TRUE(doc.RemoveElement());
        EXPECT_EQ(doc.GetCursor().current, 0u);  // each was the first child
        ++removed;
        ExpectIndexMatchesText(doc);
    }
    EXPECT_EQ(removed, 3);
    // Each removal takes the white space behind its element, so what remains is the indent of the
    // first child.
    EXPECT_EQ(doc.GetText(), "<r>\r\n  </r>\r\n");
    EXPECT_FALSE(doc.RemoveElement());
}

TEST(EditTest, RemoveLeavesPreviousSiblingAndInsertFollowsIt) {
    CXmlDoc doc("<r>\r\n<a/>\r\n<b/>\r\n<c/>\r\n</r>");
    doc.SeekElement();
    doc.Descend();
    doc.SeekElement("b");
    ASSERT_TRUE(doc.RemoveElement());
    // Unlike a removed first child, b has a previous sibling, and the cursor falls back to it.
    // AppendElement inserts right behind the current element, so n lands in the old place of b and
    // not after c.
    EXPECT_EQ(doc.GetNodeName(), "a");
    ASSERT_TRUE(doc.AppendElement("n"));
    EXPECT_EQ(doc.GetText(), "<r>\r\n<a/>\r\n<n/>\r\n<c/>\r\n</r>");
    ExpectIndexMatchesText(doc);
}

TEST(EditTest, AttributesAreEscapedAndDoubleQuoted) {
    // The three attributes cover a single-quoted value, a bare value and a name without a value; d
    // is new and is added at the end.
    CXmlDoc doc("<e a='1' b=2 c>t</e>");
    const XmlElemId e = doc.GetIndex()[0].firstChild;
    ASSERT_TRUE(doc.PutAttributeValue(e, "a", "a<b"));
    ASSERT_TRUE(doc.PutAttributeValue(e, "b", "\"q\" & 'p'"));
    ASSERT_TRUE(doc.PutAttributeValue(e, "c", "x"));
    ASSERT_TRUE(doc.PutAttributeInt(e, "d", -42));
    EXPECT_EQ(doc.GetText(),
              "<e a=\"a&lt;b\" b=\"&quot;q&quot; &amp; &apos;p&apos;\" c=\"x\" d=\"-42\">t</e>");
    EXPECT_EQ(doc.GetAttributeValue(e, "b"), "\"q\" & 'p'");
    EXPECT_EQ(doc.GetElementText(e), "t");
    // Element 0 is the document, which has no start tag to hold an attribute.
    EXPECT_FALSE(doc.PutAttributeValue(0, "x", "y"));
    ExpectIndexMatchesText(doc);
}

TEST(EditTest, ElementText) {
    CXmlDoc doc("<r><x/><y>old</y><z><w/></z></r>");
    doc.SeekElement();
    // The three children are an empty-element tag, which must be opened to take text, a text to be
    // emptied, and an element with a child element, where text is refused.
    doc.SeekChildElement("x");
    ASSERT_TRUE(doc.PutChildText("a&b"));
    doc.SeekChildElement("y");
    ASSERT_TRUE(doc.PutChildText(""));
    doc.SeekChildElement("z");
    const std::string before = doc.GetText();
    EXPECT_FALSE(doc.PutChildText("no"));
    EXPECT_EQ(doc.GetText(), before);
    // Empty text leaves the tag pair of y in place and does not shorten it to one tag.
    EXPECT_EQ(doc.GetText(), "<r><x>a&amp;b</x><y></y><z><w/></z></r>");
    ExpectIndexMatchesText(doc);
}

// An element without an end tag gets one as soon as content is put into it, and its kXmlUnended
// flag is cleared. Otherwise the index would no longer match a parse of the new text.
TEST(EditTest, UnendedParentIsCompleted) {
    CXmlDoc doc("<a><b x='1'></a>");
    doc.SeekElement();
    doc.SeekChildElement("b");
    // With a child selected, this makes that child the current element, so n goes into b.
    doc.Descend();
    ASSERT_TRUE(doc.AppendChildElement("n"));
    EXPECT_EQ(doc.GetText(), "<a><b x='1'>\r\n<n/>\r\n</b></a>");
    EXPECT_FALSE(doc.GetIndex()[doc.GetCursor().current].flags & kXmlUnended);
    ExpectIndexMatchesText(doc);

    CXmlDoc text("<a><b></a>");
    text.SeekElement();
    text.SeekChildElement("b");
    ASSERT_TRUE(text.PutChildText("t"));
    EXPECT_EQ(text.GetText(), "<a><b>t</b></a>");
    ExpectIndexMatchesText(text);
}

TEST(EditTest, NoLineBreaksFlag) {
    CXmlDoc doc("<r/>");
    doc.SeekElement();
    ASSERT_TRUE(doc.AppendChildElement("a", {}, kXmlNoLineBreaks));
    ASSERT_TRUE(doc.AppendChildElement("b", "t", kXmlNoLineBreaks));
    // The current element is still r, so s becomes its sibling at the top level.
    ASSERT_TRUE(doc.AppendElement("s", {}, kXmlNoLineBreaks));
    EXPECT_EQ(doc.GetText(), "<r><a/><b>t</b></r><s/>");
    ExpectIndexMatchesText(doc);
}

TEST(EditTest, RefusesWhatItCannotDo) {
    CXmlDoc doc("<r><a/></r>");
    EXPECT_FALSE(doc.AppendChildElement("x"));  // no current element
    EXPECT_FALSE(doc.RemoveChildElement());
    doc.SeekElement();
    EXPECT_FALSE(doc.AppendChildElement(""));
    doc.SeekChildElement("a");
    const XmlElemId a = doc.GetCursor().child;
    ASSERT_TRUE(doc.RemoveChildElement());
    // A removed element's number is dead: nothing reads or writes through it.
    EXPECT_EQ(doc.GetElementName(a), "");
    EXPECT_FALSE(doc.PutAttributeValue(a, "k", "v"));
    EXPECT_FALSE(doc.PutElementText(a, "t"));
    // SetCursor accepts a dead number, so the calls that use the cursor have to check it.
    doc.SetCursor(0, a, 0);
    EXPECT_FALSE(doc.AppendElement("z"));
    EXPECT_FALSE(doc.SeekElement());
    // This number lies far past the few elements the index has, so the check must cover the range
    // as well as removed elements.
    doc.SetCursor(0, 123456, 0);
    EXPECT_FALSE(doc.RemoveElement());
    EXPECT_EQ(doc.GetText(), "<r></r>");
}

TEST(EditTest, SavedPositionsSurviveEditsElsewhere) {
    CXmlDoc doc("<r><a k='1'/><b><c k='2'/></b></r>");
    doc.SeekElement();
    doc.SeekChildElement("b");
    doc.Descend();
    doc.SeekChildElement("c");
    // A cursor holds element numbers and not text offsets. The edits of a below lengthen the text
    // ahead of c and move it, yet the saved numbers still lead to it.
    const XmlCursor atC = doc.GetCursor();
    doc.SetCursor(0, 0, 0);
    doc.SeekElement();
    doc.SeekChildElement("a");
    ASSERT_TRUE(doc.PutChildAttribute("k", "a much longer value than before"));
    ASSERT_TRUE(doc.AppendChildElement("new", "text"));
    doc.SetCursor(atC);
    EXPECT_EQ(doc.GetChildAttribute("k"), "2");
    EXPECT_EQ(doc.GetNodeName(), "b");
    ExpectIndexMatchesText(doc);
}

// Many mixed edits at random places; after each the index must match a fresh parse.
TEST(EditTest, RandomEditsKeepOffsetsRight) {
    CXmlDoc doc("<?xml version=\"1.0\"?>\r\n<!-- head -->\r\n<root a=\"1\">\r\n  <x k='v'>t</x>\r\n"
                "  <y><z/><![CDATA[<q>]]></y>\r\n</root>\r\n");
    // The fixed seed gives the same sequence on each run, so a failing step can be repeated.
    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 400; ++step) {
        const std::string number = std::to_string(step);
        std::vector<XmlElemId> live;
        // Collects the elements anew for each step, since numbers from an earlier step may be
        // dead. The walk starts at 0, which is not itself put into live.
        std::vector<XmlElemId> todo = {0};
        while (!todo.empty()) {
            const XmlElemId p = todo.back();
            todo.pop_back();
            for (XmlElemId e = doc.GetIndex()[p].firstChild; e != 0; e = doc.GetIndex()[e].nextSibling) {
                live.push_back(e);
                todo.push_back(e);
            }
        }
        // Removing an outer element takes its whole subtree, so a step can leave nothing to pick.
        // The new root is then checked at the end of the next step that does not come this way.
        if (live.empty()) {
            doc.SetCursor(0, 0, 0);
            ASSERT_TRUE(doc.AppendElement("root"));
            continue;
        }
        const XmlElemId e = live[pick(static_cast<int>(live.size()))];
        const XmlElemId parent = doc.GetIndex()[e].parent;
        const int flags = pick(4) == 0 ? kXmlNoLineBreaks : 0;
        // A v and 0 to 11 ampersands: each is written as five characters, so the text grows by
        // more than the length of the value.
        const std::string value = std::string("v").append(static_cast<std::size_t>(pick(12)), '&');
        switch (pick(6)) {
            case 0:
                // The name k is often there already and gets replaced, while n with the step
                // number is a new attribute.
                doc.PutAttributeValue(e, pick(2) ? std::string("k") : std::string("n").append(number), value);
                break;
            case 1:
                // The answer is not asserted, because an element with child elements refuses text.
                doc.PutElementText(e, pick(2) ? value : "");
                break;
            case 2:
                doc.SetCursor(parent, e, doc.GetIndex()[e].firstChild);
                ASSERT_TRUE(doc.AppendChildElement(std::string("c").append(number), pick(2) ? value : "", flags));
                break;
            case 3:
                doc.SetCursor(parent, e, 0);
                ASSERT_TRUE(doc.AppendElement("s", pick(2) ? "" : value, flags));
                break;
            // Takes both 4 and 5, so a removal is tried twice as often as any other edit. With
            // three elements or fewer the step changes nothing.
            default:
                if (live.size() > 3) {
                    doc.SetCursor(parent, e, 0);
                    ASSERT_TRUE(doc.RemoveElement());
                }
                break;
        }
        SCOPED_TRACE(std::string("step ").append(number).append(": ").append(doc.GetText()));
        ExpectIndexMatchesText(doc);
        // An ASSERT in the helper returns only from the helper; without this the loop would go on
        // editing a document whose index is already wrong.
        if (HasFatalFailure()) return;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
