#pragma once
// Every category and rule of a rule catalogue as it stands, selected or not, in document
// order: what the rule tables are written from and what the checks of the shipped
// catalogues read. A run reads its rules through rule_catalogue.h instead.
#include <string>
#include <vector>

class CXmlDoc;

namespace app::rules {

// Categories nest to any depth in the format; deeper than this a catalogue is taken as
// broken, and what stands deeper is not read.
inline constexpr int kMaxCategoryDepth = 200;

struct CatalogueCategory {
    int id = 0;
    std::string description;
    int depth = 0;  // 0 for a category of the catalogue element itself
};

struct CatalogueRule {
    int id = 0;
    int categoryId = 0;  // the innermost category that holds the rule; 0 outside every category
    std::string header;
    std::string severity;  // the attributes as written
    std::string language;
    std::string source;
    std::string select;
    std::string done;
};

struct CatalogueListing {
    bool found = false;   // the file has a catalogue element
    std::string failure;  // why it could not be read (CatalogueFailure); empty when found
    std::vector<CatalogueCategory> categories;
    std::vector<CatalogueRule> rules;
};

// The listing of the catalogue at a path; `found` false, empty lists and the failure when
// the file is missing, unreadable, not a whole document or has no catalogue element.
CatalogueListing ListCatalogue(const std::string& path);

// Loads the catalogue at path into doc with the cursor's child on the catalogue element
// (the document element's first child). Empty when it could; else why not: the system's
// reason for a file that cannot be opened, or what is wrong with the document. A document
// cut short reads as not well formed, never as a catalogue with fewer rules.
std::string LoadCatalogueDocument(CXmlDoc& doc, const std::string& path);
// "cannot read the rule catalogue PATH: FAILURE", the line every run that needs the
// catalogue gives before it fails.
std::string CatalogueFailureText(const std::string& path, const std::string& failure);

}  // namespace app::rules
