// Parameter lists of function definitions, old-style parameter declarations, and the
// declarators that become the parameters' VariantData records.
#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/scanner/token_check.h"
#include "core/types/type_info.h"
#include "parser/reform/src_reformer.h"

namespace {

// Doubles as a marker: a declarator that yields no name is stored under this text, and
// DealOldStyleParams later finds such records by comparing names with it.
constexpr const char* kUnnamedParam = "oskavi_tempvar";
// Stored in place of the declared name, so two pointer-to-function parameters of one list carry
// the same name in their records.
constexpr const char* kPointerToFunName = "qk_pointertofun";
constexpr const char* kPointerToFunType = "pointer_to_fun";

}  // namespace

// Walks the list with its opening parenthesis already counted and returns the ')' that closes it,
// or the end token. Tokens are written as soon as they are read, so MakeParamRecord is called with
// quiet set and adds only the record. A ',' ends a parameter only at depth 1.
TokenRange CSrcReformer::DealParamList(TokenRange first, iterator end) {
    int parens = 1;
    TokenRange start = first;  // first token of the current parameter
    int startLine = curLine;
    TokenRange previous = first;
    TokenRange x = first;
    // One record per pointer-to-function parameter, however many groups its declarator
    // nests: "void (*(*cb)(int))(void)" is one parameter.
    bool pointerRecorded = false;
    auto nextParam = [&]() {  // x is ','
        previous = x;
        x = Advance(x);
        // Written here because the loop expects x to be on the output already when it looks at it.
        if (!IsEnd(x)) Put(x);
        start = x;
        startLine = curLine;
        pointerRecorded = false;
    };
    while (!IsEnd(x)) {
        if (Is(x, "(")) {
            ++parens;
            if (Is(previous, ")")) {
                // The parameter list of a pointer-to-function declarator: int (*cb)(int).
                TokenRange after = tokens.FindMatchingParen(x, end, false);
                // The inner list is skipped in one step and its ')' never reaches the branch
                // below, so the count just taken for its '(' is given back here.
                --parens;
                VariantData record;
                record.typeText = kPointerToFunType;
                record.name = kPointerToFunName;
                if (!pointerRecorded) AddParamRecord(record);
                pointerRecorded = true;
                PutRaw(x.second, after.first);
                x = after;
                if (IsEnd(x)) break;
                Put(x);
                if (Is(x, ",")) {
                    nextParam();
                    continue;
                }
                if (Is(x, ")") && parens == 1) break;  // the list ends with this parameter
                // Closes an outer group of a nested declarator. For "void (*(*cb)(int))(void)" the
                // depth is 2 once "(int)" is skipped, this ')' brings it to 1, and with previous
                // set to ')' the "(void)" that follows is again taken for a parameter list.
                if (Is(x, ")")) {
                    --parens;
                    previous = x;
                    x = Advance(x);
                    if (!IsEnd(x)) Put(x);
                    continue;
                }
            }
        }
        if (Is(x, ")")) {
            if (--parens == 0) {
                // A trailing "..." sets the flag and makes no record.
                if (BeginsWith(start, '.')) {
                    headState.variadic = true;
                } else {
                    MakeParamRecord(start, x, startLine, 1);
                }
                break;
            }
        } else if (Is(x, "<")) {
            // Template arguments: their ',' does not end the parameter.
            TokenRange after = tokens.FindMatchingAngle(x, end, false);
            if (!IsEnd(after)) {
                previous = x;
                // The copy runs through the end of the token found, so x must not be Put again
                // before the next round.
                PutRaw(x.second, after.second);
                x = after;
                continue;
            }
        } else if (Is(x, ",") && parens == 1) {
            MakeParamRecord(start, x, startLine, 1);
            nextParam();
            continue;
        }
        previous = x;
        x = Advance(x);
        if (!IsEnd(x)) Put(x);
    }
    return x;
}

// Splits a declaration into type words and declarators, parses the declarators and records them.
// With quiet 0 the text is also written; otherwise the caller has written it. For "const char* p"
// the type is "const char" and the parser gets "*p".
TokenRange CSrcReformer::MakeParamRecord(TokenRange first, TokenRange stop, int startLine, int quiet) {
    TokenRange declarator = FindDeclaratorName(first, streamEnd);
    if (declarator.first == first.first && !IsEnd(first)) {
        if (!headState.oldStyle) {
            // A parameter of one word, or a name of an old-style identifier list.
            VariantData record;
            // The type stays empty, and that is how DealOldStyleParams recognises a name that
            // still needs its declaration.
            record.name = Text(first);
            AddParamRecord(record);
            return stop;
        }
        // An old-style declaration without type words: copied through its ';'.
        TokenRange x = first;
        while (!IsEnd(x) && !Is(x, "{")) {
            Put(x);
            if (Is(x, ";")) return Advance(x);
            x = Advance(x);
        }
        return x;
    }

    std::string type;
    for (TokenRange t = first; !IsEnd(t) && !(t.first == declarator.first); t = Peek(t)) {
        if (!type.empty()) type += ' ';
        type += Text(t);
    }
    // Must be set before MakeDeclaratorList runs, because MakeDeclaratorRecord takes the type of
    // each declarator from here.
    headState.typeText = type;
    if (quiet == 0) WriteText(type + " ");
    if (IsEnd(declarator)) return declarator;  // the stream ended inside the declaration

    if (Is(declarator, "(")) {
        if (!tokens.IsFunctionPointerDecl(declarator, streamEnd)) return Fail();
        // A pointer to function makes no record. Inside a parameter list it has been
        // written already (and recorded, when the list saw its parameter list).
        if (quiet != 0) return stop;
        Put(declarator);
        return EmitToSemicolon(declarator, streamEnd);
    }

    // Without a stop token the parser may read up to the end of the stream; inside a parameter
    // list it is held to the text before the ',' or ')'.
    CExpBinTreeParser parser(declarator, IsEnd(stop) ? streamEnd : stop.first, startLine);
    parser.fileKind = fileKind;
    parser.SetOutStream(out);
    parser.SetMode(37);
    parser.SetIgnoreComments(quiet != 0);
    TokenRange stopped = parser.Parse();
    parser.SetIgnoreComments(false);

    nodNew* root = parser.GetRoot();
    while (root != nullptr && root->kind == kExpParen) root = root->right;
    std::string text = MakeDeclaratorList(root);
    if (quiet == 0) {
        WriteText(text);
        // The parser counts lines on its own, so its position is taken over. In quiet mode curLine
        // has already moved past this text with the caller's reads.
        curLine = parser.GetLine();
    }
    return stopped;
}

// Reads the declarations between the ')' and the '{' into oldStyleParams, then joins them by name
// with the identifier list in paramList. The order of the identifier list wins: f(a, b) with "char
// b; int a;" gives a as int, then b as char. The '{' is returned unwritten.
TokenRange CSrcReformer::DealOldStyleParams(TokenRange first, iterator /*end*/) {
    headState.oldStyle = true;
    TokenRange x = first;
    while (!IsEnd(x) && !Is(x, "{")) {
        TokenRange before = x;
        x = MakeParamRecord(x, EndToken(), curLine, 0);
        if (Is(x, ";")) {
            Put(x);
            x = Advance(x);
        } else if (!IsEnd(x) && x.first == before.first) {
            // Guarantees progress: without this step the loop would stay on the same token for
            // good.
            Put(x);  // no declaration could be read here: copy the token and go on
            x = Advance(x);
        }
    }
    headState.oldStyle = false;

    std::vector<const VariantData*> unnamed;
    for (const VariantData& record : headState.oldStyleParams) {
        if (record.name == kUnnamedParam) unnamed.push_back(&record);
    }
    std::size_t nextUnnamed = 0;
    std::vector<VariantData> rebuilt;
    for (const VariantData& record : headState.paramList) {
        // Records that already have a type, such as those for pointers to functions, are kept as
        // they are.
        if (!record.typeText.empty()) {
            rebuilt.push_back(record);
        } else {
            const VariantData* declared = nullptr;
            for (const VariantData& old : headState.oldStyleParams) {
                if (old.name == record.name) {
                    declared = &old;
                    break;
                }
            }
            if (declared != nullptr) {
                rebuilt.push_back(*declared);
            } else if (nextUnnamed < unnamed.size()) {
                // Types of nameless declarations are handed out in order to names that found no
                // declaration of their own.
                rebuilt.push_back(record);
                rebuilt.back().typeText = unnamed[nextUnnamed++]->typeText;
            } else {
                // Skipping the rest of the round matters: the line that sets the id would
                // otherwise renumber the previous record, or touch an empty vector.
                continue;  // a name without a declaration is left out
            }
        }
        rebuilt.back().id = ++varCounter;
    }
    headState.paramList = std::move(rebuilt);
    return x;
}

// Comma nodes lean to the left, so "a,b,c" is visited as c, b, a: c gets the lowest id, while the
// text is put together from the front. A null root gives no text and no record.
std::string CSrcReformer::MakeDeclaratorList(nodNew* root) {
    if (root == nullptr) return std::string();
    // Taken from the right, so the text reads in source order while the records come in
    // reverse order.
    std::string text;
    nodNew* node = root;
    while (node != nullptr && node->kind == kExpComma) {
        std::string item = MakeDeclaratorRecord(node->right);
        text = text.empty() ? item : item + "," + text;
        node = node->left;
    }
    std::string item = MakeDeclaratorRecord(node);
    return text.empty() ? item : item + "," + text;
}

// Builds one record and returns the declarator's text. The record goes to oldStyleParams or
// paramList depending on headState.oldStyle, so the caller must set that flag first.
std::string CSrcReformer::MakeDeclaratorRecord(nodNew* declarator) {
    VariantData record;
    record.id = ++varCounter;
    record.funSeq = CurrentFunctionOrdinal();
    record.intCol18 = declarator != nullptr ? declarator->firstLine : curLine;
    record.kind = 2;
    record.intCol24 = 1;

    auto print = [this](nodNew* node) { return node == nullptr ? std::string() : printer->ExpTreeToString(node, node); };
    // Pointer marks, then the name with its subscripts.
    auto nameOf = [&](nodNew* node, std::string& marks, std::string& subscripts) {
        while (node != nullptr && (node->kind == kExpDeref || node->kind == kExpAddressOf)) {
            marks += node->kind == kExpDeref ? '*' : '&';
            node = node->right;
        }
        if (node == nullptr) return std::string();
        // The outermost node holds the last subscript. For "a[][3]" dimList becomes "3", "-1",
        // with "-1" for the empty bound, while the text is extended at the front and reads
        // "[][3]".
        while (node != nullptr && node->kind == kExpSubscript) {
            std::string bound = node->right != nullptr ? print(node->right) : "-1";
            record.dimList.push_back(bound);
            subscripts = "[" + (bound == "-1" ? std::string() : bound) + "]" + subscripts;
            node = node->left;
        }
        if (node == nullptr) return std::string();
        return node->kind == kExpLeaf ? node->text2 : print(node);
    };

    std::string marks;
    std::string subscripts;
    std::string text;
    if (declarator != nullptr && declarator->kind == kExpAssign) {
        std::string name = nameOf(declarator->left, marks, subscripts);
        record.defaultVal = print(declarator->right);
        record.flagCol42 = true;
        // With an initialiser the type keeps all its words; only the branch below moves const,
        // static and extern out of it into flags.
        record.typeText = headState.typeText;
        record.name = name.empty() ? kUnnamedParam : name;
        text = marks + name + subscripts + "=" + record.defaultVal;
    } else {
        std::string name = nameOf(declarator, marks, subscripts);
        record.name = name.empty() ? kUnnamedParam : name;
        text = marks + name + subscripts;
        record.intCol30 = headState.braceLines.empty() ? 0 : headState.braceLines.back();
        record.isStatic = typeInfo->HasToken(headState.typeText, "static");
        record.isExtern = typeInfo->HasToken(headState.typeText, "extern");
        record.flagCol78 = typeInfo->HasToken(headState.typeText, "const");
        std::string type = headState.typeText;
        for (const char* word : {"const", "static", "extern"}) {
            if (typeInfo->HasToken(type, word)) type = typeInfo->RemoveToken(type, word);
        }
        record.typeText = type;
    }
    record.prefix = marks;
    (headState.oldStyle ? headState.oldStyleParams : headState.paramList).push_back(record);
    return text;
}

// Returns the token where the declarator starts: the name, the first '*' or '&', or the '(' of a
// pointer to function. A result equal to first means there are no type words before it, and the
// end token means the stream ran out.
TokenRange CSrcReformer::FindDeclaratorName(TokenRange first, iterator end) {
    TokenRange current = first;
    TokenRange following = Peek(current);
    while (!IsEnd(following) && !Is(following, ";")) {
        if (Is(following, "(") || Is(following, ")") || Is(following, ",") || Is(following, "=") ||
            Is(following, "[") || Is(following, "{")) {
            break;
        }
        // A pack of pointers or references ("const T&... t"): the '...' is the type's.
        const bool packAfter = Is(following, "...") && token_check::IsName(Peek(following));
        if ((BeginsWith(current, '*') || BeginsWith(current, '&')) && !packAfter) break;
        if (Is(current, "<")) {
            current = tokens.FindMatchingAngle(current, end, false);
        } else if (Is(current, "{")) {
            current = tokens.FindMatchingBrace(current, end, false);
            break;
        } else {
            current = following;
        }
        if (IsEnd(current)) return current;
        following = Peek(current);
    }
    if (IsEnd(following)) return following;
    // For "int (*cb)(int)" the walk stops on "int"; stepping to the '(' lets MakeParamRecord tell
    // this form from a plain name.
    if (Is(following, "(") && tokens.IsFunctionPointerDecl(following, end)) current = following;
    return current;
}

// Numbers a record and appends it to paramList whatever headState.oldStyle says, unlike
// MakeDeclaratorRecord.
void CSrcReformer::AddParamRecord(VariantData record) {
    record.id = ++varCounter;
    record.funSeq = funCounter;
    record.kind = 2;
    headState.paramList.push_back(std::move(record));
}
