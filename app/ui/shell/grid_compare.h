#pragma once
// The order of the grid list's sort: two cell texts of one column compared as numbers when
// both hold only digits and dots (an empty text is 0, "1.2.3" reads as 1.2), as dd/mm/yyyy
// dates when both are such dates (year, then month, then day), and otherwise byte by byte
// in UTF-8. The result is negative, 0 or positive, as the first text sorts before, with or
// after the second.
#include <string>

namespace ui {

int CompareGridTexts(const std::string& first, const std::string& second);

}  // namespace ui
