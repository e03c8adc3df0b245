/*
 * Reads the rules a run should apply from the catalogue that fits the file kind.
 * LoadCatalogueDocument positions the cursor, ReadRuleCategory walks the tree, and ReadRule
 * filters each rule and converts its attributes to numbers where needed. The walk shares one
 * CatalogueReading, which carries both the result and the current category description.
 */
#include "app/rules/rule_catalogue.h"

#include "app/rules/catalogue_listing.h"
#include "app/rules/decimal_text.h"
#include "core/paths/file_kind.h"
#include "model/xml/xml_doc.h"
#include "platform/paths.h"

namespace app::rules {

namespace {

constexpr int kJavaFileKind = FILE_KIND_JAVA;

struct CatalogueReading {
    RuleCatalogue catalogue;
    // Not restored when a nested category ends: a rule after an inner category takes the
    // inner category's description.
    std::string category;
};

void ReadRule(const CXmlDoc& doc, CatalogueReading& reading) {
    // The two tests differ in strictness: only "0" in `done` excludes a rule, so any other text
    // passes, whereas `select` must be exactly "1".
    if (doc.GetChildAttribute("done") == "0") return;
    if (doc.GetChildAttribute("select") != "1") return;
    RuleDefInfo rule;
    rule.id = ReadDecimal(doc.GetChildAttribute("id"));
    const std::string language = doc.GetChildAttribute("language");
    // A rule without a language counts as a Java rule; passing the empty text to ReadDecimal would
    // give 0 instead.
    rule.language = language.empty() ? kJavaFileKind : ReadDecimal(language);
    rule.severity = ReadDecimal(doc.GetChildAttribute("severity"));
    rule.header = doc.GetChildAttribute("header");
    rule.source = doc.GetChildAttribute("source");
    rule.category = reading.category;
    reading.catalogue.selected.emplace(rule.id, rule.language);
    reading.catalogue.definitions.emplace(rule.id, std::move(rule));
}

// Reads the children of the element at the child position: its categories (recursively)
// and its rules; any other element is passed over.
void ReadRuleCategory(CXmlDoc& doc, CatalogueReading& reading, int depth) {
    // Same limit as the full listing. Descend comes last in the test, so an early return leaves
    // the cursor where it was.
    if (depth > kMaxCategoryDepth || !doc.Descend()) return;
    while (doc.SeekChildElement()) {
        const std::string name = doc.GetChildName();
        if (name == "category") {
            reading.category = doc.GetChildAttribute("description");
            ReadRuleCategory(doc, reading, depth + 1);
        } else if (name == "rule") {
            ReadRule(doc, reading);
        }
    }
    doc.Ascend();
}

}  // namespace

std::string CatalogueFileName(int fileKind) {
    // Every kind other than Java gets the C and C++ catalogue.
    return fileKind == kJavaFileKind ? "java_rules.xml" : "c_cpp_rules.xml";
}

RuleCatalogue LoadRuleCatalogue(const std::string& programFolder, int fileKind) {
    return ReadRuleCatalogue(platform::JoinPath(programFolder, CatalogueFileName(fileKind)));
}

RuleCatalogue ReadRuleCatalogue(const std::string& path) {
    CXmlDoc doc;
    CatalogueReading reading;
    reading.catalogue.path = path;
    reading.catalogue.failure = LoadCatalogueDocument(doc, path);
    // On failure the walk is skipped and the catalogue goes back without rules, but with the path
    // and reason that FailureText needs.
    if (reading.catalogue.Readable()) ReadRuleCategory(doc, reading, 0);
    // A member of a local is not moved implicitly on return; without std::move the whole catalogue
    // would be copied.
    return std::move(reading.catalogue);
}

std::string RuleCatalogue::FailureText() const { return CatalogueFailureText(path, failure); }

}  // namespace app::rules
