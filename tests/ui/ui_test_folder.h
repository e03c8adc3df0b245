#pragma once
// A temporary folder of its own for one test (tests/support/test_folder.h), and a program
// folder made in one with the data files a parse needs.
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "support/test_folder.h"

namespace ui_testing {

using TestFolder = test_support::TestFolder;

// Copies the build's data files that srcparse and metrikon read into the folder.
inline void CopyParseData(const TestFolder& program) {
    for (const char* name : {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "kelvo.ini",
                             "forbiden.txt"}) {
        const auto bytes = platform::ReadFile(platform::JoinPath(KELVO_PROGRAM_DIR, name));
        if (bytes) program.Write(name, *bytes);
    }
}

// Copies the build's rule catalogues into the folder, as a project build reads them.
inline void CopyRuleCatalogues(const TestFolder& program) {
    for (const char* name : {"c_cpp_rules.xml", "java_rules.xml"}) {
        program.Write(name, platform::ReadFile(platform::JoinPath(KELVO_PROGRAM_DIR, name)).value_or(""));
    }
}

}  // namespace ui_testing
