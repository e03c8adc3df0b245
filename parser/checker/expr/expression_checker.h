#pragma once
// DESIGN parser/checker/expr/: ExpressionChecker (this header), the handlers of expressions
// (expr/). CheckExpression (expr/expression_dispatch.cpp) dispatches an expression tree's node
// to the handler of its kind (CheckCall, CheckAssignment, CheckCast ...); beside them: name
// lookup (scoped names, namespaces, variables), literal typing and spelling, and the type
// rules of expressions. Parts of their own: CallResolver (call_resolver.h, which function a
// call names), VariableUseRecorder (variable_use_recorder.h, the variable-use records of
// operands) and MemberTypeLookup (member_type_lookup.h, the types of members and of '*',
// '[]' and '&').
#include <optional>

#include "parser/checker/core/checker_base.h"

namespace object_construction {
// The elements of a brace list's text ("a, f(b, c), {d}" has three).
std::size_t CountListElements(const std::string& text);
}  // namespace object_construction

class ExpressionChecker : public CheckerBase {
public:
    explicit ExpressionChecker(CheckerContext& shared) : CheckerBase(shared) {}

public:
    // The expression entry of the declaration and statement checks: (root, root, 0, 0)
    // checks a whole expression. The last argument is unused; handlers pass a logical-
    // text slot through the overload below.
    std::string CheckExpression(nodNew* node, nodNew* root, int flag1, int flag2);

    // ---- Expressions: dispatch, scoped name lookup, variable lookup and helpers ------
    // (parser/checker/expr/)
    // Handler calls nested in one expression walk past which the walk stops and the file
    // fails; the expression parser builds trees up to 4000 levels high, real code stays
    // far below this.
    static constexpr int kMaxExpressionNesting = 1000;

    // The dispatcher: depth 0 opens a top-level expression, a handler passes depth + 1
    // for its operands, checks outside the walk pass 100. Returns the rebuilt text.
    std::string CheckExpression(nodNew* node, nodNew* parent, int depth, std::string* logicalText);
    // Operator statistics of one node (the .qk 205 counts) and the trail reset at depth 0.
    void CountOperator(const nodNew* node, int kind, int depth);
    // Spelling rules of a literal's text: scopeKind is the current scope kind, literalKind
    // the kind of the rules that follow the innermost scope.
    void CheckLiteralSpelling(const std::string& text, int scopeKind, int literalKind);

    // Handlers, one per node kind; each checks its operands through CheckExpression and
    // returns the text of its sub-expression.
    std::string CheckCall(nodNew* node, nodNew* parent, int depth);
    std::string CheckIncDec(nodNew* node, nodNew* parent, int depth);
    std::string CheckSubscript(nodNew* node, nodNew* parent, int depth);
    std::string CheckParentheses(nodNew* node, nodNew* parent, int depth, std::string* logicalText);
    std::string CheckMemberAccess(nodNew* node, nodNew* parent, int depth);
    std::string CheckUnarySign(nodNew* node, nodNew* parent, int depth);
    std::string CheckCast(nodNew* node, nodNew* parent, int depth);
    // What the parser read as a cast to a bracketed name of a function ("(f)(x)", a call of
    // f past a macro of that name) checked as that call; nothing for any other cast.
    std::optional<std::string> CheckBracketedCallee(nodNew* cast, nodNew* parent, int depth);
    // In C, what the parser read as a cast to a bracketed variable, member or element
    // ("(fp)(x)", "(ops->f)(x)", "((backend (t))->f)(t, n)" as a macro writes it) checked as
    // the call through that expression; nothing for any other cast.
    std::optional<std::string> CheckBracketedExpressionCallee(nodNew* cast, nodNew* parent, int depth);
    std::string CheckDereference(nodNew* node, nodNew* parent, int depth);
    std::string CheckAddressOf(nodNew* node, nodNew* parent, int depth);
    std::string CheckNot(nodNew* node, std::string* logicalText, int depth);
    std::string CheckComplement(nodNew* node, nodNew* parent, int depth);
    std::string CheckSizeof(nodNew* node, nodNew* parent, int depth);
    std::string CheckBinaryOp(nodNew* node, nodNew* parent, int depth, const std::string& op);
    std::string CheckLogicalAnd(nodNew* node, std::string* logicalText, int depth);
    std::string CheckLogicalOr(nodNew* node, std::string* logicalText, int depth);
    std::string CheckConditional(nodNew* node, nodNew* parent, int depth);
    std::string CheckAssignment(nodNew* node, nodNew* parent, int depth, const std::string& op);
    std::string CheckComma(nodNew* node, nodNew* parent, int depth);
    // The node above the commas and parentheses around a comma.
    static const nodNew* OutsideCommaList(const nodNew* node);
    static const nodNew* DroppedValue(const nodNew* left);
    static bool IsBareName(const nodNew* value);
    void ReadMemberPointerCallee(const nodNew* cast);
    std::string CheckMemberPointerAccess(nodNew* node, int depth);
    std::string CheckBraceList(nodNew* node, nodNew* parent, int depth, std::string* logicalText);
    // The elements of a C++ brace initialiser from its '{' checked as expressions, so that
    // their calls count (int x{h()}; S s{1, {g()}}); the token after the matching '}'.
    // A designator is passed over to its value, an element the parser cannot read whole.
    TokenRange CheckBraceElements(TokenRange open, iterator end);
    // The same for a brace list that the parser kept as text (int x = {h()};), read again
    // at the list's line.
    void CheckBraceListText(const std::string& text, int line);
    // The same for a brace list met inside an expression ("return {h()};", "new F{g()}"):
    // the state of the expression around it is kept aside while each element, read as an
    // expression of its own, resets it. One re-read at a time.
    void CheckBraceListInExpression(const std::string& text, int line);
    // The arguments of a call that the parser kept as text, read as expressions the same way.
    void ReadRawArguments(nodNew* arguments);
    // The array a call through one of its elements reads (none for a name).
    void ReadCalleeObject(const nodNew* callee, std::size_t recordsOnEntry);
    // One element from its first token, parsed and checked up to its end; first itself,
    // from which the walk passes over the element's tokens.
    TokenRange CheckBraceElement(TokenRange first, iterator end);
    // The ',' or '}' that ends the element from first (brackets paired), read ahead.
    TokenRange ElementEnd(TokenRange first, iterator end);
    // From t to the ',' or '}' that ends the element, brackets paired.
    TokenRange PassBraceElementRest(TokenRange t, iterator end);
    // From a designator's '.' or '[' to the first token of its value (or the ',' or '}'
    // that ends an element without one).
    TokenRange PassDesignator(TokenRange t, iterator end);
    TokenRange PassInElement(TokenRange t, iterator end, bool stopAfterEquals);
    std::string CheckIdentifier(nodNew* node, nodNew* parent, int depth);
    std::string CheckNew(nodNew* node, nodNew* parent, int depth);
    std::string CheckScopeOperator(nodNew* node, nodNew* parent, int depth);
    std::string CheckStreamOperator(nodNew* node, nodNew* parent, int depth);
    std::string CheckPair(nodNew* node, nodNew* parent, int depth);

    // Services of the dispatcher and the helpers whose full checks come later.
    // Position (from 1) of the first character after the first outside the name sets; -1.
    int FindBadNameChar(const std::string& text) const;
    // Notes what a relational or equality operator compares.
    void NoteComparisonValue(nodNew* node);
    // The operand texts of an operator node of a C++ file; resolved gets the operator
    // function it calls (a definition's number, minus a declaration's) and stays as it
    // was when the operator is not overloaded.
    std::vector<std::string> FindOperatorOverload(nodNew* node, int& resolved);
    // Type rules of a top-level expression; its type text.
    std::string CheckExprType(nodNew* node);
    // Type text of a sub-expression, recording nothing.
    std::string LiteralType(nodNew* node);

    // Scoped name lookup: the variable a name denotes at the current point (id 0: none).
    VariantData ResolveName(const std::string& name, int limit);
    // A data member of the class whose method is walked, or of one of its bases; id 0 none.
    VariantData ResolveMemberName(const std::string& name) const;
    // An operand whose name the class body may declare further down: bound when the
    // class closes (its use records wait with variable -1).
    void NotePendingMemberOperand(const nodNew* node);
    VariantData ResolveScopedName(const std::string& scope, const std::string& member);
    // The namespace a qualified scope name denotes (-1: none); a class goes to classNumber.
    int ResolveScopeName(const std::string& name, int& classNumber) const;
    // The class an unqualified scope name denotes through the enclosing namespaces, a using
    // or an alias; -1 when none.
    int ClassOfScopeName(const std::string& name) const;
    // The qualified name of a namespace without a leading "::"; empty for none and for 0.
    std::string NamespacePathOf(int namespaceNumber) const;
    int CurrentClassNumber() const;
    static bool IsUnnamedNamespacePath(const std::string& name);
    static std::string StripUnnamedNamespaceTail(const std::string& name);
    bool IsOpenNamespacePath(const std::string& name) const;
    std::map<int, std::string> NamespacesUnder(int parentNumber) const;
    std::set<int> VisibleNamespaceSet() const;
    // A scope name as written in the qualified form the namespace records give it.
    std::string ResolveScopePath(const std::string& scope) const;
    // Whether the namespace of that path holds a namespace of the name.
    bool NamesNamespaceIn(const std::string& namespacePath, const std::string& name) const;

    // Variable lookup and expression helpers.
    VariantData FindVariable(int number) const;
    int EnclosingKind(nodNew* node);
    nodNew* EnclosingNode(nodNew* node);
    static bool IsRelationalKind(int kind);
    static bool IsPointerOrArrayType(const std::string& typeText);
    bool IsPointerOrArrayExpr(nodNew* node);
    std::string OperandPointerLevel(nodNew* node);
    bool IsMergedHeaderName(const std::string& name) const;
    // The two types mismatch for the type rules: both are known, neither the texts as
    // written nor their canonical forms match (SameCanonicalType), and in a C++ file neither
    // depends on a template parameter in force nor is a class type (IsOverloadableOperand),
    // and they are not two pointers to classes (ArePointersToClasses).
    bool OperandTypesDiffer(const std::string& first, const std::string& second);
    // Whether two non-empty type texts name the same type once spelled one way, with the
    // typedefs of the file and of its headers (core/types/canonical_type.h): what the rules
    // that compare types (kArgumentTypeMismatch, kReturnTypeMismatch,
    // kMismatchedOperandTypes, kMismatchedAssignedType) ask after the match of the texts
    // as written fails.
    bool SameCanonicalType(const std::string& first, const std::string& second);
    // Whether the type names a template parameter of the map, as written or in its
    // canonical form ("constexpr T", "const T &" are the parameter T), or depends on one
    // ("T *", "std :: vector < T >", "typename T :: size_type"): such a type is known only
    // once the template is instantiated, so it clashes with no other.
    bool NamesTemplateParameter(const TemplateParamMap& params, const std::string& type);
    // The type of a built-in addition or subtraction (plain or compound, kind) of a pointer
    // and an integer, or of two pointers: the pointer's type, or ptrdiff_t's; nothing when
    // the operator or the operands make no pointer arithmetic.
    std::optional<std::string> PointerArithmetic(int kind, const std::string& left, const std::string& right);
    // Whether a C++ type is a class type (or one the tables do not know, but no
    // enumeration): an operator on it may be an overloaded one, a value converts to or from
    // it through the class's constructors and conversion functions.
    bool IsOverloadableOperand(const std::string& type);
    // Whether both C++ types are pointers (one level) to class types: in code that compiles,
    // one converts to the other as a pointer to a derived class to one to its base.
    bool ArePointersToClasses(const std::string& first, const std::string& second);
    // Whether the value is the constant 0 or 1, which <stdbool.h>'s false and true stand
    // for, given to the boolean type: the values of that type, no clash with it.
    bool IsBooleanConstantFor(const std::string& type, nodNew* value);
    // In C an enumeration constant is an int: the type of an operand that names one, else
    // the type given. The type rules ask it after the declared types differ, so that an
    // enumeration variable and a constant of its own enumeration stay one type.
    std::string CEnumeratorType(nodNew* operand, const std::string& type);

    // ---- Operators, assignments, casts, the conditional operator and type rules ------
    // (expr/binary_operators.cpp, assignment_handlers.cpp, comma_cast_allocation.cpp,
    // unary_member_subscript.cpp, conditional_operator.cpp, complement_new_scope_stream.cpp,
    // expression_type_rules.cpp)

    // Rules kRedundantCast, kCastToPointer and kCastOfPointer of a cast to castType of an
    // operand of operandType.
    void CheckCastTypes(int line, const std::string& castType, const std::string& operandType,
                        const std::string& operandText);
    // A call of malloc, calloc, realloc, alloca or _alloca.
    static bool IsAllocCall(const nodNew* node);
    // The declared sizes of the array a subscript chain indexes, first dimension first;
    // -1 for a size that is no constant, empty when the array is no known variable.
    std::vector<int> GetDeclaredDims(nodNew* node);
    // Whether the node lies in the right operand of the nearest enclosing && or ||.
    static bool IsInLogicalRightOperand(const nodNew* node);
    // Rule kSideEffectInLogicalRightOperand for a call, an assignment or a ++/-- (its text
    // given) that lies in the right operand of the nearest enclosing && or ||.
    void CheckSideEffectInLogicalRight(const nodNew* node, const std::string& text);

private:
    // What one type-rule pass builds once and shares between the nodes it visits.
    struct ExprTypeContext;
    std::string ExprTypeOf(nodNew* node, ExprTypeContext& context, int depth);
    std::string ArithmeticExprType(nodNew* node, ExprTypeContext& context, int depth);
    std::string ComparisonExprType(nodNew* node, ExprTypeContext& context, int depth);
    std::string AssignmentExprType(nodNew* node, ExprTypeContext& context, int depth);
    std::string LeafExprType(nodNew* node, ExprTypeContext& context);
    // Rule kMismatchedOperandTypes for two known, mismatching operand types, neither a
    // null-pointer constant.
    void CheckMixedOperandTypes(nodNew* node, const std::string& leftType, const std::string& rightType,
                                rules::RuleId rule);
    // Rules kBooleanArithmeticOperand and kEnumArithmeticOperand of an arithmetic or
    // relational operator.
    void CheckBoolAndEnumOperands(nodNew* node, const std::string& leftType, const std::string& rightType,
                                  ExprTypeContext& context);

    // The operand type the binary operator rules test: the silent type, typedefs resolved.
    std::string BinaryOperandType(nodNew* operand);
    // Whether a C++ shift or bitwise operator is a call of an operator function: an operand
    // (the left one's type given) is of class type or a string literal. The rules on
    // built-in operands do not apply to it.
    bool CallsOperatorFunction(nodNew* node, const std::string& leftType);
    void CheckLeftOperandRules(nodNew* node, nodNew* parent, const std::string& leftType, const std::string& leftText);
    void CheckRightOperandRules(nodNew* node, const std::string& leftType, const std::string& rightType,
                                const std::string& rightText);
    void CheckComparisonRules(nodNew* node, const std::string& leftType, const std::string& rightType);
    std::string BinaryResultText(nodNew* node, const std::string& op, const std::string& leftType,
                                 const std::string& rightType, const std::string& leftText,
                                 const std::string& rightText);
    void CheckDivisionRules(nodNew* node, const std::string& leftType, const std::string& rightType,
                            const std::string& rightText, const std::string& resultText);
    // Rule kDivisionByZero for a '/' or '/=' whose divisor (its text given) is a constant
    // of value 0.
    void CheckDivisionByZero(nodNew* node, const std::string& divisorText);
    // A narrow unsigned operand of '<<' or '~': rule kUncastNarrowUnsignedOperand at line
    // now, or left to the parentheses around the operator.
    void NoteNarrowOperand(nodNew* node, nodNew* parent, const std::string& operandText, int line);

    // The assignment handler's records of its left and right operands.
    void RecordAssignmentOperands(nodNew* node, const std::string& leftText,
                                  const std::string& rightText, const std::string& assignText,
                                  std::size_t leftRecordsBefore, int previousWrite, CTypeInfo& types);
    void RecordSimpleAssignmentWrite(nodNew* node, const std::string& assignText, const std::string& rightText,
                                     int previousWrite);
    void RecordUnnamedAssignmentWrite(nodNew* node, const std::string& leftText, const std::string& rightText,
                                      int previousWrite);
    void CheckAssignmentRules(nodNew* node, int depth, const std::string& rightText, const std::string& assignText);

    // Rule kIndexOutOfBounds for the constant indexes of the outermost subscript of a
    // chain.
    void CheckSubscriptBounds(nodNew* node);
    // Replaces the top operand record by a copy with the text and an unknown type.
    void RelabelTopOperand(const std::string& text);
    // Records the read of the top operand record and pops it, when there are more operand
    // records than before.
    void ReadAndPopOperand(std::size_t recordsBefore, const std::string& op);

    std::string DispatchByKind(nodNew* node, nodNew* parent, int depth, std::string* logicalText, int scopeKind,
                               int literalKind);
    // One function-use record when a C++ operator resolves to an operator function.
    void RecordOperatorOverloadUse(nodNew* node);
    static const char* RelationalSpelling(int kind);
    static const char* AssignmentSpelling(int kind);
    // The return type text of what a call names (definition, declaration or library name).
    std::string CallReturnType(nodNew* call);
    // The two lists of ResolveName's global phase.
    VariantData ResolveGlobalName(const std::string& name, int limit);
    VariantData ResolveThroughUsing(const std::string& name, const VariantData& candidate);
    // Whether a namespace path is path or one of its unnamed namespaces, below it.
    bool IsPathOrUnnamedBelow(const std::string& qualified, const std::string& path) const;
    // The checked texts of a node's children, in source order, joined by the handler.
    std::string CheckChild(nodNew* child, nodNew* node, int depth);

public:
    // ---- Logical operators and condition parts (expr/logical_handlers.cpp, ------------
    // condition_labels.cpp)

    // Whether the operator whose kind was just appended to the trail starts a chain of its
    // own: it joins only when the entry before its own was left by the innermost open && or
    // || at its latest mark, so that operator encloses it with nothing marking in between.
    bool IsOutermostLogical() const;
    // The label under which an operand stands in the formula of the top record: the
    // formula a joined operator left there (the left variant takes it away), else the
    // condition part of the operand, '!' and parentheses passed over, made when new.
    std::string LeftConditionLabel(nodNew* operand);
    std::string RightConditionLabel(nodNew* operand);
    // The label of the first part with that text; empty for none.
    static std::string FindConditionLabel(const std::vector<ConditionPartData>& parts, const std::string& partText);
    // The number of '|' and '&' characters of a text.
    static int CountLogicalOperators(const std::string& text);

private:
    // Both handlers; kind is that of && (31) or || (32).
    std::string CheckLogicalOperator(nodNew* node, int depth, int kind);
    // The handler's only work inside a checked library-call argument: both operands.
    std::string CheckDeferredLogical(nodNew* node, int depth, int kind);
    // The label of a checked operand whose text is given: a formula left by a joined
    // operator first, then a numeric text as it stands, else the condition label.
    std::string OperandConditionLabel(const std::string& operandText, nodNew* operand, bool left);
    // The condition part of an operand ('!' and parentheses passed over) in the top record,
    // made when the record has none of that text; the label with one '!' per negation.
    std::string ConditionPartLabel(nodNew* operand);
    // Rule kTooManyLogicalConditions when a completed && expression has more conditions
    // than allowed.
    void CheckConditionCount(const LogicExpData& record);

public:
    void AddPendingArgument(const PendingArgument& record) { file.pendingArgumentMap.emplace(record.caller, record); }

    // ---- Identifiers and literal typing (expr/identifiers.cpp, primary_handlers.cpp,
    // literal_typing.cpp; the types of members and derived types: MemberTypeLookup) --
    // Whether any scope on the scope stack is a class body.
    bool IsInClassBody() const;
    // A name a lambda captures ("[p]", "[&p]", "[x = p]") is read where the lambda stands:
    // the read of the variable it denotes at the line, if any.
    void RecordCapturedName(const std::string& name, int line);
    // Whether the tree holds an operator; accesses and subscripts look at both sides,
    // parentheses and unary '*' and '&' at their operand.
    static bool HasOperator(const nodNew* node);
    // "bool", "BOOL", "boolean" and "int_e".
    static bool IsBoolType(const std::string& typeText);
    // The type of a function name in a C file: its declaration's type, else the return
    // type of the last definition of that name.
    std::string FunctionNameType(const std::string& name);

private:
    // Pushes the operand record of a name that denotes a variable and notes what the
    // expression-wide state keeps of it.
    void NoteVariableOperand(const nodNew* node, const VariantData& variable);
    // The operand record, at the line, of the variable a plain object name denotes ("s" of
    // "s.f", "s.f(x)"): the access reads it. Nothing when the name is no variable's.
    void NoteObjectOperand(const nodNew* object, int line);
    // A definition of the file with no class qualifier has this name.
    bool IsFreeFunctionName(const std::string& name) const;
    std::string LeafType(nodNew* node);
    // The return type of what a call names.
    std::string CallResultType(nodNew* call);
    // The base type of a type text is one of the template parameters.
    static bool IsTemplateParamOf(const std::string& typeText, const TemplateParamMap& params);

public:
    // ---- Call arguments, C library calls, name characters, operator overloads --------
    // (expr/call_arguments.cpp, expr/library_calls.cpp, expr/name_characters.cpp,
    // expr/operator_overloads.cpp)
    // A call of definition `function` (1 or more): arguments checked and recorded, rules
    // kArgumentCountMismatch, kVoidArgument, kArgumentTypeMismatch and kRecursiveCall, the
    // use record and the callee list; the call's text.
    std::string CheckCallArgs(nodNew* node, int function, int depth);
    // A call of a declared-only function (minus its declaration number): no rule.
    std::string CheckDeclCallArgs(nodNew* node, int declaration, int depth);
    std::string CheckResolvedCallArgs(nodNew* node, int callee, bool definition, int depth);
    // CheckCallArgs for a callee given by name, with the content of the call's
    // parentheses (null: none) and the call's first and last line.
    std::string CheckNamedCallArgs(int function, const std::string& calleeName, nodNew* arguments, int firstLine,
                                   int lastLine, int depth);
    // The argument steps, given the arguments last first: each argument is checked, the
    // top list of the argument-text stack receives their texts, and a variable argument
    // is recorded as read or written by what the callee does with the parameter
    // (RecordArgUses) or as passed (RecordArgPasses, use kind 9). The texts joined by ",".
    std::string RecordArgUses(const std::vector<nodNew*>& argumentsLastFirst, int function);
    std::string RecordArgPasses(const std::vector<nodNew*>& argumentsLastFirst, int unused);
    // The arguments of a call's parentheses content, last first (commas lean to the left).
    static std::vector<nodNew*> CollectCallArguments(nodNew* content);
    // A call of a name the file neither defines nor declares: the C library rules, the
    // stream-use, program-end, use and library-call records; the call's text.
    std::string CheckLibCall(nodNew* node, int depth);
    // Whether operand types fit the parameter types of an operator function (a member
    // one takes the object, compared with objectText, as its first operand).
    bool MatchOperatorParams(const std::vector<std::string>& operandTypes, const std::vector<std::string>& paramTypes,
                             const std::string& objectText, int classNumber);
    // Whether the parameter of a free operator function takes the operand as an object of
    // the class or enumeration it names (not a built-in type converted to it).
    static bool TakesOperandOfItsClass(const std::string& paramType, const std::string& operandType);
    // Compatible types, or compatible once the shorter one is read as a reference.
    bool IsTypeOrRefCompatible(const std::string& first, const std::string& second);

    // The argument-text stack: the call handler pushes an empty list per call and pops it.
    void PushArgumentTexts() { walk.argumentTextStack.emplace_back(); }
    void PopArgumentTexts() {
        if (!walk.argumentTextStack.empty()) walk.argumentTextStack.pop_back();
    }

private:
    // The argument loop behind RecordArgUses (recordUses) and RecordArgPasses; the texts.
    std::vector<std::string> CheckCallArgumentList(const std::vector<nodNew*>& argumentsLastFirst, int function,
                                                   bool recordUses);
    // The read or write of a variable argument by the parameter at `position`, or a
    // pending record while the callee's parameters are not known.
    void RecordArgumentByParameter(const OperandRecord& operand, const std::string& argumentText, int function,
                                   int position, int previousWrite);
    void AddArgumentPassRecord(const OperandRecord& operand, int position);
    // Rules kArgumentCountMismatch, kVoidArgument and kArgumentTypeMismatch of a call of
    // definition `function`.
    void CheckArgumentsAgainstParams(int function, const std::string& calleeText,
                                     const std::vector<nodNew*>& arguments, int argumentCount, bool templateExempt);

public:
    // A function-use record of a call with the fields every call check fills alike.
    FunUseData MakeCallUseRecord(const std::string& calleeText, int firstLine, int lastLine, int resolved) const;
    // The called number joins the callee list once.
    void NoteCallee(int function);

private:
    std::vector<std::string> TopArgumentTexts() const;
    // The rules and records that the library function's name alone decides.
    void CheckLibraryName(const std::string& name);
    void AddStreamUseRecord(const std::string& name, bool output);
    void AddCalleeReadRecord(const VariantData& variable, const std::string& name);
    // The resolved number of a library callee: special name + 10000, variable + 20000,
    // -9999 for neither.
    int ResolveLibCallee(const std::string& name);
    // std::abort (), std::exit () and the standard library's other functions that do not
    // return, which no declaration of the file resolves: recorded as calls of the library
    // function, as the plain name is, so that the paths through them end.
    void RecordStdNoReturnCall(nodNew* call, const std::string& scopeText, const std::string& name);
    // The declaration an operator resolves to when no definition does: minus its number.
    int FindOperatorDeclaration(const std::string& operatorText, const std::vector<std::string>& operandTypes);

public:
    // ---- Calls: member and qualified calls, the call node (expr/call_resolution.cpp,
    // expr/call_handlers.cpp; resolution by argument types: CallResolver) -----------
    // The first definition of the name that serves a call from the class; 0 when none.
    int FindFunctionByName(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // The first declaration of the name that fits; -9999 when none.
    int MatchFunctionDecl(int namespaceNumber, int classNumber, const std::string& name,
                          const std::vector<std::string>& argTypes);
    // The class's constructor that takes the types: a definition, else minus a declaration; 0 none.
    int FindConstructor(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    void AddTemporaryConstructorCall(nodNew* call);
    // Whether a plain-name call is a temporary of a class rather than a call of target, a
    // namesake function that cannot take the arguments.
    bool NamesClassRatherThan(nodNew* call, int target);
    // "p(3)" of an object whose class has a call operator (call_operator_calls.cpp): that
    // operator function's number (0 none), and its call filed.
    int CallOperatorOf(nodNew* call);
    void AddCallOperatorCall(nodNew* call);
    // An operator function's parameter types, a parameter of a template parameter's type
    // taking the operand's type.
    // An operand's type for the choice of an operator function: a temporary of a class is
    // of that class.
    std::string OperatorOperandType(nodNew* operand);
    std::vector<std::string> DeducedOperatorParams(const FunNameData& definition,
                                                   const std::vector<std::string>& operandTypes);
    void AddNewConstructorCall(nodNew* node);
    // Objects made without a written call (object_construction_calls.cpp): "T x{a, b};" (the
    // declarator's walk filed a call after useNumberBefore, the list re-chooses it), "T x = y;"
    // and "T x = {a};", "return {a, b};" of a function returning a class.
    void ChooseBraceDeclaratorConstructor(int useNumberBefore, const std::string& listText, int line);
    void AddCopyInitialisationCall(const std::string& typeText, const std::string& marks, nodNew* initialiser);
    void AddReturnedListConstructorCall(nodNew* returned);
    // The constructor of the type's class that takes that many arguments (name: its name); 0 none.
    int ListConstructor(const std::string& typeText, std::size_t elements, std::string& name);
    void AddListConstructorCall(const std::string& typeText, const std::string& listText, int line);
    // Calls whose callee is a member access (obj.f, p->f) or a '::' name (N::f, ::f).
    std::string CheckMemberCall(nodNew* call, int depth);
    std::string CheckQualifiedCall(nodNew* call, int depth);

    // What the declaration searches give when nothing fits.
    static constexpr int kUnresolvedDeclaration = -9999;

    // ---- The object of a member call and its class (expr/object_class.cpp) ----------
    // The class of the object a member access reads ("obj" of obj.f(), p of p->f()): a
    // variable, a member of this or of another object, *this, an element, a call's result,
    // a smart pointer's target through '->'; -1 when not worked out.
    int ObjectClassOf(nodNew* object, bool throughArrow);
    // The class a type text names, qualifiers and pointer marks aside; through '->' a
    // class template's first argument when the type is no pointer (a smart pointer); -1 none.
    int ClassOfTypeText(const std::string& typeText, bool throughArrow);
    // The member function a call of the name on an object of the class takes: a definition
    // of the class or a base whose types fit, else a declaration whose types fit, else a
    // definition with a fitting number of arguments, else (byNameToo) one of the name; 0 when none.
    int ResolveMemberCallee(int classNumber, const std::string& member, const std::vector<std::string>& argTypes,
                            bool byNameToo = true);
    // A data member of the class or of one of its bases; id 0 when none.
    VariantData MemberVariableOf(int classNumber, const std::string& name) const;
    // "a.get()->f()", "Instance()->f()": the parser puts the call of f under the access; it
    // is checked as a member call of the access's object. Empty when the object's class or
    // the member is not worked out (the caller then checks it by name).
    std::optional<std::string> CheckChainedMemberCall(nodNew* call, nodNew* access, int depth);
    // The member calls of a closing class whose object is one of its members declared
    // after the call: linked and filed now.
    void BindPendingMemberCalls(int classId);

private:
    // The ultimate literal types of the arguments, in source order.
    std::vector<std::string> CallArgumentTypes(const std::vector<nodNew*>& lastFirst);
    // The argument step of the resolvers: the arguments of the call's parentheses (last
    // first) passed and their checked texts joined by ","; any other argument part is its
    // token text and no argument.
    std::string PassCallArguments(nodNew* call, std::vector<nodNew*>& lastFirst);
    // A function-use record of the call with the fields every call fills alike.
    void AddCallUseRecord(nodNew* call, const std::string& calleeText, int resolved,
                          std::vector<std::string> argumentTexts);
    std::string CheckPlainNameCall(nodNew* node, nodNew* parent, int depth);
    // The return type text of what a plain-name call resolved to.
    std::string ResolvedReturnType(int target) const;
    // The type text of an object expression for ObjectClassOf: the declared type with its
    // pointer marks, "#N" for class N itself (this); nesting counts the auto initialisers
    // and calls read on the way.
    std::string ObjectTypeText(nodNew* node, int nesting);
    std::string AutoInitialiserType(const VariantData& variable, int nesting);
    std::string ElementTypeText(const std::string& containerType);
    // A member call whose object is a member declared further down the class, kept for
    // the class's close; false when the object is no such name.
    bool KeepPendingMemberCall(nodNew* access, const std::string& calleeText, const std::string& member,
                               const std::vector<std::string>& argTypes, const std::vector<std::string>& argumentTexts);
};
