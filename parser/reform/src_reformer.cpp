// The reformatter object and its driver.
#include "parser/reform/src_reformer.h"

#include <fstream>
#include <utility>

#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "core/paths/source_unit.h"
#include "core/scanner/head_groups.h"
#include "core/stream/char_class.h"
#include "core/types/type_info.h"
#include "parser/preprocess/declscan/compiler_extensions.h"
#include "parser/writer/aux_file_writer.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

CSrcReformer::CSrcReformer()
    : printer(std::make_unique<CExpBinTreeParser>()), typeInfo(std::make_unique<CTypeInfo>()) {}

CSrcReformer::~CSrcReformer() = default;

int CSrcReformer::FileKindOf(const std::string& path) { return LanguageOfKind(FileKindOfPath(path)); }

void CSrcReformer::NoteMarkOrigins(const std::vector<MarkedName>& marks, MarkedNameSet& names) const {
    for (const MarkedName& mark : marks) {
        for (const LineOrigin& origin : originMap.At(mark.line)) names.emplace(origin.fileSeq, origin.sourceLine, mark.name);
    }
}

int CSrcReformer::ReformFile(const char* source, const char* outputFolder, int writeFlag) {
    return ReformFile(MakeSourceUnit(source != nullptr ? source : "", rootFolder,
                                     outputFolder != nullptr ? outputFolder : ""),
                      writeFlag);
}

int CSrcReformer::ReformFile(const SourceUnit& unit, int writeFlag) {
    sourcePath = unit.sourcePath;
    rootFolder = unit.rootFolder;
    fileKind = LanguageOfKind(unit.fileKind);
    originMap = BuildOriginMap();
    mappedSpans.Forget();
    const std::string& auxBase = unit.auxBase;

    curLine = outLine = lastOutLine = 1;
    inClass = false;
    scopeBodyWalked = false;
    errorFlag = false;
    depth = 0;
    passOverCount = 0;
    passOverLines.clear();

    // The .ref is created (emptied) first, so that a failed run never leaves an earlier
    // run's text behind as if it were this one's.
    std::ofstream ref(auxBase + ".ref", std::ios::binary | std::ios::trunc);
    if (!ref) return 0;
    std::optional<std::string> text = platform::ReadFile(auxBase + "_full.pre");
    if (!text) return 0;

    int result = 1;
    {
        // An attribute or asm label after a prototype's parameter list would make it look
        // like an old-style definition that takes the next function's body: the GNU
        // extensions are blanked, line breaks kept, as the declaration scanner does.
        maybeUnusedNames.clear();
        noReturnNames.clear();
        if (fileKind == FILE_KIND_CPP) {
            NoteMarkOrigins(FindMaybeUnusedMarks(*text), maybeUnusedNames);
            NoteMarkOrigins(FindNoReturnMarks(*text), noReturnNames);
        }
        BlankCompilerExtensions(*text);
        // The stream of the text lives only for the walk.
        BrenStream stream(std::move(*text));
        out = &ref;
        streamEnd = stream.end();
        tokens.SetMode(31);
        tokens.SetOutStream(out);
        tokens.SetStreamEnd(streamEnd);
        tokens.SetFileKind(fileKind);

        TokenRange token = NextToken(stream.begin(), streamEnd, 1);
        while (!IsEnd(token)) {
            // A '}' that no body opened, after class or namespace bodies: one of them may
            // have ended early, so the nesting of what follows is unknown. Without such
            // bodies there is no nesting to misread; the '}' is written and passed over.
            if (scopeBodyWalked && Is(token, "}")) {
                token = PassOverUnread(token);
                continue;
            }
            TokenRange next = DealDeclaration(token, streamEnd);
            // A catch clause at declaration level comes back unconsumed: copy it whole.
            if (!IsEnd(next) && next.first == token.first) next = MoveOn(PassOver(token), token);
            token = next;
        }
        ref << '\n';
        out = nullptr;
        tokens.SetOutStream(nullptr);
        streamEnd = iterator();
    }
    ref.close();
    if (ref.fail()) result = 0;  // the .ref text is incomplete on disk

    if (errorFlag || result == 0) return 0;
    // The added braces are judged on the source lines, so the map is built either way; a
    // run that writes no tables hands none over.
    sourceLineMap = BuildSourceLineMap(lineInfoMap);
    mappedSpans.Forget();
    KeepAddedBracesTheSourceShows();
    if (writeFlag == 0) {
        sourceLineMap.clear();
        return 1;
    }
    return WriteAuxTables(auxBase) ? 1 : 0;
}

bool CSrcReformer::WriteAuxTables(const std::string& auxBase) {
    // The include table, the line map and the function list are lent to the writer's
    // tables and taken back afterwards, never copied; each write sees the tables filled
    // so far.
    FileTables tables;
    tables.includeTable = std::move(includeFiles);
    tables.lineMap = std::move(lineInfoMap);
    CAuxFileWriter writer;
    bool written = writer.WriteLinIncFiles(tables, auxBase);
    tables.funNameTable = std::move(funNameList);
    written = writer.WriteFnmFile(tables, auxBase) && written;
    tables.violationMap = violations.ScopedViolations();
    tables.secondViolationMap = violations.FileViolations();
    written = writer.AppendVioFile(tables, auxBase) && written;
    includeFiles = std::move(tables.includeTable);
    lineInfoMap = std::move(tables.lineMap);
    funNameList = std::move(tables.funNameTable);
    return written;
}

// ---- Helpers --------------------------------------------------------------------------

bool CSrcReformer::BeginsWith(const TokenRange& token, char c) {
    return !IsEnd(token) && !(token.first == token.second) && *token.first == c;
}

bool CSrcReformer::BeginsName(const TokenRange& token) {
    return !IsEnd(token) && !(token.first == token.second) && char_class::IsIdentStart(*token.first);
}

TokenRange CSrcReformer::RawAfter(const TokenRange& token) const { return ScanToken(token.second, streamEnd); }

bool CSrcReformer::LineEndsAfter(const TokenRange& token) const {
    TokenRange raw = RawAfter(token);
    return !IsEnd(raw) && (*raw.first == '\n' || *raw.first == '/');
}

bool CSrcReformer::LineEndsBefore() const {
    TokenRange raw = ScanToken(curTokenPos, streamEnd);
    return !IsEnd(raw) && (*raw.first == '\n' || *raw.first == '/');
}

TokenRange CSrcReformer::Fail() {
    errorFlag = true;
    return EndToken();
}

bool CSrcReformer::IsGroupWordOfHead(const TokenRange& token) const {
    return fileKind == FILE_KIND_CPP ? head_groups::IsGroupWord(token) : head_groups::IsTypeofWord(token);
}

TokenRange CSrcReformer::PassOverUnread(TokenRange token) {
    ++passOverCount;
    passOverLines.push_back(curLine);
    return MoveOn(PassOver(token), token);
}

std::pair<std::string, int> CSrcReformer::GetFirstPassOver() const {
    if (passOverLines.empty()) return {};
    return SourcePlaceOf(passOverLines.front());
}

std::vector<std::pair<std::string, int>> CSrcReformer::GetPassOverPlaces() const {
    std::vector<std::pair<std::string, int>> places;
    for (int line : passOverLines) places.push_back(SourcePlaceOf(line));
    return places;
}

std::pair<std::string, int> CSrcReformer::SourcePlaceOf(int line) const {
    const LineOrigin origin = GetLineOrigin(line);
    auto file = includeFiles.find(origin.fileSeq);
    if (file == includeFiles.end()) return {sourcePath, origin.sourceLine};
    return {file->second.path, origin.sourceLine};
}

TokenRange CSrcReformer::MatchParen(TokenRange open) {
    return ReadUpTo(open, tokens.FindMatchingParen(open, streamEnd, false));
}

TokenRange CSrcReformer::MatchAngle(TokenRange open) {
    return ReadUpTo(open, tokens.FindMatchingAngle(open, streamEnd, false));
}

TokenRange CSrcReformer::ReadUpTo(TokenRange token, TokenRange target) {
    TokenRange t = token;
    while (!IsEnd(t) && !(t.first == target.first)) t = Advance(t);
    return t;
}

TokenRange CSrcReformer::FindDeclarator(TokenRange start, iterator end) {
    TokenRange declarator = tokens.ScanQualifiedName(start, end);
    // Each round moves past one "::" and its name, so the walk ends.
    while (!IsEnd(declarator)) {
        TokenRange separator = Peek(declarator);
        if (!Is(separator, "::")) break;
        TokenRange name = Peek(separator);
        if (IsEnd(name)) return name;
        declarator = tokens.ScanQualifiedName(name, end);
    }
    return declarator;
}

TokenRange CSrcReformer::WriteUpTo(TokenRange token, TokenRange target) {
    TokenRange t = token;
    while (!IsEnd(t) && !(t.first == target.first)) {
        Put(t);
        t = Advance(t);
    }
    return t;
}

void CSrcReformer::PutRaw(iterator from, iterator to) {
    PutToken(from, to);
    for (iterator it = from; !(it == to) && it.ptr != nullptr; ++it) {
        if (*it != '\n') continue;
        MapOutputLines(curLine, outLine, outLine);
        ++curLine;
        outLine = ++lastOutLine;
    }
}

TokenRange CSrcReformer::PassOver(TokenRange token) {
    int groups = 0;  // open brackets of the construct
    TokenRange t = token;
    while (!IsEnd(t)) {
        const bool closes = Is(t, ")") || Is(t, "]") || Is(t, "}");
        if (closes && groups == 0) return t;  // an enclosing group ends here
        Put(t);
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            ++groups;
        } else if (closes) {
            --groups;
        } else if (Is(t, ";") && groups == 0) {
            return Advance(t);
        }
        TokenRange next = Advance(t);
        if (closes && groups == 0 && Is(t, "}") && !Is(next, ";") && !Is(next, ",")) return next;
        t = next;
    }
    return t;
}

void CSrcReformer::SendProgress(int line) {
    platform::WindowHandle window = platform::FindWindow(platform::kLoadInfoWindow);
    if (window != 0) platform::SendMessage(window, platform::WM_ANLY_PROGRESS, 3, line);
}

TokenRange CSrcReformer::MoveOn(TokenRange result, TokenRange token) {
    if (IsEnd(result) || IsEnd(token) || !(result.first == token.first)) return result;
    Put(token);
    return Advance(token);
}
