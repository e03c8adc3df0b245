#pragma once
// The layouts of the line files (.bla, .ano, .lge, .con, .lin, .inc), the function-name
// file (.fnm), the violation file (.vio) and the header declaration file (.sys).
#include "model/auxformat/record_layout.h"
#include "model/records/records.h"

namespace model::auxformat::layouts {

// ---- Line files ------------------------------------------------------------------------------
inline constexpr auto kBla = Layout<NoRecord>("", kExact, Number("line"));
inline constexpr auto kAno = Layout<AnotateData>("", kExact, Number("ordinal"), Number(&AnotateData::startLine),
                                                 Number(&AnotateData::endLine), Number(&AnotateData::commentKind),
                                                 Number(&AnotateData::extraCount),
                                                 Number(&AnotateData::contentLines));
// One logical expression: its formula over the part labels in 220 columns, then its text.
inline constexpr auto kLge = Layout<LogicExpData>(
    "", kExact, Number("ordinal"), Number(&LogicExpData::intCol6), Number(&LogicExpData::intCol12),
    Number(&LogicExpData::intCol18), Number(&LogicExpData::intCol24, 8), Number(&LogicExpData::intCol32, 8),
    Literal(" "), FixedText(&LogicExpData::exprText, 220), Text(&LogicExpData::tailText));
// One condition part of a logical expression.
inline constexpr auto kCon = Layout<ConditionPartData>(
    "", kExact, Number(&ConditionPartData::intCol0), Number(&ConditionPartData::intCol6),
    Number(&ConditionPartData::intCol12), Number(&ConditionPartData::intCol18), Number(&ConditionPartData::intCol24),
    FixedText(&ConditionPartData::opText, 10), Text(&ConditionPartData::partText));
// One source line of a file and the formatted lines it gave.
inline constexpr auto kLin = Layout<NoRecord>("", kExact, Number("fileNumber"), Number("sourceLine"),
                                              Number("firstLine"), Number("lastLine"));
// One file the first stage read: the include state, the formatted lines of the file, its
// path relative to the root (100 columns) and its path as opened.
inline constexpr auto kInc = Layout<IncludeStateData>(
    "", kExact, Number("fileNumber"), Number(&IncludeStateData::kind), Number(&IncludeStateData::includerLine),
    Number(&IncludeStateData::line), Number(&IncludeStateData::blankLines), Number(&IncludeStateData::spare),
    Number("firstLine"), Number("lastLine"), FixedText(&IncludeStateData::relPath, 100),
    Text(&IncludeStateData::path));

// ---- .fnm ------------------------------------------------------------------------------------
// One function definition; the parameter types joined by ','.
inline constexpr auto kFnm = Layout<FunNameData>(
    "", kLenient, Number(&FunNameData::ordinal), Number(&FunNameData::intCol6), Number(&FunNameData::intCol12),
    Number(&FunNameData::intCol18), Text(&FunNameData::name), NextText(&FunNameData::text2), NextText("paramTypes"));

// ---- .vio ------------------------------------------------------------------------------------
// 003 the first stage's violations, 001 the others, 002 those of kind kFile (36); no blank after
// the separator that ends the file name.
consteval auto VioLayout(std::string_view code) {
    return Layout<ViolationEntry>(code, kExact, Code(), Number("ordinal"), Number(&ViolationEntry::line),
                                  Number(&ViolationEntry::ruleId), Number(&ViolationEntry::kind),
                                  Number(&ViolationEntry::reserved), Number(&ViolationEntry::sourceLine),
                                  Number("scopeId"), Text(&ViolationEntry::fileName),
                                  TextAfter(kSeparator, &ViolationEntry::message));
}
inline constexpr auto kViolation = VioLayout("001");
inline constexpr auto kFileViolation = VioLayout("002");
inline constexpr auto kFirstStageViolation = VioLayout("003");

// ---- .sys ------------------------------------------------------------------------------------
// 001 and 002: one member of a struct or union, under the aggregate's ordinal and name.
consteval auto SysMemberLayout(std::string_view code) {
    return Layout<VariantData>(code, kLenient, Code(), Number("ordinal"), FixedText("owner", 50),
                               Number("memberOrdinal"), FixedText(&VariantData::prefix, 10),
                               FixedText(&VariantData::typeText, 100), FixedText(&VariantData::name, 100),
                               Text("dimensions"));
}
inline constexpr auto kSysStructMember = SysMemberLayout("001");
inline constexpr auto kSysUnionMember = SysMemberLayout("002");
// 003: pointer marks, the type the typedef stands for, the name it declares.
inline constexpr auto kSysTypedef = Layout<TypedefData>(
    "003", kLenient, Code(), Number("ordinal"), FixedText(&TypedefData::fixedText, 10),
    FixedText(&TypedefData::name, 100), FixedText(&TypedefData::secondText, 100), Text("dimensions"));
// 004: the enumerator names and their values, each joined by ';'.
inline constexpr auto kSysEnum = Layout<EnumData>("004", kLenient, Code(), Number("ordinal"),
                                                  FixedText(&EnumData::name, 50), FixedText("enumNames", 100),
                                                  Text("enumValues"));
// 005: one variable or function.
inline constexpr auto kSysVariable = Layout<VariantData>(
    "005", kLenient, Code(), Number("ordinal"), Number(&VariantData::id), FixedText(&VariantData::prefix, 10),
    FixedText(&VariantData::typeText, 100), FixedText(&VariantData::name, 100), Text("dimensions"));

}  // namespace model::auxformat::layouts
