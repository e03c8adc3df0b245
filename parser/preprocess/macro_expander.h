#pragma once
// MacroExpander: macro expansion of one source line, shared by the first-stage
// preprocessor and the header preprocessor.
//
// The expander walks the tokens of a line, copies the text between macro uses as written
// and puts the expansion of each use in its place; replacement texts are expanded again,
// guarded by the stack of the macros under way. A function-like use whose arguments go on
// over later lines reads those lines from the source.
//
// Lines read ahead are taken over only when the use is expanded: until then they are read
// without any effect, and when the use does not fit (wrong number of arguments, or a
// parameterless macro without "()") the source goes back and the line loop reads them as
// ordinary lines, so no line is lost and none is counted twice. For a line of the loops
// (depth 0, top level 1) ExpandMacros writes exactly one empty output line for every
// physical line it took over, and its result has as many line ends as the line it was
// given (an empty result for a line of one line end stays empty), so that output lines
// stay in step with source lines.
//
// Input cannot drive the expander without bound: nesting deeper than kMaxDepth leaves the
// names unexpanded, and so does a line whose expansions have produced more than
// kMaxExpandedChars characters or replaced more than kMaxReplacements uses. Over a whole
// file the replaced text is bounded by kMaxFileExpandedChars, far above what real code
// needs: once it is spent nothing more is expanded and the owner fails the file.
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "model/rules/rule_registry.h"
#include "parser/preprocess/directive_kind.h"
#include "parser/preprocess/line_source.h"
#include "parser/preprocess/macro_table.h"

namespace preprocess {

// Where the two preprocessors expand differently. Both follow C for nested uses: an
// argument is expanded fully before it is put in (except as the operand of '#' or '##'),
// and only a name met again while its own replacement is rescanned stays as written,
// blanks after it and a function-like use's arguments walked on as ordinary text.
struct ExpansionStyle {
    // The twelfth directive word that is not expanded ("pragma"; the header preprocessor
    // has "progrma", so that #pragma lines are expanded there).
    const char* pragmaWord = "pragma";
};

// What the expander needs from the preprocessor that owns it.
class ExpansionHost {
public:
    virtual ~ExpansionHost() = default;
    // A rule violation (a macro call whose arguments do not fit, a directive or an increment
    // in an argument); a host that records no rules ignores it.
    virtual void ReportRule(rules::RuleId rule, const std::string& text) = 0;
    // The value of a name that the preprocessor itself defines (__FILE__, __LINE__);
    // false for every other name.
    virtual bool GetBuiltinValue(const std::string& name, std::string* value) = 0;
    // Takes over one logical line that a macro use read ahead: its first physical line has
    // just been read again from the source; the host counts it and reads the rest of the
    // logical line from the source with every effect of its line loop (counting, checks).
    virtual void TakeOverLine(const std::string& firstLine, LineSource& source) = 0;
    // Writes one empty output line.
    virtual void WriteEmptyLine() = 0;
    virtual int GetFileKind() const = 0;
};

class MacroExpander {
public:
    static constexpr int kMaxDepth = 256;
    static constexpr std::size_t kMaxExpandedChars = 16u << 20;
    static constexpr int kMaxReplacements = 100000;
    static constexpr std::size_t kMaxFileExpandedChars = 64u << 20;

    MacroExpander(MacroTable& macros, ExpansionHost& stageHost, ExpansionStyle expansionStyle = {});

    // Expands one line. depth is 0 and topLevel 1 for a line of the line loops; source is
    // the file the line came from (null: no further lines can be read).
    std::string ExpandMacros(const std::string& line, LineSource* source, int depth, int topLevel);

    // The kind of the word after '#' (the style's pragma word counts as #pragma).
    DirectiveKind GetDirectiveCode(const std::string& word) const;
    // True when the text is '#' followed by one of the eleven directive words (not else).
    bool IsDirectiveLine(const std::string& text) const;

    // The per-file budget of replaced text: starts a file afresh, and tells when it is spent.
    void ResetFileBudget() {
        fileProduced = 0;
        produced = 0;
    }
    bool FileBudgetSpent() const { return fileProduced + produced > kMaxFileExpandedChars; }

    // Set while the line being expanded lies in a conditional branch not taken. There a
    // macro use left open (a half-written call in disabled code) gathers no further line
    // that is a directive: the #endif or #else after it must still close the branch.
    void SetInSkippedBranch(bool skipped) { inSkippedBranch = skipped; }

    // Told of every name looked up in the table (null: nobody).
    void SetWatch(MacroTableWatch* tableWatch) { watch = tableWatch; }

    // The macros whose expansion is under way (empty between lines).
    const std::vector<int>& GetActiveStack() const { return activeMacros; }

    // Steps of ExpandMacros, public for the preprocessors that own the expander.
    std::string ExpandMacroText(const std::string& text, int seq, const std::string& nameAsWritten,
                                LineSource* source, int depth);
    std::string ReplaceMacroCall(const MacroData& macro, LineSource* source, int depth,
                                 const std::vector<std::string>& arguments);
    std::vector<std::string> ExpandActualParams(const std::vector<std::string>& arguments, LineSource* source,
                                                int seq, int depth);
    std::string GetPosterReplaceMacroVal(const std::string& body, const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& params);
    // The same with the arguments as written beside their expansions: the operand of '#'
    // and of '##' takes the argument as written, as in C. The operands of each '##' are
    // joined here, before the result is scanned again.
    std::string GetPosterReplaceMacroVal(const std::string& body, const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& params,
                                         const std::vector<std::string>& written);

private:
    struct Segment;
    struct SegmentWalk;
    struct CallText;
    class ReadAhead;

    // Expands the uses of one piece of a line, up to and with its first function-like use
    // (the text after that use goes to seg->rest).
    std::string ExpandSegment(const std::string& work, DirectiveKind code, LineSource* source, int depth,
                              Segment* seg);
    // The steps of the walk over a segment. Each use handler moves the walk on and returns
    // true when the use ends the segment.
    bool SkipDefinedOperand(SegmentWalk& s);  // false when the line ends after "defined"
    bool ExpandUse(SegmentWalk& s, const std::string& name);
    bool ExpandObjectLike(SegmentWalk& s, const std::string& name, const std::string& value, bool builtin, int seq);
    bool ExpandEmptyCall(SegmentWalk& s, const std::string& name, const MacroData& macro);  // a use of NAME()
    bool ExpandCall(SegmentWalk& s, const std::string& name, const MacroData& macro);
    bool IsActive(int seq) const;
    // The body of a macro without parameters with the operands of its '##' joined.
    std::string PastedBody(const std::string& body);
    const MacroData* Lookup(const std::string& name) const {
        if (watch != nullptr) watch->Touch(table, name);
        return LookupMacro(table, name);
    }
    // The function-like macro name that ends an object-like expansion when a '(' follows
    // the object-like name in the work text (its trailing blanks are removed from the
    // expansion); empty otherwise.
    // ownSeq: a macro whose name does not count (the one whose expansion made it).
    std::string TrailingCallee(std::string& expanded, const std::string& work, std::size_t afterName,
                               int ownSeq = 0) const;
    // The same after a function-like use: as C rescans the expansion together with the text
    // that follows the use, a trailing function-like name whose '(' opens the rest of the
    // line moves from the expansion to the front of the rest, which is expanded next.
    void CarryTrailingCallee(std::string& value, int seq, std::string& rest);
    bool OverBudget() const {
        return produced > kMaxExpandedChars || replacements > kMaxReplacements || FileBudgetSpent();
    }
    // Argument collection; fills the rest of the line after ')' and tells whether the
    // collection read lines ahead that must be taken over.
    bool CollectArguments(const std::string& lineText, std::size_t openPos, int expectedCount,
                          LineSource* source, std::vector<std::string>* arguments, std::string* rest,
                          ReadAhead* ahead);
    bool FindEmptyCall(const std::string& lineText, std::size_t afterName, LineSource* source, std::string* rest,
                       ReadAhead* ahead);
    void TakeOver(ReadAhead& ahead, LineSource* source);
    void CheckParamSideEffect(const std::string& argument);

    MacroTable& table;
    ExpansionHost& host;
    ExpansionStyle style;
    MacroTableWatch* watch = nullptr;
    std::vector<int> activeMacros;
    int takenOver = 0;          // physical lines taken over during the current line
    std::size_t produced = 0;   // characters produced by expansions of the current line
    std::size_t fileProduced = 0;  // the same for the earlier lines of the file
    int replacements = 0;       // macro uses replaced in the current line
    bool inSkippedBranch = false;  // the current line lies in a branch not taken
};

}  // namespace preprocess
