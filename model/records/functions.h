#pragma once
// Function records: definitions (FunctionInfo with its return statements), the function
// list of the reformatter (FunNameData), declarations (FunDeclData), calls (FunUseData),
// C library calls (LibCallData) and the library calls that end the program (ExitData).
//
// Members are listed in record order; the comment of each gives its position (as the
// file layouts count it) and what the stages put there. A new record holds 0, false and
// empty everywhere.
#include <map>
#include <string>
#include <vector>

#include "model/records/declarations.h"
#include "model/records/field_table.h"

// Functions of headers inlined into a source carry ids from here on; the metric file, the
// reports and the rule engine leave them out.
inline constexpr int kFirstHeaderFunctionId = 70000;

// One return statement of a function.
struct RetData {
    int index = 0;       // 1: position within its function, from 1
    int intCol12 = 0;    // 2: kind of return (2: without a value)
    int funId = 0;       // 3: owning function
    int line = 0;        // 4: line of the return point
    int spare = 0;       // 5: brace depth at the return (1: directly in the body)
    int ownerLine = 0;   // 6: start line of the innermost enclosing block
    int intCol42 = 0;    // 7
    int endLine = 0;     // 8: line where the statement ends
    std::string text{};  // 9: text of the statement

    bool operator==(const RetData&) const = default;
};

// One function definition as the rule checker records it.
struct FunctionInfo {
    int id = 0;                           // 1: function number; key of the function table
    int intCol90 = 0;                     // 2: number of the matching declaration, 0 none
    int namespaceId = 0;                  // 3: enclosing namespace (0 file scope, -1 member)
    std::string fixedText{};              // 4: first text of the function's FunNameData
    std::string spareText{};              // 5: second text of the function's FunNameData
    std::string name{};                   // 6
    std::string retType{};                // 7: return type text
    int declStartLine = 0;                // 8: first line of the definition
    int bodyStartLine = 0;                // 9: line of the body's '{'
    std::vector<RetData> returns{};       // 10: return statements in order
    int endLine = 0;                      // 11: line of the body's '}'
    bool returnsLoaded = false;           // 12: defined flag
    std::vector<std::string> textList{};  // 13
    std::string spareText2{};             // 14
    int entryCount = 0;                   // 15: always 1
    int exitCount = 0;                    // 16: return points, +1 when none is at depth 1
    std::vector<int> calleeIds{};         // 17: called functions in call order (repeats kept)
    std::map<int, int> idSet{};           // 18: read-class set: each class number maps to itself
    std::map<int, int> spareIdMap{};      // 19
    std::map<int, int> spareMapA{};       // 20
    std::string calleeText{};             // 21: called function numbers joined by ","
    bool flagCol36 = false;               // 22: inline flag
    int intCol42 = 0;                     // 23: deepest scope nesting in the body
    int intCol48 = 0;                     // 24: variables the definition added
    int intCol72 = 0;                     // 25: access code (5 public, 6 private, 7 protected)
    int classId = 0;                      // 26: owning class; 0 or less: none
    bool flagCol60 = false;               // 27
    bool isStatic = false;                // 28
    int intCol78 = 0;                     // 29: file number
    TemplateParamMap spareMapB{};         // 30: template parameters in force

    // The positional fields under what they hold, for the rules and metrics that read them.
    int MatchingDeclaration() const { return intCol90; }
    int DeepestNesting() const { return intCol42; }
    int AddedVariables() const { return intCol48; }
    int Access() const { return intCol72; }
    int FileNumber() const { return intCol78; }

    bool operator==(const FunctionInfo&) const = default;
};

// One function definition as the reformatter lists it, in source order.
struct FunNameData {
    int ordinal = 0;                        // 1: function number (position in the list + 1)
    std::string spareText1{};               // 2: first text
    std::string spareText2{};               // 3: second text
    std::string name{};                     // 4: the function's own name
    std::string spareText3{};               // 5: class qualifier X of a member defined as X::f
    std::string text2{};                    // 6: return type text (declaration words)
    std::vector<std::string> paramTypes{};  // 7: one type text per parameter
    int intCol6 = 0;                        // 8: parameter count
    int intCol12 = 0;                       // 9: defaulted-parameter count
    bool spareFlag = false;                 // 10: the parameter list ends with "..."
    std::vector<int> spareIntList{};        // 11
    std::string spareText4{};               // 12
    std::vector<VariantData> params{};      // 13: parameter records in order
    int spareInt1 = 0;                      // 14: line where the head starts
    int spareInt2 = 0;                      // 15: line of the body's '}'
    std::map<int, int> spareIdMap{};        // 16
    std::vector<int> spareIntList2{};       // 17
    bool spareFlag1 = false;                // 18
    bool spareFlag2 = false;                // 19
    bool spareFlag3 = false;                // 20
    int spareInt3 = 0;                      // 21
    int intCol18 = 0;                       // 22: file number of the definition
    int spareInt4 = 0;                      // 23: owning class; below 1: free function
    int spareInt5 = 0;                      // 24: enclosing namespace (0 file scope)
    TemplateParamMap spareMapB{};           // 25: template parameters in force

    bool operator==(const FunNameData&) const = default;
};

// One function declaration.
struct FunDeclData {
    int id = 0;                             // 1: declaration number
    int intCol6 = 0;                        // 2: line of the declaration
    int intCol42 = 0;                       // 3: access (5 public, 6 private, 7 protected)
    int intCol18 = 0;                       // 4: virtual kind (1, 2 virtual, 3 pure)
    int classId = 0;                        // 5: declaring class; negative: none
    int intCol36 = 0;                       // 6: const flag
    int intCol30 = 0;                       // 7: friend flag
    int intCol24 = 0;                       // 8: 1 for a member declared "= default" or "= delete"
    int intCol48 = 0;                       // 9: defaulted-parameter count
    int namespaceId = 0;                    // 10
    int isStatic = 0;                       // 11
    int spareInt1 = 0;                      // 12: scope key
    int spareInt2 = 0;                      // 13: line where the declaring scope closes
    int spareInt3 = 0;                      // 14: extern flag
    std::string name{};                     // 15: key of the declaration table
    std::string text2{};                    // 16: return type text
    std::string spareText{};                // 17
    std::vector<std::string> paramTypes{};  // 18
    std::vector<VariantData> params{};      // 19
    TemplateParamMap spareMapB{};           // 20: template parameters in force

    // The positional fields under what they hold, for the rules that read them.
    int DeclLine() const { return intCol6; }
    int Access() const { return intCol42; }
    int VirtualKind() const { return intCol18; }
    int FriendFlag() const { return intCol30; }
    // A defaulted or deleted member has no body to be written.
    bool IsDefaultedOrDeleted() const { return intCol24 != 0; }
    int DefaultedParameterCount() const { return intCol48; }

    bool operator==(const FunDeclData&) const = default;
};

// One call of a function (or use of an overloaded operator).
struct FunUseData {
    int id = 0;                            // 1: use number
    int clientFunSeq = 0;                  // 2: calling function
    std::string clientFunName{};           // 3
    std::string serverFunName{};           // 4: called name as written
    int intCol12 = 0;                      // 5: statement line
    int callLine = 0;                      // 6: first line of the call
    int intCol24 = 0;                      // 7: last line of the call + 1
    int serverFunSeq = 0;                  // 8: called function (negative: minus a declaration number)
    std::string spareText{};               // 9
    int intCol42 = 0;                      // 10: kCallsNoReturn for a called function marked
                                           //     as never returning, else -1
    int intCol36 = 0;                      // 11
    std::vector<std::string> textItems{};  // 12: argument texts
    std::string spareText2{};              // 13: argument texts as one text
    int intCol48 = 0;                      // 14: brace depth
    int intCol54 = 0;                      // 15: start line of the innermost block

    static constexpr int kCallsNoReturn = 1;
    bool CallsNoReturn() const { return intCol42 == kCallsNoReturn; }
    void MarkCallsNoReturn() { intCol42 = kCallsNoReturn; }

    bool operator==(const FunUseData&) const = default;
};

// One call of a C library function.
struct LibCallData {
    int callKey = 0;         // 1: function body that holds the call (0 outside bodies)
    std::string libName{};   // 2: the library function's text
    std::string callText{};  // 3

    bool operator==(const LibCallData&) const = default;
};

// One call that ends the program (exit and its kin); key of its table: the calling function.
struct ExitData {
    int line = 0;        // 1: line of the call
    int braceDepth = 0;  // 2
    int callKind = 0;    // 3: 1 exit, 2 _exit, 3 _cexit, 4 _c_exit
    int ownerLine = 0;   // 4: start line of the innermost enclosing block
    std::string name{};  // 5: the called function's name

    bool operator==(const ExitData&) const = default;
};

namespace model {

template <>
struct RecordFields<RetData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(RetData, index),     KELVO_FIELD(RetData, intCol12), KELVO_FIELD(RetData, funId),
        KELVO_FIELD(RetData, line),      KELVO_FIELD(RetData, spare),    KELVO_FIELD(RetData, ownerLine),
        KELVO_FIELD(RetData, intCol42),  KELVO_FIELD(RetData, endLine),  KELVO_FIELD(RetData, text)};
};

template <>
struct RecordFields<FunctionInfo> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FunctionInfo, id),            KELVO_FIELD(FunctionInfo, intCol90),
        KELVO_FIELD(FunctionInfo, namespaceId),   KELVO_FIELD(FunctionInfo, fixedText),
        KELVO_FIELD(FunctionInfo, spareText),     KELVO_FIELD(FunctionInfo, name),
        KELVO_FIELD(FunctionInfo, retType),       KELVO_FIELD(FunctionInfo, declStartLine),
        KELVO_FIELD(FunctionInfo, bodyStartLine), KELVO_FIELD(FunctionInfo, returns),
        KELVO_FIELD(FunctionInfo, endLine),       KELVO_FIELD(FunctionInfo, returnsLoaded),
        KELVO_FIELD(FunctionInfo, textList),      KELVO_FIELD(FunctionInfo, spareText2),
        KELVO_FIELD(FunctionInfo, entryCount),    KELVO_FIELD(FunctionInfo, exitCount),
        KELVO_FIELD(FunctionInfo, calleeIds),     KELVO_FIELD(FunctionInfo, idSet),
        KELVO_FIELD(FunctionInfo, spareIdMap),    KELVO_FIELD(FunctionInfo, spareMapA),
        KELVO_FIELD(FunctionInfo, calleeText),    KELVO_FIELD(FunctionInfo, flagCol36),
        KELVO_FIELD(FunctionInfo, intCol42),      KELVO_FIELD(FunctionInfo, intCol48),
        KELVO_FIELD(FunctionInfo, intCol72),      KELVO_FIELD(FunctionInfo, classId),
        KELVO_FIELD(FunctionInfo, flagCol60),     KELVO_FIELD(FunctionInfo, isStatic),
        KELVO_FIELD(FunctionInfo, intCol78),      KELVO_FIELD(FunctionInfo, spareMapB)};
};

template <>
struct RecordFields<FunNameData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FunNameData, ordinal),       KELVO_FIELD(FunNameData, spareText1),
        KELVO_FIELD(FunNameData, spareText2),    KELVO_FIELD(FunNameData, name),
        KELVO_FIELD(FunNameData, spareText3),    KELVO_FIELD(FunNameData, text2),
        KELVO_FIELD(FunNameData, paramTypes),    KELVO_FIELD(FunNameData, intCol6),
        KELVO_FIELD(FunNameData, intCol12),      KELVO_FIELD(FunNameData, spareFlag),
        KELVO_FIELD(FunNameData, spareIntList),  KELVO_FIELD(FunNameData, spareText4),
        KELVO_FIELD(FunNameData, params),        KELVO_FIELD(FunNameData, spareInt1),
        KELVO_FIELD(FunNameData, spareInt2),     KELVO_FIELD(FunNameData, spareIdMap),
        KELVO_FIELD(FunNameData, spareIntList2), KELVO_FIELD(FunNameData, spareFlag1),
        KELVO_FIELD(FunNameData, spareFlag2),    KELVO_FIELD(FunNameData, spareFlag3),
        KELVO_FIELD(FunNameData, spareInt3),     KELVO_FIELD(FunNameData, intCol18),
        KELVO_FIELD(FunNameData, spareInt4),     KELVO_FIELD(FunNameData, spareInt5),
        KELVO_FIELD(FunNameData, spareMapB)};
};

template <>
struct RecordFields<FunDeclData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FunDeclData, id),          KELVO_FIELD(FunDeclData, intCol6),
        KELVO_FIELD(FunDeclData, intCol42),    KELVO_FIELD(FunDeclData, intCol18),
        KELVO_FIELD(FunDeclData, classId),     KELVO_FIELD(FunDeclData, intCol36),
        KELVO_FIELD(FunDeclData, intCol30),    KELVO_FIELD(FunDeclData, intCol24),
        KELVO_FIELD(FunDeclData, intCol48),    KELVO_FIELD(FunDeclData, namespaceId),
        KELVO_FIELD(FunDeclData, isStatic),    KELVO_FIELD(FunDeclData, spareInt1),
        KELVO_FIELD(FunDeclData, spareInt2),   KELVO_FIELD(FunDeclData, spareInt3),
        KELVO_FIELD(FunDeclData, name),        KELVO_FIELD(FunDeclData, text2),
        KELVO_FIELD(FunDeclData, spareText),   KELVO_FIELD(FunDeclData, paramTypes),
        KELVO_FIELD(FunDeclData, params),      KELVO_FIELD(FunDeclData, spareMapB)};
};

template <>
struct RecordFields<FunUseData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FunUseData, id),            KELVO_FIELD(FunUseData, clientFunSeq),
        KELVO_FIELD(FunUseData, clientFunName), KELVO_FIELD(FunUseData, serverFunName),
        KELVO_FIELD(FunUseData, intCol12),      KELVO_FIELD(FunUseData, callLine),
        KELVO_FIELD(FunUseData, intCol24),      KELVO_FIELD(FunUseData, serverFunSeq),
        KELVO_FIELD(FunUseData, spareText),     KELVO_FIELD(FunUseData, intCol42),
        KELVO_FIELD(FunUseData, intCol36),      KELVO_FIELD(FunUseData, textItems),
        KELVO_FIELD(FunUseData, spareText2),    KELVO_FIELD(FunUseData, intCol48),
        KELVO_FIELD(FunUseData, intCol54)};
};

template <>
struct RecordFields<LibCallData> {
    static constexpr std::tuple kFields{KELVO_FIELD(LibCallData, callKey), KELVO_FIELD(LibCallData, libName),
                                        KELVO_FIELD(LibCallData, callText)};
};

template <>
struct RecordFields<ExitData> {
    static constexpr std::tuple kFields{KELVO_FIELD(ExitData, line), KELVO_FIELD(ExitData, braceDepth),
                                        KELVO_FIELD(ExitData, callKind), KELVO_FIELD(ExitData, ownerLine),
                                        KELVO_FIELD(ExitData, name)};
};

}  // namespace model
