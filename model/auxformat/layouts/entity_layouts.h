#pragma once
// The layouts of the per-entity files: functions (.fun), their return statements (.ret),
// calls (.fui), C library calls (.ofu), function declarations (.fde), variables (.var),
// variable uses (.vus), typedefs (.typ) and enums (.enm). Their texts may have been broken
// over lines, so the loader reads them leniently. A list is joined into one text with the
// separator its file uses.
#include "model/auxformat/record_layout.h"
#include "model/records/records.h"

namespace model::auxformat::layouts {

inline constexpr auto kFun = Layout<FunctionInfo>(
    "", kLenient, Number(&FunctionInfo::id), Number(&FunctionInfo::declStartLine),
    Number(&FunctionInfo::bodyStartLine), Number(&FunctionInfo::endLine), Number(&FunctionInfo::entryCount),
    Number(&FunctionInfo::exitCount), Flag(&FunctionInfo::flagCol36), Number(&FunctionInfo::intCol42),
    Number(&FunctionInfo::intCol48), Number(&FunctionInfo::classId), Flag(&FunctionInfo::flagCol60),
    Flag(&FunctionInfo::isStatic), Number(&FunctionInfo::intCol72), Number(&FunctionInfo::intCol78),
    Number(&FunctionInfo::namespaceId), Number(&FunctionInfo::intCol90), FixedText(&FunctionInfo::fixedText, 10),
    Text(&FunctionInfo::name), NextText(&FunctionInfo::retType), NextText("readClasses"),
    NextText(&FunctionInfo::calleeText));
// One return statement: its number in the file and in its function, and its function.
inline constexpr auto kRet = Layout<RetData>(
    "", kLenient, Number("ordinal"), Number("index"), Number(&RetData::intCol12), Number("funId"),
    Number(&RetData::line), Number(&RetData::endLine), Number(&RetData::ownerLine), Number(&RetData::intCol42),
    Text(&RetData::text));
// One call; the arguments joined by ';'.
inline constexpr auto kFui = Layout<FunUseData>(
    "", kLenient, Number("position"), Number(&FunUseData::clientFunSeq), Number(&FunUseData::intCol12),
    Number(&FunUseData::callLine), Number(&FunUseData::intCol24), Number(&FunUseData::serverFunSeq),
    Number(&FunUseData::intCol36), Number(&FunUseData::intCol42), Number(&FunUseData::intCol48),
    Number(&FunUseData::intCol54), Text(&FunUseData::clientFunName), NextText(&FunUseData::serverFunName),
    NextText("arguments"));
// One C library call, by the function body that holds it.
inline constexpr auto kOfu = Layout<LibCallData>("", kLenient, Number("ordinal"), Number("callKey"),
                                                 FixedText(&LibCallData::libName, 30),
                                                 Text(&LibCallData::callText));
// One function declaration; the parameter types joined by ','. The extern flag ("1" when
// the declaration says extern, else "0") comes last, so that a file written before it was
// added still loads, its declarations then read as not extern.
inline constexpr auto kFde = Layout<FunDeclData>(
    "", kLenient, Number(&FunDeclData::id), Number(&FunDeclData::intCol6), Number(&FunDeclData::classId),
    Number(&FunDeclData::intCol18), Number(&FunDeclData::intCol24), Number(&FunDeclData::intCol30),
    Number(&FunDeclData::intCol36), Number(&FunDeclData::intCol42), Number(&FunDeclData::intCol48),
    Number(&FunDeclData::isStatic), Number(&FunDeclData::namespaceId), Text(&FunDeclData::name),
    NextText("returnType"), NextText("paramTypes"), AddedText("externFlag"));
// One variable; the dimensions joined by ';'.
inline constexpr auto kVar = Layout<VariantData>(
    "", kLenient, Number(&VariantData::id), Number(&VariantData::kind), Number(&VariantData::funSeq),
    Number(&VariantData::intCol18), Number(&VariantData::intCol24), Number(&VariantData::intCol30),
    Number(&VariantData::intCol36), Flag(&VariantData::flagCol42), Number(&VariantData::ownerTypeId),
    Flag(&VariantData::flagCol54), Flag(&VariantData::isStatic), Flag(&VariantData::isExtern),
    Number(&VariantData::intCol72), Flag(&VariantData::flagCol78), Number(&VariantData::namespaceId),
    Number(&VariantData::intCol90), FixedText(&VariantData::prefix, 10), Text("dimensions"),
    NextText(&VariantData::typeText), NextText(&VariantData::name), NextText(&VariantData::defaultVal),
    NextText(&VariantData::text5));
// One variable use; the uses it stems from joined by ','. Only a write keeps its value text.
inline constexpr auto kVus = Layout<VarUseData>(
    "", kLenient, Number(&VarUseData::id), Number(&VarUseData::useType), Number(&VarUseData::intCol12),
    Number(&VarUseData::varId), Number(&VarUseData::useLine), Number(&VarUseData::intCol30),
    Number(&VarUseData::intCol36), Number(&VarUseData::funSeq), Number(&VarUseData::varKind),
    Number(&VarUseData::ptToFunSeq), Text("sources"), NextText(&VarUseData::text2), NextText("valueText"));
// One typedef; dimensions and parameters joined by ';'; the record ends with the separator.
inline constexpr auto kTyp = Layout<TypedefData>(
    "", kLenient, Number("ordinal"), Number(&TypedefData::intCol6), Number(&TypedefData::intCol12),
    Number(&TypedefData::intCol18), FixedText(&TypedefData::fixedText, 10), Text(&TypedefData::name),
    NextText(&TypedefData::secondText), NextText("dimensions"), NextText("parameters"), Literal(kSeparator));
// One enum on three lines: the head, the enumerator names joined by ',', their values
// joined by ','.
inline constexpr auto kEnm = Layout<EnumData>("", kLenient, Number(&EnumData::ordinal), Number(&EnumData::intCol6),
                                              Number(&EnumData::intCol12), Text(&EnumData::name),
                                              TextAfter("\n", "enumNames"), TextAfter("\n", "enumValues"));

}  // namespace model::auxformat::layouts
