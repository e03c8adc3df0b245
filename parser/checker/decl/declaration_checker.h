#pragma once
// DESIGN parser/checker/decl/: DeclarationChecker (this header), the handlers of declarations
// (decl/). External declarations and templates, declaration specifiers and declarators,
// function declarators and definitions, parameters, aggregates, enums, typedefs and tag
// declarations, the function lookups over the declaration tables, the duplicate-name and
// name rules of declared names. Each handler takes the token at which its construct starts
// and returns where its caller goes on. Beside it, parts of their own: FunctionHeadReader
// (function_head_reader.h, a definition's head up to its body), VariableDeclaratorChecker
// (variable_declarator_checker.h, the declarators of variables and objects with their
// initialisers) and TypeNameLookup (type_name_lookup.h, the class a type name denotes).
#include "parser/checker/core/checker_base.h"

class DeclarationChecker : public CheckerBase {
public:
    explicit DeclarationChecker(CheckerContext& shared) : CheckerBase(shared) {}

public:
    // ---- External declarations and templates -----------------------------------------
    TokenRange CheckExternalDecl(TokenRange token, iterator end);
    TokenRange CheckNextExternalDecl(TokenRange token, iterator end);  // never stands still
    TokenRange CheckTemplate(TokenRange token, iterator end);
    void AddTemplateParam(TokenRange start, TokenRange stop, iterator end);

    // ---- Declarations, function definitions, aggregates ------------------------------
    TokenRange CheckDeclaration(TokenRange token, iterator end);
    // The body of a definition from its '{', or from the "try" of a function-try-block, whose
    // try statement with its handlers is the body.
    TokenRange CheckFunctionDef(TokenRange brace, iterator end);
    // The rules of a definition against its earlier declaration (kFunctionWithoutPrototype,
    // kPrototypeWithoutParameterTypes) and of its parameter count.
    void CheckDefinitionAgainstPrototype(const FunDeclData& prototype);
    // storageWords ("static const") go to the type of the declarators after the body.
    TokenRange CheckStructDef(TokenRange token, iterator end, int inTypedef, const std::string& storageWords = {});
    // The tag rules and name entry of a C++ struct walked as a class, at the current line.
    void CheckStructTagOfClass(const std::string& name);
    TokenRange CheckUnionDef(TokenRange token, iterator end, int inTypedef, const std::string& storageWords = {});
    TokenRange CheckEnumDef(TokenRange token, iterator end, int inTypedef, const std::string& storageWords = {});
    TokenRange CheckTypedef(TokenRange token, iterator end);
    TokenRange CheckTemplateDecl(TokenRange token, iterator end);

    // ---- Declarations: handler, function definitions and records, lookups, scopes ----
    // (parser/checker/decl/ and parser/checker/stmt/)
    //
    // Declarator checks the handler dispatches to; each stops at the ';' that ends the
    // declaration (not consumed), at a '}' that ends the enclosing body, or at the end.
    TokenRange CheckDeclarator(TokenRange token, iterator end);
    TokenRange CheckTagDeclaration(TokenRange token, iterator end);
    TokenRange CheckTypedDecl(TokenRange token, iterator end);
    TokenRange CheckImplicitIntDecl(TokenRange token, iterator end);

    // ---- Function declarators (decl/; a definition's head: FunctionHeadReader) --------
    // The return type text of a declarator's specifier tokens (the name last).
    std::string BuildReturnType(std::vector<std::string> tokens);
    // Rules kPlainChar, kTooManyIndirections, kDeclarationWithoutType, kVoidPointer,
    // kPrototypeWithoutReturnType and kDoublePointer on a declared return type;
    // declaresNoType: a constructor, destructor or conversion function, whose missing
    // type is no kPrototypeWithoutReturnType.
    void CheckReturnType(const std::string& returnType, int scopeKind, const std::string& name,
                         bool declaresNoType = false);
    // Rule kBlankBeforeCallParenthesis when the text from a function's name to the token
    // after it holds a blank after its first character.
    void CheckBlankAfterFunctionName(const std::string& nameText, ViolationKind kind);
    // Rule kNamedAndUnnamedParameters when the parameter list just read (the declarator
    // line map) mixed named and unnamed parameters.
    void CheckNamedAndUnnamedParameters(int line, ViolationKind kind, const std::string& functionName);
    // A declarator's parameter list from its '(': one record per parameter in the
    // declarator list, each checked; the token after the matching ')'.
    TokenRange CheckDeclaratorParamList(TokenRange open, iterator end);
    // Its start: the token after the '(' (after "void" in "(void)").
    TokenRange OpenDeclaratorParamList(TokenRange open, iterator end);
    // A declarator after the ',' of a function declaration: filed from a copy of the first
    // declarator's record when it declares a function; the token after it.
    TokenRange CheckNextDeclarator(TokenRange token, iterator end, FunDeclData record);
    // One parameter's tokens, read once already, checked again as a declarator (the
    // parameter lists of declarators and of definition heads).
    void RecheckParameter(TokenRange paramStart, TokenRange stop, int paramLine);

    // Parentheses nested deeper than this inside one declarator fail the file.
    static constexpr int kMaxDeclaratorNesting = 200;
    // The '*'/'&' spacing checks of a specifier scan, before the tokens shift.
    void CheckScanMarks(const TokenRange* beforePrevious, TokenRange previous, TokenRange current);
    // A word whose bracket group belongs to the type of a head: typeof, and in C++ also
    // decltype, alignas and requires.
    bool IsGroupWordOfHead(const TokenRange& token) const;

private:
    // Pushes the scope of a declarator's parameter list (kind 8, keyed by the current line).
    bool PushParameterScope();
    // The parameter records of a declarator list into a function-declaration record.
    static void StoreParameters(FunDeclData& record, const std::vector<VariantData>& params);
    // The steps of CheckDeclarator. The specifier scan runs up to the name's '(' (or ';',
    // '{', the end): the words read and the storage words among them.
    struct DeclaratorScan {
        std::vector<std::string> tokens;
        bool operatorFlag = false;
        bool staticFlag = false;
        bool externFlag = false;
        bool friendFlag = false;
        TokenRange current{};   // where the scan stopped
        TokenRange previous{};  // the token before it (the name, when there is one)
    };
    FunDeclData NewFunctionDeclRecord(const ScopeRecord& top, int entryLine);
    DeclaratorScan ScanDeclaratorSpecifiers(TokenRange token, iterator end);
    // The declared return type from the scanned words, with the virtual, friend, extern and
    // static marks of the record.
    std::string DeclaredReturnType(TokenRange first, DeclaratorScan& scan, FunDeclData& record);
    // An operator's name tokens up to its parameter list ("operator + (" gives " +").
    std::string ReadOperatorName(TokenRange& current, TokenRange& previous, iterator end);
    // "= 0" and "const" after the parameter list; the token after them.
    TokenRange ReadPureAndConst(TokenRange current, iterator end, FunDeclData& record);
    // const, volatile, ref-qualifiers, noexcept(...), throw(...), override and final after
    // a member function's parameter list.
    TokenRange ReadTrailingQualifiers(TokenRange current, iterator end, FunDeclData& record);
    // The record's owner fields and parameters, filed in the declaration tables.
    void FileFunctionDeclaration(FunDeclData& record, int scopeKind, bool destructor, bool friendFlag, int entryLine);

public:
    // The earlier declaration of function `index` of the function-name list; id 0: none.
    FunDeclData FindPrototype(int index);
    // Gotos that leave their block for a label of the function, and loop exits.
    void CheckJumpsOfFunction(int startLine, int endLine);
    // The function declaration with that sequence number; null: none.
    const FunDeclData* FindDeclaredFunction(int number) const;
    bool IsTypedefName(const std::string& name) const;
    // Breaks of this function that leave the loop at loopLine, plus gotos inside the
    // loop to a label of this function outside it.
    int CountJumpRecords(int loopLine, int loopLastLine, int functionStart, int functionEnd) const;
    // Rules of one finished variable record (parameters among them).
    void CheckVariableRecord(const VariantData& record);
    // Its steps: the rules of a variable without initialiser, of its type, of its name,
    // and those that depend on what kind of variable it is.
    void CheckUninitialisedVariable(const VariantData& record, int topKind, ViolationKind scopeKind);
    void CheckVariableType(const VariantData& record, const std::string& baseType, int topKind,
                           ViolationKind scopeKind);
    void CheckVariableName(const VariantData& record, ViolationKind scopeKind);
    void CheckVariableByKind(const VariantData& record, int topKind, ViolationKind scopeKind);

    // The FunctionInfo of the function just walked, with the name and return-type rules.
    void BuildFunctionRecord(int startLine, int bodyLine);
    // Rule kMacroDefinedInFunction for macros of the checked file defined inside the
    // function's lines.
    void CheckMacrosInFunction(int firstLine, int lastLine);
    static bool ParamRecordsMatch(const std::vector<TypeSpec>& a, const std::vector<TypeSpec>& b,
                                  const TemplateParamMap& params);
    static bool ParamRecordsEqual(const std::vector<TypeSpec>& a, const std::vector<TypeSpec>& b);

    // What a name used as a function stands for: a definition (id above 0), the nearest
    // earlier declaration (minus its sequence number) or nothing (0).
    FunNameData FindFunctionDecl(const std::string& name) const;
    // The first definition that fits a call with these argument types; id -1: none.
    FunNameData FindFunctionDeclByArgs(const std::string& name, const std::vector<std::string>& argTypes,
                                       int firstNumber, int ownerNumber);
    // The function table's record; id -1 when there is none.
    FunctionInfo GetFunctionRecord(int number) const;
    // Whether a call with these argument types fits the parameters; a variadic list ("...")
    // takes any arguments past its own.
    bool ParamTypesMatch(const std::vector<std::string>& paramTypes, int defaultCount, bool variadic,
                         const std::vector<std::string>& argTypes);
    // A parameter pack's type as written: a type followed by "...".
    static bool IsParameterPack(const std::string& type);
    // The first `count` arguments against the parameters of their places.
    bool MatchLeadingTypes(const std::vector<std::string>& paramTypes, const std::vector<std::string>& argTypes,
                           int count);

    // 36, 102 or 12 for the innermost scope that is no struct or union body; 39 otherwise.
    int CurrentScopeKind() const;
    bool IsClassTypeName(std::string typeText) const;
    // The spacing rules of a parser's name sets (model/rules/spacing_rules.h).
    void ReportNameListRules(const CExpBinTreeParser& parser, int mode);

private:
    // One type text per parameter, as the function-name list writes them.
    static std::vector<std::string> ParameterTypeTexts(const std::vector<VariantData>& params);
    // The function-name list entry of the function being defined, made from its header
    // when the list (the reformatter's) has none for it.
    FunNameData& FunctionListEntry(TokenRange header, iterator end);
    // A definition whose name stands in brackets after pointer marks ("int * (f) (void) {"),
    // which the declaration classifier does not take for a definition.
    bool IsBracketedNameDefinition(TokenRange token, iterator end);
    // Passes a declaration up to its ';' (brackets balanced); stops at a '}' of the
    // enclosing body or the end.
    TokenRange PassToSemicolon(TokenRange token, iterator end);
    // The parameters of the function being defined: rules kUnsizedArrayParameter,
    // kDefinitionParameterWithoutType, kParameterNameDiffersFromDeclaration,
    // kParametersWithAndWithoutType, and their variable records.
    void RecordParameters(const FunDeclData& prototype, int functionKey);
    // The owner fields (namespace, class, access) of a function's record.
    void SetFunctionOwner(FunctionInfo& info, const FunDeclData& prototype) const;

public:
    // Rule kTooFewBlankLinesAfterFunction for the functions of the file, once the
    // blank-line table is filled.
    void CheckBlankLinesAfterFunctions();
    TokenRange CheckCaseLabel(TokenRange token, iterator end, int switchLine, const std::string& text);

private:
    // Members of a brace body (linkage block, namespace, class, aggregate) up to its '}';
    // returns the token after the '}' or the end.
    TokenRange CheckMemberList(TokenRange first, iterator end);
    // A declaration that starts with extern or static, or an extern "C" linkage block.
    TokenRange CheckStorageOrLinkage(TokenRange token, iterator end);
    // An _asm { ... } block: reported and stepped over.
    TokenRange CheckInlineAssembly(TokenRange token, iterator end);

public:
    // After the '}' of an aggregate or class body: its declarators up to and past ';'.
    TokenRange FinishDeclaratorTail(TokenRange token, iterator end);

private:
    // A function definition from its first token: numbered, scoped, walked, reported to
    // the loading window (0: none).
    TokenRange CheckFunctionDefinition(TokenRange token, iterator end, std::uint64_t window);

public:
    // The name in a pointer-to-function declarator "( * name )" from its '('; empty: none.
    std::string FunctionPointerName(TokenRange token, iterator end);

private:
    // The record of a pointer to function named name, its scope fields from the top scope
    // record and its storage words taken out of the current declaration type text.
    VariantData FunctionPointerRecord(const std::string& name);
    // An initialiser or default value from its first token: the token texts run together,
    // up to a ',' or ')' outside inner parentheses, a ';' when stopAtSemicolon, or the end;
    // the token that ended it.
    TokenRange CollectInitialiser(TokenRange first, iterator end, bool stopAtSemicolon, std::string& text);
    // Rule kExternDeclarationInSource at the current line when an "extern" declaration
    // stands in the checked file itself, not in one of its headers.
    void CheckExternInSource(ViolationKind kind);

public:
    // ---- Declaration specifiers, declarators and variable records (decl/) -----------
    // The token at which the declarator of a declaration starting at `start` begins; the
    // tokens before it are the declaration's type.
    TokenRange FindDeclaratorStart(TokenRange start, iterator end);
    // Where the declarator starts when the type words begin with a tag keyword and the
    // scan stopped at t: a known tag, or a built-in type word, is part of the type.
    TokenRange AfterTagKeyword(TokenRange start, TokenRange t);
    // The class a type text names, template arguments included; classId -1: none.
    ClassInfo ClassRecordOfType(const std::string& typeText) const;
    // The specifier words as one type text ("static" dropped); rule kCvQualifier for
    // cv-qualifiers.
    std::string JoinTypeTokens(const std::vector<std::string>& words);
    // The template-argument records of a text that begins with '<'.
    std::vector<TypeSpec> ReadTemplateArgs(const std::string& text) const;
    // A declaration at file scope, from its first token; the token after its ';'.
    TokenRange CheckFileScopeDecl(TokenRange token, iterator end);
    // One parameter from its first token up to `paramEnd` (its ',' or ')'); appends its
    // record to the declarator list and returns where reading stopped.
    TokenRange CheckParamDeclarator(TokenRange token, iterator paramEnd, int paramLine, int flag);
    // The steps of CheckParamDeclarator: a parameter without a name (with its default
    // value), a pointer to function without a name, and a named declarator parsed into
    // its record.
    // Whether the word follows a "::" in the tokens from `from`: the last word of a qualified name.
    bool FollowsScope(TokenRange from, TokenRange word, iterator paramEnd);
    // Whether the tokens from `from` up to `word` are cv-qualifiers only ("const T").
    bool FollowsQualifiersOnly(TokenRange from, TokenRange word, iterator paramEnd);
    TokenRange FileUnnamedParameter(VariantData record, TokenRange token, TokenRange next, iterator paramEnd,
                                    int paramLine, int flag);
    TokenRange FileUnnamedPointerParameter(const VariantData& record, const std::string& typeText,
                                           TokenRange declarator, iterator paramEnd);
    TokenRange ParseParameterDeclarator(TokenRange declarator, iterator paramEnd, int paramLine, int flag,
                                        bool constType);
    // C++ "void (f)(int)": after the type's last word, a bracketed name and a parameter list
    // declare a parameter of function type. The name, empty for any other shape.
    std::string BracketedFunctionName(TokenRange lastTypeWord, iterator paramEnd);
    TokenRange FileFunctionTypeParameter(TokenRange token, TokenRange lastTypeWord, const std::string& name,
                                         iterator paramEnd);
    // Old-style parameter declarations between a function header and its '{'.
    TokenRange CheckOldStyleDeclarators(TokenRange token, iterator end, int flag);
    // The texts of the tokens from first up to stop, joined by blanks; rule kAutoKeyword
    // for auto.
    std::string TypeTextOfTokens(TokenRange first, TokenRange stop, iterator end);
    // Rules kBlankBeforePointerMark (mode 0), kBlankAfterPointerMark and
    // kNoBlankAfterPointerMark (mode 1) on the blanks around '*' and '&'.
    void CheckMarkSpacing(std::string text, int mode);
    // Rule kLookAlikeNameEnding for a name ending in a character easily taken for another.
    void CheckLookAlikeEnding(std::string name);
    bool IsNameTooLong(const std::string& name, LengthCompare compare) const;
    // The test of rule kTypeNameStartsLowerCase: the first character of a class or tag
    // name, read as a signed byte, lies in 92 ('\\') to 122 ('z').
    static bool StartsLikeLowerCaseTypeName(const std::string& name);
    bool IsClassMember(const std::string& name, const std::string& className) const;
    // Class a is a direct or indirect base of class b.
    bool IsBaseClassOf(int a, int b) const;
    // A declarator list's tree: its declarators checked and registered; their texts
    // joined with ","; rule kSeveralDeclarators for a list of two or more.
    std::string CheckDeclList(nodNew* root);
    // A pointer-to-function declaration from its first declarator token.
    TokenRange CheckStorageClass(TokenRange token, iterator end);
    // A pointer-to-function declarator from its '(' (a parameter, a declarator list item).
    TokenRange CheckStorageSpec(TokenRange open, iterator end);
    // Name-case clashes with the parameters and locals of the function so far; true when
    // an earlier one has the same lower-case name.
    bool CheckNameCaseClash(const std::string& lowerName, const std::string& name);

    // The declarator list of a declaration from `first`: parsed, its name-spacing rules
    // reported in `mode`, checked; the token where the parse stopped.
    TokenRange ParseDeclaratorList(TokenRange first, iterator end, int nameListMode, bool copyTypeModule);
    // One run of declarators up to where the parse stops (a ';', or a brace initialiser).
    TokenRange ParseDeclaratorRun(TokenRange first, iterator end, int nameListMode, bool copyTypeModule);

private:
    // In C++, the word after a macro call that has no ';' before the next declaration
    // (head_groups::SkipMacroCallBeforeDeclaration); token itself when none stands there.
    TokenRange MacroCallBeforeDeclaration(TokenRange token, iterator end);
    // From where the parse of a file-level list stopped: the token after its ';'.
    TokenRange FinishDeclaratorList(TokenRange stop, iterator end);
    // The rest of a member declaration that the parse could not read, up to its ';' or,
    // when none comes first, to the '}' that closes the class body (left for the body).
    TokenRange SkipMemberDeclarationRest(TokenRange stop, iterator end);
    // The type text of the tokens from start up to the declarator start, template
    // argument lists written " < ... >"; lastTypeToken gets the last of them.
    std::string DeclaredTypeOfTokens(TokenRange start, TokenRange declaratorStart, iterator end,
                                     TokenRange& lastTypeToken);
    // The bit fields of a member declaration, from the first field's name up to the ';'.
    TokenRange CheckBitFields(TokenRange first, iterator end);
    // A member of a class defined in a namespace body under its qualified name: the class
    // (-1 when the type text ends with the qualifier), 0 for no such definition.
    int NamespaceMemberDefinitionClass(TokenRange declarator, iterator end);
    TokenRange ParseQualifiedMemberDefinition(TokenRange declarator, iterator end, int memberClass);
    // One declarator of a list: its record made and registered; its result text.
    std::string CheckDeclStatement(nodNew* node);
    // A '(' that opens "( * name ) (" or "( * ) (": a pointer-to-function declarator.
    bool IsPointerToFunctionAt(TokenRange open, iterator end);
    bool EndsRangeAsPointerToFunction(TokenRange open, iterator end);
    // One declarator name of the old-style walk: parsed, its dimensions read, recorded;
    // token moves to where the parse stopped.
    void CheckOldStyleName(TokenRange& token, iterator end, const std::string& typeWords, const std::string& marks);
    bool IsBaseClassOfGuarded(int a, int b, std::set<int>& visited) const;
    // The classes a base name of a class's base list may denote, nearest namespace first.
    std::vector<int> BaseClassesNamed(const std::string& baseName, int namespaceId, int derived) const;

public:
    // ---- Enums, structs, unions, typedefs, tag declarations, case labels, the passes
    // after the walk and the duplicate-name checks (decl/ and core/result_passes.cpp) ----
    // The body text of an enum: the tokens after `token` up to the next '}', run together.
    std::string EnumBodyText(TokenRange token, iterator end);
    // A typedef recorded so far names the tag (kind 22 struct, 23 enum, 25 union).
    bool IfTagHasTypedef(const std::string& name, int tagKind);
    // The member variables of struct (22) or union (25) body `number`, by variable number.
    std::vector<VariantData> GetAggregateMembers(int number, int tagKind) const;
    void CheckTypedefDeclarators(nodNew* root, int line, int kind);
    void CheckTypedefDeclarator(nodNew* node, int line, int kind);
    // The type text of a typedef's type words (an unnamed aggregate's generated name); the
    // declarators start at declarators.
    std::string TypedefTypeText(TokenRange first, iterator end, int kind, bool aggregate, TokenRange& declarators);
    // An alias declaration's text ("int32=signed int", "Ptr=const char*") recorded in the
    // typedef table as the typedef of the same type would be, so that the types it names
    // are followed to the type; an alias of a function or array type is not recorded.
    void RecordTypeAlias(const std::string& text);
    // A typedef of a function type or of a pointer to one: "( * name ) ( params )".
    void FileFunctionTypedef(TypedefData record, nodNew* node, const std::string& outerMarks);
    // Rule kCaseValueNotEnumerator for a case value that is no enumerator of the switch's
    // enum type.
    void CheckEnumCaseValue(TokenRange value, iterator end);
    void CheckDupNames();
    std::map<std::string, DeclNameData> CheckScopeNameKinds(const DeclNameMap& names);
    void CheckNameAgainstOuterScopes(DeclNameData entry, int scope);
    static std::string NameKindLabel(int kind);

private:
    // The owner fields of an aggregate, enum or typedef record, from the top scope record.
    struct AggregateOwner {
        int namespaceId = -1;
        int classId = -1;
        int funSeq = -1;
        int scope = 0;  // the scope value of the record's violations
    };
    AggregateOwner OwnerOfScope(const ScopeRecord& top) const;
    // The lines of an aggregate definition: its keyword, its '{' and its '}'.
    struct AggregateLines {
        int begin = 0;
        int brace = 0;
        int end = 0;
    };
    // The steps of CheckAggregateDef: the rules of the tag (none for an untagged
    // aggregate but kUntaggedType), the walk of the members in the body's own scope (the
    // aggregate's number drawn), the record filed, and a nested aggregate without a member
    // name made a member of its own.
    void CheckAggregateTag(const std::string& words, const std::string& written, int scopeKey, int bodyKind,
                           int inTypedef, ViolationKind kind, int ownerScope);
    TokenRange WalkAggregateBody(TokenRange first, iterator end, const ScopeRecord& top, int bodyKind, int braceLine,
                                 int& number);
    void FileAggregateRecord(int bodyKind, int number, const AggregateOwner& owner, int scopeKey,
                             const std::string& tagName, const AggregateLines& lines);
    void AddUnnamedNestedAggregate(int bodyKind, int entryLine, ViolationKind kind, int ownerScope,
                                   const std::string& tagText);
    // The tag words from the keyword up to the '{': the last word read (the tag, or the
    // keyword when there is none) and the words before it; the end stops them.
    TokenRange ReadTagWords(TokenRange keyword, iterator end, std::string& words);

public:
    // The declarators after an aggregate's '}' (first at `first`): parsed and checked as
    // a declaration list of the tag's type; the token after the declaration.
    TokenRange CheckDeclaratorsAfterBody(TokenRange first, iterator end, const std::string& typeText);

private:
    // Struct (22) and union (25) definitions share one walk.
    TokenRange CheckAggregateDef(TokenRange token, iterator end, int inTypedef, int bodyKind, const std::string& storage);
    // A name declared in the scope with that key, at the current line.
    void AddScopeName(int scopeKey, const std::string& name, int nameKind);
    // The steps of CheckEnumDef: the rules of the tag (kUntaggedType for an enum without
    // one) and the enumerators with their values, up to the '}'.
    void CheckEnumTag(const std::string& written, bool tagged, int inTypedef, int scopeKey, ViolationKind kind,
                      int ownerScope);
    TokenRange ReadEnumerators(TokenRange brace, iterator end, EnumData& record, int scopeKey, ViolationKind kind,
                               int ownerScope);
    // The value text of an enumerator from the token after its '=': up to the ',' or '}'
    // that ends it; value gets what it evaluates to.
    TokenRange ReadEnumeratorValue(TokenRange first, iterator end, int& value);
    // The case body's statements up to the next label or the '}' of the switch.
    TokenRange CheckCaseBody(TokenRange token, iterator end, int labelLine);

public:
    // A definition of the aggregate (22 struct, 25 union) with that tag exists, in the
    // file or in its headers.
    bool IsAggregateDefined(const std::string& name, int tagKind) const;

private:
    // A declaration whose type is a function typedef declares functions; `declarator` when
    // it is none such (see the definition).
    TokenRange CheckFunctionTypedefDecl(TokenRange declarator, TokenRange lastType, iterator end);
    // The typedef of that name when it names a function type; null otherwise.
    const TypedefData* FunctionTypedefNamed(const std::string& name) const;
    // "* X::p" after the marks of a declarator: the class X (0 none) and the member's name.
    int QualifiedMemberAfterMarks(TokenRange declarator, iterator end, std::string& memberName);
    // From the '<' after a qualifier's name, the token after its argument list; open itself
    // when the list does not close before the declaration ends.
    TokenRange PassQualifierArguments(TokenRange open, iterator end);
};
