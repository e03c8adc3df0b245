#pragma once
// The layouts of the main intermediate file (.qk): the header and setting records, the
// statement records, the edge and include records, and the clause lines of .for. The
// declaration, class and exception records are in qk_declaration_layouts.h.
//
// Every .qk record starts with its code in six columns; most carry an ordinal after it, a
// running number of the records of that code that the writer counts and the loader passes
// over (or keeps, where the record has an ordinal of its own).
#include "model/auxformat/record_layout.h"
#include "model/records/records.h"

namespace model::auxformat::layouts {

// ---- Header and setting records ------------------------------------------------------------
// 000: the line counts of the source and of the formatted text.
inline constexpr auto kQkHeader = Layout<NoRecord>("000", kExact, Code(), Number("sourceLines"),
                                                   Number("formattedLines"), Number("sourceBlankLines"));
// 011: the file defines a function named main.
inline constexpr auto kMainFlag = Layout<NoRecord>("011", kExact, Code(), Flag("definesMain"));
// 008: one conditional expression.
inline constexpr auto kCondOp = Layout<CondOpData>(
    "008", kExact, Code(), Number(&CondOpData::number), Number(&CondOpData::opLine), Number(&CondOpData::secondLine),
    Number(&CondOpData::colonLine), Number(&CondOpData::thirdLine), Number(&CondOpData::endLine),
    Number(&CondOpData::firstLine), Number(&CondOpData::stmtLine), Number(&CondOpData::blockLine),
    Text(&CondOpData::condText), NextText(&CondOpData::secondText), NextText(&CondOpData::thirdText));
// 016: a range of lines that can never run.
inline constexpr auto kUnreachableRange =
    Layout<ConditionData>("016", kExact, Code(), Number("ordinal"), Number(&ConditionData::startLine),
                          Number(&ConditionData::endLine), Number(&ConditionData::kind));
// 018: a statement whose body the reformatter enclosed in braces of its own.
inline constexpr auto kAddedBrace = Layout<NoRecord>("018", kExact, Code(), Number("ordinal"), Number("blockKind"),
                                                     Number("statementNumber"), Number("keywordLine"));
// 025, 026, 028, 033, 035, 036: one number (026 and 033 are written, none filled).
consteval auto NumberLayout(std::string_view code) {
    return Layout<NoRecord>(code, kExact, Code(), Number("ordinal"), Number("value"));
}
inline constexpr auto kIntSet = NumberLayout("026");
inline constexpr auto kIntList = NumberLayout("033");
// 031: two numbers.
inline constexpr auto kIntPair =
    Layout<NoRecord>("031", kExact, Code(), Number("ordinal"), Number("first"), Number("second"));
// 034: two numbers and a text (read, never written).
inline constexpr auto kNumbersText =
    Layout<NoRecord>("034", kExact, Code(), Number("ordinal"), Number("first"), Number("second"), Text("text"));
// 039: the line of a local declaration, by function number.
inline constexpr auto kLocalDecl = Layout<NoRecord>("039", kExact, Code(), Number("functionNumber"), Number("line"));
// 061: a declaration or parameter has the type BOOL; one has the type bool.
inline constexpr auto kBoolTypeFlags =
    Layout<NoRecord>("061", kExact, Code(), Flag("declaresBOOL"), Flag("declaresBool"));
// 205: the operator and operand counts. They count the preprocessed text of the whole file,
// so they outgrow six columns on real files (opcodes/arc-opc.c: 1,629,088 operators from
// operand-index macros that each expand to a chain of "+1"), and a wider number would shift
// the later columns out of the reader's reach: each count has the eleven columns of any int
// (a sign and ten digits).
consteval FieldSpec CountColumn(std::string_view name) { return Number(name, 11); }
inline constexpr auto kCountSummary = Layout<NoRecord>(
    "205", kExact, Code(), CountColumn("totalOperators"), CountColumn("totalOperands"),
    CountColumn("distinctOperators"), CountColumn("distinctOperands"), CountColumn("distinctVocabulary"),
    CountColumn("totalVocabulary"), CountColumn("operationFactors"));
// 073 (Java), 107 (variable names by number), 283 (brace layouts), 295 (source files by
// formatted line): a text by number.
consteval auto KeyTextLayout(std::string_view code) {
    return Layout<NoRecord>(code, kExact, Code(), Number("ordinal"), Number("key"), Text("text"));
}
inline constexpr auto kJavaText = KeyTextLayout("073");
inline constexpr auto kReturnText = KeyTextLayout("107");
inline constexpr auto kBraceLayout = KeyTextLayout("283");
inline constexpr auto kLineFile = KeyTextLayout("295");
// 296: the first declaration of a tag.
inline constexpr auto kStorage = Layout<StorageData>("296", kExact, Code(), Number("ordinal"),
                                                     Number(&StorageData::tagKind), Flag(&StorageData::isStatic),
                                                     Text("name"));

// ---- Statement records ---------------------------------------------------------------------
inline constexpr auto kFor = Layout<ForData>(
    "009", kExact, Code(), Number(&ForData::ordinal), Number(&ForData::beginLine), Number(&ForData::initLine),
    Number(&ForData::condLine), Number(&ForData::incrLine), Number(&ForData::startLine), Number(&ForData::endLine),
    Number(&ForData::ownerLine), Number(&ForData::funSeq));
inline constexpr auto kWhile = Layout<WhileData>(
    "013", kExact, Code(), Number(&WhileData::ordinal), Number(&WhileData::beginLine), Number(&WhileData::condLine),
    Number(&WhileData::startLine), Number(&WhileData::endLine), Number(&WhileData::ownerLine),
    Number(&WhileData::funSeq), Text(&WhileData::condText));
inline constexpr auto kDo = Layout<DoData>(
    "015", kExact, Code(), Number(&DoData::ordinal), Number(&DoData::beginLine), Number(&DoData::startLine),
    Number(&DoData::whileLine), Number(&DoData::condLine), Number(&DoData::endLine), Number(&DoData::ownerLine),
    Number(&DoData::funSeq), Text(&DoData::condText));
// 017: a label name and a line.
inline constexpr auto kGotoLabel =
    Layout<NoRecord>("017", kExact, Code(), Number("ordinal"), Number("line"), FixedText("name", 30));
// 019: the name is the label table's key.
inline constexpr auto kLabel =
    Layout<LabelData>("019", kExact, Code(), Number("ordinal"), Number(&LabelData::labelLine),
                      Number(&LabelData::ownerLine), FixedText("labelName", 30));
// 020: the continue line is the continue table's key.
inline constexpr auto kContinue = Layout<ContinueData>(
    "020", kExact, Code(), Number("ordinal"), Number("continueLine"), Number(&ContinueData::ownerLine),
    Number(&ContinueData::exitLine), Number(&ContinueData::exitType));
inline constexpr auto kBreak = Layout<BreakData>(
    "021", kExact, Code(), Number("ordinal"), Number(&BreakData::breakLine), Number(&BreakData::exitType),
    Number(&BreakData::breakArg), Number(&BreakData::exitLine), Number(&BreakData::ownerLine),
    Number(&BreakData::ownerType));
inline constexpr auto kSwitch = Layout<SwitchData>(
    "022", kExact, Code(), Number(&SwitchData::ordinal), Number(&SwitchData::beginLine), Number(&SwitchData::condLine),
    Number(&SwitchData::startLine), Number(&SwitchData::endLine), Number(&SwitchData::ownerLine),
    Number(&SwitchData::funSeq), Text(&SwitchData::condText));
inline constexpr auto kCase = Layout<CaseData>(
    "023", kExact, Code(), Number(&CaseData::ordinal), Number(&CaseData::switchBeginLine),
    Number(&CaseData::beginLine), Number(&CaseData::auxLine), Number(&CaseData::startLine), Number(&CaseData::endLine),
    Flag(&CaseData::caseFlag), Number(&CaseData::ownerLine), Flag(&CaseData::endsWithBreak),
    Number(&CaseData::funSeq), Text(&CaseData::caseText));
inline constexpr auto kElse = Layout<ElseData>(
    "024", kExact, Code(), Number(&ElseData::ordinal), Number(&ElseData::prevBeginLine), Number(&ElseData::beginLine),
    Number(&ElseData::startLine), Number(&ElseData::endLine), Number(&ElseData::ownerLine), Number(&ElseData::funSeq),
    Number(&ElseData::ifBeginLine));
// 029 and 292: the start line stands before the condition line.
inline constexpr auto kIf = Layout<IfData>(
    "029", kExact, Code(), Number("ordinal"), Number(&IfData::beginLine), Number(&IfData::startLine),
    Number(&IfData::condLine), Number(&IfData::endLine), Number(&IfData::ownerLine), Number(&IfData::funSeq),
    Text(&IfData::condText));
inline constexpr auto kGoto = Layout<GotoData>("040", kExact, Code(), Number("ordinal"), Number(&GotoData::gotoLine),
                                               Number(&GotoData::nestLevel), Number(&GotoData::ownerLine),
                                               FixedText(&GotoData::targetLabel, 30));
inline constexpr auto kElseIf = Layout<ElseIfData>(
    "292", kExact, Code(), Number("ordinal"), Number(&ElseIfData::beginLine), Number(&ElseIfData::startLine),
    Number(&ElseIfData::condLine), Number(&ElseIfData::endLine), Number(&ElseIfData::ownerLine),
    Number(&ElseIfData::ifBeginLine), Number(&ElseIfData::funSeq), Number(&ElseIfData::prevBeginLine),
    Text(&ElseIfData::condText));

// ---- Edge and include records ----------------------------------------------------------------
consteval auto EdgeLayout(std::string_view code) {
    return Layout<EdgeData>(code, kExact, Code(), Number("ordinal"), Number(&EdgeData::fromLine),
                            Number(&EdgeData::toLine), Number(&EdgeData::code));
}
inline constexpr auto kBranchEdge = EdgeLayout("004");
inline constexpr auto kLogicEdge = EdgeLayout("005");
inline constexpr auto kCallEdge = EdgeLayout("006");
inline constexpr auto kConditionalEdge = EdgeLayout("007");
// 060: an included file's name.
inline constexpr auto kInclude = Layout<NoRecord>("060", kExact, Code(), Number("ordinal"), Text("name"));

// ---- .for ------------------------------------------------------------------------------------
// One line per for loop: the loop's position, its begin line, the first and the third
// clause in 50 columns each (a longer clause is written whole behind the separator), the
// second clause.
inline constexpr auto kForClauses =
    Layout<ForData>("", kExact, Number("ordinal"), Number(&ForData::beginLine), Clause(&ForData::initText, 50),
                    Clause(&ForData::incrText, 50), Text(&ForData::condText));

}  // namespace model::auxformat::layouts
