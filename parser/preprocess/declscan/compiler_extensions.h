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

// A name that an attribute list holding "maybe_unused" marks, with the 1-based line of the
// name: "[[maybe_unused]] const T& name" and "T name [[maybe_unused]]". The mark tells that
// the name may go unused on purpose, which the blanking above would hide.
struct MaybeUnusedMark {
    int line = 0;
    std::string name;

    bool operator==(const MaybeUnusedMark&) const = default;
};
std::vector<MaybeUnusedMark> FindMaybeUnusedMarks(const std::string& text);
