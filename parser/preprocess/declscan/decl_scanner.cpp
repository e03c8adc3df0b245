// The declaration scanner object, its driver, the token reading that every construct
// scanner uses and the top-level walker.
#include "parser/preprocess/declscan/decl_scanner.h"

#include <string_view>
#include <utility>

#include "core/expr/exp_parser.h"
#include "core/paths/aux_path.h"
#include "core/stream/char_class.h"
#include "core/types/type_info.h"
#include "parser/preprocess/declscan/compiler_extensions.h"
#include "core/recursion/depth_guard.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

constexpr std::string_view kFullPreSuffix = "_full.pre";
// GetHeaderAuxPath cuts the suffix off by length alone, so the path constant must end in exactly
// this text. A mismatch stops the build instead of giving a wrong path.
static_assert(std::string_view(kHeaderFullPreSuffix).ends_with(kFullPreSuffix));

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the two
// classes held by unique_ptr, and deleting them needs the complete types.
CDeclScanner::CDeclScanner()
    : printer(std::make_unique<CExpBinTreeParser>()), typeInfo(std::make_unique<CTypeInfo>()) {}

CDeclScanner::~CDeclScanner() = default;

void CDeclScanner::SetSourcePath(const std::string& path) { sourcePath = path; }

void CDeclScanner::SetRootFolder(const std::string& folder) { rootFolder = folder; }

// The token reader gets the kind only when ScanText starts, so it has to be set before the scan.
void CDeclScanner::SetFileKind(int kind) { fileKind = kind; }

// Null paths count as empty strings. The output folder must be stored first, because
// GetHeaderAuxPath reads it from the member.
int CDeclScanner::ScanDeclarations(const char* headerPath, const char* outputFolderPath, int /*unused*/) {
    outputFolder = outputFolderPath != nullptr ? outputFolderPath : "";
    const std::string header = headerPath != nullptr ? headerPath : "";
    return ScanFullPreFile(GetHeaderAuxPath(header).append(kFullPreSuffix));
}

int CDeclScanner::ScanFullPreFile(const std::string& fullPrePath) {
    // The file is only read: the header preprocessor has just written it.
    return ScanText(platform::ReadFile(fullPrePath).value_or(std::string()));
}

// Runs one whole scan. The line and the variable counter restart, but the record lists are kept,
// so a further call on the same object appends to them.
int CDeclScanner::ScanText(std::string text) {
    line = 1;
    funCounter = 0;
    varCounter = 0;
    nesting = 0;
    depth = 0;
    // Marks where this scan's records begin, so that the shift by kHeaderVarBase at the end does
    // not hit records of an earlier scan a second time. The first new variable goes from 1 to
    // 10001.
    const std::size_t firstNew = variants.size();

    // Must come before the stream is built, since the text is moved into it.
    BlankCompilerExtensions(text);
    BrenStream stream(std::move(text));
    streamEnd = stream.end();
    tokens.SetStreamEnd(streamEnd);
    tokens.SetMode(37);
    tokens.SetOutStream(out);
    tokens.SetFileKind(fileKind);

    TokenRange token = NextToken(stream.begin(), streamEnd, 1);
    // InnermostScope reads scopes.back() without a test, so the file scope has to be in place
    // before the first construct is scanned.
    scopes.assign(1, ScopeEntry{kFileScope, 1});
    while (!IsEnd(token)) token = MoveOn(ScanTopLevel(token, streamEnd), token);
    scopes.clear();

    // Header variables never share a number with the main file's.
    for (std::size_t i = firstNew; i < variants.size(); ++i) variants[i].id += kHeaderVarBase;
    return 1;
}

std::string CDeclScanner::GetHeaderAuxPath(const std::string& headerPath) const {
    // The header preprocessor writes where GetHeaderFullPrePath says; the base is that
    // path without the "_full.pre" that every preprocessed text ends in.
    std::string path = GetHeaderFullPrePath(rootFolder, sourcePath, outputFolder, headerPath);
    path.resize(path.size() - kFullPreSuffix.size());
    return path;
}

// ---- Token reading ------------------------------------------------------------------

TokenRange CDeclScanner::NextToken(iterator pos, iterator end, int readFlag) {
    // The token reader has a line count of its own, which a look-ahead may have moved. Setting it
    // before each read and taking it back only for a consuming one keeps line at the last token
    // really read.
    tokens.SetLine(line);
    tokens.SetIgnoreComments(commentFlag);
    TokenRange token = tokens.GetToken(pos, end, readFlag != 0);
    if (readFlag != 0) line = tokens.GetLine();
    return token;
}

std::string CDeclScanner::TokenText(TokenRange token) { return CTokenScanner::TokenText(token); }

void CDeclScanner::EmitToken(TokenRange token, std::ostream* stream, int /*flag*/) {
    tokens.EmitToken(token, stream != nullptr ? stream : out);
}

// Walks on to the first ';' and returns the token after it. braceDepth only decides whether a '}'
// belongs to this statement or to the body around it.
TokenRange CDeclScanner::SkipStatement(TokenRange token, iterator /*end*/) {
    if (Is(token, ";")) return Advance(token);
    int braceDepth = 0;
    TokenRange p = token;
    while (true) {
        p = Advance(p);
        if (IsEnd(p)) return p;
        if (Is(p, ";")) return Advance(p);
        if (Is(p, "{")) {
            ++braceDepth;
        } else if (Is(p, "}")) {
            // The next round reads that ';' and returns, so the depth need not be lowered here.
            if (Is(Peek(p), ";")) continue;  // the ';' ends the statement
            // Left unread so that ScanBody, which counts the braces of the enclosing body, still
            // sees it.
            if (braceDepth == 0) return p;   // the enclosing body's end, left unread
            --braceDepth;
        }
    }
}

// ---- Top-level walker -----------------------------------------------------------------

TokenRange CDeclScanner::ScanTopLevel(TokenRange token, iterator end) {
    DepthGuard guard(depth, kMaxNesting);
    // Returning the end token makes the loops of all callers stop, so the recursion unwinds
    // without a separate error path.
    if (guard.Exceeded()) return EndToken();
    if (IsEnd(token)) return token;

    if (Is(token, "extern") || Is(token, "static")) {
        // The storage word stays the first token of the declaration, so it ends up in typeText,
        // where TakeStorageWords looks for it.
        if (!BeginsWith(Peek(token), '"')) return ScanDeclaration(token, end);
        // A linkage block: extern "C" { ... } or extern "C" declaration.
        TokenRange p = Advance(Advance(token));
        if (!Is(p, "{")) return ScanTopLevel(p, end);
        // No scope is pushed for a linkage block: its declarations keep the scope that surrounds
        // it.
        p = Advance(p);
        while (!IsEnd(p) && !Is(p, "}")) p = MoveOn(ScanTopLevel(p, end), p);
        return IsEnd(p) ? p : Advance(p);
    }
    if (Is(token, "union") || Is(token, "struct") || Is(token, "enum")) {
        // Only kind 3 may go to the body scanners, as ScanEnum, for one, takes it for granted that
        // a brace follows the head. Any other kind is a declaration that merely starts with the
        // keyword.
        if (tokens.ScanDeclKind(token, LookAheadEnd(token)) != 3) return ScanDeclaration(token, end);
        if (Is(token, "union")) return ScanUnion(token, end, 0);
        if (Is(token, "struct")) return ScanStruct(token, end, 0);
        return ScanEnum(token, end, 0);
    }
    if (Is(token, "typedef")) return ScanTypedef(token, end);
    if (Is(token, "public") || Is(token, "private") || Is(token, "protected")) {
        // The value stays in force for the members that follow, since SetScopeFields copies
        // memberKind into each class or struct member.
        memberKind = varKind = Is(token, "public") ? 5 : Is(token, "private") ? 6 : 7;
        EmitToken(token);
        TokenRange colon = Advance(token);
        EmitToken(colon);
        return Advance(colon);
    }
    if (Is(token, "class")) return ScanClass(token, end, 0);
    if (Is(token, "using")) return SkipStatement(token, end);
    if (Is(token, "namespace")) return ScanNamespace(token, end);
    if (Is(token, "template")) return ScanTemplate(token, end);
    if (BeginsName(token) || BeginsWith(token, '~')) return ScanDeclaration(token, end);
    // Any other token is passed alone, for example a stray ';' or the brace of a nested block that
    // ScanBody has counted.
    return Advance(token);
}

// ---- Helpers --------------------------------------------------------------------------

bool CDeclScanner::BeginsWith(const TokenRange& token, char c) {
    // The end and empty tests must come before the dereference, as neither kind of token has a
    // first character.
    return !IsEnd(token) && !(token.first == token.second) && *token.first == c;
}

bool CDeclScanner::BeginsName(const TokenRange& token) {
    return !IsEnd(token) && !(token.first == token.second) && char_class::IsIdentStart(*token.first);
}

// Compares start positions. A construct scanner that gives back its own first token would
// otherwise keep the calling loop on the same place forever.
TokenRange CDeclScanner::MoveOn(TokenRange result, TokenRange token) {
    if (!IsEnd(token) && !IsEnd(result) && result.first == token.first) return Advance(token);
    return result;
}

// Uses Peek, so the current line does not move. The single blanks matter: TakeStorageWords
// searches for "extern " and " extern " in this text.
std::string CDeclScanner::JoinTokens(TokenRange first, TokenRange stop) {
    std::string text;
    for (TokenRange t = first; !IsEnd(t) && !(t.first == stop.first); t = Peek(t)) {
        if (!text.empty()) text += ' ';
        text += TokenText(t);
    }
    return text;
}

CDeclScanner::iterator CDeclScanner::LookAheadEnd(TokenRange start) {
    for (TokenRange t = start; !IsEnd(t); t = Peek(t)) {
        // Returns the position after the ending token, so that the token itself lies within the
        // look-ahead range.
        if (Is(t, ";") || Is(t, "{") || Is(t, "}")) return t.second;
    }
    return streamEnd;
}

// Counts open angle brackets and writes close only on success. In "map<int, vector<int>>" the
// count goes from 1 to 2 at the inner '<', and ">>" takes it to 0, so close is the ">>" token.
bool CDeclScanner::FindAngleClose(TokenRange less, TokenRange& close) {
    int angles = 1;
    int parens = 0;
    int budget = kMaxAngleLookAhead;
    for (TokenRange t = Peek(less); !IsEnd(t) && budget-- > 0; t = Peek(t)) {
        if (Is(t, ";") || Is(t, "{") || Is(t, "}")) return false;
        if (BeginsWith(t, '(')) {
            ++parens;
        } else if (BeginsWith(t, ')')) {
            // In "f(a < b)" the ')' has no partner after the '<', which shows that the '<' is a
            // comparison.
            if (--parens < 0) return false;
        } else if (BeginsWith(t, '<') && !Is(t, "<<") && !Is(t, "<<=")) {
            ++angles;
        } else if (BeginsWith(t, '>')) {
            angles -= ClosingAngles(t);
            // The count can drop below 0 when ">>" meets a single open bracket, so the test is not
            // for 0 alone.
            if (angles <= 0) {
                close = t;
                return true;
            }
        }
    }
    return false;
}

int CDeclScanner::ClosingAngles(const TokenRange& token) {
    int count = 0;
    for (iterator it = token.first; !(it == token.second) && *it == '>'; ++it) ++count;
    return count;
}

// Follows a look-ahead such as FindAngleClose: the same tokens are read again, this time consumed,
// so that line counts the breaks between them. If the target is never met, the result is the end
// token.
TokenRange CDeclScanner::ReadUpTo(TokenRange token, TokenRange target) {
    while (!IsEnd(token) && !(token.first == target.first)) token = Advance(token);
    return token;
}

TokenRange CDeclScanner::MatchBrace(TokenRange open) {
    tokens.SetLine(line);
    // The search runs to the stream end and not to LookAheadEnd, which would stop at the first ';'
    // inside the group.
    TokenRange after = tokens.FindMatchingBrace(open, streamEnd, true);
    line = tokens.GetLine();
    return after;
}

TokenRange CDeclScanner::MatchParen(TokenRange open) {
    tokens.SetLine(line);
    TokenRange after = tokens.FindMatchingParen(open, streamEnd, true);
    line = tokens.GetLine();
    return after;
}

TokenRange CDeclScanner::SkipParens(TokenRange token) {
    tokens.SetLine(line);
    TokenRange after = tokens.SkipParenGroup(token, streamEnd);
    line = tokens.GetLine();
    return after;
}

TokenRange CDeclScanner::SkipBlock(TokenRange token) {
    tokens.SetLine(line);
    TokenRange after = tokens.SkipBraceGroup(token, streamEnd);  // the token after the '}'
    line = tokens.GetLine();
    return after;
}

// The count starts at 1 for the opening brace the caller has already passed. In "{ } }" it goes to
// 2, back to 1, and the last '}' ends the walk. That brace is returned unread, so the caller has
// to step over it.
TokenRange CDeclScanner::ScanBody(TokenRange first) {
    int braces = 1;
    TokenRange p = first;
    while (!IsEnd(p)) {
        if (Is(p, "}")) {
            if (braces - 1 == 0) break;
            --braces;
        } else if (Is(p, "{")) {
            ++braces;
        }
        p = MoveOn(ScanTopLevel(p, streamEnd), p);
    }
    return p;
}

// The innermost scope alone decides: a type inside a struct gets -1 even when that struct stands
// in a namespace.
int CDeclScanner::OwnerNamespaceSeq() const {
    switch (InnermostScope().kind) {
        case kNamespaceScope:
            return NamespaceOrdinal(NamespacePath());
        case kFileScope:
            return 0;
        default:
            return -1;
    }
}

// Copies the innermost entry, so the stack must not be empty. The current line becomes the scope's
// start line, which SetScopeFields writes into the variables declared there. The caller has to pop
// the entry itself.
void CDeclScanner::PushScope(int kind) {
    ScopeEntry entry = InnermostScope();
    entry.kind = kind;
    entry.startLine = line;
    scopes.push_back(entry);
}
