#pragma once
// DESIGN parser/reform/: the reformatter, one class (CSrcReformer) whose handlers are
// split by construct into reform_*.cpp (listed below). A statement's layout: DealStatement
// in reform_statements.cpp dispatches to the handler of its keyword (reform_selection,
// reform_loops, reform_exceptions, ...); the files it writes: WriteAuxTables.
//
// CSrcReformer: turns the main source file's preprocessed text (_full.pre) into the
// normalised .ref text that the rule checker reads, and collects the tables that go with
// it: the line maps between .ref lines and the lines of the files the code was written
// in, one FunNameData per function definition, and the statements it put braces around.
//
// The pipeline uses one object per run: construct, SetIncludeFileMap, ReformFile(unit, 1),
// then the getters.
//
// The walk is recursive descent over one token stream: every handler takes the first
// token of its construct (read, not yet written) and returns the first token after it.
// Everything goes to the .ref file stream that ReformFile owns, the token scanner's echo
// included; nothing is written to the process's standard output. The stream end is an
// ordinary result that every loop stops at; a construct that cannot be parsed, or nesting
// deeper than kMaxNesting, sets the error flag and ends the walk with the stream end.
//
// Sources: src_reformer.cpp (object and driver), reform_output.cpp (token output and
// line maps), reform_declarations.cpp (declaration walker, function and object
// declarations), reform_function_heads.cpp, reform_parameters.cpp (parameter lists and
// declarators), reform_statements.cpp (statement dispatcher and block layout),
// reform_bodies.cpp (function bodies and records), reform_printer.cpp (expressions),
// reform_conditions.cpp (conditions and the rule records of expressions),
// reform_expression_statements.cpp, reform_selection.cpp (if, else, switch, case),
// reform_loops.cpp, reform_exceptions.cpp (return, try, catch, __finally),
// reform_classes.cpp (classes, namespaces), reform_aggregates.cpp (struct, union and enum
// bodies, typedef), reform_templates.cpp, reform_added_braces.cpp (the records of the braces
// added around bodies); line_origin_index.h (the source lines of each
// preprocessed line, asked for every token).
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/scanner/head_groups.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "model/records/classes.h"
#include "model/records/declarations.h"
#include "model/records/functions.h"
#include "model/records/includes.h"
#include "model/records/violations.h"
#include "model/rules/violation_log.h"
#include "parser/layout/source_text_lines.h"
#include "parser/preprocess/declscan/compiler_extensions.h"
#include "parser/reform/line_origin_index.h"

class CExpBinTreeParser;
class CTypeInfo;
struct SourceUnit;
struct nodNew;

class CSrcReformer {
public:
    using iterator = BrenStream::iterator;
    using IncludeFileMap = std::map<int, IncludeStateData>;
    using OriginMap = LineOriginIndex;
    using ViolationMap = rules::ViolationLog::Map;

    // Handlers nested deeper than this fail the file instead of exhausting the stack.
    static constexpr int kMaxNesting = 200;
    // Include sequence numbers at or above this are never the top origin of a line.
    static constexpr int kTopOriginLimit = 10000;
    // Prototypes met above this input line report progress to the loading window.
    static constexpr int kProgressLine = 500;
    // Struct and union bodies met above this input line report progress too.
    static constexpr int kBodyProgressLine = 1000;

    CSrcReformer();
    ~CSrcReformer();
    CSrcReformer(const CSrcReformer&) = delete;
    CSrcReformer& operator=(const CSrcReformer&) = delete;

    // ---- Object and driver (src_reformer.cpp) ----------------------------------------
    void SetRootFolder(std::string folder) { rootFolder = std::move(folder); }
    void SetIncludeFileMap(IncludeFileMap files) { includeFiles = std::move(files); }
    IncludeFileMap TakeIncludeFileMap() { return std::move(includeFiles); }
    // Reformats the unit's _full.pre (beside its aux base) into .ref, in the language of
    // its file kind (LanguageOfKind). 1 on success, 0 on failure: an unparsable construct,
    // nesting past the bound, or a _full.pre that cannot be read (then no .ref is created).
    int ReformFile(const SourceUnit& unit, int writeFlag);
    // The same for sourcePath below the root folder set before, with outputFolder as the
    // program folder.
    int ReformFile(const char* sourcePath, const char* outputFolder, int writeFlag);

    const std::vector<FunNameData>& GetFunNameList() const { return funNameList; }
    const SourceLineMap& GetSourceLineMap() const { return sourceLineMap; }
    const std::vector<AddedBraceData>& GetLineTripleList() const { return addedBraces; }
    const LineInfoMap& GetLineInfoMap() const { return lineInfoMap; }
    // The same tables handed over without a copy, for the rule checker at the end of the
    // run: the reformer's own are left empty.
    std::vector<FunNameData> TakeFunNameList() { return std::exchange(funNameList, {}); }
    SourceLineMap TakeSourceLineMap() { return std::exchange(sourceLineMap, {}); }
    MarkedNameSet TakeMaybeUnusedNames() { return std::exchange(maybeUnusedNames, {}); }
    MarkedNameSet TakeNoReturnNames() { return std::exchange(noReturnNames, {}); }
    std::vector<AddedBraceData> TakeLineTripleList() { return std::exchange(addedBraces, {}); }
    LineInfoMap TakeLineInfoMap() {
        mappedSpans.Forget();
        return std::exchange(lineInfoMap, {});
    }
    const ViolationMap& GetViolationMap() const { return violations.ScopedViolations(); }
    const ViolationMap& GetSecondViolationMap() const { return violations.FileViolations(); }

    // The language the reformatter lays a source out in: LanguageOfKind of its file kind.
    static int FileKindOf(const std::string& sourcePath);

    // ---- Token output and line maps (reform_output.cpp) ------------------------------
    TokenRange NextToken(iterator pos, iterator end, int advance);
    void PutToken(iterator first, iterator second, std::ostream* stream = nullptr, int flag = 0);
    static std::string TokenText(iterator first, iterator second);
    void NewLine(int inputLine);
    int MapOutputLines(int inputLine, int firstOutLine, int lastOutLine);
    int TopOriginLine(int inputLine) const;
    LineOrigin GetLineOrigin(int inputLine) const;
    OriginMap BuildOriginMap() const;
    static SourceLineMap BuildSourceLineMap(const LineInfoMap& lineInfo);

    // ---- Declarations (reform_declarations.cpp) --------------------------------------
    TokenRange DealDeclaration(TokenRange token, iterator end);
    TokenRange EmitToSemicolon(TokenRange token, iterator end);
    // friend class W<C>; or friend W<C>; : written as it stands, up to its ';'.
    bool IsFriendClassDecl(TokenRange token);
    // The same for the rest of a statement, whose brace groups inside brackets may hold
    // statements of their own (a lambda's body in a call): a ';' there does not end it.
    TokenRange EmitStatementRest(TokenRange token);
    TokenRange DealFunctionOrObject(TokenRange token, iterator end);
    TokenRange DealFunctionDecl(TokenRange token, iterator end);
    TokenRange DealFunctionDeclarator(TokenRange token, iterator end);

    // ---- Function heads (reform_function_heads.cpp) ----------------------------------
    TokenRange DealFunctionHead(TokenRange token, iterator end);
    // The words of a head up to its name: the word list, the last word read, and whether
    // the name is an operator or a function template named with its arguments (f<int>).
    struct HeadWords {
        std::vector<std::string> words;
        TokenRange lastWord;
        bool isOperator = false;
        bool templateCall = false;
    };
    // Writes and collects the head's words from first up to the name's '(' (or the ';' or
    // '{' that ends a head without one); returns the token the walk stopped at.
    TokenRange ReadHeadWords(TokenRange first, iterator end, HeadWords& head);
    // Whether a template argument list, from its '<' to the token after its '>', holds a '('.
    bool HoldsBracketGroup(TokenRange open, TokenRange afterList);
    // A name in brackets, "size_t (htab_size) (...)", or a macro call that makes the name,
    // "CONCAT2 (a, b) (...)": writes it and moves x past it; gives the macro's arguments.
    std::string ReadBracketedName(TokenRange& x, iterator end, HeadWords& head);
    // Writes the group from its '(' at x up to its ')', where x ends; gives the group's
    // text without blanks.
    std::string WriteBracketGroup(TokenRange& x, iterator end);
    // Writes the <...> of a function template named with its arguments, from its '<' at x.
    TokenRange WriteTemplateCallArgs(TokenRange x);
    // After the name: the parameter list, a const, a constructor's initializer list, then
    // the body's '{' on a line of its own or old-style parameter declarations.
    TokenRange DealHeadAfterName(TokenRange x, iterator end);
    // Writes a constructor's initializer list from its ':' up to the body's '{', which it
    // returns unwritten.
    TokenRange WriteInitializerList(TokenRange colon);
    TokenRange RecordFunctionName(std::vector<std::string> words, TokenRange lastWord, TokenRange current,
                                  bool isOperator);
    // "int (*f (int x)) (int) {", "int (*f (a)) [3] int a; {": the name and parameters
    // inside the declarator's brackets; gives the body's '{'.
    TokenRange DealPointerReturningHead(std::vector<std::string> words, TokenRange open,
                                        const head_groups::PointerReturningDeclarator& declarator, iterator end);

    // ---- Parameters (reform_parameters.cpp) ------------------------------------------
    TokenRange DealParamList(TokenRange first, iterator end);
    TokenRange MakeParamRecord(TokenRange first, TokenRange stop, int startLine, int quiet);
    TokenRange DealOldStyleParams(TokenRange first, iterator end);
    std::string MakeDeclaratorList(nodNew* root);
    std::string MakeDeclaratorRecord(nodNew* declarator);
    TokenRange FindDeclaratorName(TokenRange first, iterator end);

    // ---- Statements (reform_statements.cpp) ------------------------------------------
    TokenRange DealStatement(TokenRange token, iterator end);
    TokenRange DealCompoundStatement(TokenRange brace, iterator end);
    bool HasLineBreakBetween(TokenRange from, TokenRange to, iterator end);
    TokenRange DealTypeStatement(TokenRange keyword, iterator end, int aggregate);
    TokenRange DealAsm(TokenRange keyword, iterator end);
    // The layout of a controlled statement's body once its head is written (the "{" and
    // "}" on lines of their own, added when the source had none). Variant A lays out
    // if, else, else if, while, for, do, switch and case labels; variant B try, catch and
    // __finally. kind and number identify the statement, firstOutLine is the .ref line of
    // its keyword, head the head's last token and body the body's first token.
    TokenRange DealControlledBody(int kind, int number, int firstOutLine, TokenRange head, TokenRange body);
    TokenRange DealControlledBodyB(int kind, int number, int firstOutLine, TokenRange head, TokenRange body);

    // ---- Function bodies (reform_bodies.cpp) -----------------------------------------
    TokenRange DealFunctionBody(TokenRange brace, iterator end);
    // The ordinal of the function whose body is being written (the last head's outside one).
    int CurrentFunctionOrdinal() const { return openFunctions.empty() ? funCounter : openFunctions.back(); }
    // A class or struct defined in a function body (C++): its methods are functions of their
    // own, and the enclosing function's head state comes back for the rest of its body.
    TokenRange DealLocalClass(TokenRange keyword, iterator end);
    static std::string JoinWithBlanks(std::vector<std::string> words);

    // ---- Expression printer (reform_printer.cpp) -------------------------------------
    // Writes the subtree to the .ref stream with the printer's line breaks and returns
    // its text without them. A top-level caller passes the root as node and parent.
    // Where two written pieces would run together into a longer token or a comment
    // ("a- -b", "x/ *p"), one blank goes between them on the stream.
    std::string PrintExpression(nodNew* node, nodNew* parent);
    // The node's own text and its operands', as PrintExpression writes them.
    std::string PrintNode(nodNew* node, nodNew* parent);
    // Whether writing `next` straight after `previous` would lex differently: the two
    // would fuse into one longer token, or open a comment.
    static bool NeedsSeparator(const std::string& previous, const std::string& next);
    // Prints a whole tree to another stream (outside a run: the probe and tests).
    std::string PrintTree(nodNew* root, std::ostream& stream);

    // ---- Conditions and expression rules (reform_conditions.cpp) ---------------------
    TokenRange DealCondition(TokenRange keyword, iterator end);
    bool EndsCondition(TokenRange open, TokenRange stop);  // the parse stopped at the condition's ')'
    TokenRange WriteConditionAsWritten(TokenRange first);   // up to and with the closing ')'
    // A condition written without its parentheses (a missing header's macro would have
    // supplied them): written within parentheses; returns its last token (the keyword
    // when there is none).
    TokenRange WriteUnbracketedCondition(TokenRange keyword, TokenRange first);
    // The source lines of a construct read over several input lines: its first line gets
    // the output lines the construct was printed on (startOutLine to endOutLine), each
    // further line of the same file the next line break after them. Lines of another file,
    // and lines past the end of the construct's file, are left alone.
    void RemapConditionLines(int startLine, int startOutLine, int endOutLine);
    // The same for a construct whose line breaks were written inside it (a return value):
    // its further lines up to the current one get its last output line.
    void MapSpreadStatement(int startLine, int startOutLine, int endOutLine);
    // The source line that the input line came from in file fileSeq; 0 when none did.
    int OriginLineIn(int inputLine, int fileSeq) const;
    void ReportExpressionNames(const CExpBinTreeParser& parser, int context);
    // One violation per output line and rule, whichever map holds the first, placed at the
    // source line of its input line; a layout finding that source line does not show is
    // dropped (parser/layout).
    void AddViolation(int line, int inputLine, rules::RuleId rule, ViolationKind kind, const std::string& text);

    // ---- Expression statements and goto (reform_expression_statements.cpp) -----------
    TokenRange DealExpressionStatement(TokenRange token, iterator end);
    TokenRange DealGoto(TokenRange keyword, iterator end);

    // ---- Selection statements (reform_selection.cpp) ---------------------------------
    TokenRange DealIf(TokenRange keyword, iterator end);
    TokenRange DealElse(TokenRange keyword, iterator end);
    TokenRange DealSwitch(TokenRange keyword, iterator end);
    TokenRange DealCaseLabel(TokenRange keyword, iterator end);
    bool IsWholeCaseBlock(TokenRange brace, iterator end);

    // ---- Loop statements (reform_loops.cpp) ------------------------------------------
    TokenRange DealWhile(TokenRange keyword, iterator end);
    TokenRange DealDo(TokenRange keyword, iterator end);
    TokenRange DealFor(TokenRange keyword, iterator end);
    TokenRange DealForHeader(TokenRange open, iterator end);

    // ---- Return statements and exception blocks (reform_exceptions.cpp) --------------
    TokenRange DealReturn(TokenRange keyword, iterator end);
    TokenRange DealTry(TokenRange keyword, iterator end);
    TokenRange DealCatch(TokenRange keyword, iterator end);
    TokenRange DealFinally(TokenRange keyword, iterator end);

    // ---- Classes and namespaces (reform_classes.cpp) ---------------------------------
    TokenRange DealClass(TokenRange keyword, iterator end);
    TokenRange WriteBodyTail(TokenRange t);
    // Writes the tokens from t up to and past the next ';' (the declaration's end).
    TokenRange WriteThroughSemicolon(TokenRange t);
    TokenRange DealNamespace(TokenRange keyword, iterator end);
    // The items of the <...> list at open (peek mode, nothing written): ordinal in
    // spareInt1, the input line in spareInt2. A list cut off by the stream end keeps the
    // items closed before it.
    std::vector<TypeSpec> ReadTemplateArgs(TokenRange open, iterator end);
    // The type words and the pointer marks of the tokens from first up to last.
    TypeSpec SplitTypeText(TokenRange first, TokenRange last, iterator end);
    // Whether a member defined under a class qualifier with the arguments qualifier belongs
    // to a class named with classArgs whose template parameters are params.
    static bool SameTemplateArgs(std::vector<TypeSpec> qualifier, std::vector<TypeSpec> classArgs,
                                 TemplateParamMap params);

    // ---- Struct, union and enum bodies and typedef (reform_aggregates.cpp) -----------
    TokenRange DealStructBody(TokenRange keyword, iterator end, int inTypedef);
    // The class name of a C++ struct head ("struct S {", "struct S : B {"); empty in C, for a
    // union and for an unnamed struct.
    std::string StructClassName(TokenRange keyword);
    static constexpr int kMaxStructHeadWords = 32;
    TokenRange DealUnionBody(TokenRange keyword, iterator end, int inTypedef);
    TokenRange DealEnumBody(TokenRange keyword, iterator end, int inTypedef);
    TokenRange DealTypedef(TokenRange keyword, iterator end);

    // ---- Templates (reform_templates.cpp) --------------------------------------------
    TokenRange DealTemplate(TokenRange keyword, iterator end);
    // "template" with no parameter list after it: the declaration it instantiates; its end.
    TokenRange DealExplicitInstantiation(TokenRange keyword, iterator end);
    // Appends the tokens of the bracket group at open after its '(' to text; its ')'.
    TokenRange AppendParenGroup(TokenRange open, std::string& text);
    // Records the parameter made of the tokens from first up to last (peek mode).
    void AddTemplateParam(TokenRange first, TokenRange last, iterator end);

    // ---- Constructs passed over (src_reformer.cpp) ------------------------------------
    // What the walk cannot read is passed over up to the end of its declaration or
    // statement, or the '}' that closes the braces it opened: written as it stands,
    // counted, nothing recorded for it. The file goes on.
    int GetPassOverCount() const { return passOverCount; }
    // The file (its path as opened) and source line of the first construct passed over.
    std::pair<std::string, int> GetFirstPassOver() const;
    // The same for every construct passed over, in the order of the walk.
    std::vector<std::pair<std::string, int>> GetPassOverPlaces() const;

    // ---- State read by tests ---------------------------------------------------------
    int GetFileKind() const { return fileKind; }
    bool HasError() const { return errorFlag; }
    int GetOutputLine() const { return outLine; }
    int GetCurrentLine() const { return curLine; }
    // Classes with a body by class id; namespaces by path (names joined by "::").
    const std::map<int, ClassInfo>& GetClassTable() const { return classTable; }
    const std::map<std::string, int>& GetNamespaceTable() const { return namespaceTable; }
    const TemplateParamMap& GetTemplateParams() const { return headState.templateParams; }

private:
    // ---- Helpers shared by the handlers ----------------------------------------------
    TokenRange Advance(TokenRange token) { return NextToken(token.second, streamEnd, 1); }
    TokenRange Peek(TokenRange token) { return NextToken(token.second, streamEnd, 0); }
    void Put(TokenRange token) { PutToken(token.first, token.second); }
    void WriteText(const std::string& text);
    TokenRange EndToken() const { return TokenRange(streamEnd, streamEnd); }
    static bool IsEnd(const TokenRange& token) { return token.first.ptr == nullptr; }
    static bool Is(const TokenRange& token, const char* word) { return CTokenScanner::IsWordAt(token, word); }
    static bool BeginsWith(const TokenRange& token, char c);
    static bool BeginsName(const TokenRange& token);  // a letter or '_'
    // A word of a head whose bracket group belongs to it (GNU typeof; in C++ also decltype,
    // alignas and requires).
    bool IsGroupWordOfHead(const TokenRange& token) const;
    static std::string Text(const TokenRange& token) { return TokenText(token.first, token.second); }
    // The raw token after token (blanks skipped, nothing echoed): a line break, a comment
    // opener or code.
    TokenRange RawAfter(const TokenRange& token) const;
    // The raw text after the last token read (where the last advancing NextToken
    // started) begins with a line break or a comment.
    bool LineEndsBefore() const;
    // A line break stands in the raw text from pos up to the token `to`.
    bool LineBreakFrom(iterator pos, TokenRange to) const;
    // The raw token after token is a line break or a comment.
    bool LineEndsAfter(const TokenRange& token) const;
    // Marks the file as failed and gives the stream end, which ends every walk.
    TokenRange Fail();
    // Counts the construct at token as passed over and passes over it (PassOver); gives
    // the token after it, never token itself.
    TokenRange PassOverUnread(TokenRange token);
    // The file (its path as opened) and source line of an input line.
    std::pair<std::string, int> SourcePlaceOf(int line) const;
    // Look-ahead services of the token scanner, with the current line handed over.
    TokenRange MatchParen(TokenRange open);
    TokenRange MatchAngle(TokenRange open);
    // The declarator of a declaration that starts at start: the scanner's answer, carried
    // past qualified type names (std::size_t n) where the scanner stops at their first word.
    TokenRange FindDeclarator(TokenRange start, iterator end);
    // Reads (advance mode, nothing written) up to target and returns it.
    TokenRange ReadUpTo(TokenRange token, TokenRange target);
    // Writes token and every following token (advance mode) up to target, which is
    // returned unwritten.
    TokenRange WriteUpTo(TokenRange token, TokenRange target);
    // Writes the source text from `from` up to `to` as it stands and counts the line
    // breaks it holds as input and output lines.
    void PutRaw(iterator from, iterator to);
    // Writes the '(' at open and the tokens up to its matching ')'; returns the token after.
    TokenRange WriteParenGroup(TokenRange open);
    // EmitToSemicolon and EmitStatementRest: with nestedStatements, a ';' inside a brace
    // group opened inside brackets does not end the construct.
    TokenRange EmitUpToSemicolon(TokenRange token, bool nestedStatements);
    // Writes an optional "= 0" and const after a declaration's parameter list.
    TokenRange WriteDeclTail(TokenRange x);
    // Copies a construct token by token: up to and including the ';' at bracket depth 0,
    // or the '}' that closes its outermost brace group when no ';' or ',' follows it; a
    // '}' or ')' that closes an enclosing group ends it unwritten.
    TokenRange PassOver(TokenRange token);
    // result, or, when a handler gave back the token it was handed (it could not take
    // it), that token written and the one after it, so that every loop moves on.
    TokenRange MoveOn(TokenRange result, TokenRange token);
    void SendProgress(int line);
    // A head classified as a definition is one, unless a name after its parameter list
    // would start old-style parameter declarations while the list holds more than names
    // (a prototype followed by an unexpanded attribute macro), or a '}' (in C++ also a ';')
    // comes before the body's '{' (a macro call closing a class body: "M(A) N(B) };").
    bool IsDefinitionHead(TokenRange token);
    // Between the parameter list's ')' (after is the token past it) and the body's '{', no
    // '}' and, in C++, no ';' outside brackets.
    bool BodyFollowsList(TokenRange after);
    // A definition whose name stands in brackets after pointer marks, which the declaration
    // classifier does not take for a definition.
    bool IsBracketedNameDefinition(TokenRange token);
    // "(name) (" at open: a name alone in brackets before the parameters.
    bool IsBracketedNameAt(TokenRange open);
    static bool IsPointerMark(const TokenRange& token);
    void AddParamRecord(VariantData record);
    // A parser over the expression at first, set up as the statement handlers use it:
    // the current line, the file's kind, the .ref stream, mode 31 and the comment flag.
    std::unique_ptr<CExpBinTreeParser> MakeParser(TokenRange first, bool quiet);
    // Takes the parser's line as the current line and, when its scanner wrote line
    // breaks while it read, counts them as output lines.
    // first and stop: the expression's first token and the token the parse stopped at.
    void TakeParserLines(const CExpBinTreeParser& parser, bool countWritten, TokenRange first, TokenRange stop);
    // The statement at token holds a GNU statement expression, "({", before its ';', or
    // (C++) a brace group inside brackets, such as a lambda's body in a call, or the body
    // of a lambda that initialises an object, or a struct, union or enum defined inside
    // brackets (a type argument of __builtin_offsetof).
    bool HoldsStatementExpression(TokenRange token);
    bool StartsOperand(TokenRange previous);
    // A local declaration whose type words end at declarator.
    TokenRange DealLocalDeclaration(TokenRange token, TokenRange declarator);
    // Writes the token at which a statement's expression stopped and what is left of the
    // statement up to its ';'; returns the token after the statement.
    TokenRange FinishStatement(TokenRange stop);
    // (C++) The brace initialiser at `open` (x{1}, in a declaration the expression parser
    // stops at, or a temporary T{} an operator follows) written with its braces paired;
    // returns the token after its '}', or `open` when the group is no initialiser (no ',',
    // ';' or operator follows it).
    TokenRange WriteBraceInitialiser(TokenRange open);
    // (C++) Whether a '{' after `before` opens a lambda's body ("[] {", "[p] (int a) {" when
    // paramsEnd is that ')', "mutable {"), whose statements' ';' do not end the statement
    // it stands in.
    bool OpensLambdaBody(const TokenRange& before, const TokenRange& paramsEnd) const;
    // (C++) After a declarator's ',', the '{' of the next declarator's brace initialiser
    // ("w{2}" in "int v{1}, w{2};"), or the end token when it has none.
    TokenRange NextDeclaratorBrace(TokenRange comma);
    // The two halves of the controlled body layout, for the handlers that place their
    // own steps between them: the '{' (written when the source had none) on a line of
    // its own, and after the body the '}' that closes an added block, with its record.
    void OpenControlledBody(bool braced, TokenRange head, TokenRange body);
    void CloseControlledBody(int kind, int number, int firstOutLine, TokenRange after);
    // The '{' of a class or namespace body after its last head token: on a line of its
    // own (a break written without a line-map entry) unless a line break or comment
    // stands before it. Returns the '{', read, not written.
    TokenRange OpenBodyBrace(TokenRange lastHead);
    // Writes the '{' and walks the members of a class or namespace body; returns its
    // closing '}' unwritten. A body the stream ends in fails the file.
    TokenRange WalkMemberBody(TokenRange brace);
    // Writes the keyword and head of a struct, union or enum up to its '{', which starts a
    // line; returns the '{' read, not written (the stream end when the head is cut off).
    TokenRange WriteAggregateHead(TokenRange keyword);
    // After a struct, union or enum body: writes its '}' and, outside a typedef, the
    // declarators and ';' after it. Pops the brace line the body pushed.
    TokenRange FinishAggregate(TokenRange closing, int inTypedef);
    // Pops the brace line stack. A function body met inside a body resets the stack
    // (its line stays on top after it), so the stack may be shorter than the bodies
    // around it: an empty stack is left empty.
    void PopBraceLine() {
        if (!headState.braceLines.empty()) headState.braceLines.pop_back();
    }
    // Printer steps, one per node shape.
    std::string PrintBinary(nodNew* node, nodNew* parent, const char* op);
    std::string PrintUnary(nodNew* node, nodNew* parent, const char* op);
    std::string PrintConditional(nodNew* node);
    std::string PrintParens(nodNew* node);
    std::string PrintBraceList(nodNew* node);
    std::string PrintCall(nodNew* node, nodNew* parent);
    std::string PrintComma(nodNew* node);
    std::string PrintSubscript(nodNew* node);
    std::string PrintNew(nodNew* node);
    std::string PrintPlacementNew(nodNew* node);
    std::string PrintScope(nodNew* node);
    std::string PrintStream(nodNew* node);
    std::string PrintPair(nodNew* node);
    // Writes one piece of an expression (with a separating blank when needed) and gives
    // the piece back for the returned text.
    std::string PrintPiece(const std::string& text);
    // Ends the output line inside an expression.
    void PrintBreak(int inputLine);
    // The line breaks (breaks of them) written after a construct read over several input
    // lines, so that the code after it keeps its line; the line maps are corrected.
    // endOutLine is the output line the construct's last token was written on.
    void KeepLinePosition(int startLine, int startOutLine, int endOutLine, int breaks);
    // Writes .lin, .inc and .fnm and the .vio append; false when any of them could not be
    // written.
    bool WriteAuxTables(const std::string& auxBase);

    // ---- Added braces (reform_added_braces.cpp) --------------------------------------
    // Drops the added-brace records of the statements whose keyword their source line does
    // not show (made by a macro's expansion); needs the source line map.
    void KeepAddedBracesTheSourceShows();
    bool SourceShowsKeyword(const AddedBraceData& braces);

    // ---- Scanner and output ----------------------------------------------------------
    CTokenScanner tokens;
    std::ostream* out = nullptr;  // the .ref stream while ReformFile runs
    iterator streamEnd;
    int curLine = 0;
    int outLine = 0;
    int lastOutLine = 0;
    bool commentFlag = false;  // handed to the scanner as its ignore-comments flag
    iterator curTokenPos;      // where the last advancing NextToken started

    // ---- Texts and flags -------------------------------------------------------------
    std::string rootFolder;
    std::string sourcePath;
    int fileKind = 100;
    bool errorFlag = false;
    int depth = 0;  // nesting of handlers, bounded by kMaxNesting
    int passOverCount = 0;
    std::vector<int> passOverLines;  // the input line of each construct passed over

    // ---- Function definitions --------------------------------------------------------
    int funCounter = 0;
    int varCounter = 0;
    std::vector<int> openFunctions;
    // What a function head records for its body's closing brace, with the class, template
    // and brace context it was read in; a local class's methods overwrite it, so the
    // enclosing function's is kept across the class in one copy.
    struct FunctionHeadState {
        int headLine = 0;
        bool variadic = false;
        bool oldStyle = false;
        std::string funName;
        std::vector<std::string> declWords;
        std::vector<VariantData> paramList;
        std::vector<VariantData> oldStyleParams;
        std::string typeText;
        std::string curClassName;
        std::vector<TypeSpec> qualifierArgs;  // the <...> of a class qualifier, A<T>::f
        TemplateParamMap templateParams;
        std::vector<int> braceLines;
    } headState;

    // ---- Classes, namespaces and templates ------------------------------------------
    // One open namespace body.
    struct NamespaceScope {
        int id = 0;
        int outLine = 0;  // output line when its head was reached
        std::string name;
    };
    bool inClass = false;
    bool scopeBodyWalked = false;  // a class or namespace body was walked in this run
    std::vector<int> classStack;
    std::vector<NamespaceScope> namespaceStack;
    std::map<int, ClassInfo> classTable;
    std::map<std::string, int> namespaceTable;
    std::map<std::string, int> definedClassNames;  // classes with a body in this file
    std::map<std::string, int> knownClassNames;    // those and the qualifiers of member definitions

    // ---- Statement counters ----------------------------------------------------------
    int ifCounter = 0;
    int elseCounter = 0;
    int elseIfCounter = 0;
    int whileCounter = 0;
    int doCounter = 0;
    int forCounter = 0;
    int switchCounter = 0;
    int caseCounter = 0;
    int tryCounter = 0;
    int catchCounter = 0;

    // ---- Expression printer ----------------------------------------------------------
    std::string printTail;  // the last piece written on the current output line
    int printDepth = 0;     // nesting of the printer, bounded like the parser's trees
    int parserStartLine = 0;  // the input line at which the last parser began

    // ---- Printing trees and type words -----------------------------------------------
    std::unique_ptr<CExpBinTreeParser> printer;
    std::unique_ptr<CTypeInfo> typeInfo;

    // ---- Tables ----------------------------------------------------------------------
    IncludeFileMap includeFiles;
    OriginMap originMap;
    LineInfoMap lineInfoMap;
    // The spans of lineInfoMap that the last MapOutputLines reached, kept for the next call
    // on the same input line (every token of a line asks for it): a span is never removed
    // while the map is the reformatter's, so the pointers hold until Forget.
    struct MappedSpans {
        int inputLine = 0;
        bool valid = false;
        std::vector<LineRangeEntry*> spans;
        void Forget() { valid = false; }
    } mappedSpans;
    SourceLineMap sourceLineMap;
    // The names a C++ source marks [[maybe_unused]]: the blanked attribute lists hide them.
    MarkedNameSet maybeUnusedNames;
    // The functions a C++ source marks as never returning, for the same reason.
    MarkedNameSet noReturnNames;
    // Where the source holds each mark of the preprocessed text.
    void NoteMarkOrigins(const std::vector<MarkedName>& marks, MarkedNameSet& names) const;
    std::vector<FunNameData> funNameList;
    std::vector<AddedBraceData> addedBraces;
    rules::ViolationLog violations{rules::DuplicateRule::kSameLineAndRule};  // by output line
    SourceTextLines sourceTexts;  // the source files as read, for the layout findings
};
