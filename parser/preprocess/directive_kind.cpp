/*
 * Turns the word after a '#' into a directive kind by searching a fixed table, then narrows a kind
 * to the condition it opens; an unmatched word gives kNone, which in turn gives kNoCondition.
 */
#include "parser/preprocess/directive_kind.h"

namespace preprocess {

DirectiveKind DirectiveKindOf(const std::string& word, const std::string& pragmaWord) {
    static const struct {
        const char* word;
        DirectiveKind kind;
    } kWords[] = {
        {"define", DirectiveKind::kDefine}, {"error", DirectiveKind::kError},   {"include", DirectiveKind::kInclude},
        {"if", DirectiveKind::kIf},         {"else", DirectiveKind::kElse},     {"elif", DirectiveKind::kElif},
        {"endif", DirectiveKind::kEndif},   {"ifdef", DirectiveKind::kIfdef},   {"ifndef", DirectiveKind::kIfndef},
        {"undef", DirectiveKind::kUndef},   {"line", DirectiveKind::kLine},
    };
    for (const auto& entry : kWords) {
        if (word == entry.word) return entry.kind;
    }
    return word == pragmaWord ? DirectiveKind::kPragma : DirectiveKind::kNone;
}

ConditionKind ConditionKindOf(DirectiveKind kind) {
    switch (kind) {
    case DirectiveKind::kIf:
        return kIfCondition;
    case DirectiveKind::kIfdef:
        return kIfdefCondition;
    case DirectiveKind::kIfndef:
        return kIfndefCondition;
    // #elif lands here too; a caller that evaluates its expression must choose kIfCondition
    // itself.
    default:
        return kNoCondition;
    }
}

}  // namespace preprocess
