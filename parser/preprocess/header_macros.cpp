// #define, #undef, macro expansion and #if conditions of the header preprocessor.
#include <ostream>

#include "core/expr/exp_parser.h"
#include "parser/preprocess/header_preprocessor.h"
#include "parser/preprocess/if_evaluator.h"
#include "parser/preprocess/line_text.h"

namespace pp = preprocess;

void CPreprocessor::DefineMacro(const std::string& directiveText) {
    pp::MacroDefinition def = pp::ParseMacroDefinition(directiveText, kFileKind);
    if (def.hasName) {
        MacroData macro;
        // Counted before an earlier entry of the name goes, so a redefinition and the next
        // new macro share a number.
        macro.seq = static_cast<int>(macroTable.size()) + 1;
        macro.name = def.name;
        macro.signature = def.Signature();
        macro.text = def.HasBody() ? def.bodyText : pp::kNoBodyText;
        macro.params = def.params;
        macro.isFunctionLike = def.functionLike ? 1 : 0;
        macro.line = currentLine;
        macro.includeDepth = -1;  // the header preprocessor keeps no include stack
        pp::RemoveMacro(macroTable, def.name);
        macroTable.emplace(def.name, macro);
    }
    WriteEmptyLine();
}

void CPreprocessor::UndefMacro(const std::string& directiveText) {
    BrenStream stream(directiveText);
    CTokenScanner scanner;
    scanner.SetMode(41);
    scanner.SetFileKind(kFileKind);
    scanner.SetStreamEnd(stream.end());
    TokenRange word = scanner.GetToken(stream.begin(), stream.end(), false);
    TokenRange name = scanner.GetToken(word.second, stream.end(), false);
    if (!(name.first == stream.end())) pp::RemoveMacro(macroTable, pp::RangeString(name));
    // The line keeps its place in the output.
    WriteEmptyLine();
}

std::string CPreprocessor::ExpandLine(const std::string& line, LineSource* source) {
    if (line.empty()) return line;
    std::string result = expander->ExpandMacros(line, source, 0, 1);
    if (result.find("##", 1) != std::string::npos) result = pp::ReplaceAll(result, "##", "");
    return result;
}

bool CPreprocessor::EvalIfCondition(const std::string& directiveText, int kind) {
    BrenStream stream(directiveText);
    BrenStream::iterator end = stream.end();
    CTokenScanner scanner;
    scanner.SetMode(41);
    scanner.SetFileKind(kFileKind);
    scanner.SetStreamEnd(end);
    TokenRange word = scanner.GetToken(stream.begin(), end, false);
    TokenRange first = scanner.GetToken(word.second, end, false);
    if (kind == 2 || kind == 3) {
        bool defined = first.first != end && pp::HasMacro(macroTable, pp::RangeString(first));
        return kind == 2 ? defined : !defined;
    }
    if (kind != 1) return false;
    // The expression parser is handed a stream that takes nothing.
    std::ostream discard(nullptr);
    CExpBinTreeParser parser(first, end, currentLine);
    parser.SetMode(41);
    parser.fileKind = kFileKind;
    parser.SetOutStream(&discard);
    parser.Parse();
    const nodNew* root = parser.GetRoot();
    if (root == nullptr) return true;  // no expression tree: the group is taken
    pp::IfTreeEvaluator evaluator(macroTable, nullptr, pp::IfTreeEvaluator::NameRule::kZero);
    return evaluator.Eval(root) != 0;
}
