// #define, #undef, macro expansion and #if conditions of the header preprocessor.
#include <ostream>

#include "core/expr/exp_parser.h"
#include "parser/preprocess/header_effect.h"
#include "parser/preprocess/header_preprocessor.h"
#include "parser/preprocess/if_evaluator.h"
#include "parser/preprocess/line_text.h"
#include "parser/preprocess/token_walk.h"
#include "core/scanner/scan_mode.h"

namespace pp = preprocess;

void CPreprocessor::DefineMacro(const std::string& directiveText) {
    pp::MacroDefinition def = pp::ParseMacroDefinition(directiveText, kFileKind);
    if (def.hasName) {
        // Touch comes before StoreMacro, so the recorder is handed the table as it stood before
        // this definition.
        if (recorder != nullptr) recorder->Touch(macroTable, def.name);
        // The header preprocessor keeps no include stack: the depth is -1, the file empty.
        MacroData macro = pp::MakeMacroData(macroTable, def, currentLine, -1, std::string());
        // Must come before the store, which moves the macro away.
        if (recorder != nullptr) recorder->Defined(macro);
        pp::StoreMacro(macroTable, std::move(macro));
    }
    // Also written when the directive has no name, so that the output keeps one line for each line
    // read.
    WriteEmptyLine();
}

// The first token of the walk is the directive word and the next one the name: "undef FOO" removes
// FOO. Without a name the table and the recorder are left alone.
void CPreprocessor::UndefMacro(const std::string& directiveText) {
    pp::TokenWalk walk(directiveText, kFileKind);
    TokenRange name = walk.Next(walk.First());
    if (!walk.AtEnd(name)) {
        const std::string text = pp::RangeString(name);
        if (recorder != nullptr) {
            recorder->Touch(macroTable, text);
            recorder->Removed(text);
        }
        pp::RemoveMacro(macroTable, text);
    }
    // The line keeps its place in the output.
    WriteEmptyLine();
}

// Expands the macros of a line and then drops the paste marks still in the result, so that "a##b"
// becomes "ab". The search starts at index 1, so a lone "##" at the very start of the line does
// not set off the replacement.
std::string CPreprocessor::ExpandLine(const std::string& line, LineSource* source) {
    if (line.empty()) return line;
    std::string result = expander->ExpandMacros(line, source, 0, 1);
    if (result.find("##", 1) != std::string::npos) result = pp::ReplaceAll(result, "##", "");
    return result;
}

// The text starts with the directive word, so the walk steps over it first: in "ifdef FOO" the
// token tested is FOO. A missing name counts as not defined, which makes #ifdef false and #ifndef
// true.
bool CPreprocessor::EvalIfCondition(const std::string& directiveText, int kind) {
    pp::TokenWalk walk(directiveText, kFileKind);
    TokenRange first = walk.Next(walk.First());
    if (kind == 2 || kind == 3) {
        bool defined = false;
        if (!walk.AtEnd(first)) {
            const std::string name = pp::RangeString(first);
            if (recorder != nullptr) recorder->Touch(macroTable, name);
            defined = pp::HasMacro(macroTable, name);
        }
        return kind == 2 ? defined : !defined;
    }
    // Any other kind, such as the -1 that IfKind gives for a word that opens no condition, is
    // false.
    if (kind != 1) return false;
    // The expression parser is handed a stream that takes nothing.
    std::ostream discard(nullptr);
    CExpBinTreeParser parser(first, walk.End(), currentLine);
    parser.SetMode(SCAN_MODE_PREPROCESS);
    parser.fileKind = kFileKind;
    parser.SetOutStream(&discard);
    parser.Parse();
    const nodNew* root = parser.GetRoot();
    if (root == nullptr) return true;  // no expression tree: the group is taken
    // With kZero a name left in the tree counts 0, and the operand of `defined` is looked up in
    // macroTable.
    pp::IfTreeEvaluator evaluator(macroTable, nullptr, pp::IfTreeEvaluator::NameRule::kZero);
    // The evaluator reports the names it looks up itself; the #ifdef branch above has to call
    // Touch on its own.
    evaluator.SetWatch(recorder);
    return evaluator.Eval(root) != 0;
}
