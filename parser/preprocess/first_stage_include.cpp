// #include in the first stage: the rules of the directive, user headers read in place of
// their #include line, the declarations of system headers, and missing headers.
#include <ostream>

#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "parser/preprocess/first_stage_directive_line.h"
#include "parser/preprocess/first_stage_line_loop.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_results.h"
#include "parser/preprocess/header_file_cache.h"
#include "parser/preprocess/header_effect.h"
#include "parser/preprocess/line_text.h"
#include "parser/preprocess/token_walk.h"
#include "parser/stdheaders/std_header_id.h"
#include "parser/stdheaders/std_header_lib.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "core/scanner/scan_mode.h"

namespace pp = preprocess;

namespace {

// Lies in programFolder and has two writers: ReportMissingInclude puts the name of the missing
// header in it, NoteIncludeCycle a chain of file names.
constexpr const char* kMissingIncludeFile = "linclude.err";

// The base name that rule kHeaderNameTooLong measures: after the last '/' without the
// extension, or the whole name with its extension when it has no folder part.
std::string IncludeBaseName(const std::string& name) {
    std::size_t slash = name.rfind('/');
    // "sys/types.h" is measured as "types", 5 characters, but "types.h" as all 7. A slash at
    // position 0 counts as no folder part.
    if (slash == std::string::npos || slash < 1) return name;
    std::string base = name.substr(slash + 1);
    std::size_t dot = base.rfind('.');
    return dot != std::string::npos && dot >= 1 ? base.substr(0, dot) : base;
}

// The name between the delimiters of an operand that begins with '<' or '"'; empty for
// any other operand. *kind is 0 for '<', 1 otherwise.
std::string DelimitedName(const std::string& operand, int* kind) {
    *kind = !operand.empty() && operand[0] == '<' ? 0 : 1;
    if (operand.empty() || (operand[0] != '<' && operand[0] != '"')) return std::string();
    std::size_t close = operand.find(operand[0] == '<' ? '>' : '"', 1);
    if (close == std::string::npos) return std::string();
    return pp::TrimLeading(operand.substr(1, close - 1));
}

bool HasOtherExtension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < 1) return false;
    std::string ext = name.substr(dot + 1);
    return ext != "h" && ext != "H";
}

}  // namespace

std::string GetFileNamePart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The caller passes everything from the opening delimiter to the end of the directive, so these
// characters also count after the closing delimiter.
bool CFirstStageParser::HasBadIncludeChar(std::string operand) {
    return operand.find('\'') != std::string::npos || operand.find('\\') != std::string::npos ||
           operand.find("/*") != std::string::npos;
}

// Reads programFolder and sourcePath, so both must be set before the call.
void CFirstStageParser::PrepareIncludeResolver() {
    includeResolver.SetProgramFolder(programFolder);
    includeResolver.SetSourceFolder(platform::ParentFolder(sourcePath));
    includeResolver.ReadSysInclList();
}

// Returns 0 for a missing header and 1 when the directive line is simply written as it stands;
// otherwise the result of ReadIncludedSource. Known headers only contribute their declarations and
// keep their line, while user headers are resolved and read in place.
int CFirstStageParser::ProcessInclude(std::string directiveText) {
    std::string name;
    // The name is captured by reference, so a report shows its value at that moment:
    // kNoBlankAfterInclude, reported before the operand is parsed, reads "#include <>".
    auto report = [&](rules::RuleId rule) { ReportViolation(rule, "#include <" + name + ">"); };
    std::size_t word = directiveText.find("include");
    if (word != std::string::npos) {
        // 7 is the length of "include". In "include<a.h>" the character there is '<', so the rule
        // is reported, as it is when the text ends right after the word.
        std::size_t after = word + 7;
        if (after >= directiveText.size() || !pp::IsSpaceByte(directiveText[after])) {
            report(rules::kNoBlankAfterInclude);
        }
    }
    const std::string mainFolder = platform::ParentFolder(sourcePath);
    const std::string trimmed = pp::TrimLeading(directiveText);
    const std::string directiveLine = pp::FirstLineOf("#" + trimmed);
    // Skips "include" and the one character after it: 'include "a.h"' leaves '"a.h"'. A text of 8
    // characters or fewer leaves an empty operand, for which DelimitedName gives an empty name and
    // kind 1.
    const std::string operand = trimmed.size() > 8 ? trimmed.substr(8) : std::string();
    int delimiterKind = 1;
    name = DelimitedName(operand, &delimiterKind);

    if (fileKind == FILE_KIND_HEADER) {
        report(rules::kIncludeInMainHeader);
        if (GetFileNamePart(sourcePath) == name) report(rules::kHeaderIncludesItself);
    }
    std::size_t open = directiveText.find('<');
    if (open == std::string::npos || open < 1) open = directiveText.find('"');
    if (open == std::string::npos) {
        report(rules::kIncludeWithoutDelimiters);
    } else {
        if (HasBadIncludeChar(directiveText.substr(open))) report(rules::kBadCharacterInIncludeName);
        if (forbiddenHeaders.count(name) > 0) report(rules::kForbiddenHeader);
    }
    // The resolver gets the text from the delimiter on, however many blanks precede it; without a
    // delimiter it gets the plain operand.
    IncludeOperand parsed =
        includeResolver.ParseIncludeOperand(open == std::string::npos ? operand : directiveText.substr(open));
    if (parsed.kind == -1) {
        WriteLine(directiveLine);
        return 1;
    }
    if (HasOtherExtension(name)) report(rules::kIncludeOfNonHeader);
    if (includeNames.count(name) == 0) {
        // The second half of the pair is the resolved path. It stays empty until a user header has
        // been resolved further down, so a known header never fills it.
        includeNames.emplace(name, std::make_pair(name, std::string()));
    } else {
        report(rules::kRepeatedInclude);
    }

    if (!includeResolver.IsKnownInclude(parsed.name, delimiterKind)) {
        // The declarations of a known header are merged once per name; a repeated #include of it
        // only writes its line again.
        if (systemHeaders.headers.count(name) == 0) {
            IncludeHeader(name, mainFolder);
            systemHeaders.headers[name] = outputLine;
        }
        WriteLine(directiveLine);
        return 1;
    }
    if (includeResolver.GetUserFileFlag()) report(rules::kLocalHeaderNamedLikeSystemHeader);
    if (static_cast<int>(IncludeBaseName(name).size()) > limits.nameLength) report(rules::kHeaderNameTooLong);
    std::string path = ResolveUserInclude(parsed);
    if (path.empty()) return ReportMissingInclude(parsed.name, directiveLine);
    includeNames[name].second = path;
    // A header that said #pragma once is read once per run, as a compiler reads it; its
    // #include line stands as written, as for any header that is not read.
    if (!onceFiles.empty() && onceFiles.count(pp::FileIdentity(path)) > 0) {
        WriteLine(directiveLine);
        return 1;
    }
    // A header that includes itself without a guard would otherwise nest without end. The depth
    // limit stops that, and the file count, which includes repeated reads of one header, bounds
    // wide include trees. Only the depth case is searched for a cycle.
    if (static_cast<int>(includeStack.size()) >= kMaxIncludeDepth || includedFileCount >= kMaxIncludedFiles) {
        includeLimitHit = true;
        if (static_cast<int>(includeStack.size()) >= kMaxIncludeDepth) NoteIncludeCycle(path);
        WriteLine(directiveLine);
        return 1;
    }
    // A header that is found but cannot be read is missing all the same.
    LineSource source;
    if (!source.OpenHeader(path)) return ReportMissingInclude(parsed.name, directiveLine);
    // .pre keeps one line per line of the main file; _full.pre gets the header's lines.
    if (includeStack.size() == 1 && preOut != nullptr) {
        // Comes after OpenHeader has succeeded, so the line of a missing header is written by
        // ReportMissingInclude alone. A stack of one record means that the directive stands in the
        // main file itself.
        preOut->write(directiveLine.data(), static_cast<std::streamsize>(directiveLine.size()));
    }
    return ReadIncludedSource(path, directiveLine, source);
}

std::string CFirstStageParser::ResolveUserInclude(const IncludeOperand& parsed) const {
    // A non-empty includeNextFrom replaces the whole search: neither the folder of the including
    // header nor that of the main file is tried here.
    if (!includeNextFrom.empty()) return includeResolver.ResolveIncludeNext(parsed.name, includeNextFrom);
    // A quoted name is looked for beside the header that includes it first, as compilers
    // do: a library's headers name their neighbours relative to themselves
    // ("system/config.h"). The main file's folder, the project's and the system's follow.
    if (parsed.kind == 1 && includeStack.size() > 1) {
        const std::string includer = platform::ParentFolder(includeStack.back().path);
        std::string beside = includeResolver.ResolveInFolder(parsed.name, includer);
        if (!beside.empty()) return beside;
    }
    return includeResolver.ResolveInclude(parsed.name, parsed.kind, platform::ParentFolder(sourcePath));
}

// Records the header on top of the include stack. ProcessInclude looks up the same FileIdentity
// key before it opens a header, so the mark affects later #include lines and not the read in
// progress.
void CFirstStageParser::NotePragmaOnce(const DirectiveLine& d) {
    // The main file is read once whatever it says.
    if (includeStack.size() < 2 || pp::RangeString(d.Operand(*this)) != "once") return;
    onceFiles.insert(pp::FileIdentity(includeStack.back().path));
}

// Writes the loop that leads back to path and sets includeCycle. With a.h and b.h on top of the
// stack and a.h wanted again, the text is "a.h > b.h > a.h". If path is not on the stack, the
// nesting is merely deep and nothing is written.
void CFirstStageParser::NoteIncludeCycle(const std::string& path) {
    const std::string identity = pp::FileIdentity(path);
    // Searching from the top finds the nearest occurrence, hence one round of the loop and not all
    // its repeats. The index is tested before it is decremented, so record 0 is visited and an
    // empty stack is skipped.
    for (std::size_t at = includeStack.size(); at-- > 0;) {
        if (pp::FileIdentity(includeStack[at].path) != identity) continue;
        std::string cycle;
        for (std::size_t i = at; i < includeStack.size(); ++i) cycle += platform::FileName(includeStack[i].path) + " > ";
        cycle += platform::FileName(path);
        platform::WriteFile(platform::JoinPath(programFolder, kMissingIncludeFile), cycle);
        includeCycle = true;
        return;
    }
}

// A missing header fails the run unless modeFlag is 1 and missingIncludePolicy is nonzero; both
// are needed.
int CFirstStageParser::MissingIncludeResult() const {
    return modeFlag == 1 && missingIncludePolicy != 0 ? pp::kRunDoneWithoutHeader : pp::kRunFailed;
}

int CFirstStageParser::ReportMissingInclude(const std::string& name, const std::string& directiveLine) {
    platform::WriteFile(platform::JoinPath(programFolder, kMissingIncludeFile), name);
    sink.Error(pp::kErrorMissingHeader, 0);
    WriteLine(directiveLine);
    return 0;
}

void CFirstStageParser::IncludeHeader(std::string name, std::string folder) {
    int id = GetStdHeaderId(name);
    if (id >= 1) {
        // The macro table is lent to the builder and taken back, never copied.
        CStdHeaderLib library;
        library.SetMacroMap(std::move(macroTable));
        library.BuildHeader(id);
        // The table must come back before anything looks up a macro: from the move above to this
        // line, macroTable does not hold the run's macros.
        macroTable = library.TakeMacroMap();
        systemHeaders.Merge(library.GetStructList(), library.GetUnionList(), library.GetEnumList(),
                            library.GetTypedefList(), library.GetVariantList());
        return;
    }
    std::string path = includeResolver.ResolveInclude(name, 1, folder);
    // An unresolved header adds no declarations and reports nothing here. ProcessInclude still
    // enters its name in systemHeaders, so it is not looked for again.
    if (path.empty()) return;
    pp::HeaderDeclarationLists found = ReadSystemHeader(path);
    if (name == "windows.h" || name == "WINDOWS.H") {
        TypedefData handle;
        handle.intCol12 = 6;
        handle.name = "int";
        handle.secondText = "HANDLE";
        // Added before the merge, so HANDLE reaches systemHeaders as a typedef of int together
        // with the header's own typedefs.
        found.typedefs.push_back(handle);
    }
    systemHeaders.Merge(std::move(found.structs), std::move(found.unions), std::move(found.enums),
                        std::move(found.typedefs), std::move(found.variables));
}

// Accepts #ifdef, #ifndef, and an #if whose whole condition is a defined(...) call, possibly
// negated or in parentheses. Blanks after '#' are allowed.
bool CFirstStageParser::IsIncludeGuardStart(std::string line) const {
    // "#ifdef " already takes 7 characters and "#ifndef " takes 8, which is why the second form is
    // checked for length again below.
    if (line.size() < 7 || line[0] != '#') return false;
    std::string text = pp::TrimLeading(line.substr(1));
    if (text.compare(0, 2, "if") != 0) return false;
    if (text.compare(0, 3, "if ") != 0) {
        return text.compare(0, 6, "ifdef ") == 0 || (line.size() >= 8 && text.compare(0, 7, "ifndef ") == 0);
    }
    pp::TokenWalk walk(text.substr(3), fileKind);
    CExpBinTreeParser parser(walk.First(), walk.End(), 1);
    parser.SetMode(SCAN_MODE_PREPROCESS);
    parser.fileKind = fileKind;
    // A stream without a buffer drops what is written to it, so this trial parse leaves nothing in
    // the real output.
    std::ostream discard(nullptr);
    parser.SetOutStream(&discard);
    parser.Parse();
    const nodNew* node = parser.GetRoot();
    while (node != nullptr && (node->kind == kExpParen || node->kind == kExpLogNot)) node = node->right;
    // For "!defined(A_H)" the loop above steps from the negation to the call, and the result is
    // true. With && at the top the loop stops at once and the result is false.
    return node != nullptr && node->kind == kExpCall && node->left != nullptr && node->left->text2 == "defined";
}

// ---- User headers read in place ---------------------------------------------------------

int CFirstStageParser::PreprocessIncludedFile(std::string path, std::string directiveText) {
    LineSource source;
    if (!source.OpenHeader(path)) {
        // Nothing to read; the file still has its (empty) include state.
        BeginGroupList();
        // Even an unreadable file is pushed and popped, because PopIncludeState is what enters it
        // in includeStateTable.
        PushIncludeState(path);
        EndGroupList();
        PopIncludeState();
        CloseLineSpan();
        return StopReading() ? 0 : 1;
    }
    return ReadIncludedSource(path, directiveText, source);
}

// Reads one opened header between a matching push and pop of the group list and the include state.
// A StopReading condition turns the result into 0 whatever RunLines returned.
int CFirstStageParser::ReadIncludedSource(const std::string& path, const std::string& directiveLine,
                                          LineSource& source) {
    ++includedFileCount;
    BeginGroupList();
    PushIncludeState(path);
    openTextLine = false;
    int result = 1;
    if (source.Size() == 0) {
        // An empty header has no lines to stand in for the directive, so the directive itself is
        // written.
        if (GetMainFileLine() > 0) WriteLine(directiveLine);
    } else {
        std::vector<GroupFrame> frames{FileFrame(pp::LineContext::kIncludedFile, pp::kRunDone)};
        result = RunLines(source, frames);
        // Must run before EndGroupList and PopIncludeState: the check reads the header's own
        // groups and its last line number from the tops of those stacks.
        if (frames.front().guardSeen) CheckIncludeGuard();
        // Closes a last line that has no newline, so that the includer's next text does not
        // continue it.
        EndOpenLine();
    }
    EndGroupList();
    PopIncludeState();
    // The pop has made the includer the top record again, so this stretches the span of its
    // #include line over the output of the header.
    CloseLineSpan();
    return StopReading() ? 0 : result;
}

void CFirstStageParser::CheckIncludeGuard() {
    const std::vector<SpanRecord>& groups = groupLists.back();
    if (groups.size() != 1) {
        ReportMissingIncludeGuard("#include", 1);
    } else if (groups.front().end == -1) {
        ReportViolationAt(groups.front().start, rules::kIfWithoutEndif, "#if");
    } else if (groups.front().end != GetCurrentLine()) {
        ReportMissingIncludeGuard("#include", 1);
    }
}

void CFirstStageParser::WriteTextLine(const std::string& text) {
    WriteLine(text);
    openTextLine = !text.empty() && text.back() != '\n';
}

// Clears the flag as well, so a second call writes nothing.
void CFirstStageParser::EndOpenLine() {
    if (openTextLine) WriteLine(std::string());
    openTextLine = false;
}
