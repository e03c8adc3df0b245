#pragma once
// The kinds of preprocessing directive, one numbering for both preprocessors and the
// macro expander; and the kinds of condition that open a group.
#include <string>

namespace preprocess {

enum class DirectiveKind : int {
    kNone = -1,  // not a directive word
    kDefine = 1,
    kError = 2,
    kInclude = 3,
    kIf = 4,
    kElse = 5,
    kElif = 6,
    kEndif = 7,
    kIfdef = 8,
    kIfndef = 9,
    kUndef = 10,
    kLine = 11,
    kPragma = 12,
};

// The kind of a directive word; pragmaWord is the word that counts as #pragma.
DirectiveKind DirectiveKindOf(const std::string& word, const std::string& pragmaWord = "pragma");

// What a group's opening line tests: an expression (#if, #elif), or whether a name is
// defined (#ifdef) or not (#ifndef).
enum ConditionKind : int {
    kNoCondition = -1,
    kIfCondition = 1,
    kIfdefCondition = 2,
    kIfndefCondition = 3,
};

// The condition of #if, #ifdef and #ifndef; kNoCondition for any other kind.
ConditionKind ConditionKindOf(DirectiveKind kind);

}  // namespace preprocess
