/*
 * Sets both categories before combining the results, so one failure does not skip the other.
 */
#include "app/ui/shell/c_locale.h"

#include <clocale>

namespace ui {

bool RestoreProgramLocale() {
    const bool numeric = std::setlocale(LC_NUMERIC, "C") != nullptr;
    const bool characters = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    return numeric && characters;
}

}  // namespace ui
