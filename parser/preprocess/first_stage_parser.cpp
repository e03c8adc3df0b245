/*
 * Sets up the first stage's scanner, host and expander, and turns rule findings into violation
 * entries. The include stack is the shared state: its top entry gives __FILE__ and __LINE__ their
 * values and names the file of a violation. ReportViolation also depends on the output line
 * counter, so both must be current before a rule reports.
 */
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_host.h"

#include <iostream>

#include "parser/preprocess/line_text.h"
#include "core/scanner/scan_mode.h"

namespace {

// __FILE__ becomes a string literal, as in C.
std::string QuotePath(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

// With no file open, the name itself is the value and the result is still true.
bool CFirstStageParser::Host::GetBuiltinValue(const std::string& name, std::string* value) {
    if (name == "__FILE__") {
        *value = p.includeStack.empty() ? name : QuotePath(p.includeStack.back().path);
        return true;
    }
    if (name == "__LINE__") {
        *value = p.includeStack.empty() ? name : std::to_string(p.GetCurrentLine());
        return true;
    }
    return false;
}

// The expander is built from *host, so host must stay declared before it in the class.
CFirstStageParser::CFirstStageParser() : host(std::make_unique<Host>(*this)), expander(macroTable, *host) {
    scanner.SetMode(SCAN_MODE_PREPROCESS);
    scanner.SetStreamEnd(BrenStream::iterator());
}

// Defined here because destroying the unique_ptr needs the complete Host type, which the class
// header only declares.
CFirstStageParser::~CFirstStageParser() = default;

void CFirstStageParser::SetFileKind(int kind) {
    fileKind = kind;
    scanner.SetFileKind(kind);
}

void CFirstStageParser::SetSourceUnit(const SourceUnit& unit) {
    SetSourcePath(unit.sourcePath);
    SetRootFolder(unit.rootFolder);
    SetProgramFolder(unit.programFolder);
    SetFileKind(unit.fileKind);
}

void CFirstStageParser::SetOutputStreams(std::ostream* fullPre, std::ostream* pre) {
    fullPreOut = fullPre;
    preOut = pre;
}

const std::map<char, char>& CFirstStageParser::GetNameCharSet(int which) const {
    if (which < 1 || which > 3) which = 3;
    return nameCharSets[which - 1];
}

void CFirstStageParser::ReportViolation(rules::RuleId rule, const std::string& text) {
    if (includeStack.empty()) return;
    const IncludeStateData& top = includeStack.back();
    static const std::string kAuxSuffix = "_aux_incl.h";
    const std::string& rel = top.relPath;
    // The suffix has 11 characters; testing the size first keeps the subtraction from wrapping on
    // shorter paths.
    if (rel.size() > 11 && rel.compare(rel.size() - kAuxSuffix.size(), kAuxSuffix.size(), kAuxSuffix) == 0) return;
    ViolationEntry entry;
    entry.line = 0;
    entry.kind = KindCode(ViolationKind::kFile);
    entry.scopeId = -1;
    // The entry carries the line within its own file, while the log key is the line in _full.pre.
    entry.sourceLine = top.line;
    entry.message = text;
    entry.fileName = rel;
    violations.Add(outputLine, rule, std::move(entry));
}

void CFirstStageParser::ReportMissingIncludeGuard(const std::string& text, int line) {
    // A header without a guard is one finding, however many of its lines come before its
    // first directive and however often it is read.
    if (includeStack.empty() || !unguardedFiles.insert(includeStack.back().path).second) return;
    if (line > 0) {
        ReportViolationAt(line, rules::kMissingIncludeGuard, text);
    } else {
        ReportViolation(rules::kMissingIncludeGuard, text);
    }
}

// Unlike ReportViolation, this uses the given line as key too, also records inside auxiliary
// headers, and with an empty stack leaves the file name empty.
void CFirstStageParser::ReportViolationAt(int line, rules::RuleId rule, const std::string& text) {
    ViolationEntry entry;
    entry.kind = KindCode(ViolationKind::kFile);
    entry.scopeId = -1;
    entry.sourceLine = line;
    entry.message = text;
    entry.fileName = includeStack.empty() ? std::string() : includeStack.back().relPath;
    violations.Add(line, rule, std::move(entry), rules::DuplicateRule::kSameLineRuleAndFile);
}
