#pragma once
// The text helpers every human-readable report shares: reports are UTF-8 and their columns
// are padded by display width, a wide (CJK) character taking two columns, which is the
// layout the designed byte-counted columns give for Chinese text.
#include <cstddef>
#include <string>
#include <string_view>

namespace reports {

// The text with every byte that is not part of a valid UTF-8 sequence written as "\xNN"
// (two upper-case hex digits), so that a report built from source-derived texts (names,
// paths, messages) is valid UTF-8. Valid text comes back unchanged.
std::string ValidUtf8Text(std::string_view text);
// The same text added to the end of `out`: valid runs are copied whole, so a report row
// costs no text of its own.
void AppendValidUtf8Text(std::string& out, std::string_view text);

// Display columns of a valid UTF-8 text: two for an East Asian wide or full-width
// character, none for a combining mark, one for every other character.
std::size_t DisplayWidth(std::string_view text);

// The text followed by spaces up to `width` display columns, as "%-Ns" would pad it; a
// wider text is kept whole.
std::string PadToDisplayWidth(std::string_view text, std::size_t width);
// The padded text added to the end of `out`.
void AppendPaddedToDisplayWidth(std::string& out, std::string_view text, std::size_t width);

}  // namespace reports
