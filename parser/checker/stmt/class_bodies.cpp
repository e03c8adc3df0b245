// Class definitions: the name and its rules, the template arguments and the base list of
// the head, the body walked member by member in a class scope of its own, one ClassInfo
// per body, and the objects declared after the closing brace.
#include <algorithm>
#include <cctype>
#include <set>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

using namespace checker_kinds;

constexpr int kClassNameKind = 11;   // the class entry of a scope's duplicate-name table
constexpr int kClassBodyContext = 6;  // declaration context at the start of a class body
constexpr int kNoAccessLabel = 8;
constexpr int kPublicAccess = 5;
constexpr int kPrivateAccess = 6;
constexpr int kUnresolvedUse = -1;
constexpr int kPureVirtualKind = 3;  // the virtual kind of a declaration ending in "= 0"
constexpr const char* kUnnamedClassPrefix = "quillmar_noname_class_";

int AccessCodeOf(const std::string& word) {
    if (word == "public") return 5;
    if (word == "private") return 6;
    if (word == "protected") return 7;
    return 0;
}

bool IsNameWord(const std::string& text) {
    if (text.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    return c == '_' || c == '~' || (c < 128 && std::isalpha(c));
}

// A name as macros are named: capitals, digits and '_', with a capital among them.
bool IsMacroLikeWord(const std::string& text) {
    bool capital = false;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            capital = true;
        } else if (!(c == '_' || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return capital;
}

// How many template lists a token closes: one per leading '>' (">>" two), as the
// lexer's angle matching counts them.
int ClosingAngles(const std::string& text) {
    int count = 0;
    while (count < static_cast<int>(text.size()) && text[count] == '>') ++count;
    return count;
}

// One past the highest class id issued: the counter may have gone back to an enclosing
// class, whose nested classes are filed already or still open on the scope stack.
int NextFreeClassId(int counter, const std::map<int, ClassInfo>& classes, const std::vector<ScopeRecord>& scopes) {
    int highest = counter;
    if (!classes.empty()) highest = std::max(highest, classes.rbegin()->first);
    for (const ScopeRecord& scope : scopes) {
        if (scope.kind == kClassBody) highest = std::max(highest, scope.ownerId);
    }
    return highest + 1;
}

// The functions of a class body whose names wait for the class's members to be bound: a
// body starts with none of its own. When it ends, the functions of this class with names
// still unresolved may name the enclosing class's members: both sets stay for the enclosing
// class's binding. The enclosing set, which grows with every class of the file, is kept
// and the body's few entries added to it.
class DeferredFunctionsOfBody {
public:
    explicit DeferredFunctionsOfBody(std::map<int, int>& functions) : own(functions), enclosing(std::move(functions)) {
        own.clear();
    }
    DeferredFunctionsOfBody(const DeferredFunctionsOfBody&) = delete;
    DeferredFunctionsOfBody& operator=(const DeferredFunctionsOfBody&) = delete;
    ~DeferredFunctionsOfBody() {
        if (enclosing.size() > own.size()) own.swap(enclosing);
        own.insert(enclosing.begin(), enclosing.end());
    }

private:
    std::map<int, int>& own;
    std::map<int, int> enclosing;
};

}  // namespace

// "Outer<T>::Inner": the arguments of the enclosing class template are passed over, to the
// "::" after them. Any other '<' (a specialisation's own arguments) stays where it is.
TokenRange StatementChecker::PassEnclosingTemplateArgs(TokenRange t, iterator end) {
    if (!StartsWith(t, '<')) return t;
    const int lineAtList = currentLine;
    const TokenRange before = lastToken;
    lexer.SetLine(currentLine);
    const TokenRange after = lexer.FindMatchingAngle(t, end, true);
    if (Is(after, "::")) {
        currentLine = lexer.GetLine();
        return after;
    }
    currentLine = lineAtList;
    lastToken = before;
    return t;
}

TokenRange StatementChecker::ReadClassHead(TokenRange nameToken, iterator end, ClassInfo& record, bool isStruct) {
    record.className = CTokenScanner::TokenText(nameToken);
    int nameLine = currentLine;
    lastToken = nameToken;
    TokenRange t = NextToken(nameToken.second, end, 1);
    t = PassEnclosingTemplateArgs(t, end);
    while (Is(t, "::")) {  // class Outer::Inner { ... }: the class is Inner
        lastToken = t;
        TokenRange part = NextToken(t.second, end, 1);
        if (IsEnd(part) || !IsNameWord(CTokenScanner::TokenText(part))) {
            t = part;
            break;
        }
        record.className = CTokenScanner::TokenText(part);
        nameLine = currentLine;
        lastToken = part;
        t = PassEnclosingTemplateArgs(NextToken(part.second, end, 1), end);
    }
    if (!isStruct) CheckClassName(record.className, nameLine);
    // Known from its head on, so that its own members may name it with arguments.
    if (!file.templateParamMap.empty()) file.templateNames.insert(record.className);
    if (StartsWith(t, '<')) {
        // The list is read for its records, then passed over from its '<' once more;
        // the first reading must not count its line breaks twice.
        const int lineAtList = currentLine;
        record.templateArgs = CheckMemberDeclarator(t, end);
        currentLine = lineAtList;
        lexer.SetLine(currentLine);
        t = lexer.FindMatchingAngle(t, end, true);
        currentLine = lexer.GetLine();
    }
    if (Is(t, "final")) {  // class A final : B { ... }: the word changes nothing here
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (Is(t, ":")) t = ReadBaseList(t, end, record.baseClasses, isStruct);
    return t;
}

TokenRange StatementChecker::CheckClassBody(TokenRange token, iterator end, int inTypedef) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();

    // The declaration checks take the class counter as the class whose body they are in.
    const int enclosingClassId = file.classCounter;
    const bool inEnclosingClass = flags.inClassFlag;
    ClassInfo record;
    bool withBody = false;
    const TokenRange after = ReadClassDefinition(token, end, record, withBody);
    if (!withBody) return after;
    // Members after a nested class belong to the enclosing class again.
    if (inEnclosingClass) file.classCounter = enclosingClassId;
    if (parseFailed) return TokenRange{};
    return CheckClassDeclarators(after, end, record.className, inTypedef);
}

TokenRange StatementChecker::ReadClassDefinition(TokenRange token, iterator end, ClassInfo& record, bool& withBody) {
    // What this walk sets for its own body an enclosing class body gets back; an enclosing
    // class is abstract by its own pure declarations, not by this class's.
    ScopedValue<std::string> className(declarationWork.currentClassName);
    ScopedValue<bool> inClass(flags.inClassFlag);
    ScopedValue<int> access(flags.accessKind);
    ScopedValue<int> mode(flags.declarationMode);
    ScopedValue<bool> pureVirtual(declarationWork.pureVirtualFlag);
    DeferredFunctionsOfBody deferred(file.deferredNameFunctionSet);
    CheckNestedType(token, end);
    file.relatedIdTable.clear();
    const int startLine = currentLine;

    lastToken = token;
    TokenRange nameToken = SkipClassAttributes(NextToken(token.second, end, 1), end);
    if (IsEnd(nameToken)) return nameToken;
    // "class JUCE_API Name {": a macro's name left unexpanded before the name annotates the
    // class ("struct sched_param param { ... };" declares an object of the struct).
    if (IsMacroLikeWord(CTokenScanner::TokenText(nameToken))) {
        const TokenRange next = PeekToken(nameToken.second, end);
        if (!IsEnd(next) && IsNameWord(CTokenScanner::TokenText(next)) && !Is(next, "final")) {
            lastToken = nameToken;
            nameToken = NextToken(nameToken.second, end, 1);
        }
    }

    TokenRange t = nameToken;
    // A struct is a class whose members are public until a label says otherwise.
    const bool isStruct = Is(token, "struct");
    if (StartsWith(nameToken, '{')) {
        // An unnamed class: its objects follow the body and need a type name to refer to.
        record.className = kUnnamedClassPrefix + std::to_string(++file.unnamedClassCounter);
    } else {
        t = ReadClassHead(nameToken, end, record, isStruct);
        // A struct's name is a tag still: its rules are the tag's, at the line of its '{'.
        if (isStruct) Declarations().CheckStructTagOfClass(record.className);
    }

    // A declaration without a body (class A;): no record, no class id.
    if (IsEnd(t) || !StartsWith(t, '{')) return SkipStatement(t, end);

    withBody = true;
    record.startLine = startLine;
    record.startLine2 = startLine;
    const ScopeRecord enclosingScope = CurrentScopeRecord();
    const int braceLine = currentLine;
    TokenRange after = WalkClassBody(t, end, record, isStruct ? kPublicAccess : kPrivateAccess);
    if (isStruct && !parseFailed) FileStructOfClass(record, enclosingScope, braceLine);
    return after;
}

TokenRange StatementChecker::SkipClassAttributes(TokenRange t, iterator end) {
    // "__declspec(dllexport)", "alignas(8)", "__attribute__((packed))" and "[[deprecated]]"
    // before the name say nothing of the class's name, members or bases.
    for (;;) {
        if (Is(t, "__declspec") || Is(t, "alignas") || Is(t, "__attribute__")) {
            const TokenRange open = PeekToken(t.second, end);
            if (!StartsWith(open, '(')) return t;
            lastToken = t;
            NextToken(t.second, end, 1);
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(open, end, true);
            currentLine = lexer.GetLine();
        } else if (Is(t, "[") && Is(PeekToken(t.second, end), "[")) {
            while (!IsEnd(t) && !(Is(t, "]") && Is(PeekToken(t.second, end), "]"))) {
                lastToken = t;
                t = NextToken(t.second, end, 1);
            }
            if (IsEnd(t)) return t;
            lastToken = NextToken(t.second, end, 1);
            t = NextToken(lastToken.second, end, 1);
        } else {
            return t;
        }
    }
}

void StatementChecker::FileStructOfClass(const ClassInfo& record, const ScopeRecord& enclosing, int braceLine) {
    // A struct of C++ is a class, and a struct still: its tag stays known to the declarations
    // that name it ("struct S s;", "struct S;") and its members to the lookups of member types.
    StructData aggregate;
    aggregate.typeNumber = ++file.structCounter;
    aggregate.namespaceId = enclosing.kind == kFileScope ? 0 : enclosing.kind == kNamespaceBody ? enclosing.ownerId : -1;
    aggregate.classId = enclosing.kind == kClassBody ? enclosing.ownerId : -1;
    const bool inFunction = enclosing.kind != kFileScope && enclosing.kind != kNamespaceBody && enclosing.kind != kClassBody;
    aggregate.funSeq = inFunction ? function.functionIndex : -1;
    aggregate.typeName = record.className;
    aggregate.members = record.memberVars;
    aggregate.beginLine = record.startLine;
    aggregate.startLine = braceLine;
    aggregate.endLine = record.endLine;
    aggregate.scopeKey = enclosing.key;
    file.tables.structTable.push_back(std::move(aggregate));
    typeModule.ViewStructList(file.tables.structTable);
}

void StatementChecker::CheckClassName(const std::string& name, int line) {
    const ScopeRecord top = CurrentScopeRecord();
    if (auto names = scopes.nameTable.find(top.key); names != scopes.nameTable.end()) {
        DeclNameData entry;
        entry.name = name;
        entry.nameKind = kClassNameKind;
        entry.line = line;
        names->second.emplace(name, std::move(entry));
    }
    // The rules belong to the name's line, where the look-alike check takes the current line.
    const int lineAfterName = currentLine;
    currentLine = line;
    if (Declarations().IsNameTooLong(name, LengthCompare::kSigned)) {
        AddViolation(line, rules::kNameTooLong, ViolationKind::kClass, name, -1);
    }
    Declarations().CheckLookAlikeEnding(name);
    if (Declarations().StartsLikeLowerCaseTypeName(name)) {
        AddViolation(line, rules::kTypeNameStartsLowerCase, ViolationKind::kFile, name, -1);
    }
    currentLine = lineAfterName;
}

TokenRange StatementChecker::ReadBaseList(TokenRange colon, iterator end, std::map<std::string, int>& bases,
                                          bool isStruct) {
    // One base per item between the commas: its access word (by default private in a class,
    // public in a struct, as the language has it), then the name, of which a qualified name
    // keeps its last part and a template name loses its argument list ("public ns::Base" is
    // Base, "std::vector<int>" is vector).
    const int defaultAccess = isStruct ? kPublicAccess : kPrivateAccess;
    int access = defaultAccess;
    std::string baseName;
    int angles = 0;
    auto commit = [&]() {
        if (!baseName.empty()) bases.emplace(baseName, access);  // a repeated name keeps its first code
        baseName.clear();
        access = defaultAccess;
    };
    lastToken = colon;
    TokenRange t = NextToken(colon.second, end, 1);
    while (!IsEnd(t) && !StartsWith(t, '{') && !StartsWith(t, ';')) {
        const std::string text = CTokenScanner::TokenText(t);
        if (StartsWith(t, '(')) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        if (text == "<") {
            ++angles;
        } else if (angles > 0 && StartsWith(t, '>')) {
            angles = std::max(0, angles - ClosingAngles(text));
        } else if (angles == 0) {
            if (text == ",") {
                commit();
            } else if (AccessCodeOf(text) != 0) {
                access = AccessCodeOf(text);
            } else if (text == "::") {
                baseName.clear();
            } else if (text != "virtual" && IsNameWord(text)) {
                baseName = text;
            }
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    commit();
    return t;
}

TokenRange StatementChecker::WalkClassBody(TokenRange brace, iterator end, ClassInfo& record, int defaultAccess) {
    const int variableMark = file.lastVariableNumber;
    flags.declarationMode = kClassBodyContext;
    // Members before the first label are private in a class, public in a struct, as in C++;
    // the loader keeps only members with an access code as class members.
    flags.accessKind = defaultAccess;
    declarationWork.currentClassName = record.className;
    declarationWork.pureVirtualFlag = false;
    lastToken = brace;
    TokenRange t = NextToken(brace.second, end, 1);
    record.classId = NextFreeClassId(file.classCounter, file.classTable, scopes.records);
    file.classCounter = record.classId;
    flags.inClassFlag = true;
    scopes.classBodies.push_back(kClassBody);

    const ScopeRecord enclosing = CurrentScopeRecord();
    record.scopeKey = enclosing.key;
    ScopeRecord scope = enclosing;
    scope.ownerId = record.classId;
    scope.key = currentLine;
    scope.parentKey = enclosing.key;
    scope.kind = kClassBody;
    scope.pendingLine = 0;
    scope.name = record.className;
    scopes.nameTable.emplace(scope.key, DeclNameMap{});
    if (!PushScopeRecord(scope)) {
        scopes.classBodies.pop_back();
        return TokenRange{};
    }
    const int openNamespace = enclosing.kind == kNamespaceBody ? enclosing.ownerId : enclosing.kind == kFileScope ? 0 : -1;
    file.openClassBases[record.classId] = {openNamespace, record.baseClasses};

    while (!IsEnd(t) && !parseFailed && !StartsWith(t, '}')) t = Declarations().CheckNextExternalDecl(t, end);
    file.openClassBases.erase(record.classId);
    if (parseFailed) {
        scopes.records.pop_back();
        scopes.classBodies.pop_back();
        return TokenRange{};
    }

    flags.inClassFlag = false;
    if (!IsEnd(t)) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    record.endLine = currentLine;
    record.endLine2 = currentLine;
    if (record.classNum5 == 1) record.relatedIds = file.relatedIdTable;
    record.isAbstract = (declarationWork.pureVirtualFlag || !OpenPureMethods(record.classId, record.baseClasses).empty()) ? 1 : 0;

    const ScopeRecord outer = EnclosingScopeRecord();
    if (outer.key > 0 && outer.kind == kNamespaceBody) {
        record.namespaceId = outer.ownerId;
    } else {
        record.namespaceId = outer.kind == kFileScope ? 0 : -1;
    }
    for (auto it = file.variableTable.lower_bound(variableMark + 1); it != file.variableTable.end(); ++it) {
        if (it->second.ownerTypeId == record.classId) record.memberVars.push_back(it->second);
    }
    record.templateParams = file.templateParamMap;
    file.classTable.Put(record);
    BindMemberUses(record.classId);
    Expressions().BindPendingMemberCalls(record.classId);

    flags.accessKind = kNoAccessLabel;
    scopes.classBodies.pop_back();
    scopes.NoteDepth();
    ScopeRecord closed = scopes.records.back();
    closed.spareInt1 = currentLine;  // the closed-scope map keeps where the scope ended
    scopes.closedScopes[closed.key] = closed;
    scopes.records.pop_back();
    CloseScope(closed.key, currentLine);
    declarationWork.currentClassName.clear();
    return t;
}

TokenRange StatementChecker::CheckClassDeclarators(TokenRange after, iterator end, const std::string& typeText,
                                                   int inTypedef) {
    if (IsEnd(after) || Is(after, "}")) return after;  // the enclosing body ends right here
    if (Is(after, ";")) {
        lastToken = after;
        return NextToken(after.second, end, 1);
    }
    // Names after a typedef's body are the typedef's, which the typedef check leaves here.
    if (inTypedef != 0) return Declarations().FinishDeclaratorTail(after, end);
    // class A { ... } a, b; declares objects of the class in the enclosing scope.
    return Declarations().CheckDeclaratorsAfterBody(after, end, typeText);
}

int StatementChecker::CheckNestedType(TokenRange token, iterator end) {
    if (IsEnd(token)) return 0;
    // Only a definition inside the body of a class, a struct or a union is nested.
    const int enclosing = CurrentScopeRecord().kind;
    if (enclosing != kClassBody && enclosing != kStructBody && enclosing != kUnionBody) return 0;
    // A look-ahead: the caller reads these tokens again, so their line breaks count then.
    const int lineAtToken = currentLine;
    std::string keyword;
    TokenRange t = token;
    for (int read = 0; read < 3 && !IsEnd(t) && keyword.empty(); ++read) {
        for (const char* word : {"class", "enum", "struct", "union"}) {
            if (Is(t, word)) {
                keyword = word;
                break;
            }
        }
        if (keyword.empty() && read < 2) t = NextToken(t.second, end, 1);
    }
    const int line = currentLine;
    currentLine = lineAtToken;
    if (keyword.empty()) return 0;
    AddViolation(line, rules::kNestedTypeDefinition, ViolationKind::kFile, keyword, -1);
    return 1;
}

std::vector<TypeSpec> StatementChecker::CheckMemberDeclarator(TokenRange open, iterator end) {
    std::vector<TypeSpec> list;
    int depth = 1;
    lastToken = open;
    TokenRange t = NextToken(open.second, end, 1);
    if (IsEnd(t) || StartsWith(t, '>')) return list;
    TokenRange argumentStart = t;
    // A list that a ';' or a '{' interrupts was no template list: it ends there.
    while (!IsEnd(t) && !StartsWith(t, ';') && !StartsWith(t, '{')) {
        if (StartsWith(t, '<')) {
            ++depth;
        } else if (StartsWith(t, '>')) {
            depth -= ClosingAngles(CTokenScanner::TokenText(t));
            if (depth <= 0) {
                list.push_back(BuildTypeRecord(argumentStart, t, end));
                return list;
            }
        } else if (StartsWith(t, '(')) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        } else if (StartsWith(t, ',')) {
            list.push_back(BuildTypeRecord(argumentStart, t, end));
            lastToken = t;
            t = NextToken(t.second, end, 1);
            argumentStart = t;
            continue;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return list;
}

TypeSpec StatementChecker::BuildTypeRecord(TokenRange first, TokenRange stop, iterator end) {
    // The tokens were read already; reading them again must not move the current line.
    TypeSpec record;
    for (TokenRange t = first; !IsEnd(t) && !(t.first == stop.first); t = lexer.GetToken(t.second, end, false)) {
        const std::string text = CTokenScanner::TokenText(t);
        if (text.empty()) continue;
        if (text[0] == '*' || text[0] == '&') {
            record.ptrMarks += text;
        } else {
            if (!record.typeWords.empty()) record.typeWords += ' ';
            record.typeWords += text;
        }
    }
    return record;
}

std::set<std::string> StatementChecker::OpenPureMethods(int classId, const std::map<std::string, int>& bases) const {
    // A base is the last class of that name filed before this one; its ids are lower, so
    // the walk up the bases ends. A base that was not abstract when it closed leaves
    // nothing open; the declarations are scanned only for an abstract class or one with an
    // abstract base (a class walked now tells its own pure methods by its body's flag).
    std::set<std::string> open;
    bool abstractBase = false;
    for (const auto& [baseName, access] : bases) {
        int baseId = 0;
        for (const ClassInfo* info : file.classTable.Named(baseName)) {
            if (info->classId < classId) baseId = info->classId;
        }
        if (baseId == 0 || file.classTable.at(baseId).isAbstract == 0) continue;
        abstractBase = true;
        for (const std::string& name : OpenPureMethods(baseId, file.classTable.at(baseId).baseClasses)) {
            if (name.empty() || name[0] != '~') open.insert(name);  // every class has its own destructor
        }
    }
    // A filed class (a base) that is abstract has pure methods of its own to scan for.
    const auto filed = file.classTable.find(classId);
    if (!abstractBase && (filed == file.classTable.end() || filed->second.isAbstract == 0)) return open;
    std::set<std::string> defined;
    for (const FunDeclData* declaration : file.methodsByClass.DeclarationsOf(classId)) {
        if (declaration->intCol30 != 0) continue;
        if (declaration->intCol18 == kPureVirtualKind) {
            open.insert(declaration->name);
        } else {
            defined.insert(declaration->name);
        }
    }
    for (const auto& [number, name] : file.methodsByClass.DefinitionsOf(classId)) defined.insert(name);
    for (const std::string& name : defined) open.erase(name);
    return open;
}

void StatementChecker::BindMemberUses(int classId) {
    // The constructors' writes of members declared after them: filed under the constructor
    // when the name is a member now; a base class or an unknown name files nothing.
    std::vector<std::pair<int, VarUseData>> otherClasses;
    for (auto& [owner, use] : file.pendingMemberInitialisers) {
        if (owner != classId) {
            otherClasses.emplace_back(owner, use);
            continue;
        }
        const VariantData found = Expressions().ResolveName(use.text2, currentLine);
        if (found.id <= 0 || found.ownerTypeId <= 0) continue;
        use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
        use.varId = found.id;
        use.varKind = found.kind;
        file.tables.varUseTable.emplace(use.funSeq, use);
    }
    file.pendingMemberInitialisers = std::move(otherClasses);

    for (const auto& [function, unused] : file.deferredNameFunctionSet) {
        for (auto [use, last] = file.tables.varUseTable.equal_range(function); use != last; ++use) {
            if (use->second.varId != kUnresolvedUse) continue;
            // "this->x" waits under its whole text.
            std::string name = use->second.text2;
            if (name.starts_with("this->")) name.erase(0, 6);
            const VariantData found = Expressions().ResolveName(name, currentLine);
            // A member of the class or of one of its bases (the name lookup walks them).
            if (found.id > 0 && found.ownerTypeId > 0) {
                use->second.varId = found.id;
                use->second.varKind = found.kind;
            }
        }
    }
}

ScopeRecord StatementChecker::EnclosingScopeRecord() const {
    int met = 0;
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        if (it->kind == kBlockScope) continue;
        if (++met == 2) return *it;
    }
    ScopeRecord none;
    none.startLine = -1;
    none.key = -1;
    return none;
}
