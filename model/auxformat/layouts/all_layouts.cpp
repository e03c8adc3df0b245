/*
 * Flattens the layouts declared in the four headers into one constant table, so that code which
 * knows none of the record types can walk them. AllLayouts() hands out a view of rows built by
 * Entry(), and a row keeps only the suffix, the code, the field list and the text reading. Rows
 * follow the order of declaration in the headers, which is why the .for row stands among the .qk
 * ones.
 */
#include "model/auxformat/layouts/layouts.h"

namespace model::auxformat::layouts {

namespace {

// Deducing Record and N lets layouts of different record types and field counts end up as the same
// row type. The row only views the fields, so the layout passed in must outlive it; the
// namespace-scope constants do.
template <class Record, std::size_t N>
constexpr LayoutEntry Entry(std::string_view file, const RecordLayout<Record, N>& layout) {
    return {file, layout.code, layout.fields, layout.textReading};
}

}  // namespace

std::span<const LayoutEntry> AllLayouts() {
    // Static, because the returned span points into this array after the call. A new layout has to
    // be added here by hand. Suffix and code together are no unique key: kCppClass and kJavaClass
    // are both ".qk" with "055".
    static constexpr LayoutEntry kAll[] = {
        Entry(".qk", kQkHeader),
        Entry(".qk", kMainFlag),
        Entry(".qk", kCondOp),
        Entry(".qk", kUnreachableRange),
        Entry(".qk", kAddedBrace),
        Entry(".qk", kIntSet),
        Entry(".qk", kIntList),
        Entry(".qk", kIntPair),
        Entry(".qk", kNumbersText),
        Entry(".qk", kLocalDecl),
        Entry(".qk", kBoolTypeFlags),
        Entry(".qk", kCountSummary),
        Entry(".qk", kJavaText),
        Entry(".qk", kReturnText),
        Entry(".qk", kBraceLayout),
        Entry(".qk", kLineFile),
        Entry(".qk", kStorage),
        Entry(".qk", kFor),
        Entry(".qk", kWhile),
        Entry(".qk", kDo),
        Entry(".qk", kGotoLabel),
        Entry(".qk", kLabel),
        Entry(".qk", kContinue),
        Entry(".qk", kBreak),
        Entry(".qk", kSwitch),
        Entry(".qk", kCase),
        Entry(".qk", kElse),
        Entry(".qk", kIf),
        Entry(".qk", kGoto),
        Entry(".qk", kElseIf),
        Entry(".qk", kBranchEdge),
        Entry(".qk", kLogicEdge),
        Entry(".qk", kCallEdge),
        Entry(".qk", kConditionalEdge),
        Entry(".qk", kInclude),
        Entry(".for", kForClauses),
        Entry(".qk", kUnion),
        Entry(".qk", kStruct),
        Entry(".qk", kExitCall),
        Entry(".qk", kCppClass),
        Entry(".qk", kJavaClass),
        Entry(".qk", kNamespace),
        Entry(".qk", kTry),
        Entry(".qk", kThrow),
        Entry(".qk", kCatch),
        Entry(".qk", kFinally),
        Entry(".qk", kSync),
        Entry(".qk", kJavaMethod),
        Entry(".qk", kNamedScope),
        Entry(".fun", kFun),
        Entry(".ret", kRet),
        Entry(".fui", kFui),
        Entry(".ofu", kOfu),
        Entry(".fde", kFde),
        Entry(".var", kVar),
        Entry(".vus", kVus),
        Entry(".typ", kTyp),
        Entry(".enm", kEnm),
        Entry(".bla", kBla),
        Entry(".ano", kAno),
        Entry(".lge", kLge),
        Entry(".con", kCon),
        Entry(".lin", kLin),
        Entry(".inc", kInc),
        Entry(".fnm", kFnm),
        Entry(".vio", kViolation),
        Entry(".vio", kFileViolation),
        Entry(".vio", kFirstStageViolation),
        Entry(".sys", kSysStructMember),
        Entry(".sys", kSysUnionMember),
        Entry(".sys", kSysTypedef),
        Entry(".sys", kSysEnum),
        Entry(".sys", kSysVariable),
    };
    return kAll;
}

}  // namespace model::auxformat::layouts
