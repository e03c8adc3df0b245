#include "core/types/trim_leading_space.h"

#include <gtest/gtest.h>

#include <string>

namespace KELVO_TEST_UNIT {

namespace {

struct TrimCase {
    std::string text;
    std::string expected;
};

TEST(TrimLeadingSpace, SkipsBlanksUpToTheFirstOtherCharacter) {
    const TrimCase cases[] = {
        {"  \n x", "\n x"},          // a line feed stops the skipping and stays
        {"   ", ""},                 // blanks only
        {"", ""},                    // empty
        {"\t  word", "word"},
        {"\v\f\r word", "word"},
        {"word  ", "word  "},        // only the left end
        {"a b", "a b"},
        {"\n", "\n"},
        {"\xA0word", "\xA0word"},    // a byte above 127 is no white space
        {" \xE4\xB8\xAD", "\xE4\xB8\xAD"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimLeadingSpace(c.text), c.expected) << '[' << c.text << ']';
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
