#pragma once
// The four optional report steps of a file run, and their defaults from kelvo.ini.
#include <string>

namespace reports {

struct StepSwitches {
    bool readable = false;
    bool maintainable = false;
    bool testable = false;
    bool evaluation = false;

    bool operator==(const StepSwitches&) const = default;
};

// kelvo.ini's _check_readable, _check_maintainable, _check_testable and _check_syn_eva in
// the program folder: a non-zero number switches the step on; a missing file or key, off.
StepSwitches ReadStepSwitches(const std::string& programFolder);

}  // namespace reports
