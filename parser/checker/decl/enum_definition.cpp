// Enum definitions: the tag checked and named, every enumerator filed and given its value,
// rule kPartlyInitialisedEnum for a partly initialised list, the declarators after the body
// checked, and the enum recorded for the type module.
#include <utility>

#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/stmt/statement_checker.h"
#include "core/expr/constant_value.h"

namespace {

constexpr const char* kUnnamedEnumPrefix = "quillmar_noname_enum_";
constexpr int kEnumTagName = 9;
constexpr int kEnumeratorName = 6;

}  // namespace

TokenRange DeclarationChecker::CheckEnumDef(TokenRange token, iterator end, int inTypedef,
                                            const std::string& storageWords) {
    const int entryLine = currentLine;
    ScopeRecord top = CurrentScopeRecord();
    const ViolationKind kind = ViolationKindOf(CurrentScopeKind());
    const AggregateOwner owner = OwnerOfScope(top);

    std::string words;
    TokenRange tag = ReadTagWords(token, end, words);
    TokenRange brace = PeekToken(tag.second, end);
    if (IsEnd(brace)) return brace;  // no body: nothing to check
    Statements().CheckNestedType(token, end);

    std::string tagName;
    std::string tagText;
    if (words.empty()) {
        tagName = kUnnamedEnumPrefix + std::to_string(++file.unnamedEnumCounter);
        tagText = std::string("enum ") + tagName;
    } else {
        tagName = CTokenScanner::TokenText(tag);
        tagText = words.substr(1) + " " + tagName;
    }

    ++function.nestingDepth;
    brace = Advance(tag, end);
    file.enumValueTable.push_back({currentLine, 1, EnumBodyText(brace, end)});

    // The word before the '{': the tag as written, or the keyword of an unnamed enum.
    const std::string written = CTokenScanner::TokenText(tag);
    CheckEnumTag(written, !words.empty(), inTypedef, top.key, kind, owner.scope);
    EnumData record;
    TokenRange q = ReadEnumerators(brace, end, record, top.key, kind, owner.scope);

    if (!IsEnd(q)) q = Advance(q, end);
    const bool inTypedefList = !walk.aggregateKeywordList.empty() && walk.aggregateKeywordList.back() == "typedef";
    if (!inTypedefList && !IsEnd(q)) {
        if (!storageWords.empty()) tagText = storageWords + " " + tagText;
        q = Is(q, ";") ? SkipStatement(q, end) : CheckDeclaratorsAfterBody(q, end, tagText);
    }

    if (top.pendingLine == entryLine && !scopes.records.empty()) {
        top.pendingLine = 0;
        scopes.records.back() = top;
    }
    // The definition's line is its keyword's, not the line the walk reached after the
    // declarators that follow the body.
    record.ordinal = entryLine;
    record.intCol12 = owner.namespaceId;
    record.classId = owner.classId;
    record.funSeq = owner.funSeq;
    record.scopeKey = top.key;
    record.name = tagText;
    file.tables.enumTable.push_back(std::move(record));
    --function.nestingDepth;
    typeModule.SetEnumList(file.tables.enumTable);
    return q;
}

void DeclarationChecker::AddScopeName(int scopeKey, const std::string& name, int nameKind) {
    auto names = scopes.nameTable.find(scopeKey);
    if (names == scopes.nameTable.end()) return;
    DeclNameData entry;
    entry.name = name;
    entry.nameKind = nameKind;
    entry.line = currentLine;
    names->second.emplace(name, std::move(entry));
}

void DeclarationChecker::CheckEnumTag(const std::string& written, bool tagged, int inTypedef, int scopeKey,
                                      ViolationKind kind, int ownerScope) {
    // Without a tag the word written is the keyword enum, which is no name of the program.
    if (tagged) CheckLookAlikeEnding(written);
    if (!tagged) {
        if (inTypedef == 0) AddViolationAt(currentLine, rules::kUntaggedType, kind, ownerScope, "enum", -1);
        return;
    }
    if (IsNameTooLong(written, LengthCompare::kSigned)) {
        AddViolationAt(currentLine, rules::kNameTooLong, kind, ownerScope, written, -1);
    }
    if (StartsLikeLowerCaseTypeName(written)) {
        AddViolationAt(currentLine, rules::kTypeNameStartsLowerCase, kind, ownerScope, written, -1);
    }
    if (inTypedef == 0 && !IfTagHasTypedef(written, 23)) {
        AddViolationAt(currentLine, rules::kTagWithoutTypedef, kind, ownerScope, "enum " + written, -1);
    }
    AddScopeName(scopeKey, written, kEnumTagName);
}

TokenRange DeclarationChecker::ReadEnumerators(TokenRange brace, iterator end, EnumData& record, int scopeKey,
                                               ViolationKind kind, int ownerScope) {
    std::vector<std::pair<int, std::string>> initialised;  // (position, name) of each "name ="
    int position = 0;
    int value = 0;
    TokenRange q = Advance(brace, end);
    while (!IsEnd(q) && !Is(q, "}")) {
        const std::string name = CTokenScanner::TokenText(q);
        AddScopeName(scopeKey, name, kEnumeratorName);
        if (Is(PeekToken(q.second, end), "=")) {
            initialised.emplace_back(position, name);
            TokenRange equals = Advance(q, end);
            q = ReadEnumeratorValue(Advance(equals, end), end, value);
        } else {
            q = Advance(q, end);
        }
        record.enumNames.push_back(name);
        record.enumValues.push_back(value);
        if (Is(q, ",")) {
            ++position;
            q = Advance(q, end);
        }
        value = static_cast<int>(NextEnumeratorValue(value));
    }

    // Rule kPartlyInitialisedEnum: some enumerators are initialised, not all, and not only
    // the first.
    const int count = position + 1;
    const int explicitCount = static_cast<int>(initialised.size());
    if (explicitCount > 0 && explicitCount != count && !(explicitCount == 1 && initialised[0].first == 0)) {
        AddViolationAt(currentLine, rules::kPartlyInitialisedEnum, kind, ownerScope, initialised[0].second, -1);
    }
    return q;
}

TokenRange DeclarationChecker::ReadEnumeratorValue(TokenRange first, iterator end, int& value) {
    // The value runs to the ',' or '}' that ends the enumerator; a ',' inside parentheses
    // belongs to it. "A =" without a value keeps the running count.
    std::string text;
    int parens = 0;
    TokenRange t = first;
    while (!IsEnd(t) && !Is(t, ";") && !Is(t, "}") && !(parens <= 0 && Is(t, ","))) {
        if (StartsWith(t, '(')) ++parens;
        if (StartsWith(t, ')')) --parens;
        if (!text.empty()) text += ' ';
        text += CTokenScanner::TokenText(t);
        t = Advance(t, end);
    }
    if (!text.empty()) {
        CExpBinTreeParser evaluator;
        value = static_cast<int>(ConstantValueOf(evaluator, text));
    }
    return t;
}

std::string DeclarationChecker::EnumBodyText(TokenRange token, iterator end) {
    std::string text;
    for (TokenRange t = PeekToken(token.second, end); !IsEnd(t) && !StartsWith(t, '}'); t = PeekToken(t.second, end)) {
        text += CTokenScanner::TokenText(t);
    }
    return text;
}
