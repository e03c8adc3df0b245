/*
 * Opens a catalogue document and flattens its tree of categories and rules into two lists.
 * LoadCatalogueDocument checks that the file opens, parses it and leaves the cursor where a walk
 * can descend; ListChildren then recurses from there, moving the one cursor the document holds.
 * Failures travel as text, and an empty text means success.
 */
#include "app/rules/catalogue_listing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/rules/decimal_text.h"
#include "model/xml/xml_doc.h"
#include "platform/files.h"

namespace app::rules {

namespace {

// The first record of a load's result log that says what is wrong with the document.
std::string FirstProblem(const std::string& resultLog) {
    CXmlDoc records(resultLog);
    while (records.SeekElement()) {
        const std::string name = records.GetNodeName();
        // These four record names are passed over as no sign of a problem; the first other name is
        // the answer.
        if (name != "read" && name != "bom" && name != "converted_to" && name != "utf8_detection") return name;
    }
    return {};
}

// Why the file cannot be opened for reading, as the system says it; empty when it can.
std::string OpenFailure(const std::string& path) {
    // Tested separately because on Linux fopen can open a directory for reading, and the failure
    // would then only show later.
    if (platform::IsDirectory(path)) return std::strerror(EISDIR);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::strerror(errno);
    std::fclose(file);
    return {};
}

CatalogueRule RuleAtChild(const CXmlDoc& doc, int categoryId) {
    CatalogueRule rule;
    rule.id = ReadDecimal(doc.GetChildAttribute("id"));
    rule.categoryId = categoryId;
    rule.header = doc.GetChildAttribute("header");
    rule.severity = doc.GetChildAttribute("severity");
    rule.language = doc.GetChildAttribute("language");
    rule.source = doc.GetChildAttribute("source");
    rule.select = doc.GetChildAttribute("select");
    rule.done = doc.GetChildAttribute("done");
    return rule;
}

void ListChildren(CXmlDoc& doc, CatalogueListing& listing, int categoryId, int depth) {
    // The depth is tested before Descend, so leaving here never needs an Ascend. Depth 200 is
    // still read, 201 is not.
    if (depth > kMaxCategoryDepth || !doc.Descend()) return;
    while (doc.SeekChildElement()) {
        const std::string name = doc.GetChildName();
        if (name == "category") {
            CatalogueCategory category{ReadDecimal(doc.GetChildAttribute("id")),
                                       doc.GetChildAttribute("description"), depth};
            listing.categories.push_back(category);
            // The nested call gets the inner id, while this level keeps its own categoryId: a rule
            // that follows a nested category is filed under the outer one again.
            ListChildren(doc, listing, category.id, depth + 1);
        } else if (name == "rule") {
            listing.rules.push_back(RuleAtChild(doc, categoryId));
        }
    }
    // Puts the cursor back on the element this call entered, so the caller's SeekChildElement goes
    // on with the next sibling.
    doc.Ascend();
}

}  // namespace

CatalogueListing ListCatalogue(const std::string& path) {
    CXmlDoc doc;
    CatalogueListing listing;
    listing.failure = LoadCatalogueDocument(doc, path);
    if (listing.failure.empty()) {
        listing.found = true;
        ListChildren(doc, listing, 0, 0);
    }
    return listing;
}

std::string LoadCatalogueDocument(CXmlDoc& doc, const std::string& path) {
    // Runs before the parser so that a missing or unreadable file is reported with the system's
    // reason and not as a malformed document.
    if (std::string failure = OpenFailure(path); !failure.empty()) return failure;
    if (!doc.LoadFromFile(path)) {
        const std::string problem = FirstProblem(doc.GetResultLog());
        return "not a well-formed XML document" + (problem.empty() ? std::string() : " (" + problem + ")");
    }
    doc.SetCursor(XmlCursor{});
    // The first seek finds the document element, the second its first child. Callers rely on that
    // child position, because their walk starts with Descend.
    if (!doc.SeekElement() || !doc.SeekChildElement()) return "no catalogue element in the document";
    return {};
}

std::string CatalogueFailureText(const std::string& path, const std::string& failure) {
    return "cannot read the rule catalogue " + path + ": " + failure;
}

}  // namespace app::rules
