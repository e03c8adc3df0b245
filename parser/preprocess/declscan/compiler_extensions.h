#pragma once
// GNU compiler extensions in headers (glibc's above all) carry no declaration of their
// own but break the shape of the declarations around them: an attribute or an asm label
// after a prototype's parameter list makes it look like an old-style function definition,
// and a leading __extension__ hides a typedef keyword. The declaration scanner blanks them
// before it reads a header.
#include <string>
#include <vector>

// Replaces with blanks, in place:
//   __attribute__ / __attribute with their parenthesised group,
//   attribute lists [[...]], and alignas / _Alignas with their group,
//   __asm__ / __asm with their qualifiers (volatile, __volatile__, goto, inline) and group,
//   the words __extension__, __restrict and __restrict__.
// Line breaks stay where they are, so line numbers do not move; comments, string and
// character literals are left alone. A group that is never closed is left as it is.
void BlankCompilerExtensions(std::string& text);

// A name that an attribute marks, with the 1-based line of the name. The blanking above
// would hide the mark.
struct MarkedName {
    int line = 0;
    std::string name;

    bool operator==(const MarkedName&) const = default;
};
using MaybeUnusedMark = MarkedName;

// The names an attribute list holding "maybe_unused" marks: "[[maybe_unused]] const T& name"
// and "T name [[maybe_unused]]". The name may go unused on purpose.
std::vector<MaybeUnusedMark> FindMaybeUnusedMarks(const std::string& text);

// The functions declared or defined as never returning: "[[noreturn]] void name(...)",
// "[[gnu::noreturn]]", "_Noreturn void name(...)", "__attribute__((noreturn)) void
// name(...)" and "void name(...) __attribute__((noreturn));". A call of one ends its path.
std::vector<MarkedName> FindNoReturnMarks(const std::string& text);
