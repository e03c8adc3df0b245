// Struct and union definitions: the tag checked and named, the members walked as external
// declarations in a scope of their own, the aggregate recorded with its members, and the
// declarators after the body checked.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/stmt/statement_checker.h"
#include "core/recursion/depth_guard.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace {

using namespace checker_kinds;

// Definitions beyond this line report progress to the loading window.
constexpr int kProgressLine = 1000;
constexpr int kStructTagName = 7;
constexpr int kUnionTagName = 8;
// Declaration mode and access kind while a body is checked.
constexpr int kStructBodyMode = 11;
constexpr int kUnionBodyMode = 22;

}  // namespace

TokenRange DeclarationChecker::CheckStructDef(TokenRange token, iterator end, int inTypedef,
                                              const std::string& storageWords) {
    // In C++ a named struct is a class (whose members are public by default): its body is
    // walked by the class check. A typedef's struct and an unnamed one stay aggregates.
    if (file.fileKind == kCppFile && inTypedef == 0 && !Is(PeekToken(token.second, end), "{")) {
        return Statements().CheckClassBody(token, end, 0);
    }
    return CheckAggregateDef(token, end, inTypedef, kStructBody, storageWords);
}

void DeclarationChecker::CheckStructTagOfClass(const std::string& name) {
    const ScopeRecord top = CurrentScopeRecord();
    CheckAggregateTag(name, name, top.key, kStructBody, 0, ViolationKindOf(CurrentScopeKind()), OwnerOfScope(top).scope);
}

TokenRange DeclarationChecker::CheckUnionDef(TokenRange token, iterator end, int inTypedef,
                                             const std::string& storageWords) {
    return CheckAggregateDef(token, end, inTypedef, kUnionBody, storageWords);
}

TokenRange DeclarationChecker::CheckAggregateDef(TokenRange token, iterator end, int inTypedef, int bodyKind,
                                                 const std::string& storage) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    const bool isUnion = bodyKind == kUnionBody;
    const std::string keyword = isUnion ? "union" : "struct";

    const int entryLine = currentLine;
    if (entryLine > kProgressLine) {
        if (platform::WindowHandle window = platform::FindWindow(platform::kLoadInfoWindow); window != 0) {
            platform::SendMessage(window, platform::WM_ANLY_PROGRESS, 5, entryLine);
        }
    }
    ScopeRecord top = CurrentScopeRecord();
    const ViolationKind kind = ViolationKindOf(CurrentScopeKind());
    const AggregateOwner owner = OwnerOfScope(top);
    Statements().CheckNestedType(token, end);

    std::string words;
    TokenRange tag = ReadTagWords(token, end, words);
    const bool bodyFollows = !IsEnd(PeekToken(tag.second, end));
    const std::string written = CTokenScanner::TokenText(tag);

    std::string tagName;
    std::string tagText;
    if (words.empty()) {
        int& counter = isUnion ? file.unnamedUnionCounter : file.unnamedStructCounter;
        tagName = (isUnion ? "quillmar_noname_union_" : "quillmar_noname_struct_") + std::to_string(++counter);
        tagText = keyword + " " + tagName;
    } else {
        tagName = written;
        tagText = words + " " + tagName;  // the words keep the blank before each of them
    }

    ++function.nestingDepth;
    TokenRange q = Advance(tag, end);  // the '{', or the end
    const int braceLine = currentLine;

    // The tag checks, at the line of the '{'.
    if (isUnion && bodyFollows) AddViolationAt(currentLine, rules::kUnionDefinition, kind, owner.scope, "union", -1);
    if (bodyFollows || !isUnion) CheckAggregateTag(words, written, top.key, bodyKind, inTypedef, kind, owner.scope);

    // A text that ends before the body draws no number: the record keeps the counter as it is.
    int number = isUnion ? file.unionCounter : file.structCounter;
    if (!IsEnd(q)) q = Advance(q, end);
    if (!IsEnd(q)) q = WalkAggregateBody(q, end, top, bodyKind, braceLine, number);
    FileAggregateRecord(bodyKind, number, owner, top.key, tagName, {entryLine, braceLine, currentLine});

    // The declarators after the body; a member the walk could not read ends it here.
    if (parseFailed) q = TokenRange{};
    if (!IsEnd(q)) q = Advance(q, end);
    if (inTypedef == 0 && !IsEnd(q)) {
        if (Is(q, ";")) {
            if (top.kind == kStructBody || top.kind == kUnionBody) {
                AddUnnamedNestedAggregate(bodyKind, entryLine, kind, owner.scope, tagText);
            }
            q = SkipStatement(q, end);
        } else {
            q = CheckDeclaratorsAfterBody(q, end, storage.empty() ? tagText : storage + " " + tagText);
        }
    }
    if (isUnion) {
        typeModule.SetUnionList(file.tables.unionTable);
    } else {
        typeModule.ViewStructList(file.tables.structTable);
    }
    if (top.pendingLine == entryLine && !scopes.records.empty()) {
        top.pendingLine = 0;
        scopes.records.back() = top;
    }
    --function.nestingDepth;
    return q;
}

void DeclarationChecker::CheckAggregateTag(const std::string& words, const std::string& written, int scopeKey, int bodyKind,
                                           int inTypedef, ViolationKind kind, int ownerScope) {
    const bool isUnion = bodyKind == kUnionBody;
    const std::string keyword = isUnion ? "union" : "struct";
    if (words.empty()) {
        if (inTypedef == 0) AddViolationAt(currentLine, rules::kUntaggedType, kind, ownerScope, keyword, -1);
        return;
    }
    if (IsNameTooLong(written, LengthCompare::kSigned)) {
        AddViolationAt(currentLine, rules::kNameTooLong, kind, ownerScope, written, -1);
    }
    CheckLookAlikeEnding(written);
    if (StartsLikeLowerCaseTypeName(written)) {
        AddViolationAt(currentLine, rules::kTypeNameStartsLowerCase, kind, ownerScope, written, -1);
    }
    if (inTypedef == 0 && !IfTagHasTypedef(written, bodyKind)) {
        AddViolationAt(currentLine, rules::kTagWithoutTypedef, kind, ownerScope, keyword + " " + written, -1);
    }
    if (auto names = scopes.nameTable.find(scopeKey); names != scopes.nameTable.end()) {
        DeclNameData entry;
        entry.name = written;
        entry.nameKind = isUnion ? kUnionTagName : kStructTagName;
        entry.line = currentLine;
        names->second.emplace(written, std::move(entry));
    }
}

TokenRange DeclarationChecker::WalkAggregateBody(TokenRange first, iterator end, const ScopeRecord& top, int bodyKind,
                                                 int braceLine, int& number) {
    const bool isUnion = bodyKind == kUnionBody;
    TokenRange q = first;
    const int bodyMode = isUnion ? kUnionBodyMode : kStructBodyMode;
    ScopedValue<int> mode(flags.declarationMode, bodyMode);
    ScopedValue<int> access(flags.accessKind, bodyMode);
    walk.aggregateKeywordList.push_back(isUnion ? "union" : "struct");
    number = isUnion ? ++file.unionCounter : ++file.structCounter;
    ScopeRecord body = top;
    body.ownerId = number;
    body.key = braceLine;
    body.kind = bodyKind;
    body.pendingLine = 0;
    scopes.nameTable.emplace(braceLine, DeclNameMap{});
    // Each member's declaration ends by clearing the function and class it stands in: a
    // struct defined in a function body gives them back to the body after its members.
    ScopedValue<int> enclosingFunction(function.currentFunctionIndex);
    ScopedValue<std::string> enclosingClassName(function.ownerClassName);
    ScopedValue<int> enclosingClass(function.currentOwnerClassId);
    if (PushScopeRecord(body)) {
        while (!IsEnd(q) && !parseFailed && !Is(q, "}")) q = CheckNextExternalDecl(q, end);
        scopes.records.pop_back();
    }
    walk.aggregateKeywordList.pop_back();
    CloseScope(braceLine, currentLine);
    return q;
}

void DeclarationChecker::FileAggregateRecord(int bodyKind, int number, const AggregateOwner& owner, int scopeKey,
                                             const std::string& tagName, const AggregateLines& lines) {
    std::vector<VariantData> members = GetAggregateMembers(number, bodyKind);
    if (bodyKind == kUnionBody) {
        UnionData record;
        record.typeNumber = number;
        record.namespaceId = owner.namespaceId;
        record.classId = owner.classId;
        record.funSeq = owner.funSeq;
        record.beginLine = lines.begin;
        record.startLine = lines.brace;
        record.endLine = lines.end;
        record.scopeKey = scopeKey;
        record.typeName = tagName;
        record.members = std::move(members);
        file.tables.unionTable.push_back(std::move(record));
    } else {
        StructData record;
        record.typeNumber = number;
        record.namespaceId = owner.namespaceId;
        record.classId = owner.classId;
        record.funSeq = owner.funSeq;
        record.typeName = tagName;
        record.members = std::move(members);
        record.beginLine = lines.begin;
        record.startLine = lines.brace;
        record.endLine = lines.end;
        record.scopeKey = scopeKey;
        file.tables.structTable.push_back(std::move(record));
    }
}

void DeclarationChecker::AddUnnamedNestedAggregate(int bodyKind, int entryLine, ViolationKind kind, int ownerScope,
                                                   const std::string& tagText) {
    // A nested aggregate without a member name becomes a member of its own.
    const bool isUnion = bodyKind == kUnionBody;
    AddViolationAt(entryLine, isUnion ? rules::kNestedUnionWithoutDeclarator : rules::kNestedStructWithoutDeclarator,
                   kind, ownerScope, isUnion ? "union" : "struct", -1);
    if (isUnion) return;
    nodNew member;
    member.kind = kExpLeaf;
    member.text = "@";
    member.text2 = kUnnamedMemberPrefix + std::to_string(currentLine);
    member.firstLine = entryLine;
    member.endLine = currentLine;
    declarationWork.declaredTypeText = tagText;
    CheckDeclList(&member);
}
