/*
 * Describes records as ordered field lists in which position carries the meaning: the number
 * columns come first and the texts of varying length last, so a long text cannot move a number. A
 * field given as a member pointer is bound to that member, while one given as a quoted name is
 * tied to no member, and its value has to be handled by the code that uses the layout. Swapping,
 * inserting or widening a column changes how files already written are read. The two class layouts
 * share code 055, so the code alone does not tell which one applies.
 */
#pragma once
// The layouts of the declaration, class and exception records of the main intermediate
// file (.qk). The number and name lists of the class and namespace records are free
// texts: the writer joins each list by ',' and the loader splits it.
#include "model/auxformat/record_layout.h"
#include "model/records/records.h"

namespace model::auxformat::layouts {

inline constexpr auto kUnion = Layout<UnionData>("030", kExact, Code(), Number(&UnionData::typeNumber),
                                                 Number(&UnionData::beginLine), Number(&UnionData::startLine),
                                                 Number(&UnionData::endLine), Number(&UnionData::namespaceId),
                                                 Text(&UnionData::typeName));
// Same columns in the same order as kUnion; only the code and the record type tell the two apart,
// so a change to one usually belongs in the other as well.
inline constexpr auto kStruct = Layout<StructData>("037", kExact, Code(), Number(&StructData::typeNumber),
                                                   Number(&StructData::beginLine), Number(&StructData::startLine),
                                                   Number(&StructData::endLine), Number(&StructData::namespaceId),
                                                   Text(&StructData::typeName));
// 041: a call that ends the program, by calling function.
inline constexpr auto kExitCall = Layout<ExitData>(
    "041", kExact, Code(), Number("ordinal"), Number("functionNumber"), Number(&ExitData::line),
    Number(&ExitData::braceDepth), Number(&ExitData::callKind), Number(&ExitData::ownerLine),
    FixedText(&ExitData::name, 30));
// 055 of C and C++ sources.
inline constexpr auto kCppClass = Layout<ClassInfo>(
    "055", kExact, Code(), Number(&ClassInfo::classId), Number(&ClassInfo::startLine), Number(&ClassInfo::endLine),
    Number(&ClassInfo::classNum5), Number(&ClassInfo::startLine2), Number(&ClassInfo::endLine2),
    Number(&ClassInfo::isAbstract), Number(&ClassInfo::namespaceId), Text(&ClassInfo::className),
    NextText("relatedIds"), NextText("baseClasses"));
// 055 of Java sources: the name in 30 columns, then three lists separated by "$".
inline constexpr auto kJavaClass = Layout<ClassInfo>(
    "055", kExact, Code(), Number(&ClassInfo::classId), Number(&ClassInfo::startLine), Number(&ClassInfo::endLine),
    Number(&ClassInfo::classNum5), Number(&ClassInfo::classNum19), Number(&ClassInfo::endLine2),
    Number(&ClassInfo::classNum17), Number(&ClassInfo::classNum18), Number(&ClassInfo::classNum11),
    FixedText(&ClassInfo::className, 30), Text("relatedIds"), TextAfter("$", "baseClasses"),
    TextAfter("$", "nameTable"));
// 056: one namespace body; no blank before the name.
inline constexpr auto kNamespace = Layout<NamespaceInfo>(
    "056", kExact, Code(), Number("recordKey"), Number(&NamespaceInfo::namespaceId), Number(&NamespaceInfo::parentId),
    Number(&NamespaceInfo::startLine), Number(&NamespaceInfo::openLine), Number(&NamespaceInfo::closeLine),
    TextAfter("", &NamespaceInfo::name), NextText(&NamespaceInfo::wholeName), NextText("outsideClasses"),
    NextText("outsideFunctions"));
// Numbers only, with no text behind them. The code fills columns 0 to 5 and five numbers fill 6 to
// 35, so the last number starts at column 36, as the member name intCol36 says.
inline constexpr auto kTry = Layout<TryData>("057", kExact, Code(), Number(&TryData::ordinal),
                                             Number(&TryData::beginLine), Number(&TryData::startLine),
                                             Number(&TryData::endLine), Number(&TryData::ownerLine),
                                             Number(&TryData::intCol36));
// Holds one line of its own instead of a begin, start and end line, so ownerLine and tryBeginLine
// stand two columns further left than in kCatch: at 18 and 24 instead of 30 and 36. The two
// records cannot share code that reads by column.
inline constexpr auto kThrow = Layout<ThrowData>("058", kExact, Code(), Number(&ThrowData::intCol6),
                                                 Number(&ThrowData::throwLine), Number(&ThrowData::ownerLine),
                                                 Number(&ThrowData::tryBeginLine), Number(&ThrowData::intCol30),
                                                 Text(&ThrowData::throwText));
// Begins with the same five numbers as kTry, but the sixth is tryBeginLine, which names the try by
// its line and not by its ordinal. The catch text comes last, where its length shifts nothing.
inline constexpr auto kCatch = Layout<CatchData>("059", kExact, Code(), Number(&CatchData::ordinal),
                                                 Number(&CatchData::beginLine), Number(&CatchData::startLine),
                                                 Number(&CatchData::endLine), Number(&CatchData::ownerLine),
                                                 Number(&CatchData::tryBeginLine), Text(&CatchData::catchText));
// The number columns match those of kCatch one for one, tryBeginLine included; the record just
// ends there, without a text.
inline constexpr auto kFinally = Layout<FinallyData>("290", kExact, Code(), Number(&FinallyData::ordinal),
                                                     Number(&FinallyData::beginLine), Number(&FinallyData::startLine),
                                                     Number(&FinallyData::endLine), Number(&FinallyData::ownerLine),
                                                     Number(&FinallyData::tryBeginLine));
// Numbers laid out as in kTry, up to the one at column 36, with a text added behind them. A number
// of seven digits would take one column more than its six and push the later ones to the right.
inline constexpr auto kSync = Layout<SyncData>("291", kExact, Code(), Number(&SyncData::ordinal),
                                               Number(&SyncData::beginLine), Number(&SyncData::startLine),
                                               Number(&SyncData::endLine), Number(&SyncData::ownerLine),
                                               Number(&SyncData::intCol36), Text(&SyncData::text));
// 293: a Java method with its name-code list.
inline constexpr auto kJavaMethod = Layout<JavaMethodData>(
    "293", kExact, Code(), Number(&JavaMethodData::id), Number(&JavaMethodData::intCol12),
    Number(&JavaMethodData::intCol18), Number(&JavaMethodData::intCol24), Number(&JavaMethodData::intCol30),
    FixedText(&JavaMethodData::name, 30), Text("nameCodes"));
// 294: the first and last line of a named scope; the name is the table's key.
inline constexpr auto kNamedScope = Layout<Kind294Data>("294", kExact, Code(), Number("ordinal"),
                                                        Number(&Kind294Data::intCol12),
                                                        Number(&Kind294Data::intCol18), Text("name"));

}  // namespace model::auxformat::layouts
