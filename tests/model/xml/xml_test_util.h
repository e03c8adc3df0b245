#pragma once
// Helpers shared by the XML document tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "model/xml/xml_doc.h"
#include "platform/files.h"

namespace xml_test {

// The element tree as text: siblings separated by blanks, children in parentheses.
inline std::string Tree(const CXmlDoc& doc, XmlElemId parent = 0) {
    std::string out;
    const XmlElemIndex& index = doc.GetIndex();
    if (index.Capacity() == 0) return out;
    for (XmlElemId e = index[parent].firstChild; e != 0; e = index[e].nextSibling) {
        if (!out.empty()) out += ' ';
        out += doc.GetElementName(e);
        if (index[e].firstChild != 0) out += '(' + Tree(doc, e) + ')';
    }
    return out;
}

inline std::string Fixture(const std::string& name) {
    return std::string(KELVO_FIXTURES_DIR) + "/xml/" + name;
}

inline std::string ReadBytes(const std::string& path) { return platform::ReadFile(path).value_or(""); }

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                ("kelvo_xml_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }

private:
    std::filesystem::path folder;
};

}  // namespace xml_test
