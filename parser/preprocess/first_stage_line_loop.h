#pragma once
// The one line loop of the first stage: the lines of a file and of the conditional groups
// read inside it, each classified once and then written and dispatched by the context it
// was read in. Private to the first stage's sources.
#include <string>
#include <vector>

#include "parser/preprocess/first_stage_parser.h"

namespace preprocess {

// Where a line is read. The context decides how a line is written and which rules its
// directives get: a main file's lines go to .pre, an included file writes some directives
// back as text, a group's lines may be in a branch that is not taken, and an #elif branch
// checks its directive lines whole.
enum class LineContext { kMainFile, kIncludedFile, kGroup, kElifBranch };

// What a logical line is once a block comment that begins it has been passed.
enum class LineShape {
    kLineComment,    // begins with "//"
    kLineEnd,        // only its line end
    kNothing,        // nothing left (a last blank line, or a comment with nothing after it)
    kExpandedAway,   // code that expands to nothing
    kText,           // code
    kDirective,      // begins with '#' after expansion
};

}  // namespace preprocess

// One level of the loop: the file at the bottom, then one frame per open branch of a group.
struct CFirstStageParser::GroupFrame {
    preprocess::LineContext context = preprocess::LineContext::kGroup;
    bool active = true;       // the lines of this branch are taken over
    bool content = false;     // a non-empty text line or a directive other than else/elif/endif
    int result = 1;           // the result so far (of the file, or of the branch)
    bool chainTaken = false;  // this branch or an earlier one of its chain was taken
    bool openedByIf = false;  // the branch is the first of a chain begun by "#if"
    // An included file: its first line takes the output line of its #include; its first
    // directive decides whether it opens with an include guard.
    bool firstLine = true;
    bool directiveSeen = false;
    bool guardSeen = false;

    bool IsFile() const {
        return context == preprocess::LineContext::kMainFile || context == preprocess::LineContext::kIncludedFile;
    }
    bool IsElifBranch() const { return context == preprocess::LineContext::kElifBranch; }
};

struct CFirstStageParser::ClassifiedLine {
    preprocess::LineShape shape = preprocess::LineShape::kNothing;
    std::string text;           // the logical line after a leading block comment
    std::string expanded;       // kText and kDirective: the text after expansion
    int extra = 0;              // backslash continuation lines joined
    int commentLines = 0;       // lines of a block comment joined
    bool passed = false;        // a block comment began the line
    bool lastWithoutEnd = false;  // an included file's last line, without its line end
};
