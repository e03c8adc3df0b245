// Services the struct, union, enum and typedef checks share: the owner fields of their
// records, the tag words before a body and the declarators after it.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;

}  // namespace

// Sets the id that fits the kind of scope and repeats it in the scope field; ids that do not apply
// keep their defaults.
DeclarationChecker::AggregateOwner DeclarationChecker::OwnerOfScope(const ScopeRecord& top) const {
    AggregateOwner owner;
    switch (top.kind) {
        case kFileScope:
            owner.namespaceId = 0;
            owner.scope = 0;
            break;
        case kNamespaceBody:
            owner.namespaceId = top.ownerId;
            owner.scope = top.ownerId;
            break;
        case kClassBody:
            owner.classId = top.ownerId;
            owner.scope = top.ownerId;
            break;
        default:
            // Scopes of other kinds, such as blocks, belong to the function being walked.
            owner.funSeq = function.functionIndex;
            owner.scope = function.functionIndex;
            break;
    }
    return owner;
}

// Returns the last word before the '{' and appends the ones ahead of it to words, each after a
// blank. "struct Tag {" returns Tag and adds " struct"; "struct {" returns the keyword and adds
// nothing. The '{' is only peeked at, so the caller still has it to read.
TokenRange DeclarationChecker::ReadTagWords(TokenRange keyword, iterator end, std::string& words) {
    TokenRange word = keyword;
    TokenRange next = PeekToken(word.second, end);
    while (!IsEnd(next) && !Is(next, "{")) {
        words += " " + CTokenScanner::TokenText(word);
        word = Advance(word, end);
        next = PeekToken(word.second, end);
    }
    return word;
}

TokenRange DeclarationChecker::CheckDeclaratorsAfterBody(TokenRange first, iterator end, const std::string& typeText) {
    // Left in the shared state because CheckDeclList is handed only the expression tree.
    declarationWork.declaredTypeText = typeText;
    CExpBinTreeParser parser(first, end, currentLine);
    if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    TokenRange stop = parser.Parse();
    // The parser counts lines by itself; its count is taken over before the declarators are
    // checked, or they would be placed on the line where parsing began.
    currentLine = parser.GetLine();
    // With no declarator after the body there may be no tree, and then nothing is declared.
    if (parser.GetRoot() != nullptr) CheckDeclList(parser.GetRoot());
    return FinishDeclaratorTail(stop, end);
}

TokenRange DeclarationChecker::FinishDeclaratorTail(TokenRange token, iterator end) {
    if (IsEnd(token)) return token;
    if (Is(token, ";")) {
        // Set before the next token is read, so that the ';' is on record as the last one
        // consumed.
        lastToken = token;
        return NextToken(token.second, end, 1);
    }
    if (Is(token, "}")) return token;  // the enclosing body ends: its owner reads the '}'
    // The parse stopped at something that does not end a declaration, so the rest of the statement
    // is skipped.
    return SkipStatement(token, end);
}
