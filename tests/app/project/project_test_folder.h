#pragma once
// A temporary folder of its own for one test (tests/support/test_folder.h).
#include "support/test_folder.h"

namespace project_testing {

using TestFolder = test_support::TestFolder;

}  // namespace project_testing
