// Brace initialisers walked element by element against the type each element takes: array
// elements against the element type, struct members in declared order, a union through its
// first member. An array, struct or union element written without braces draws rule
// kUnbracedAggregateElement, a scalar whose value type does not match its type rule
// kMismatchedAssignedType.
//
// The initialiser is read as a token stream of its own. Every walk stops at the end of
// that stream, an element the walk cannot read is passed over as a whole, and lists nested
// deeper than kMaxInitialiserNesting fail the file.
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/member_type_lookup.h"

namespace {

// Looks at the first character only, so '"' matches a whole string literal. The null test lets a
// default-made token be asked too.
bool Starts(const TokenRange& token, char c) { return token.first.ptr != nullptr && *token.first == c; }

bool StartsWithWord(const std::string& text, const char* word) { return text.rfind(word, 0) == 0; }

// Compares start positions only, which is enough to tell whether a call moved forward in the
// stream.
bool SameToken(const TokenRange& a, const TokenRange& b) { return a.first == b.first; }

// One brace list level of the walk; past the bound the walk fails the file.
class InitNesting {
public:
    // The counter is shared by all nested CheckInitList calls; the destructor lowers it again on
    // every return path.
    explicit InitNesting(int& depth) : depth_(depth) { ++depth_; }
    ~InitNesting() { --depth_; }
    // A copy would lower the counter a second time.
    InitNesting(const InitNesting&) = delete;
    InitNesting& operator=(const InitNesting&) = delete;

private:
    int& depth_;
};

}  // namespace

// An end token is handed back as it is, so callers may step on without testing first.
TokenRange VariableDeclaratorChecker::NextInitToken(TokenRange token, iterator end) {
    if (IsEnd(token)) return token;
    return NextToken(token.second, end, 0);
}

void VariableDeclaratorChecker::CheckAggregateInit(VariantData record, std::string initialiserText) {
    if (initialiserText.empty() || initialiserText[0] != '{') return;
    // The parameter is moved into the stream below, while the reports still need the full text.
    const std::string text = initialiserText;
    BrenStream stream(std::move(initialiserText));
    const iterator end = stream.end();
    const TokenRange open = NextToken(stream.begin(), end, 0);
    TokenRange current = NextInitToken(open, end);
    // "{}" and a list of one single-token element ("{0}") are not looked at.
    if (IsEnd(current) || Starts(current, '}')) return;
    // Two tokens are read ahead to recognise the one-element list: in "{0}" the token after 0 is
    // '}', whereas "{0, 1}" has a ',' there and is walked.
    const TokenRange after = NextInitToken(current, end);
    if (IsEnd(after) || Starts(after, '}')) return;

    CTypeInfo types;
    types.SetCurVariant(record);
    const std::string typeText = types.GetCurVariantType("");
    // Below 1 means the size is unknown; the loop then has no count to stop at and runs until the
    // list or the stream ends.
    const int count = ExpectedInitCount(typeModule.GetBaseTypePart(typeText), types.GetArrayDims(typeText),
                                        types.GetPointerPart(typeText));
    declarationWork.initialiserNesting = 0;
    for (int i = 0; !IsEnd(current) && !parseFailed; ++i) {
        const TokenRange element = current;
        current = CheckInitList(text, typeText, i, current, end);
        if (IsEnd(current) || parseFailed) break;
        // CheckInitList can return without reading anything, for instance for a struct whose
        // definition is not found. Without this skip the loop would meet the same token for ever.
        if (SameToken(current, element) && !Starts(current, ',') && !Starts(current, '}')) {
            current = SkipInitElement(current, end);
            if (IsEnd(current)) break;
        }
        if (Starts(current, '}')) break;
        if (Starts(current, ',')) current = NextInitToken(current, end);
        // Values beyond the known count are not looked at.
        if (count >= 1 && i + 1 >= count) break;
    }
}

// Checks the element at the given position of typeText and returns the token where the caller goes
// on. For "int [2][3]" and {{1,2,3},{4,5,6}}, position 0 has type "int [3]": its '{' is stepped
// over, three scalar calls read 1, 2 and 3, and the walk resumes at the second '{'.
TokenRange VariableDeclaratorChecker::CheckInitList(const std::string& text, const std::string& typeText, int position,
                                                    TokenRange current, iterator end) {
    InitNesting level(declarationWork.initialiserNesting);
    if (declarationWork.initialiserNesting > kMaxInitialiserNesting) return FailBeyondPassOver();
    const ViolationKind kind = ViolationKindOf(Declarations().CurrentScopeKind());
    auto report = [&](rules::RuleId rule, const std::string& message) { AddViolation(currentLine, rule, kind, message,
                                                                                     -1); };

    const std::string elementType = ElementTypeAt(typeText, position);
    const std::string base = typeModule.GetBaseTypePart(elementType);
    const std::vector<std::string> dims = typeModule.GetArrayDims(elementType);
    const std::string pointer = typeModule.GetPointerPart(elementType);

    if (!dims.empty()) {
        if (!IsEnd(current)) {
            if (Starts(current, '{')) {
                current = NextInitToken(current, end);
            } else {
                // The walk goes on after the report: without a '{' of its own, the element takes
                // its values straight from the enclosing list.
                report(rules::kUnbracedAggregateElement, text);
            }
        }
        const int count = ExpectedInitCount(base, dims, pointer);
        if (count < 1) {
            // A size the walk cannot know: the element is passed as one brace group.
            int depth = 1;
            while (!IsEnd(current)) {
                // Noted before the step forward, so that on the closing '}' the walk returns the
                // token after it. In "{1,{2},3}" the depth goes 1, 2, 1, 0.
                const bool close = Starts(current, '}');
                if (Starts(current, '{')) ++depth;
                current = NextInitToken(current, end);
                if (close && --depth == 0) break;
            }
            return current;
        }
        // One string literal fills the whole char array, so it must not be counted as a single
        // element of it.
        if (Starts(current, '"') && base == "char") return NextInitToken(current, end);
        for (int j = 0; !IsEnd(current) && j < count && !parseFailed; ++j) {
            const TokenRange element = current;
            current = CheckInitList(text, elementType, j, current, end);
            if (IsEnd(current)) break;
            if (SameToken(current, element) && !Starts(current, ',') && !Starts(current, '}')) {
                current = SkipInitElement(current, end);
                if (IsEnd(current)) break;
            }
            if (Starts(current, ',')) {
                current = NextInitToken(current, end);
            } else if (Starts(current, '}')) {
                // A '}' ends the array even when fewer than count elements were written.
                return NextInitToken(current, end);
            }
        }
        return current;
    }
    // A pointer element takes one value, which is passed over without a type comparison.
    if (!pointer.empty()) return SkipInitElement(current, end);

    const bool aggregate = StartsWithWord(base, "struct ") || StartsWithWord(base, "union ");
    if (Starts(current, '{')) {
        current = NextInitToken(current, end);
    } else if (aggregate) {
        report(rules::kUnbracedAggregateElement, text);
    }
    // Both dims and pointer are empty here, so this is the member count of a struct, 1 for a union
    // or a scalar, and -1 for an aggregate that is not found, in which case the loop does not run.
    const int count = ExpectedInitCount(base, dims, pointer);
    for (int j = 0; j < count && !IsEnd(current) && !parseFailed; ++j) {
        if (aggregate) {
            // Passing the aggregate's own type with j makes ElementTypeAt pick its member j.
            current = CheckInitList(text, base, j, current, end);
            if (IsEnd(current)) break;
            // The token after a member is stepped over in any case, but a '}' also ends the
            // aggregate, even if declared members remain.
            const bool close = Starts(current, '}');
            current = NextInitToken(current, end);
            if (close) return current;
        } else {
            // Kept because the value's text is cut from the stream afterwards, from here to where
            // the skip stopped.
            const TokenRange start = current;
            current = SkipInitElement(current, end);
            const std::string value = TokenRangeText(start.first, current.first);
            const std::string valueType = MemberTypes().InitElementType(value);
            // An empty type is one that was not worked out, and draws no report.
            if (!base.empty() && !valueType.empty() && Expressions().OperandTypesDiffer(base, valueType)) {
                report(rules::kMismatchedAssignedType, base + "," + valueType);
            }
        }
    }
    return current;
}

// Takes one layer off the type: the first array dimension, else one '*', else the struct or union
// around member number position. So "int [2][3]" gives "int [3]" and "char **" gives "char *". The
// position matters only for members; one out of range, or a type that is not found, gives an empty
// string.
std::string VariableDeclaratorChecker::ElementTypeAt(const std::string& typeText, int position) {
    const std::string ultimate = typeModule.GetUltimateType(typeText, 0);
    const std::string pointer = typeModule.GetPointerPart(ultimate);
    const std::string base = typeModule.GetBaseTypePart(ultimate);
    const std::vector<std::string> dims = typeModule.GetArrayDims(ultimate);
    if (dims.size() >= 2) {
        std::string element = base + " " + pointer;
        for (std::size_t k = 1; k < dims.size(); ++k) element += "[" + dims[k] + "]";
        return element;
    }
    if (dims.size() == 1) return pointer.empty() ? base : base + " " + pointer;
    if (pointer.size() > 1) return base + " " + pointer.substr(0, pointer.size() - 1);
    if (pointer.size() == 1) return base;

    const std::string resolved = typeModule.GetUltimateType(base, 0);
    std::vector<VariantData> members;
    if (StartsWithWord(resolved, "struct ")) {
        const StructData found = MemberTypes().GetStructMembers(resolved);
        if (!found.typeName.empty()) members = found.members;
    } else if (StartsWithWord(resolved, "union ")) {
        const UnionData found = MemberTypes().GetUnionMembers(resolved);
        if (!found.typeName.empty()) members = found.members;
    }
    if (position < 0 || static_cast<std::size_t>(position) >= members.size()) return std::string();
    CTypeInfo types;
    types.SetCurVariant(members[static_cast<std::size_t>(position)]);
    return types.GetCurVariantType("");
}

// How many values an initialiser of this type takes: the first dimension of an array, one for a
// pointer, union or scalar, the number of members for a struct. Returns -1 when that cannot be
// told. A dimension that evaluates to 0 or less is returned as it is, so callers test for values
// below 1.
int VariableDeclaratorChecker::ExpectedInitCount(std::string baseType, std::vector<std::string> dims,
                                                 std::string pointerPart) {
    if (!dims.empty()) {
        const std::string& first = dims.front();
        if (first.empty() || first == "-1") return -1;
        CExpBinTreeParser evaluator;
        const double value = evaluator.EvalExpString(first);
        // A dimension the evaluator cannot work out is treated like a missing one.
        if (!evaluator.GetFlag()) return -1;
        // A size beyond what an int holds is no size the walk can use.
        if (!(value > -2147483648.0 && value < 2147483648.0)) return -1;
        // The range test above is written as a negation so that a NaN fails it too; converting
        // such a value to int would be undefined.
        return static_cast<int>(value);
    }
    if (!pointerPart.empty()) return 1;
    const std::string resolved = typeModule.GetUltimateType(baseType, 0);
    if (StartsWithWord(resolved, "struct ")) {
        const StructData found = MemberTypes().GetStructMembers(resolved);
        return found.typeName.empty() ? -1 : static_cast<int>(found.members.size());
    }
    if (StartsWithWord(resolved, "union ")) return MemberTypes().GetUnionMembers(resolved).typeName.empty() ? -1 : 1;
    return 1;
}

TokenRange VariableDeclaratorChecker::SkipInitElement(TokenRange current, iterator end) {
    // Starts at 1 for the list around the element, so that only a ',' outside parentheses ends it.
    // In "f(1, 2), 3" the '(' raises the depth to 2, the inner ',' is passed, and the walk stops
    // at the ',' after ')'.
    int depth = 1;
    while (!IsEnd(current)) {
        if (Starts(current, '}')) {
            // The '}' of the enclosing list is read as well: after the 2 in "{1, 2}" the caller
            // goes on behind the brace and does not see it.
            current = NextInitToken(current, end);
            if (--depth == 0) return current;
        } else if (Starts(current, ',') && depth == 1) {
            return current;
        } else if (Starts(current, '(')) {
            ++depth;
            current = NextInitToken(current, end);
        } else if (Starts(current, ')')) {
            --depth;
            current = NextInitToken(current, end);
        } else {
            current = NextInitToken(current, end);
        }
    }
    return current;
}
