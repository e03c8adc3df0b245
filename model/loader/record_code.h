#pragma once
// Column tests shared by the readers whose files mix records with other lines.
#include <cstddef>
#include <string_view>

namespace model::loader {

// True when columns 0-5 of the line hold a record code: blanks and '-' before the first
// digit, only digits after it (a field of blanks passes as code 0). An empty line, the
// trace of a bare line break, is no record.
bool HasRecordCode(std::string_view line);

// The line without a trailing '\r'.
std::string_view WithoutCarriageReturn(std::string_view line);

// The decimal value of the column [column, column + width) read as atoi reads it:
// leading blanks, an optional sign, the digits up to the first other character; 0 when
// the column holds no digits or lies past the line's end. Values beyond int are clamped.
int LooseColumnInt(std::string_view line, std::size_t column, std::size_t width);

}  // namespace model::loader
