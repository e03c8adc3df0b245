// Function bodies: the body is written statement by statement, and at its closing brace
// the function's FunNameData is made from what the head recorded.
#include <iterator>
#include <utility>

#include "core/types/type_info.h"
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealFunctionBody(TokenRange brace, iterator end) {
    const int bodyLine = curLine;
    openFunctions.push_back(funCounter);
    Put(brace);
    if (!LineEndsAfter(brace)) NewLine(curLine);
    // Not popped at the end: declarations after the function find its line on top.
    headState.braceLines.assign(1, bodyLine);

    TokenRange t = Advance(brace);
    while (true) {
        if (IsEnd(t)) {
            WriteText("}");
            break;
        }
        if (Is(t, "}")) {
            Put(t);
            break;
        }
        t = MoveOn(DealStatement(t, end), t);
    }
    const int endLine = curLine;

    FunNameData record;
    record.ordinal = openFunctions.back();
    record.name = headState.funName;
    record.text2 = JoinWithBlanks(headState.declWords);
    CTypeInfo types;
    for (const VariantData& param : headState.paramList) {
        types.SetCurVariant(param);
        record.paramTypes.push_back(types.GetCurVariantType(std::string()));
        if (param.flagCol42) ++record.intCol12;
    }
    record.intCol6 = static_cast<int>(headState.paramList.size());
    record.params = headState.paramList;
    record.spareFlag = headState.variadic;
    record.spareInt1 = headState.headLine;
    record.spareInt2 = endLine;
    record.intCol18 = GetLineOrigin(bodyLine).fileSeq;
    record.spareMapB = headState.templateParams;
    const int enclosingNamespace = namespaceStack.empty() ? 0 : namespaceStack.back().id;
    if (!classStack.empty()) {
        record.spareInt4 = classStack.back();
        record.spareInt5 = -1;
    } else if (headState.curClassName.empty()) {
        record.spareInt4 = -1;
        record.spareInt5 = enclosingNamespace;
    } else {
        // A member defined outside its class under the class qualifier: the last class of
        // that name, in the same namespace, whose template arguments fit the qualifier's.
        record.spareInt4 = -1;
        for (const auto& [id, info] : classTable) {
            if (info.className == headState.curClassName && info.namespaceId == enclosingNamespace &&
                SameTemplateArgs(headState.qualifierArgs, info.templateArgs, info.templateParams)) {
                record.spareInt4 = id;
            }
        }
        record.spareInt5 = enclosingNamespace;
    }
    // The list stays in head order: a local class's methods close before their function.
    auto later = funNameList.end();
    while (later != funNameList.begin() && std::prev(later)->ordinal > record.ordinal) --later;
    funNameList.insert(later, std::move(record));

    TokenRange after = IsEnd(t) ? t : Advance(t);
    headState.funName.clear();
    openFunctions.pop_back();
    return after;
}

std::string CSrcReformer::JoinWithBlanks(std::vector<std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

TokenRange CSrcReformer::DealLocalClass(TokenRange keyword, iterator end) {
    FunctionHeadState saved = headState;
    const bool wasInClass = inClass;
    // A struct is written as at file level, so that one without methods keeps its layout.
    TokenRange after = Is(keyword, "class") ? DealClass(keyword, end) : DealStructBody(keyword, end, 0);
    headState = std::move(saved);
    inClass = wasInClass;
    return after;
}
