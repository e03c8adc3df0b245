#pragma once
// The file elements of one element of a project document (the .prj's FileInfo, the .abs's
// root) by their WholePath and their Index number, so that a loaded file finds its own
// element, and a free index, without a walk over every other file's element: a project of
// n files would otherwise cost n walks of up to n elements.
//
// The index follows the document by its edit stamp. The builders tell it the children they
// remove and add and, after their edits, that the document is as described (NoteSeen); any
// other edit of the document makes the next Refresh read the children again.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/xml/xml_doc.h"

namespace project {

class FileElementIndex {
public:
    // childName: the name of the children indexed; empty for children of any name.
    explicit FileElementIndex(std::string childName) : childName(std::move(childName)) {}

    // Reads the children of parent again unless the index describes them as they are.
    // The document's cursor is left as it was.
    void Refresh(CXmlDoc& document, XmlElemId parent);
    // The first child in document order whose WholePath is the path; 0 when there is none.
    XmlElemId FirstWithPath(const std::string& path) const;
    // Whether the Index of some child reads as the number.
    bool HoldsIndex(int number) const;

    // The caller took the path's first child out.
    void NoteRemoved(const std::string& path, int number);
    // The caller put a child of the path where no child of the path comes before it.
    void NoteAdded(XmlElemId element, const std::string& path, int number);
    // The document as it is now is what the index describes.
    void NoteSeen(const CXmlDoc& document) { seenStamp = document.EditStamp(); }

private:
    std::string childName;
    const CXmlDoc* seenDocument = nullptr;
    XmlElemId seenParent = 0;
    std::uint64_t seenStamp = 0;
    std::unordered_map<std::string, std::vector<XmlElemId>> byPath;  // document order
    std::unordered_map<int, int> indexCounts;                         // Index number -> children
};

}  // namespace project
