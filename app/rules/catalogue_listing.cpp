#include "app/rules/catalogue_listing.h"

#include "app/rules/decimal_text.h"
#include "model/xml/xml_doc.h"

namespace app::rules {

namespace {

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
    if (depth > kMaxCategoryDepth || !doc.Descend()) return;
    while (doc.SeekChildElement()) {
        const std::string name = doc.GetChildName();
        if (name == "category") {
            CatalogueCategory category{ReadDecimal(doc.GetChildAttribute("id")),
                                       doc.GetChildAttribute("description"), depth};
            listing.categories.push_back(category);
            ListChildren(doc, listing, category.id, depth + 1);
        } else if (name == "rule") {
            listing.rules.push_back(RuleAtChild(doc, categoryId));
        }
    }
    doc.Ascend();
}

}  // namespace

CatalogueListing ListCatalogue(const std::string& path) {
    CXmlDoc doc;
    doc.LoadFromFile(path);
    CatalogueListing listing;
    if (doc.SeekElement() && doc.SeekChildElement()) {
        listing.found = true;
        ListChildren(doc, listing, 0, 0);
    }
    return listing;
}

}  // namespace app::rules
