// Object declarations: the type text of a declaration statement, the declarator list read
// as one expression, and one VariantData record per declarator.
#include <algorithm>

#include "core/expr/exp_parser.h"
#include "core/types/type_info.h"
#include "core/expr/constant_value.h"
#include "parser/preprocess/declscan/decl_scanner.h"

// Declarations at file scope go to ScanGlobalObjectDecl. In the other scopes the steps are the
// same, with an extra branch for bit-fields, which get their record here without passing through
// ParseDeclarators and AddVariant.
void CDeclScanner::ScanObjectDecl(TokenRange start, iterator end) {
    if (InnermostScope().kind == kFileScope) {
        ScanGlobalObjectDecl(start, end);
        return;
    }
    if (!tokens.IsDeclarationStart(start, LookAheadEnd(start))) return;
    TokenRange declarator = ScanTypeSpecifiers(start, end);
    // typeText is shared state: AddVariant reads it for every declarator of the statement, and
    // TakeStorageWords edits it in place.
    typeText = JoinTokens(start, declarator);

    // Only a look-ahead, so the declarator is still unread when ParseDeclarators starts at it.
    TokenRange after = Peek(declarator);
    if (Is(after, ":")) {
        // A named bit-field: one record; its width and further declarators are not read.
        VariantData field;
        field.name = TokenText(declarator);
        field.typeText = typeText;
        field.intCol18 = line;
        field.kind = memberKind;
        field.intCol24 = static_cast<int>(scopes.size());
        field.ownerTypeId = structCounter;
        field.flagCol42 = true;
        field.id = ++varCounter;
        variants.push_back(std::move(field));
        return;
    }
    ParseDeclarators(declarator, [this](nodNew* root) { AddDeclarators(root); });
}

void CDeclScanner::ScanGlobalObjectDecl(TokenRange start, iterator end) {
    if (!tokens.IsDeclarationStart(start, LookAheadEnd(start))) return;
    TokenRange declarator = ScanTypeSpecifiers(start, end);
    typeText = JoinTokens(start, declarator);
    varKind = 1;
    ParseDeclarators(declarator, [this](nodNew* root) { AddDeclarators(root); });
}

void CDeclScanner::AddDeclarators(nodNew* root) {
    // Cleared once per list and not per declarator. In "extern int a, b;" the word leaves typeText
    // while a is handled, and b is marked extern only because this flag is still set.
    externStatement = false;
    for (nodNew* declarator : DeclaratorList(root)) AddVariant(declarator);
}

// Builds one record in steps. The storage words come first, so a declarator that is rejected later
// has still taken extern out of typeText for those after it.
void CDeclScanner::AddVariant(nodNew* declarator) {
    if (declarator == nullptr) return;
    VariantData var;
    TakeStorageWords(var);
    const ScopeEntry& scope = InnermostScope();
    SetScopeFields(var, scope);
    if (!ReadDeclaratorName(var, declarator)) return;
    var.intCol18 = declarator->firstLine;

    // In a function body only a declarator with an initialiser is kept: "int i = 0;" gives a
    // record, "int i;" does not. Returning before the counter moves keeps the ids free of gaps.
    if (scope.kind == kFunctionBodyScope && !var.flagCol42) return;
    var.id = ++varCounter;
    variants.push_back(std::move(var));
}

void CDeclScanner::TakeStorageWords(VariantData& var) {
    // extern leaves the type text (once per statement), static and const stay.
    var.isStatic = typeInfo->HasToken(typeText, "static");
    if (typeText.rfind("extern ", 0) == 0) {
        typeText.erase(0, 7);
        externStatement = true;
    } else if (std::size_t at = typeText.find(" extern "); at != std::string::npos && at > 0) {
        // The match has eight characters and seven are erased, so one blank is left between the
        // neighbours: "static extern int" becomes "static int".
        typeText.erase(at, 7);
        externStatement = true;
    } else if (typeText == "extern") {
        typeText.clear();
        externStatement = true;
    }
    // Taken from the statement's flag, since typeText no longer shows extern after the first
    // declarator.
    var.isExtern = externStatement;
    var.flagCol78 = typeInfo->HasToken(typeText, "const");
    var.typeText = typeText;
}

// The innermost scope decides the kind and the owner. Members take memberKind, which the last
// access label may have set, and have -1 as namespace. Namespace and parameter list scopes fall to
// the default case and take varKind.
void CDeclScanner::SetScopeFields(VariantData& var, const ScopeEntry& scope) {
    var.intCol30 = scope.startLine;
    var.intCol24 = nesting;
    switch (scope.kind) {
        case kFileScope:
            var.kind = 1;
            break;
        case kFunctionBodyScope:
            var.kind = 3;
            var.funSeq = curFunction;
            break;
        case kClassScope:
            var.kind = memberKind;
            var.ownerTypeId = classNumber;
            var.namespaceId = -1;
            break;
        case kStructScope:
            var.kind = memberKind;
            // The last entry is the innermost open struct; the empty test is needed because back()
            // on an empty vector is undefined.
            var.ownerTypeId = structNumbers.empty() ? 0 : structNumbers.back();
            var.namespaceId = -1;
            break;
        case kUnionScope:
            var.kind = 10;
            var.ownerTypeId = unionNumbers.empty() ? 0 : unionNumbers.back();
            var.namespaceId = -1;
            break;
        default:
            var.kind = varKind;
            break;
    }
    var.intCol72 = 1;
}

// Peels the declarator from the outside in: initialiser, pointer marks, array bounds, parentheses,
// then the marks inside them. For "(*p)[4]" the bound "4" is taken first, the parenthesis is
// opened, '*' goes to the prefix and the name is p.
bool CDeclScanner::ReadDeclaratorName(VariantData& var, nodNew* declarator) {
    nodNew* node = declarator;
    if (node->kind == kExpAssign) {
        var.defaultVal = PrintTree(node->right);
        var.flagCol42 = true;
        node = node->left;
    }
    // An address-of node adds a '*' as well, so a reference gets the same prefix as a pointer.
    node = SkipPointerMarks(var, node, kExpAddressOf);
    if (node == nullptr) return false;
    if (node->kind == kExpCall && !var.flagCol42) return false;  // a function, not an object

    if (node->kind == kExpLeaf) {
        var.name = node->text2;
        return true;
    }
    std::string bounds;
    while (node != nullptr && node->kind == kExpSubscript) {
        // An empty bound, as in "int a[]", is recorded as "-1".
        std::string bound = "-1";
        if (node->right != nullptr) {
            bound = PrintTree(node->right);
            // A bound of numbers and operators is evaluated; one with a name stays text.
            if (typeInfo->IsConstantExpr(bound)) bound = std::to_string(EvalValue(bound));
        }
        var.dimList.push_back(bound);
        bounds += bound;
        node = node->left;
    }
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    node = SkipPointerMarks(var, node, kExpDeref);
    if (node == nullptr) return false;
    var.name = DeclaratorName(node, bounds);
    return true;
}

// The operand of a mark is its right child. A mark without an operand makes the result null, which
// ReadDeclaratorName turns into a rejected declarator.
nodNew* CDeclScanner::SkipPointerMarks(VariantData& var, nodNew* node, int alsoKind) {
    while (node != nullptr && (node->kind == kExpDeref || node->kind == alsoKind)) {
        var.prefix += '*';
        node = node->right;
    }
    return node;
}

// With array bounds present, one more parenthesis, and a '*' directly inside it, is taken off
// before printing. Without bounds the node is printed as it stands.
std::string CDeclScanner::DeclaratorName(nodNew* node, const std::string& bounds) {
    if (node == nullptr) return std::string();
    if (bounds.empty() || node->kind != kExpParen || node->right == nullptr) return PrintTree(node);
    nodNew* inner = node->right;
    if (inner->kind == kExpDeref && inner->right != nullptr) return PrintTree(inner->right);
    return PrintTree(inner);
}

// ---- Helpers shared with the other construct scanners -----------------------------------

TokenRange CDeclScanner::ParseDeclarators(TokenRange start, const std::function<void(nodNew*)>& record) {
    // The parser keeps its own line count, so it starts from the current line and the count is
    // taken back before record runs. The tree is handed to a callback so that it is used while
    // this local parser still exists.
    CExpBinTreeParser parser(start, streamEnd, line);
    parser.SetOutStream(out);
    parser.SetMode(37);
    parser.fileKind = fileKind;
    TokenRange stop = parser.Parse();
    line = parser.GetLine();
    record(parser.GetRoot());
    return stop;
}

std::vector<nodNew*> CDeclScanner::DeclaratorList(nodNew* root) {
    // The list is built from the left: each comma node holds the list so far on its left.
    std::vector<nodNew*> list;
    nodNew* node = root;
    // For "a, b, c" the walk meets c, then b, and the node left over is a; the reversal restores
    // source order. A comma node without a right operand puts a null in the list, which AddVariant
    // skips.
    while (node != nullptr && node->kind == kExpComma) {
        list.push_back(node->right);
        node = node->left;
    }
    if (node != nullptr) list.push_back(node);
    std::reverse(list.begin(), list.end());
    return list;
}

std::string CDeclScanner::PrintTree(nodNew* node) {
    return node == nullptr ? std::string() : printer->ExpTreeToString(node, node);
}

long long CDeclScanner::EvalValue(const std::string& text) { return ConstantValueOf(*printer, text); }
