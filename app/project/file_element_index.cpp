/*
 * Keeps two lookups over the children of one document element, path to elements and index number
 * to count. Refresh has to run before the lookups are asked. After its own edits a caller reports
 * them with the Note methods and then confirms the new stamp, which spares the next full reading.
 */
#include "app/project/file_element_index.h"

#include <algorithm>

#include "app/project/database_lookups.h"

namespace project {

void FileElementIndex::Refresh(CXmlDoc& document, XmlElemId parent) {
    if (seenDocument == &document && seenParent == parent && seenStamp == document.EditStamp()) return;
    byPath.clear();
    indexCounts.clear();
    const XmlCursor kept = document.GetCursor();
    document.SetCursor(document.GetIndex()[parent].parent, parent, 0);
    while (document.SeekChildElement(childName)) {
        byPath[document.GetChildAttribute("WholePath")].push_back(document.GetCursor().child);
        ++indexCounts[LeadingNumber(document.GetChildAttribute("Index"))];
    }
    // The walk moved the document's own cursor, which the caller may be relying on.
    document.SetCursor(kept);
    seenDocument = &document;
    seenParent = parent;
    seenStamp = document.EditStamp();
}

XmlElemId FileElementIndex::FirstWithPath(const std::string& path) const {
    const auto found = byPath.find(path);
    return found == byPath.end() || found->second.empty() ? 0 : found->second.front();
}

bool FileElementIndex::HoldsIndex(int number) const {
    const auto found = indexCounts.find(number);
    return found != indexCounts.end() && found->second > 0;
}

void FileElementIndex::NoteRemoved(const std::string& path, int number) {
    const auto found = byPath.find(path);
    // The front entry is the first child in document order, the one FirstWithPath returns.
    if (found != byPath.end() && !found->second.empty()) found->second.erase(found->second.begin());
    // A count may stay in the map at 0, which is why HoldsIndex tests the value and not just the
    // key.
    if (const auto count = indexCounts.find(number); count != indexCounts.end() && count->second > 0) --count->second;
}

void FileElementIndex::NoteAdded(XmlElemId element, const std::string& path, int number) {
    std::vector<XmlElemId>& elements = byPath[path];
    elements.insert(elements.begin(), element);
    ++indexCounts[number];
}

}  // namespace project
