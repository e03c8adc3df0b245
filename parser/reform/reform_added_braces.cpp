// The records of the braces the reformatter adds around a controlled statement's body tell
// the rules about bodies written without braces where such a body stands. A statement whose
// keyword its source line does not show (an if that a macro's expansion makes, written as
// CHECK(a) at the use) keeps its braces in the .ref text but loses its record: no brace can
// be added at the use, and the macro's definition is where such a finding belongs.
#include <algorithm>
#include <optional>
#include <string_view>

#include "parser/layout/layout_rules.h"
#include "parser/reform/src_reformer.h"

namespace {

// A statement kind of the added-brace records with the rule about its unbraced body and the
// keyword its source line shows.
struct UnbracedBody {
    int kind;
    rules::RuleId rule;
    std::string_view keyword;
};

constexpr UnbracedBody kUnbracedBodies[] = {
    {1, rules::kUnbracedIfBody, "if"},        {2, rules::kUnbracedElseBody, "else"},
    {42, rules::kUnbracedElseIfBody, "else"}, {3, rules::kUnbracedLoopBody, "while"},
    {4, rules::kUnbracedLoopBody, "for"},     {6, rules::kUnbracedLoopBody, "do"},
};

}  // namespace

void CSrcReformer::KeepAddedBracesTheSourceShows() {
    std::erase_if(addedBraces, [this](const AddedBraceData& braces) { return !SourceShowsKeyword(braces); });
}

bool CSrcReformer::SourceShowsKeyword(const AddedBraceData& braces) {
    const auto body = std::find_if(std::begin(kUnbracedBodies), std::end(kUnbracedBodies),
                                   [&braces](const UnbracedBody& b) { return b.kind == braces[0]; });
    if (body == std::end(kUnbracedBodies)) return true;
    const auto origin = sourceLineMap.find(braces[2]);
    if (origin == sourceLineMap.end()) return true;
    const auto file = includeFiles.find(origin->second.fileSeq);
    if (file == includeFiles.end()) return true;
    // A line that cannot be read is not held against the record.
    const std::optional<std::string_view> written = sourceTexts.Line(file->second.path, origin->second.sourceLine);
    return !written || layout::SourceLineShows(body->rule.Number(), *written, body->keyword);
}
