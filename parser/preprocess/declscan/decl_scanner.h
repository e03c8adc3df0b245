#pragma once
// DESIGN parser/preprocess/declscan/: the declaration scanner, used only by the first
// stage's include handler. One construct scanner per declaration kind, one file each
// (listed below); the records it fills are the shared ones of model/records.
//
// CDeclScanner: collects the declarations of one included header from the header's
// _full.pre text: its variables and members, typedefs, structs, enums and unions, in the
// shared record layouts, so that the first stage can merge them into its own tables.
//
// One object serves one header: the include handler sets the main source path, the root
// folder and the file kind, calls ScanDeclarations once and copies the five lists out.
// The counters that number unnamed types and classes start from 0 for every object.
//
// The scanner walks the token stream construct by construct (recursive descent over one
// stream, no grammar for types): every construct scanner takes the first token of its
// construct and returns the first token after it. The stream end is an ordinary result
// that every loop stops at, so a truncated declaration ends the scan of the header
// without a message. Nothing is written anywhere: the token reader's echo has no stream.
//
// Sources: decl_scanner.cpp (object, driver, token reading, top-level walker),
// decl_objects.cpp (object declarations and declarators), decl_type_part.cpp (type part
// of a declaration), decl_functions.cpp (function heads), decl_enums.cpp,
// decl_aggregates.cpp (structs, unions, classes), decl_typedefs.cpp,
// decl_namespaces.cpp (namespaces, templates), decl_bodies.cpp (declaration walker and
// inline function bodies).
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "model/records/declarations.h"

class CExpBinTreeParser;
class CTypeInfo;
struct nodNew;

class CDeclScanner {
public:
    using iterator = BrenStream::iterator;

    // Scope kinds of the scope stack.
    enum ScopeKind {
        kFileScope = 36,
        kNamespaceScope = 102,
        kClassScope = 12,
        kStructScope = 22,
        kUnionScope = 25,
        kFunctionBodyScope = 8,
        kParamListScope = 26,
    };

    // Header variables are numbered from this value + 1, apart from the main file's.
    static constexpr int kHeaderVarBase = 10000;
    // Constructs nested deeper than this end the scan of the header (records kept).
    static constexpr int kMaxNesting = 200;
    // Tokens within which a template argument list must close.
    static constexpr int kMaxAngleLookAhead = 256;

    CDeclScanner();
    ~CDeclScanner();
    CDeclScanner(const CDeclScanner&) = delete;
    CDeclScanner& operator=(const CDeclScanner&) = delete;

    // ---- Set-up and results ----------------------------------------------------------
    void SetSourcePath(const std::string& path);   // the main source file
    void SetRootFolder(const std::string& folder); // the folder the user opened, or empty
    void SetFileKind(int kind);                    // of the main source: 100, 101 or 102
    // Scans the _full.pre of the header (beside the main file's intermediate files, see
    // GetHeaderAuxPath); the output folder is the program folder that the header
    // preprocessor was given. The third argument is not used. Always 1; a missing file
    // leaves the lists empty.
    int ScanDeclarations(const char* headerPath, const char* outputFolder, int unused);
    // Scans one _full.pre file, or one text, as ScanDeclarations does after locating it.
    // An unreadable file scans as an empty text.
    int ScanFullPreFile(const std::string& fullPrePath);
    int ScanText(std::string text);

    std::vector<VariantData> GetVariantList() const { return variants; }
    std::vector<TypedefData> GetTypedefList() const { return typedefs; }
    std::vector<StructData> GetStructList() const { return structs; }
    std::vector<EnumData> GetEnumList() const { return enums; }
    std::vector<UnionData> GetUnionList() const { return unions; }

    // The aux base path of an included header, which "_full.pre" completes to the file
    // that the header preprocessor writes: in the folder of the main file's aux base
    // path, named by the header's file name (its folder plays no part); see
    // GetHeaderFullPrePath.
    std::string GetHeaderAuxPath(const std::string& headerPath) const;

    // ---- Token reading (decl_scanner.cpp) --------------------------------------------
    // The next token after pos. readFlag 1 consumes (the current line follows the line
    // breaks passed); 0 only looks ahead and leaves the current line as it was.
    TokenRange NextToken(iterator pos, iterator end, int readFlag);
    static std::string TokenText(TokenRange token);
    void EmitToken(TokenRange token, std::ostream* stream = nullptr, int flag = 0);
    // The position after the statement that token belongs to: after its ';', or at the
    // '}' that closes the enclosing body.
    TokenRange SkipStatement(TokenRange token, iterator end);
    // Handles the construct at token and returns the first token after it.
    TokenRange ScanTopLevel(TokenRange token, iterator end);

    // ---- Object declarations (decl_objects.cpp) --------------------------------------
    void ScanObjectDecl(TokenRange start, iterator end);
    void ScanGlobalObjectDecl(TokenRange start, iterator end);
    void AddDeclarators(nodNew* root);
    void AddVariant(nodNew* declarator);
    std::string DeclaratorName(nodNew* node, const std::string& bounds);

    // ---- Type part (decl_type_part.cpp) ----------------------------------------------
    // The first token of the declarator list of the declaration at start.
    TokenRange ScanTypeSpecifiers(TokenRange start, iterator end);

    // ---- Functions (decl_functions.cpp) ----------------------------------------------
    TokenRange ScanFunctionDecl(TokenRange start, iterator end);
    TokenRange ScanParamList(TokenRange open, iterator end);

    // ---- Enums, structs, unions, classes, typedefs -----------------------------------
    TokenRange ScanEnum(TokenRange keyword, iterator end, int inTypedef);
    TokenRange ScanStruct(TokenRange keyword, iterator end, int inTypedef);
    TokenRange ScanUnion(TokenRange keyword, iterator end, int inTypedef);
    TokenRange ScanClass(TokenRange keyword, iterator end, int inTypedef);
    TokenRange ScanTypedef(TokenRange keyword, iterator end);
    void AddTypedefRecords(nodNew* root, int startLine, int kind);
    void AddTypedefRecord(nodNew* declarator, int startLine, int kind);

    // ---- Namespaces and templates (decl_namespaces.cpp) ------------------------------
    TokenRange ScanNamespace(TokenRange keyword, iterator end);
    // The open namespaces, outermost first, joined by "::" (the one form of a namespace
    // key, as the reformatter and the checker write qualified namespace names).
    std::string NamespacePath() const;
    int NamespaceOrdinal(const std::string& key) const;
    TokenRange ScanTemplate(TokenRange keyword, iterator end);

    // ---- Declarations and function bodies (decl_bodies.cpp) --------------------------
    TokenRange ScanDeclaration(TokenRange start, iterator end);
    TokenRange ScanFunctionBody(TokenRange brace, iterator end);
    TokenRange ScanStatement(TokenRange start, iterator end);
    TokenRange ScanBodyStatement(TokenRange start, iterator end);

private:
    struct ScopeEntry {
        int kind = 0;
        int startLine = 0;
    };
    // The head of an enum, struct or union definition, up to its brace.
    struct TypeHead {
        std::string fullName;  // every word before the brace ("struct S"), or the keyword
                               // and the generated name of an unnamed type
        std::string tag;       // the last word before the brace, or the generated name
        TokenRange last;       // the token before the brace
    };

    // ---- Steps of AddVariant (decl_objects.cpp) -------------------------------------
    // The storage words of the statement's type text, the fields of
    // the innermost scope, and the declarator's name, initialiser, pointer marks and array
    // bounds (false when the declarator declares no object).
    void TakeStorageWords(VariantData& var);
    void SetScopeFields(VariantData& var, const ScopeEntry& scope);
    bool ReadDeclaratorName(VariantData& var, nodNew* declarator);
    // Adds a '*' to the prefix for each '*' node (and each node of alsoKind) from node down.
    static nodNew* SkipPointerMarks(VariantData& var, nodNew* node, int alsoKind);

    // ---- Helpers shared by the construct scanners ------------------------------------
    TokenRange Advance(TokenRange token) { return NextToken(token.second, streamEnd, 1); }
    TokenRange Peek(TokenRange token) { return NextToken(token.second, streamEnd, 0); }
    TokenRange EndToken() const { return TokenRange(streamEnd, streamEnd); }
    static bool IsEnd(const TokenRange& token) { return token.first.ptr == nullptr; }
    static bool Is(const TokenRange& token, const char* word) { return CTokenScanner::IsWordAt(token, word); }
    static bool BeginsWith(const TokenRange& token, char c);
    static bool BeginsName(const TokenRange& token);  // letter or '_'
    // The token after result when result is token itself, so every walk moves on.
    TokenRange MoveOn(TokenRange result, TokenRange token);
    // The texts of the tokens from first up to stop (excluded), joined by single blanks.
    std::string JoinTokens(TokenRange first, TokenRange stop);
    // Where the look-ahead services of the token scanner stop for the statement at
    // start: just after its first ';', '{' or '}', so that a group that never closes
    // within a statement does not send every statement's look-ahead to the stream end.
    iterator LookAheadEnd(TokenRange start);
    // The '>' closing the '<' at less, looked ahead without reading; none when a ';',
    // '{', '}' or an unmatched ')' comes first (a comparison, not an argument list), or
    // when no '>' closes it within kMaxAngleLookAhead tokens.
    bool FindAngleClose(TokenRange less, TokenRange& close);
    // The number of leading '>' of a token: ">>" closes two angle brackets.
    static int ClosingAngles(const TokenRange& token);
    // Reads (consuming) from token up to target.
    TokenRange ReadUpTo(TokenRange token, TokenRange target);
    // Services of the token scanner part that consume a group (reading with echo); the
    // current line is handed over first and taken back after.
    TokenRange MatchBrace(TokenRange open);
    TokenRange MatchParen(TokenRange open);
    TokenRange SkipParens(TokenRange token);
    TokenRange SkipBlock(TokenRange token);
    // Walks a struct, union, class or namespace body from its first token up to its
    // closing '}' (returned) or the end.
    TokenRange ScanBody(TokenRange first);
    // Parses the declarator list that starts at start (the current line follows it),
    // hands the tree to record and returns the token at which the parser stopped.
    TokenRange ParseDeclarators(TokenRange start, const std::function<void(nodNew*)>& record);
    // The declarators of a comma list, in source order.
    static std::vector<nodNew*> DeclaratorList(nodNew* root);
    std::string PrintTree(nodNew* node);
    // The value of an expression text (names count 0), truncated toward zero and held as
    // a 32-bit int holds it; 0 for a text without a value.
    long long EvalValue(const std::string& text);
    int OwnerNamespaceSeq() const;
    const ScopeEntry& InnermostScope() const { return scopes.back(); }
    void PushScope(int kind);
    TypeHead ScanTypeHead(TokenRange keyword, const char* keywordText, const char* nonamePrefix,
                          int& nonameCounter);
    TokenRange ScanStructOrUnion(TokenRange keyword, int inTypedef, bool isUnion);
    // The declarators after the closing brace of a type body, up to the statement's end.
    TokenRange ScanAggregateTail(TokenRange afterBrace, const std::string& fullName);
    // Reads the value after an enumerator's '=' and returns its last token.
    TokenRange EnumValue(TokenRange equals, long long& value);
    // Reads from token to the '{' of a function body (hasBody) or, when the construct
    // turns out to be no definition, past the ';' that ends it.
    TokenRange PassFunctionHead(TokenRange token, bool& hasBody);
    // A controlled statement: a braced block is skipped, a single statement scanned.
    TokenRange ScanSingleOrBlock(TokenRange token);

    // ---- State -----------------------------------------------------------------------
    int line = 0;
    bool commentFlag = false;  // handed to the token scanner as its ignore-comments flag
    std::ostream* out = nullptr;  // none: what the token reader echoes goes nowhere
    CTokenScanner tokens;
    iterator streamEnd;
    int fileKind = 100;

    std::vector<VariantData> variants;
    std::vector<TypedefData> typedefs;
    std::vector<StructData> structs;
    std::vector<EnumData> enums;
    std::vector<UnionData> unions;

    std::vector<ScopeEntry> scopes;
    std::string typeText;
    int varKind = 0;
    int memberKind = 0;
    bool externStatement = false;

    int varCounter = 0;
    int funCounter = 0;
    int curFunction = 0;
    int nesting = 0;
    int enumCounter = 0;
    int structCounter = 0;
    int unionCounter = 0;
    int nonameEnums = 0;
    int nonameStructs = 0;
    int nonameUnions = 0;
    int classNumber = 0;
    bool inStruct = false;
    int openBodies = 0;
    std::vector<int> structNumbers;
    std::vector<int> unionNumbers;
    std::vector<std::string> constructs;
    std::vector<std::string> namespaceStack;
    std::map<std::string, int> namespaceTable;

    int depth = 0;  // nesting of construct scanners, bounded by kMaxNesting

    std::string rootFolder;
    std::string sourcePath;
    std::string outputFolder;

    std::unique_ptr<CExpBinTreeParser> printer;  // prints and evaluates trees
    std::unique_ptr<CTypeInfo> typeInfo;         // word and constant tests, no names known
};
