#pragma once
// CExpBinTreeParser: parses one C or C++ expression from a token position into a tree of
// nodNew nodes, prints trees back as text and evaluates them to numbers.
//
// Use: construct over the first token of the expression (fetched by the caller) and the
// end of the text, set mode, output stream, comment flag, name map, type module and
// fileKind, call Parse, read GetRoot (and GetLine, GetNameSet, GetTotal, GetFlag as
// needed). The tree stays owned by the parser: it is freed by the next Parse and by the
// destructor. A default-constructed parser serves for printing and evaluation.
//
// Parsing never reports an error: a construct that cannot be read yields no tree. Input-
// driven recursion is bounded (kMaxNesting), as is the look-ahead of one parse
// (kMaxLookahead), and a tree higher than kMaxTreeHeight is refused, so printing and
// evaluating the trees of this parser stay within the stack.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>

#include "core/expr/exp_node.h"
#include "core/expr/exp_operators.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "core/types/type_info.h"

class CExpBinTreeParser {
public:
    using iterator = BrenStream::iterator;

    // Nested grammar levels (each parenthesis, unary operator, assignment, call or
    // conditional takes a few) and nested braces of a brace list past which a parse fails.
    static constexpr int kMaxNesting = 1000;
    static constexpr int kMaxBraceDepth = 1000;
    // Highest tree a parse may produce; long operator chains build deep trees without
    // nesting, so the bound is checked on the finished tree.
    static constexpr int kMaxTreeHeight = 4000;
    // Tokens that one parse may read ahead without consuming; telling casts from groups
    // can rescan nested groups many times, and past this the parse fails.
    static constexpr long kMaxLookahead = 10000000;
    // Value of a call, which is never computed.
    static constexpr double kCallValue = 654321.0;

    CExpBinTreeParser();
    // Ready to parse from first (the first token of the expression) up to end; line is
    // the line of that first token.
    CExpBinTreeParser(TokenRange first, iterator end, int line);
    virtual ~CExpBinTreeParser();
    CExpBinTreeParser(const CExpBinTreeParser&) = delete;
    CExpBinTreeParser& operator=(const CExpBinTreeParser&) = delete;

    // ---- Settings --------------------------------------------------------------------
    void SetOutStream(std::ostream* stream);
    void SetIgnoreComments(bool ignore);
    // Sets the scanner's mode at once and keeps it for Parse (3 default, 31, 37, 41).
    void SetMode(int value);
    // Class template names: a name that is a key may take template arguments (C++).
    void SetNameMap(std::map<std::string, std::string> names);
    // The class templates the source has defined so far: their template arguments are read
    // as the library classes' are. The set outlives the parser.
    void SetTemplateNames(const std::set<std::string>* names) { templateNames = names; }
    // The parse starts where only a value can stand (a returned value): "T{...}" there is
    // a value of T, as after an operator.
    void SetValueAtStart(bool value) { valueAtStart = value; }
    void SetTypeInfo(CTypeInfo info);

    // ---- Parsing and results ---------------------------------------------------------
    // Parses one comma-level expression and returns the first token not part of it.
    TokenRange Parse();
    nodNew* GetRoot() const { return root; }
    int GetLine() const { return line; }
    // Spacing findings 0 to 6 (line to text); any other k gives an empty map.
    std::map<int, std::string> GetNameSet(int k) const;
    int GetTotal() const { return total; }
    // Whether everything parsed, printed or evaluated so far can be a plain number.
    bool GetFlag() const { return numericFlag; }
    // Frees a subtree: left subtree, right subtree, then the node; ignores null.
    void FreeExpTree(nodNew* node);

    // The characters of a range with backslash-newline pairs removed; a text of a point
    // followed by a digit gets a leading 0 (".5" reads "0.5").
    std::string GetTokenText(TokenRange range) const;
    static bool IfPrefixUnaryOp(const std::string& preceding, const std::string& token);

    // ---- Printing --------------------------------------------------------------------
    // Compact source text of the subtree; context is the node it is printed under (the
    // root itself for a whole tree). Clears the numeric flag for parts that cannot belong
    // to a plain number.
    std::string ExpTreeToString(nodNew* node, nodNew* context);

    // ---- Evaluation ------------------------------------------------------------------
    // The value of the subtree; an empty subtree counts as 0.
    double EvalExpTree(nodNew* node);
    // Parses text as one expression (mode 3, C) and evaluates its tree. A text that gives
    // no tree is 0 with the flag false. Leaves the parser in mode 3 with fileKind 100.
    double EvalExpString(std::string text);

    // Language of the source (100 C, 101 C++); callers set it after construction.
    int fileKind = 100;

    // static_cast, dynamic_cast, const_cast or reinterpret_cast: a template-like list follows.
    static bool IsNamedCast(const std::string& name);

private:
    friend class ExpNestGuard;

    // ---- Token handling (exp_parser.cpp) ---------------------------------------------
    void ParseExpression();
    TokenRange NextToken(iterator start, iterator stop, bool count);
    void Advance();                       // previous = current, current = next (counted)
    void Step();                          // current = next (counted), previous kept
    TokenRange Peek(TokenRange token);    // the token after token, not counted
    bool AtEnd(const TokenRange& token) const;
    std::string TextOf(const TokenRange& token) const;  // "" at the end
    bool CurrentIs(const char* text) const;
    bool CurrentBegins(char c) const;
    std::string RawText(iterator from, iterator to) const;
    void RecordOperatorSpacing(int kind);
    void RecordUnarySpacing();
    void RecordPostfixSpacing(int kind);
    void RecordSpacing(int set, bool blankAfterFirst);
    nodNew* NewNode(int kind, const char* text);
    // A node over its left operand: its expression starts where the operand's does.
    nodNew* NewNodeOver(int kind, const char* text, nodNew* left);
    void FreeNode(nodNew* node);          // one node, not its children
    nodNew* SettleTree(nodNew* tree);

    // ---- Grammar, comma level to brace lists (exp_grammar.cpp) -----------------------
    nodNew* ParseCommaExp();
    // (C++) A "..." right after an operand expands it as a pack: marked on the operand.
    void TakePackExpansion(nodNew* operand);
    nodNew* ParseAssignExp();
    nodNew* ParseNewExp();
    nodNew* ParsePlacementNewExp();
    bool ParseNewTail(nodNew* newNode, nodNew* typeLeaf);
    nodNew* ParseCondExp();
    nodNew* ParseLogOrExp();
    nodNew* ParseBinaryLevel(ExpOpLevel level);
    std::string MemberPointerOperator();
    nodNew* ParseOperandAt(ExpOpLevel level);
    nodNew* CompleteBinary(nodNew* node, ExpOpLevel rightLevel);
    nodNew* ParseUnaryExp();
    nodNew* ParseBraceExp();
    nodNew* ParseCastType();

    // ---- Casts or groups (exp_lookahead.cpp) -----------------------------------------
    bool IfExpGroup(TokenRange first, iterator stop);
    int GetGroupFollowKind(TokenRange open, iterator stop);
    int FindGroupFollowKind(TokenRange open, iterator stop);
    TokenRange MatchParen(TokenRange open, iterator stop);

    // ---- Postfix and primary (exp_postfix.cpp, exp_chains.cpp) -----------------------
    nodNew* ParsePostfix();
    nodNew* ParseSizeofType();
    nodNew* ParseCast();
    nodNew* ParseCastOperand();
    nodNew* ParseCalleeGroup();
    nodNew* ParseStarGroup();
    nodNew* ParseParenGroup();
    nodNew* ParsePrimary(int choice);
    nodNew* ParseNamed(const std::string& word, TokenRange after);
    nodNew* ParseAfterName(nodNew* leaf, const std::string& word);
    bool IsFunctionalCastBrace(const nodNew* leaf);
    nodNew* ParseFunctionalCast(nodNew* leaf);
    nodNew* MakeNameLeaf(const std::string& word);
    bool IsTemplateArgList(const std::string& name, TokenRange less);
    bool ClosesTypeList(TokenRange less);
    bool ClosesArgumentList(TokenRange less);
    // certain: the name follows the word template ("a.template f<N>()"), so a '<' after
    // it opens its arguments whatever follows them.
    nodNew* ParseTemplateArgs(nodNew* leaf, const std::string& name, bool certain = false);
    bool SkipTemplateKeyword();
    nodNew* ParseDeclaredName(nodNew* leaf, const std::string& word);
    nodNew* ParsePointerDeclarator(nodNew* leaf);
    nodNew* ParsePostIncDec(nodNew* operand, const std::string& op);
    nodNew* ParseMemberChain(nodNew* object, std::string op);
    nodNew* ParseIndex(nodNew* subscript);
    nodNew* ParseCall(nodNew* callee);
    nodNew* ParseArgumentGroup();
    nodNew* ParseRawArgument();
    nodNew* ParsePointerCall(nodNew* callee);
    nodNew* ParseScopeChain(nodNew* qualifier);
    nodNew* ParseQualifiedStream(nodNew* scope, const std::string& name);
    nodNew* ParseGlobalScope();
    nodNew* ParseLiteral(bool wide);
    nodNew* ParsePair();
    nodNew* ParseStreamChain(nodNew* stream, std::string op);
    nodNew* ParseDefinedParen(nodNew* definedLeaf);
    nodNew* ParseDefinedName(nodNew* definedLeaf);

    // ---- Printing (exp_printer.cpp) --------------------------------------------------
    std::string NodeToString(nodNew* node);
    std::string BinaryToString(nodNew* node, const char* op);
    std::string UnaryToString(nodNew* node, const char* op);
    std::string NewToString(nodNew* node);
    std::string ParenToString(nodNew* node);
    std::string SubscriptToString(nodNew* node);
    std::string SizeofToString(nodNew* node);
    std::string CondToString(nodNew* node);

    int line = 1;
    bool ignoreComments = false;
    std::ostream* outStream = nullptr;
    CTokenScanner scanner;
    TokenRange current;
    TokenRange previous;
    iterator end;
    CTypeInfo typeInfo;
    int mode = 3;
    int braceTextMode = 0;
    std::map<std::string, std::string> nameMap;
    const std::set<std::string>* templateNames = nullptr;
    std::map<int, std::string> nameSets[7];
    int total = 0;
    nodNew* root = nullptr;
    int mark = 0;
    bool streamArgs = false;
    bool numericFlag = true;
    // The name being read follows an operator, where only a value can stand (not the
    // parse's first token, nor a ',' that may separate declarators).
    bool nameAfterOperator = false;
    // Call argument lists open around the current token: a ',' in one separates values.
    int openArgumentGroups = 0;
    bool valueAtStart = false;

    // Nodes made by the running parse; whatever is not part of the finished tree is
    // released when the parse ends.
    std::unordered_set<nodNew*> parseNodes;
    int nesting = 0;
    long lookahead = 0;
    // Answers of GetGroupFollowKind in this parse, by group start and end of text: nested
    // groups are asked about again and again, the answer stays the same.
    std::map<std::pair<const char*, const char*>, int> followKinds;
    // Set when the parse passed a bound: every level then fails, and no tree results.
    bool abandoned = false;
};
