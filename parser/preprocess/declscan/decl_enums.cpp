// Enum definitions: one EnumData per body, a generated name for an unnamed enum, and the
// variables declared after the closing brace.
#include "core/expr/constant_value.h"
#include "parser/preprocess/declscan/decl_scanner.h"

TokenRange CDeclScanner::ScanEnum(TokenRange keyword, iterator /*end*/, int /*inTypedef*/) {
    const int seq = ++enumCounter;

    const TypeHead head = ScanTypeHead(keyword, "enum", "quillmar_noname_enum_", nonameEnums);
    const std::string& fullName = head.fullName;

    ++nesting;
    TokenRange p = Advance(head.last);  // the brace
    constructs.push_back("enum");
    p = Advance(p);  // the first enumerator

    EnumData record;
    long long value = 0;
    while (!IsEnd(p) && !Is(p, "}")) {
        const std::string name = TokenText(p);
        if (Is(Peek(p), "=")) p = EnumValue(Advance(p), value);
        record.enumNames.push_back(name);
        record.enumValues.push_back(static_cast<int>(value));
        p = Advance(p);
        if (Is(p, ",")) p = Advance(p);
        value = NextEnumeratorValue(value);
    }

    p = Advance(p);  // the token after the closing brace
    constructs.pop_back();
    const bool inTypedef = !constructs.empty() && constructs.back() == "typedef";
    if (!inTypedef) p = ScanAggregateTail(p, fullName);

    record.ordinal = line;
    record.intCol12 = OwnerNamespaceSeq();
    record.name = fullName;
    record.intCol6 = seq;
    enums.push_back(std::move(record));
    --nesting;
    return p;
}

TokenRange CDeclScanner::EnumValue(TokenRange equals, long long& value) {
    // The value runs to the ',' or '}' that ends the enumerator; a ',' inside parentheses
    // belongs to the value. An enumerator written "A =" with no value keeps the count.
    TokenRange p = equals;
    TokenRange next = Peek(p);
    if (IsEnd(next) || Is(next, ",") || Is(next, "}") || Is(next, ";")) return p;
    std::string text;
    int parens = 0;
    do {
        p = Advance(p);
        if (BeginsWith(p, '(')) ++parens;
        if (BeginsWith(p, ')')) --parens;
        if (!text.empty()) text += ' ';
        text += TokenText(p);
        next = Peek(p);
    } while (!IsEnd(next) && !Is(next, "}") && !Is(next, ";") && !(parens <= 0 && Is(next, ",")));
    value = EvalValue(text);  // a name counts 0, as the evaluator reads it
    return p;
}
