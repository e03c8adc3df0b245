// Typedefs: an aggregate body defined by the typedef is walked by its own check, the type
// text worked out, and every declarator recorded in the typedef table; plain and array
// typedef names also get their name rules and a scope name entry.
#include <algorithm>
#include <cstdint>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kTypedefName = 4;
// Typedef kinds of the record's first field.
constexpr int kStructTypedef = 1;
constexpr int kUnionTypedef = 3;
constexpr int kEnumTypedef = 5;
constexpr int kPlainTypedef = 6;
constexpr int kFunctionTypedef = 7;
constexpr int kFunctionPointerTypedef = 8;
// Deeper than any typedef's declarator nests the groups of pointers that functions return.
constexpr int kMaxTypedefPointerGroups = 8;

// A null node prints as an empty text, so callers may hand over the end of a walk down the tree
// without testing it.
std::string PrintedText(nodNew* node) {
    if (node == nullptr) return std::string();
    CExpBinTreeParser printer;
    return printer.ExpTreeToString(node, node);
}

// A parameter's printed text without the blanks the printer leaves around type words.
std::string TrimmedPrintedText(nodNew* node) {
    // Only the outer blanks go: " unsigned int " becomes "unsigned int". A text of blanks alone
    // returns early, which keeps npos out of the length sum below.
    std::string text = PrintedText(node);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Dimensions of an array declarator, the last bracket first; node moves to the array part.
std::vector<std::string> ReadDimensions(nodNew*& node) {
    std::vector<std::string> dims;
    while (node != nullptr && node->kind == kExpSubscript) {
        // "name[2][3]" is a subscript by 3 over a subscript by 2, so the list comes out as "3",
        // "2". An empty bracket is recorded as "-1" and so still counts as a dimension.
        dims.push_back(node->right == nullptr ? std::string("-1") : PrintedText(node->right));
        node = node->left;
    }
    return dims;
}

}  // namespace

// An empty result tells CheckTypedef that there are no words for a type, and it then records
// nothing. For an aggregate with a body, declarators already stands behind that body and is left
// alone; otherwise it is moved here to the first declarator.
std::string DeclarationChecker::TypedefTypeText(TokenRange first, iterator end, int kind, bool aggregate,
                                                TokenRange& declarators) {
    std::string typeText;
    if (aggregate) {
        if (Is(PeekToken(first.second, end), "{")) {
            const char* prefix = kind == kStructTypedef  ? " quillmar_noname_struct_"
                                 : kind == kUnionTypedef ? " quillmar_noname_union_"
                                                         : " quillmar_noname_enum_";
            // CheckTypedef runs the body's check before this call, so the counter has the value
            // that check left; the order matters for the number. With a struct counter of 3,
            // "struct {" gives "struct quillmar_noname_struct_3", the blank coming from the
            // prefix.
            const int counter = kind == kStructTypedef  ? file.unnamedStructCounter
                                : kind == kUnionTypedef ? file.unnamedUnionCounter
                                                        : file.unnamedEnumCounter;
            typeText = CTokenScanner::TokenText(first) + prefix + std::to_string(counter);
        } else {
            for (TokenRange t = first; !IsEnd(t) && !Is(t, "{"); t = PeekToken(t.second, end)) {
                if (!typeText.empty()) typeText += ' ';
                typeText += CTokenScanner::TokenText(t);
            }
        }
    } else {
        TokenRange start = FindDeclaratorStart(first, end);
        // A declarator found at the very first token leaves no type words, so the text stays empty
        // as it does when none is found. With the declarator of "unsigned long Size" found at
        // "Size", the text is "unsigned long" and declarators moves to "Size".
        if (!IsEnd(start) && !(start.first == first.first)) {
            for (TokenRange t = first; !IsEnd(t) && !(t.first == start.first); t = PeekToken(t.second, end)) {
                if (!typeText.empty()) typeText += ' ';
                typeText += CTokenScanner::TokenText(t);
            }
            declarators = start;
        }
    }
    return typeText;
}

// Marks outside the group belong to the returned type, marks inside it to the pointer. "typedef
// int *(*fp)(char)" is recorded with name "int *", secondText "fp", fixedText "*" and the one
// parameter "char".
void DeclarationChecker::FileFunctionTypedef(TypedefData record, nodNew* node, const std::string& outerMarks) {
    // A function type, or a pointer to one: "( * name ) ( params )".
    nodNew* inner = checker_helpers::SkipParentheses(node->left);
    std::string innerMarks;
    int functionKind = kFunctionTypedef;
    std::vector<std::string> dims;
    if (inner != nullptr && inner->kind == kExpDeref) {
        functionKind = kFunctionPointerTypedef;
        while (inner != nullptr && inner->kind == kExpDeref) {
            innerMarks += '*';
            inner = inner->right;
        }
        // "(*(*name)(int))(void)", "(*(*name)[3])(int)": the pointer of this group is what a
        // function returns or an array holds whose own group holds the name. The record names
        // that innermost pointer, with the parameters of the function it points to.
        for (int depth = 0; depth < kMaxTypedefPointerGroups && inner != nullptr; ++depth) {
            // For "(*(*name)(int))(void)" inner is first the call with "int", whose left side is
            // the group "(*name)". The node moves to that call, the marks are counted afresh as
            // one "*" and inner ends on the name. The next round finds a plain leaf and stops.
            nodNew* base = inner;
            while (base != nullptr && base->kind == kExpSubscript) base = base->left;
            // Brackets directly on the name, as in "(*name[3])(int)", end the search: what lies
            // under them is no parenthesised group, so inner keeps its subscripts for
            // ReadDimensions.
            if (base == nullptr || (base != inner && base->kind != kExpParen) ||
                (base == inner && inner->kind != kExpCall)) {
                break;
            }
            nodNew* group = checker_helpers::SkipParentheses(base == inner ? inner->left : base);
            if (group == nullptr || group->kind != kExpDeref) break;
            // Only a call replaces the node the parameters are read from. For an array of
            // pointers, as in "(*(*name)[3])(int)", the outer list "int" stays the right one.
            if (inner->kind == kExpCall) node = inner;
            innerMarks.clear();
            for (inner = group; inner != nullptr && inner->kind == kExpDeref; inner = inner->right) innerMarks += '*';
        }
        dims = ReadDimensions(inner);
        std::reverse(dims.begin(), dims.end());
    }
    std::vector<std::string> params;
    nodNew* list = node->right;
    while (list != nullptr && list->kind == kExpParen) list = list->right;
    if (list != nullptr) {
        // The comma tree leans left, so the last parameter is met first and the list is reversed
        // at the end. An empty parameter list has no node and leaves params empty.
        while (list->kind == kExpComma) {
            params.push_back(TrimmedPrintedText(list->right));
            list = list->left;
            if (list == nullptr) break;
        }
        if (list != nullptr) params.push_back(TrimmedPrintedText(list));
        std::reverse(params.begin(), params.end());
    }
    record.intCol12 = functionKind;
    record.name = outerMarks.empty() ? declarationWork.declaredTypeText : declarationWork.declaredTypeText + " " + outerMarks;
    record.secondText = PrintedText(inner);
    record.fixedText = innerMarks;
    record.firstList = std::move(dims);
    record.secondList = std::move(params);
    file.tables.typedefTable.push_back(std::move(record));
}

// The steps depend on each other: the body's check returns where the declarators begin, the type
// text is then stored in declarationWork, and only after that are the declarators filed, since
// they read it from there.
TokenRange DeclarationChecker::CheckTypedef(TokenRange token, iterator end) {
    TokenRange first = Advance(token, end);
    // The type text starts at the token after a leading const, so "typedef const char Letter" is
    // recorded with the type "char".
    if (Is(first, "const")) first = Advance(first, end);
    if (IsEnd(first)) return first;
    // The typedef line is the line of the token after the first word of the type.
    const int lineAtFirst = currentLine;
    // This call is made only for the line it moves to. The line is put back afterwards, because
    // the walk below starts again from the first word.
    NextToken(first.second, end, 0);
    const int typedefLine = currentLine;
    currentLine = lineAtFirst;

    // Each return below this push has to take the entry off again; the class branch does so before
    // it hands over to the class check.
    walk.aggregateKeywordList.push_back("typedef");
    int kind = kPlainTypedef;
    bool aggregate = false;
    TokenRange declarators = first;
    const bool hasBody = lexer.ScanDeclKind(first, end) == 3;
    if (Is(first, "struct")) {
        kind = kStructTypedef;
        if (hasBody) declarators = CheckStructDef(first, end, 1);
    } else if (Is(first, "union")) {
        kind = kUnionTypedef;
        if (hasBody) declarators = CheckUnionDef(first, end, 1);
    } else if (Is(first, "enum")) {
        kind = kEnumTypedef;
        if (hasBody) declarators = CheckEnumDef(first, end, 1);
    } else if (Is(first, "class")) {
        kind = kEnumTypedef;
        if (hasBody) {
            // A class body is walked by the class check, its declarators with it.
            walk.aggregateKeywordList.pop_back();
            return Statements().CheckClassBody(first, end, 1);
        }
    }
    aggregate = hasBody && kind != kPlainTypedef;
    // After a failed body check there is no dependable start for the declarators, so nothing is
    // recorded and an empty range goes back.
    if (parseFailed) {
        walk.aggregateKeywordList.pop_back();
        return TokenRange{};
    }

    const std::string typeText = TypedefTypeText(first, end, kind, aggregate, declarators);
    declarationWork.declaredTypeText = typeText;

    TokenRange q;
    if (!typeText.empty() && !IsEnd(declarators)) {
        CExpBinTreeParser parser(declarators, end, currentLine);
        if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
        parser.fileKind = file.fileKind;
        parser.SetOutStream(nullptr);
        parser.SetMode(kScannerMode);
        TokenRange stop = parser.Parse();
        // The parser was started with the current line and gives back the line it reached; without
        // this, violations found from here on would carry the line where the declarators began.
        currentLine = parser.GetLine();
        if (parser.GetRoot() != nullptr) CheckTypedefDeclarators(parser.GetRoot(), typedefLine, kind);
        q = FinishDeclaratorTail(stop, end);
    } else if (aggregate) {
        q = declarators;  // the text ended inside the typedef
    } else {
        q = SkipStatement(first, end);
    }
    walk.aggregateKeywordList.pop_back();
    // This comes after the declarators are filed, so the type module is handed a table that
    // already holds the new names.
    typeModule.ViewTypedefLists(file.tables.typedefTable);
    return q;
}

void DeclarationChecker::CheckTypedefDeclarators(nodNew* root, int line, int kind) {
    // CheckTypedefDeclarator copies this shared flag into each record, so it has to be set before
    // the loop below.
    flags.declarationMode = function.nestingDepth == 0 ? 1 : 3;
    std::vector<nodNew*> list;
    nodNew* node = root;
    while (node != nullptr && node->kind == kExpComma) {
        // For "A, *B, C" the tree yields C, then B, then A, and the backward loop files them in
        // source order. The last node pushed can be null, hence the test there.
        list.push_back(node->right);
        node = node->left;
    }
    list.push_back(node);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it != nullptr) CheckTypedefDeclarator(*it, line, kind);
    }
}

void DeclarationChecker::CheckTypedefDeclarator(nodNew* node, int line, int kind) {
    const ScopeRecord top = CurrentScopeRecord();
    const AggregateOwner owner = OwnerOfScope(top);
    TypedefData record;
    record.intCol6 = line;
    record.intCol18 = owner.namespaceId;
    record.classId = owner.classId;
    record.funSeq = owner.funSeq;
    record.scopeKey = top.key;
    record.declMode = flags.declarationMode;

    std::string outerMarks;
    while (node != nullptr && node->kind == kExpDeref) {
        outerMarks += '*';
        node = node->right;
    }
    // Marks with no name behind them leave nothing to file, so the record is dropped.
    if (node == nullptr) return;

    if (node->kind == kExpCall) {
        FileFunctionTypedef(std::move(record), node, outerMarks);
        return;
    }

    std::string name;
    if (node->kind == kExpLeaf) {
        name = node->text2;
    } else if (node->kind == kExpSubscript) {
        // The dimensions are read first because that moves node below the brackets; printed
        // before, the name would include them.
        record.firstList = ReadDimensions(node);
        name = PrintedText(node);
    } else {
        name = PrintedText(node);
    }
    // Violations are reported at currentLine, the line the parser reached, while the table records
    // keep the line passed in.
    if (IsNameTooLong(name, LengthCompare::kSigned)) {
        AddViolation(currentLine, rules::kNameTooLong, ViolationKind::kFile, name, -1);
    }
    CheckLookAlikeEnding(name);
    // A scope without a name table gets no entry, and none is created for it.
    if (auto names = scopes.nameTable.find(top.key); names != scopes.nameTable.end()) {
        DeclNameData entry;
        entry.name = name;
        entry.nameKind = kTypedefName;
        entry.line = line;
        names->second.emplace(name, std::move(entry));
    }
    record.intCol12 = kind;
    // The field called name holds the type, and secondText the new name: "typedef int *IntPtr" is
    // stored as "int", "IntPtr" and the marks "*".
    record.name = declarationWork.declaredTypeText;
    record.secondText = name;
    record.fixedText = outerMarks;
    file.tables.typedefTable.push_back(std::move(record));

    // An empty name counts as 0 and bytes above 127 turn negative, so both fall outside the range
    // and raise nothing.
    const int first = name.empty() ? 0 : static_cast<int>(static_cast<std::int8_t>(name[0]));
    if (first >= 'a' && first <= 'z') {
        const int ruleKind = top.kind == kFileScope || top.kind == kNamespaceBody || top.kind == kClassBody ? top.kind : 39;
        AddViolationAt(currentLine, rules::kTypedefNameStartsLowerCase, ViolationKindOf(ruleKind), owner.scope, name,
                       -1);
    }
}

// Takes the text "alias = type" and files the same kind of record as a plain typedef, without
// touching the shared declaration mode. A text without "=" is ignored.
void DeclarationChecker::RecordTypeAlias(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return;
    auto trimmed = [](std::string word) {
        // For a word of blanks alone the search gives npos; taking the smaller of that and the
        // size erases the whole word.
        word.erase(0, std::min(word.find_first_not_of(' '), word.size()));
        while (!word.empty() && word.back() == ' ') word.pop_back();
        return word;
    };
    const std::string alias = trimmed(text.substr(0, equals));
    std::string type = trimmed(text.substr(equals + 1));
    // An alias that is not one bare word, such as one with template brackets, is left out, and so
    // is a function or array type.
    if (alias.empty() || type.empty() || alias.find_first_of(" :<[") != std::string::npos ||
        type.find_first_of("([") != std::string::npos) {
        return;
    }
    // The pointer and reference marks after the type are the declarator's, as a typedef's.
    std::string marks;
    // Marks are taken from the back and inserted at the front, which keeps their order: "int * &"
    // gives the type "int" and the marks "*&".
    while (!type.empty() && (type.back() == '*' || type.back() == '&' || type.back() == ' ')) {
        if (type.back() != ' ') marks.insert(marks.begin(), type.back());
        type.pop_back();
    }
    if (type.empty()) return;
    const ScopeRecord top = CurrentScopeRecord();
    const AggregateOwner owner = OwnerOfScope(top);
    TypedefData record;
    record.intCol6 = currentLine;
    record.intCol18 = owner.namespaceId;
    record.classId = owner.classId;
    record.funSeq = owner.funSeq;
    record.scopeKey = top.key;
    record.declMode = function.nestingDepth == 0 ? 1 : 3;
    record.intCol12 = kPlainTypedef;
    record.name = std::move(type);
    record.secondText = alias;
    record.fixedText = std::move(marks);
    file.tables.typedefTable.push_back(std::move(record));
    typeModule.ViewTypedefLists(file.tables.typedefTable);
}
