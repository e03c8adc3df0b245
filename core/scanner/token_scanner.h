#pragma once
// CTokenScanner: the token reader that every parser owns or derives from.
//
// GetToken turns the raw tokens of ScanToken into the tokens a parser wants: it passes
// over line comments, block comments, newlines, directive lines and backslash-newline
// pairs, counting source lines. For the owner that rewrites the source (the reformatter)
// it also echoes what it passes over to an output stream, counts output lines and
// records, per line break, which source line it belongs to ("line marks").
//
// The look-ahead operations (word tests, bracket matching, declaration classification,
// MFC map macros) read on from a token without consuming it: they call GetToken with
// echo false, which writes nothing and counts no newline (a string literal that hides a
// backslash-newline still advances `line`, as in every GetToken call).
//
// Usage: construct, set the stream end, mode, output stream, file kind and line, then
// call GetToken repeatedly from the `second` of the previous result until the result's
// `first` is the end.
//
// Positions are taken by value and no operation changes the stream. Every loop stops at
// the end it is given (and at the stream's own end): an unclosed group, comment or
// literal answers with the end position, 0 or false.
//
// Modes:
//   31  (default; the reformatter) commentMarks is emptied at the start of each GetToken;
//       newlines passed with echo record marks; a comment that follows other text on its
//       line first ends the output line; EmitToken ends the output line after a ';' that
//       is followed by more text on the same line.
//   37  (rule checker, declaration scanner, macro-argument scans, most expression parses)
//       directive lines are passed over; no marks.
//   41  (first-stage preprocessor, expressions inside directives) a directive line is not
//       passed over: GetToken returns its '#' token.
//
// File kinds (fileKind): 100 C, 101 C++, 102 header.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/paths/file_kind.h"
#include "core/stream/bren_stream.h"
#include "core/stream/scan_token.h"

class CTokenScanner {
public:
    using iterator = BrenStream::iterator;

    // Classes of ClassifyToken.
    enum TokenClass {
        kRealToken = 1,
        kLineComment = 2,
        kBlockComment = 3,
        kDirective = 4,
        kNewline = 5,
        kLineJoin = 6,
    };

    // Codes of MfcMacroKind (7, 9 and 11 are not produced).
    enum MfcMacro {
        kBeginMessageMap = 1,
        kDeclareMessageMap = 2,
        kDeclareDynCreate = 3,
        kEndMessageMap = 4,
        kImplementDynCreate = 5,
        kBeginDispatchMap = 6,
        kBeginEventMap = 8,
        kBeginPropPageIds = 10,
        kImplementOleCreateEx = 12,
        kImplementOleTypeLib = 13,
        kImplementOleCtlType = 14,
        kImplementDynamic = 15,
        kImplementSerial = 16,
        kBeginEventSinkMap = 17,
    };

    // Longest text that TokenText returns.
    static constexpr int kMaxTokenText = 2999;

    CTokenScanner() = default;

    // ---- Accessors -------------------------------------------------------------------
    void SetLine(int value) { line = value; }
    int GetLine() const { return line; }
    void SetMode(int value) { mode = value; }
    void SetOutLineCount(int value) { outLineCount = value; }
    int GetOutLineCount() const { return outLineCount; }
    void SetIgnoreComments(bool value) { ignoreComments = value; }
    // The stream that echo and EmitToken write to; null (the default) writes nowhere,
    // while lines and marks are still counted. The owner keeps the stream alive.
    void SetOutStream(std::ostream* stream) { out = stream; }
    void SetStreamEnd(iterator value) { streamEnd = value; }
    void SetFileKind(int value) { fileKind = value; }
    // Copies of the marks recorded in mode 31 ("line,outLineCount,outLineCount").
    const std::vector<std::string>& GetCommentMarks() const { return commentMarks; }
    std::map<std::string, int> GetNameMap() const { return nameMap; }

    // ---- Reading tokens --------------------------------------------------------------
    // The next real token at or after pos, not reaching past end. echo true: the caller
    // consumes what is passed over, so newlines are counted and material is written as
    // ignoreComments and the mode allow; false: pure look-ahead.
    TokenRange GetToken(iterator pos, iterator end, bool echo);
    // The same as GetToken.
    TokenRange ReadToken(iterator pos, iterator end, bool echo);
    // Writes the range to stream (null: the scanner's own output stream), then one blank
    // when a blank other than newline follows it; in mode 31 a line break after a ';'
    // that more text follows on the same line (counted in outLineCount).
    void EmitToken(TokenRange range, std::ostream* stream = nullptr);
    // The characters of the range, at most kMaxTokenText of them.
    static std::string TokenText(TokenRange range);
    // 1 real token, 2 line comment, 3 block comment, 4 directive ('#' followed by
    // include, define, if, ifdef, ifndef, endif, elif, else, error or pragma),
    // 5 newline, 6 backslash-newline.
    static int ClassifyToken(TokenRange token, iterator end);
    // Steps of GetToken; each returns the range GetToken goes on from.
    TokenRange DealLineComment(TokenRange previous, TokenRange token, iterator end, bool echo);
    TokenRange DealBlockComment(TokenRange previous, TokenRange token, iterator end, bool echo);
    TokenRange DealDirective(TokenRange token, iterator end, bool echo);
    void DealNewline(TokenRange token, bool echo);
    // The text without its leading blanks other than newline.
    static std::string TrimLeftBlanks(std::string text);

    // ---- Words -----------------------------------------------------------------------
    // True exactly when the characters from first to second are those of word (stepping
    // across blocks); an empty word matches only an empty range.
    static bool IsWordAt(iterator first, iterator second, const char* word) {
        // Most questions are answered by the first character.
        if (word != nullptr && *word != '\0' && (first.ptr == nullptr || first == second || *first.ptr != *word)) {
            return false;
        }
        return CompareWord(first, second, word);
    }
    static bool IsWordAt(TokenRange range, const char* word) { return IsWordAt(range.first, range.second, word); }
    static bool StartsWithWord(TokenRange range, const char* word) { return IsWordAt(range, word); }
    // Both texts non-empty and equal.
    static bool TokensEqual(TokenRange a, TokenRange b);
    // if, while, catch, return, goto, switch, case, do, throw.
    static bool IsControlKeywordAt(TokenRange range);
    // for, return, while, if, else, do, case, switch, default, try, catch, throw.
    static bool IsStatementKeyword(const char* text);
    // The characters of the range with line joins (backslash-newline) dropped and a
    // newline directly after a comma dropped; the first character is always kept.
    static std::string RangeText(TokenRange range);
    // The token sequences from t1 (up to end1) and t2 (up to end2) have equal texts and
    // equal length. Reads with echo true.
    bool TokenSequencesEqual(TokenRange t1, iterator end1, TokenRange t2, iterator end2);

    // ---- Groups ----------------------------------------------------------------------
    // From the opener, the token after its matching closer (nested openers counted), or
    // the end. FindMatchingAngle counts every token beginning with '<' as one opener and
    // every leading '>' of a token as one closer (">>" closes two levels).
    TokenRange FindMatchingParen(TokenRange opener, iterator end, bool echo);
    TokenRange FindMatchingBrace(TokenRange opener, iterator end, bool echo);
    TokenRange FindMatchingBracket(TokenRange opener, iterator end, bool echo);
    TokenRange FindMatchingAngle(TokenRange opener, iterator end, bool echo);
    // Reads on (echo true) to the first '(' / '{' at or after start, then to its matching
    // closer, and returns the token after it (the end when the stream ends first).
    TokenRange SkipParenGroup(TokenRange start, iterator end);
    TokenRange SkipBraceGroup(TokenRange start, iterator end);

    // ---- Declarations ----------------------------------------------------------------
    // From start: 2 at the first '(', 1 at the first ';' or '=', 3 at the first '{',
    // 0 at the end.
    int ScanDeclKind(TokenRange start, iterator end);
    // Whether the statement at start begins a declaration rather than an expression.
    bool IsDeclarationStart(TokenRange start, iterator end);
    // 0 nothing recognised (expression statement or ordinary object declaration),
    // 1 function definition, 2 function declaration, 3 pointer to function,
    // 6 struct/union/enum without a body, 7 struct/union/enum with a body.
    int ClassifyDeclaration(TokenRange start, iterator end);
    // start is '(' holding '*' and a name, followed by a parameter list, then '=' or ';'; or
    // such a group nested in one whose pointer a function returns: "(*(*name)(int))(void);",
    // "(*(*name)(int))[3];".
    bool IsFunctionPointerDecl(TokenRange start, iterator end);
    // The token at which the type words of a declaration end and its declarator begins.
    TokenRange ScanQualifiedName(TokenRange start, iterator end);

    // ---- MFC macros ------------------------------------------------------------------
    // The MfcMacro code of the token when a '(' follows it, else 0.
    int MfcMacroKind(TokenRange token, iterator end);
    // Passes over the macro's arguments or the whole map (reading with echo true and
    // writing each token read with EmitToken) and returns the token after it.
    TokenRange SkipMfcMacro(TokenRange token, iterator end, int kind);

protected:
    // Steps of ClassifyDeclaration and IsFunctionPointerDecl.
    // The walk up to a declaration's first parameter group: the group's '(', the token
    // before it, and whether "operator" or '=' came before; verdict holds the answer when
    // the walk decided without a group (0, or a struct, union or enum kind).
    struct DeclarationHead {
        TokenRange previous;
        TokenRange group;
        bool isOperator = false;
        bool sawAssign = false;
        int verdict = 0;
    };
    bool FindParameterGroup(TokenRange start, iterator end, DeclarationHead& head);
    // From a '<' after a name, the token after its template argument list when the list
    // closes before any ';', '{' or '}'; otherwise open itself.
    TokenRange SkipTemplateArguments(TokenRange open, iterator end);
    // A second group, an array bound or an initializer list after the first group; 0 when
    // they do not decide.
    int ClassifyByGroupFollower(TokenRange group, TokenRange previous, iterator end);
    // What follows the parameter list: a body, a ';' or ',', old-style parameters.
    int ClassifyAfterParameters(const DeclarationHead& head, iterator end);
    int ClassifyOperatorDecl(TokenRange paramList, iterator end);
    int ClassifyArrayFuncDecl(TokenRange paramList, TokenRange bracket, iterator end);
    // A function returning a pointer to a function or an array, declared or defined.
    int ClassifyPointerReturningDecl(const DeclarationHead& head, iterator end);
    int ClassifyInitListDecl(TokenRange colon, iterator end);
    // start is '(' holding '*' and a name: "(*name)", "(*name[N])", "(**name)"; or '*' and
    // such a group followed by parameter lists or dimensions: "(*(*name)(int))".
    bool IsPointerNameGroup(TokenRange start, iterator end);
    bool IsPointerNameGroupAt(TokenRange start, iterator end, int nesting);
    // start is '(' around a further group, and the innermost group, the one that holds the
    // name, is followed by a parameter list: "(*(*name)(int))" declares a pointer to a function.
    bool InnermostGroupIsPointerToFunction(TokenRange start, iterator end);
    // After the inner group of "(*(*name)(int))", opened at open: the token after its
    // parameter lists and dimensions; open itself when the group declares no pointer.
    TokenRange AfterReturnedPointerGroup(TokenRange open, iterator end, int nesting);
    // Deeper than any declarator a reader can follow nests its groups.
    static constexpr int kMaxDeclaratorGroupNesting = 8;
    // At "::a::b::name" (or "a::name") the last name, else t itself.
    TokenRange SkipScopeQualifiers(TokenRange t, iterator end);
    // At "C::*" (or "a::C<T>::*") the '*' of a pointer to member, else t itself.
    TokenRange SkipMemberPointerClass(TokenRange t, iterator end);
    // Steps of SkipMfcMacro: an argument list, and a map up to its end macro
    // ("END_..." followed by '(' , innerTokens tokens, ')').
    TokenRange SkipMacroArgs(TokenRange name, iterator end);
    TokenRange SkipMapBlock(TokenRange name, iterator end, const char* endName, int innerTokens);

    // Appends the mark "line,outLineCount,outLineCount".
    void RecordMark();

    int line = 0;                 // current source line
    int mode = 31;                // scanning mode (31, 37 or 41)
    int outLineCount = 0;         // output lines written so far
    bool ignoreComments = true;   // comments and line breaks are not written
    std::ostream* out = nullptr;  // echo stream, owned by the caller; null writes nowhere
    iterator streamEnd;           // end of the stream being scanned
    std::vector<std::string> commentMarks;
    int fileKind = FILE_KIND_C;   // FILE_KIND_C, FILE_KIND_CPP or FILE_KIND_HEADER
    std::map<std::string, int> nameMap;  // emptied by every GetToken

private:
    // The whole comparison behind IsWordAt.
    static bool CompareWord(iterator first, iterator second, const char* word);

    // The next token after t, read without echo.
    TokenRange Next(TokenRange t, iterator end) { return GetToken(t.second, end, false); }
    // The next token after t, read with echo and written with EmitToken; false (t being
    // the end) when the end is reached.
    bool ReadEmitted(TokenRange& t, iterator end);
    TokenRange FindMatching(TokenRange opener, iterator end, bool echo, char open, char close);
    TokenRange SkipGroup(TokenRange start, iterator end, char open, char close);
    TokenRange SkipStars(TokenRange t, iterator end);
    bool DeclaratorAfterQualifiedType(TokenRange next, iterator end);
    bool DeclaratorAfterSimpleType(TokenRange next, iterator end);
    int ClassifyTagDecl(TokenRange start, iterator end);
    // Ends the output line before a comment that follows other text on its line.
    void BreakBeforeComment(TokenRange previous, bool echo);
    void WriteLineBreak();
    void Write(const char* text, std::size_t count);
};
