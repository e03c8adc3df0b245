// Struct, union and class definitions: one StructData or UnionData per body, generated
// names for unnamed ones, the member context in which the body is walked, and the
// variables declared after the closing brace. A class leaves no record of its own.
#include "parser/preprocess/declscan/decl_scanner.h"

CDeclScanner::TypeHead CDeclScanner::ScanTypeHead(TokenRange keyword, const char* keywordText,
                                                  const char* nonamePrefix, int& nonameCounter) {
    // Every word between the keyword and the brace belongs to the full name; the tag is
    // the last of them (so a struct with a base list is tagged by its last base name).
    TypeHead head;
    std::string words;
    TokenRange p = keyword;
    for (TokenRange next = Peek(p); !Is(next, "{") && !IsEnd(next); next = Peek(p)) {
        if (!words.empty()) words += ' ';
        words += TokenText(p);
        p = Advance(p);
    }
    head.last = p;
    if (words.empty()) {
        head.tag = nonamePrefix + std::to_string(++nonameCounter);
        head.fullName = std::string(keywordText) + " " + head.tag;
    } else {
        head.tag = TokenText(p);
        head.fullName = words + " " + head.tag;
    }
    return head;
}

TokenRange CDeclScanner::ScanStruct(TokenRange keyword, iterator /*end*/, int inTypedef) {
    return ScanStructOrUnion(keyword, inTypedef, false);
}

TokenRange CDeclScanner::ScanUnion(TokenRange keyword, iterator /*end*/, int inTypedef) {
    return ScanStructOrUnion(keyword, inTypedef, true);
}

TokenRange CDeclScanner::ScanStructOrUnion(TokenRange keyword, int inTypedef, bool isUnion) {
    const int beginLine = line;
    const TypeHead head = isUnion ? ScanTypeHead(keyword, "union", "quillmar_noname_union_", nonameUnions)
                                  : ScanTypeHead(keyword, "struct", "quillmar_noname_struct_", nonameStructs);
    ++nesting;
    TokenRange p = Advance(Advance(head.last));  // the brace, then the first token of the body

    int seq = 0;
    int namespaceSeq = 0;
    if (!IsEnd(p)) {
        namespaceSeq = OwnerNamespaceSeq();
        const int savedVarKind = varKind;
        const int savedMemberKind = memberKind;
        varKind = memberKind = isUnion ? 22 : 11;
        if (!isUnion) inStruct = true;
        ++openBodies;
        constructs.push_back(isUnion ? "union" : "struct");
        PushScope(isUnion ? kUnionScope : kStructScope);
        std::vector<int>& numbers = isUnion ? unionNumbers : structNumbers;
        seq = isUnion ? ++unionCounter : ++structCounter;
        numbers.push_back(seq);

        p = ScanBody(p);

        constructs.pop_back();
        numbers.pop_back();
        varKind = savedVarKind;
        memberKind = savedMemberKind;
        scopes.pop_back();
        --openBodies;
    }

    const int endLine = line;
    if (isUnion) {
        UnionData record;
        record.typeNumber = seq;
        record.namespaceId = namespaceSeq;
        record.startLine = beginLine;
        record.endLine = endLine;
        record.spareInt8 = 0;
        record.typeName = head.tag;
        unions.push_back(std::move(record));
    } else {
        inStruct = false;
        StructData record;
        record.typeNumber = seq;
        record.namespaceId = namespaceSeq;
        record.spareInt5 = 0;
        record.typeName = head.tag;
        record.startLine = beginLine;
        record.endLine = endLine;
        structs.push_back(std::move(record));
    }

    p = Advance(p);  // the token after the closing brace
    if (inTypedef == 0) p = ScanAggregateTail(p, head.fullName);
    --nesting;
    return p;
}

TokenRange CDeclScanner::ScanAggregateTail(TokenRange afterBrace, const std::string& fullName) {
    if (Is(afterBrace, ";")) return SkipStatement(afterBrace, streamEnd);
    typeText = fullName;
    TokenRange stop = ParseDeclarators(afterBrace, [this](nodNew* root) { AddDeclarators(root); });
    return Advance(stop);
}

TokenRange CDeclScanner::ScanClass(TokenRange keyword, iterator end, int inTypedef) {
    TokenRange name = Advance(keyword);
    if (Is(name, "__declspec")) {
        name = Advance(name);
        if (Is(name, "(")) name = MatchParen(name);
    }
    TokenRange p = Is(name, "{") ? name : Advance(name);  // an unnamed class has no name token
    if (Is(p, ":")) {
        // The base list, access words included, up to the body.
        while (!IsEnd(p) && !Is(p, "{") && !Is(p, ";")) p = Advance(p);
        if (IsEnd(p)) return p;
    }
    if (!Is(p, "{")) return SkipStatement(p, end);  // a forward declaration

    PushScope(kClassScope);
    p = Advance(p);
    varKind = memberKind = 6;
    constructs.push_back("class");
    --classNumber;  // the members of this body are owned by it

    p = ScanBody(p);

    constructs.pop_back();
    p = Advance(p);  // the token after the closing brace
    // Outside a typedef that token (normally the ';') is passed over unread, so
    // declarators after a class body are not recorded.
    if (inTypedef == 0) p = Advance(p);
    memberKind = 8;
    scopes.pop_back();
    return p;
}
