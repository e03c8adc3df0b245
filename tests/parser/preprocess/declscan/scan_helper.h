/*
 * Feeds a text to a new scanner and gathers the result code and the five record lists in one value
 * that tests can inspect. Scan and ScanCpp differ only in the file kind they set before scanning,
 * and both end in Take, which tests that drive a scanner themselves can call directly. The name
 * helpers then reduce a result to something easy to compare.
 */
#pragma once
// Runs the declaration scanner over a text and keeps its five lists.
#include <string>
#include <vector>

#include "model/records/declarations.h"
#include "parser/preprocess/declscan/decl_scanner.h"

namespace declscan_test {

struct ScanResult {
    int result = 0;
    std::vector<VariantData> vars;
    std::vector<TypedefData> typedefs;
    std::vector<StructData> structs;
    std::vector<EnumData> enums;
    std::vector<UnionData> unions;
};

// The initialisers must stay in the order of the fields. ScanResult holds its own vectors, so it
// stays usable after the scanner is gone, as in Scan.
inline ScanResult Take(CDeclScanner& scanner, int result) {
    return ScanResult{result,
                      scanner.GetVariantList(),
                      scanner.GetTypedefList(),
                      scanner.GetStructList(),
                      scanner.GetEnumList(),
                      scanner.GetUnionList()};
}

// fileKind 100 C, 101 C++.
inline ScanResult Scan(const std::string& text, int fileKind = 100) {
    CDeclScanner scanner;
    scanner.SetFileKind(fileKind);
    int result = scanner.ScanText(text);
    return Take(scanner, result);
}

inline ScanResult ScanCpp(const std::string& text) { return Scan(text, 101); }

// The names of the variable records, in order.
inline std::vector<std::string> VarNames(const ScanResult& r) {
    std::vector<std::string> names;
    for (const VariantData& v : r.vars) names.push_back(v.name);
    return names;
}

inline std::vector<std::string> TypedefNames(const ScanResult& r) {
    std::vector<std::string> names;
    for (const TypedefData& t : r.typedefs) names.push_back(t.secondText);
    return names;
}

// Returns the first record with that name, or null. The pointer leads into r.vars, so r must
// outlive it; do not pass a temporary result.
inline const VariantData* FindVar(const ScanResult& r, const std::string& name) {
    for (const VariantData& v : r.vars) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

}  // namespace declscan_test
