#pragma once
// The macro table and the reading of a #define line, shared by the first-stage
// preprocessor and the header preprocessor. Each preprocessor builds its MacroData from a
// MacroDefinition in its own way (line, include depth, file) and runs its own rule
// checks on it; the first stage records coding rules, the header preprocessor none.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/stream/bren_stream.h"
#include "model/records/macros.h"

namespace preprocess {

using MacroTable = std::multimap<std::string, MacroData>;

// Told of each name that a preprocessor looks up in its table or is about to change there,
// before the look-up or change, so that what a run read of the table can be known later.
class MacroTableWatch {
public:
    virtual ~MacroTableWatch() = default;
    virtual void Touch(const MacroTable& table, const std::string& name) = 0;
};

// "quillmar": the replacement text stored for a macro defined without one.
extern const char* const kNoBodyText;

// The characters from range.first up to range.second, across blocks; uncut.
std::string RangeString(TokenRange range);
std::string RangeString(BrenStream::iterator from, BrenStream::iterator to);

// The lookup of both preprocessors: the last entry with that name, null when there is none.
// The record stays valid while the table keeps it (expansion never changes the table).
const MacroData* LookupMacro(const MacroTable& table, const std::string& name);
// A copy of what LookupMacro finds; a record with seq -1 (everything else 0 or empty) when
// there is none.
MacroData FindMacro(const MacroTable& table, const std::string& name);
bool HasMacro(const MacroTable& table, const std::string& name);
// Removes the entry that FindMacro finds; false when there is none.
bool RemoveMacro(MacroTable& table, const std::string& name, MacroData* removed = nullptr);

// Joins two parts of an expanded text so that two names or numbers never run together:
// one blank when left ends with a letter, digit or '_' and right begins with one or '*'.
std::string CombinTwoStrPart(const std::string& left, const std::string& right);
// CombinTwoStrPart(left, right) into left, without copying left.
void AppendPart(std::string& left, std::string_view right);

struct MacroBodyToken {
    std::string text;
    bool commentBefore = false;  // a comment stands between this token and the one before
};

// What a #define line says, as far as both preprocessors read it alike.
struct MacroDefinition {
    bool hasName = false;
    std::string name;
    bool nothingAfterName = false;  // not even a line end follows the name
    bool functionLike = false;      // '(' directly after the name
    std::vector<std::string> params;
    bool emptyParamList = false;    // "NAME()"
    bool bodyIsOneGroup = false;    // the body is exactly one parenthesised group
    std::vector<MacroBodyToken> body;
    std::string bodyText;           // raw text from the first to the last body token

    bool HasBody() const { return !body.empty(); }
    // "NAME(a,b)" for a function-like macro, else the name.
    std::string Signature() const;
};

// Reads a #define directive given without its '#' ("define NAME ..."). fileKind is that
// of the source (100 C, 101 C++, 102 header).
MacroDefinition ParseMacroDefinition(const std::string& directiveText, int fileKind);

// The record of a definition: seq is the table's entry count + 1, counted before an earlier
// entry of the name goes (so a redefinition and the next new macro share a number); the
// text is kNoBodyText for a macro without body.
MacroData MakeMacroData(const MacroTable& table, const MacroDefinition& def, int line, int includeDepth,
                        const std::string& file);
// Puts the record in the place of the entry of its name.
void StoreMacro(MacroTable& table, MacroData macro);

}  // namespace preprocess
