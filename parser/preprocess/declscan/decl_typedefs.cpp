// Typedefs: a type defined with a body is recorded by its own scanner first; then one
// TypedefData per declared name.
#include "core/expr/exp_node.h"
#include "parser/preprocess/declscan/decl_scanner.h"

namespace {

// Kind of a typedef by its first word: 1 struct, 3 union, 5 enum or class, 6 other.
int TypedefKind(const TokenRange& word) {
    if (CTokenScanner::IsWordAt(word, "struct")) return 1;
    if (CTokenScanner::IsWordAt(word, "union")) return 3;
    if (CTokenScanner::IsWordAt(word, "class") || CTokenScanner::IsWordAt(word, "enum")) return 5;
    return 6;
}

}  // namespace

TokenRange CDeclScanner::ScanTypedef(TokenRange keyword, iterator end) {
    const TokenRange word = Advance(keyword);
    constructs.push_back("typedef");
    const int startLine = line;
    const int kind = TypedefKind(word);

    TokenRange declarators;
    typeText.clear();
    if (kind != 6 && tokens.ScanDeclKind(word, LookAheadEnd(word)) == 3) {
        if (Is(word, "struct")) {
            declarators = ScanStruct(word, end, 1);
        } else if (Is(word, "union")) {
            declarators = ScanUnion(word, end, 1);
        } else if (Is(word, "enum")) {
            declarators = ScanEnum(word, end, 1);
        } else {
            declarators = ScanClass(word, end, 1);
        }
        if (Is(Peek(word), "{")) {
            // An unnamed type: its full name is the one its scanner has just given it.
            typeText = TokenText(word);
            if (kind == 1) typeText += " quillmar_noname_struct_" + std::to_string(nonameStructs);
            if (kind == 3) typeText += " quillmar_noname_union_" + std::to_string(nonameUnions);
            if (Is(word, "enum")) typeText += " quillmar_noname_enum_" + std::to_string(nonameEnums);
        } else {
            TokenRange brace = word;
            while (!IsEnd(brace) && !Is(brace, "{")) brace = Peek(brace);
            typeText = JoinTokens(word, brace);
        }
    } else {
        declarators = ScanTypeSpecifiers(word, end);
        typeText = JoinTokens(word, declarators);
    }

    TokenRange p;
    if (!typeText.empty()) {
        TokenRange stop = ParseDeclarators(
            declarators, [this, startLine, kind](nodNew* root) { AddTypedefRecords(root, startLine, kind); });
        p = Advance(stop);
    } else {
        p = SkipStatement(word, end);
    }
    constructs.pop_back();
    return p;
}

void CDeclScanner::AddTypedefRecords(nodNew* root, int startLine, int kind) {
    varKind = nesting != 0 ? 3 : 1;
    for (nodNew* declarator : DeclaratorList(root)) AddTypedefRecord(declarator, startLine, kind);
}

void CDeclScanner::AddTypedefRecord(nodNew* declarator, int startLine, int kind) {
    std::string marks;
    nodNew* node = declarator;
    while (node != nullptr && node->kind == kExpDeref) {
        marks += '*';
        node = node->right;
    }
    // A function type or a pointer to a function declares no type name of its own here.
    if (node == nullptr || node->kind == kExpCall) return;

    TypedefData record;
    if (node->kind == kExpLeaf) {
        record.secondText = node->text2;
    } else {
        while (node != nullptr && node->kind == kExpSubscript) {
            record.firstList.push_back(node->right != nullptr ? PrintTree(node->right) : "-1");
            node = node->left;
        }
        record.secondText = PrintTree(node);
    }
    record.intCol12 = kind;
    record.intCol6 = startLine;
    record.intCol18 = OwnerNamespaceSeq();
    record.declMode = varKind;
    record.name = typeText;
    record.fixedText = marks;
    typedefs.push_back(std::move(record));
}
