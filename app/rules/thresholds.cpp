/*
 * Reads an XML file of metric limits into a map; ReadThresholds walks the group and EffectiveValue
 * picks the value of the element it stands on.
 */
#include "app/rules/thresholds.h"

#include "app/rules/decimal_text.h"
#include "model/xml/xml_doc.h"
#include "platform/paths.h"

namespace app::rules {

namespace {

// The threshold at the child position: its user's value when that reads as at least 1,
// else its default.
int EffectiveValue(CXmlDoc& doc) {
    int value = ReadDecimal(doc.GetChildAttribute("default"));
    // A successful Descend is paired with Ascend, so the caller's loop goes on with the next
    // threshold. A default of 10 with the user's text 7 gives 7, with 0 it gives 10.
    if (doc.Descend()) {
        if (doc.SeekChildElement()) {
            const int own = ReadDecimal(doc.GetChildText());
            if (own >= 1) value = own;
        }
        doc.Ascend();
    }
    return value;
}

}  // namespace

std::map<int, int> LoadThresholds(const std::string& programFolder) {
    return ReadThresholds(platform::JoinPath(programFolder, "met_val.xml"));
}

std::map<int, int> ReadThresholds(const std::string& path) {
    std::map<int, int> thresholds;
    CXmlDoc doc;
    doc.LoadFromFile(path);
    if (!doc.SeekElement() || !doc.SeekChildElement() || !doc.Descend()) return thresholds;
    while (doc.SeekChildElement()) {
        const int id = ReadDecimal(doc.GetChildAttribute("id"));
        thresholds[id] = EffectiveValue(doc);
    }
    return thresholds;
}

}  // namespace app::rules
