// The file elements of a project document by path and index number, against a walk over the
// children, while the document is edited by the index's owner and behind its back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project/database_lookups.h"
#include "app/project/file_element_index.h"

namespace KELVO_TEST_UNIT {

using project::FileElementIndex;
using project::LeadingNumber;

// What the builders found by walking: the first child of the name (any name when empty)
// whose WholePath is the path, and whether a child of the name carries the index number.
XmlElemId WalkFirst(CXmlDoc& doc, XmlElemId parent, const std::string& name, const std::string& path) {
    doc.SetCursor(doc.GetIndex()[parent].parent, parent, 0);
    while (doc.SeekChildElement(name)) {
        if (doc.GetChildAttribute("WholePath") == path) return doc.GetCursor().child;
    }
    return 0;
}

bool WalkHolds(CXmlDoc& doc, XmlElemId parent, const std::string& name, int number) {
    doc.SetCursor(doc.GetIndex()[parent].parent, parent, 0);
    while (doc.SeekChildElement(name)) {
        if (LeadingNumber(doc.GetChildAttribute("Index")) == number) return true;
    }
    return false;
}

XmlElemId RootOf(const CXmlDoc& doc) { return doc.GetIndex()[0].firstChild; }

void ExpectAsTheWalk(FileElementIndex& index, CXmlDoc& doc, const std::string& name, const char* step) {
    const std::vector<std::string> paths = {"/s/a.c", "/s/b.c", "/s/a&b.c", "/s/c.c", "/s/none.c", ""};
    index.Refresh(doc, RootOf(doc));
    for (const std::string& path : paths) {
        EXPECT_EQ(index.FirstWithPath(path), WalkFirst(doc, RootOf(doc), name, path)) << step << ": " << path;
    }
    for (int number = -1; number <= 9; ++number) {
        EXPECT_EQ(index.HoldsIndex(number), WalkHolds(doc, RootOf(doc), name, number)) << step << ": " << number;
    }
}

// Namesakes, escaped paths, children of other names and indexes written with a tail read as
// the walk reads them; an edit the index was not told of is seen at the next refresh.
TEST(FileElementIndex, AnswersAsTheWalkOverTheChildren) {
    const std::string text =
        "<P><File Index=\"1\" WholePath=\"/s/a.c\"/><Other Index=\"5\" WholePath=\"/s/b.c\"/>"
        "<File Index=\"2x\" WholePath=\"/s/a&amp;b.c\"/><File Index=\"3\" WholePath=\"/s/a.c\"/>"
        "<File WholePath=\"/s/c.c\"/></P>";
    for (const std::string name : {"File", ""}) {
        CXmlDoc doc(text);
        FileElementIndex index(name);
        ExpectAsTheWalk(index, doc, name, "parsed");

        // Behind the index's back: the first a.c goes, c.c gets another path and an index.
        doc.SetCursor(0, RootOf(doc), WalkFirst(doc, RootOf(doc), name, "/s/a.c"));
        ASSERT_TRUE(doc.RemoveChildElement());
        const XmlElemId c = WalkFirst(doc, RootOf(doc), name, "/s/c.c");
        ASSERT_TRUE(doc.PutAttributeValue(c, "WholePath", "/s/b.c"));
        ASSERT_TRUE(doc.PutAttributeValue(c, "Index", "7"));
        ExpectAsTheWalk(index, doc, name, "edited");

        // A new text in the same document object.
        ASSERT_TRUE(doc.ParseText("<P><File Index=\"9\" WholePath=\"/s/c.c\"/></P>"));
        ExpectAsTheWalk(index, doc, name, "parsed again");
    }
}

// The owner's own removal and addition in place, told to the index, keep it current
// without a new read; the document's cursor is left where it was by a refresh.
TEST(FileElementIndex, FollowsTheEditsItIsToldOf) {
    CXmlDoc doc("<P><File Index=\"1\" WholePath=\"/s/a.c\"/><File Index=\"2\" WholePath=\"/s/b.c\"/></P>");
    FileElementIndex index("File");
    doc.SetCursor(0, RootOf(doc), 0);
    const XmlCursor before = doc.GetCursor();
    index.Refresh(doc, RootOf(doc));
    EXPECT_EQ(doc.GetCursor().current, before.current);
    EXPECT_EQ(doc.GetCursor().child, before.child);

    // a.c replaced where it stood, under index 4.
    doc.SetCursor(0, RootOf(doc), index.FirstWithPath("/s/a.c"));
    ASSERT_TRUE(doc.RemoveChildElement());
    index.NoteRemoved("/s/a.c", 1);
    ASSERT_TRUE(doc.AppendChildElement("File"));
    const XmlElemId added = doc.GetCursor().child;
    ASSERT_TRUE(doc.PutChildAttribute("Index", "4"));
    ASSERT_TRUE(doc.PutChildAttribute("WholePath", "/s/a.c"));
    index.NoteAdded(added, "/s/a.c", 4);
    index.NoteSeen(doc);
    EXPECT_EQ(index.FirstWithPath("/s/a.c"), added);
    EXPECT_FALSE(index.HoldsIndex(1));
    EXPECT_TRUE(index.HoldsIndex(4));
    ExpectAsTheWalk(index, doc, "File", "replaced");
}

}  // namespace KELVO_TEST_UNIT
