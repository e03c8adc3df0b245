#pragma once
// A program folder of its own for one test: a fresh temporary folder, removed at the end,
// into which a test writes the data files it reads (tests/support/test_folder.h).
#include <string>

#include "support/test_folder.h"

namespace rules_testing {

using TestFolder = test_support::TestFolder;

// The folder of the data files the program ships.
inline std::string ShippedDataFolder() { return std::string(KELVO_SOURCE_DIR) + "/data"; }

}  // namespace rules_testing
