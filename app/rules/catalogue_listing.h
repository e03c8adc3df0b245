#pragma once
// Every category and rule of a rule catalogue as it stands, selected or not, in document
// order: what the rule tables are written from and what the checks of the shipped
// catalogues read. A run reads its rules through rule_catalogue.h instead.
#include <string>
#include <vector>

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
    bool found = false;  // the file has a catalogue element
    std::vector<CatalogueCategory> categories;
    std::vector<CatalogueRule> rules;
};

// The listing of the catalogue at a path; `found` false and empty lists when the file is
// missing, unreadable or has no catalogue element.
CatalogueListing ListCatalogue(const std::string& path);

}  // namespace app::rules
