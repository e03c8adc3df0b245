// The per-file run: read the .ref text, walk it declaration by declaration and run the
// passes that need the whole file; the tables wait for the hand-over (hand_over.cpp).
#include <memory>
#include <optional>
#include <string_view>

#include "core/paths/source_unit.h"
#include "parser/checker/rule_checker.h"
#include "platform/files.h"

namespace {

// The text the walk reads: the file's bytes with every '\r' that stands directly before a
// '\n' dropped, as a stream of the file itself holds them.
std::string WithoutCarriageReturnsBeforeLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
        out += text[at];
    }
    return out;
}

}  // namespace

int CRuleChecker::AnalyzeFile(std::string sourcePathArg, std::string programFolderArg, int runModeArg) {
    return AnalyzeFile(MakeSourceUnit(std::move(sourcePathArg), file.rootFolder, std::move(programFolderArg)), runModeArg);
}

int CRuleChecker::AnalyzeFile(const SourceUnit& unit, int runModeArg) {
    file.runMode = runModeArg;
    file.sourcePath = unit.sourcePath;
    file.rootFolder = unit.rootFolder;
    file.programFolder = unit.programFolder;
    file.fileKind = unit.fileKind;
    file.sourceFileMacrosListed = false;
    const std::string& base = unit.auxBase;

    currentLine = 1;
    function.functionIndex = 0;
    file.lastVariableNumber = 0;
    function.nestingDepth = 0;
    scopes.blockLines.assign(1, 0);

    DeclNameMap macroNames;
    for (const auto& [name, macro] : macroTable) {
        DeclNameData entry;
        entry.name = name;
        entry.nameKind = 10;
        entry.line = 0;
        macroNames.emplace(name, std::move(entry));
    }
    scopes.nameTable[0] = std::move(macroNames);

    ScopeRecord fileScope;
    fileScope.key = 0;
    fileScope.parentKey = -1;
    fileScope.kind = 36;
    scopes.records.push_back(fileScope);

    // Read once, for the walk and for the line pass after it; nothing is written to the
    // .ref file. A file that cannot be read fails the run like a text that cannot be parsed.
    const std::optional<std::string> refText = platform::ReadFile(base + ".ref");
    if (!refText) {
        parseFailed = true;
        return 0;
    }
    const auto text = std::make_unique<BrenStream>(WithoutCarriageReturnsBeforeLineFeeds(*refText));
    typeModule.ViewNameMap(sysTypeNameMap);
    lexer.SetStreamEnd(iterator());
    lexer.SetMode(37);
    lexer.SetOutStream(nullptr);
    lexer.SetFileKind(file.fileKind);
    lexer.SetLine(currentLine);

    TokenRange token = NextToken(text->begin(), iterator(), 1);
    int lastConstructLine = currentLine;
    while (!IsEnd(token)) {
        lastConstructLine = currentLine;
        token = Declarations().CheckNextExternalDecl(token, iterator());
    }
    if (parseFailed) return 0;
    CountShortTables(lastConstructLine);

    ResolvePendingArguments();
    for (auto [scope, variable] = file.declaredNameMap.equal_range(0); scope != variable; ++scope) {
        auto found = file.variableTable.find(scope->second);
        if (found != file.variableTable.end()) found->second.intCol36 = currentLine;
    }
    scopes.closedScopes[0] = fileScope;
    RefLines().CheckRefText(*refText);
    Declarations().CheckBlankLinesAfterFunctions();
    CheckArgsOfReturnedParams();
    MarkMaybeUnusedParameters();
    MarkNoReturnCalls();
    Declarations().CheckDupNames();
    CheckUnusedTypedefs();
    CheckUndefinedAggregates();

    // Rule kMainNotLast: "main" is not the last function of the file.
    if (file.mainFunctionFlag) {
        auto last = file.tables.functionTable.find(function.functionIndex);
        if (last != file.tables.functionTable.end() && last->second.name != "main") {
            AddViolation(last->second.declStartLine, rules::kMainNotLast, ViolationKind::kFile, "main", -1);
        }
    }

    if (!scopes.records.empty()) scopes.records.pop_back();
    CloseScope(0, currentLine);
    return 1;
}
