#pragma once
// The two operators of a macro body, as C applies them while the arguments are put in:
// '#' makes a string literal of an argument, and '##' joins its two operands into one
// token before the replacement is scanned again, so that a name made by pasting can itself
// be a macro.
#include <string>
#include <string_view>

namespace preprocess {

// The string literal that '#' makes of an argument: a '"' or '\\' inside a string or
// character literal of the argument, and the quotes of a string literal, get a '\\'.
std::string StringizeArgument(const std::string& argument);

// A replacement text as it is built from its parts. Parts are joined so that two names or
// numbers never run together, except across a '##': there the last token before it and the
// first token of the next part that is not empty become one.
class ReplacementText {
public:
    void Add(std::string_view part);
    // A '##' between two operands. leftEmpty: the left operand is an argument put in as
    // nothing, which pastes as nothing (a paste still pending stays pending).
    void Paste(bool leftEmpty);
    std::string Take() { return std::move(text); }

private:
    std::string text;
    bool glue = false;  // the next part that is not empty joins the text directly
};

}  // namespace preprocess
