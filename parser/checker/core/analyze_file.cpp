// The per-file run: read the .ref text, walk it declaration by declaration, run the
// passes that need the whole file and hand every table to the writer.
#include <cstdio>
#include <memory>

#include "core/paths/source_unit.h"
#include "parser/checker/rule_checker.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The .ref text whole, or null when the file cannot be opened or read.
std::unique_ptr<BrenStream> ReadRefText(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    auto stream = std::make_unique<BrenStream>(file.get());
    if (std::ferror(file.get())) return nullptr;
    return stream;
}

}  // namespace

int CRuleChecker::AnalyzeFile(std::string sourcePathArg, std::string programFolderArg, int runModeArg,
                              int writeFlag) {
    return AnalyzeFile(MakeSourceUnit(std::move(sourcePathArg), rootFolder, std::move(programFolderArg)), runModeArg,
                       writeFlag);
}

int CRuleChecker::AnalyzeFile(const SourceUnit& unit, int runModeArg, int writeFlag) {
    runMode = runModeArg;
    sourcePath = unit.sourcePath;
    rootFolder = unit.rootFolder;
    programFolder = unit.programFolder;
    fileKind = unit.fileKind;
    const std::string& base = unit.auxBase;

    currentLine = 1;
    functionIndex = 0;
    lastVariableNumber = 0;
    nestingDepth = 0;
    blockLineStack.assign(1, 0);

    DeclNameMap macroNames;
    for (const auto& [name, macro] : macroTable) {
        DeclNameData entry;
        entry.name = name;
        entry.nameKind = 10;
        entry.line = 0;
        macroNames.emplace(name, std::move(entry));
    }
    scopeNameTable[0] = std::move(macroNames);

    ScopeRecord fileScope;
    fileScope.key = 0;
    fileScope.parentKey = -1;
    fileScope.kind = 36;
    scopeStack.push_back(fileScope);

    // Opened for reading only: nothing is written to the .ref file. A file that cannot be
    // read fails the run like a text that cannot be parsed.
    std::unique_ptr<BrenStream> text = ReadRefText(base + ".ref");
    if (!text) {
        parseFailed = true;
        return 0;
    }
    typeModule.SetNameMap(sysTypeNameMap);
    lexer.SetStreamEnd(iterator());
    lexer.SetMode(37);
    lexer.SetOutStream(nullptr);
    lexer.SetFileKind(fileKind);
    lexer.SetLine(currentLine);

    TokenRange token = NextToken(text->begin(), iterator(), 1);
    while (!IsEnd(token)) token = CheckNextExternalDecl(token, iterator());
    if (parseFailed) return 0;

    ResolvePendingArguments();
    for (auto [scope, variable] = declaredNameMap.equal_range(0); scope != variable; ++scope) {
        auto found = variableTable.find(scope->second);
        if (found != variableTable.end()) found->second.intCol36 = currentLine;
    }
    scopeMap[0] = fileScope;
    CheckRefFile(base + ".ref");
    CheckBlankLinesAfterFunctions();
    CheckArgsOfReturnedParams();
    CheckDupNames();
    CheckUnusedTypedefs();
    CheckUndefinedAggregates();

    // Rule kMainNotLast: "main" is not the last function of the file.
    if (mainFunctionFlag) {
        auto last = functionTable.find(functionIndex);
        if (last != functionTable.end() && last->second.name != "main") {
            AddViolation(last->second.declStartLine, rules::kMainNotLast, ViolationKind::kFile, "main", -1);
        }
    }

    if (!scopeStack.empty()) scopeStack.pop_back();
    CloseScope(0, currentLine);

    // Files are written only for the program's run (mode 1) that asks for them; one that
    // cannot be written fails the file like any other stage that cannot write its file.
    if (writeFlag == 1 && runMode == 1 && !WriteAllAuxFiles(base)) return 0;
    return 1;
}
