#pragma once
// One directive line as the first stage's line loops handle it: the line after comment
// removal, the text after its '#' (expanded where the loop expands), and the tokens of
// that text. Private to the first stage's sources.
#include <string>

#include "core/stream/bren_stream.h"
#include "parser/preprocess/directive_kind.h"
#include "parser/preprocess/first_stage_parser.h"

struct CFirstStageParser::DirectiveLine {
    // `line`: the logical line after comment removal (leading white space removed);
    // `expanded`: the text that begins with '#' after expansion.
    DirectiveLine(CFirstStageParser& parser, std::string commentFree, const std::string& expanded)
        : line(std::move(commentFree)),
          text(DirectiveText(parser, expanded)),
          stream(text),
          end(stream.end()),
          word(parser.get_token(stream.begin(), end, 0)),
          kind(preprocess::DirectiveKindOf(preprocess::RangeString(word))) {}
    DirectiveLine(const DirectiveLine&) = delete;
    DirectiveLine& operator=(const DirectiveLine&) = delete;

    bool Is(preprocess::DirectiveKind k) const { return kind == k; }
    // The token after the directive word (the operand of a conditional).
    TokenRange Operand(CFirstStageParser& parser) const { return parser.get_token(word.second, end, 0); }

    std::string line;
    std::string text;
    BrenStream stream;
    BrenStream::iterator end;
    TokenRange word;
    preprocess::DirectiveKind kind;
    int extra = 0;  // backslash continuations joined into the line

private:
    static std::string DirectiveText(CFirstStageParser& parser, const std::string& expanded) {
        std::string rest = expanded.size() > 1 ? expanded.substr(1) : std::string();
        return rest.find('#', 1) != std::string::npos ? parser.StringizeLine(rest) : rest;
    }
};

namespace preprocess {

inline bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The text up to and including its first line end: a directive line written back to the
// output stays one line even when comment lines were joined to it.
inline std::string FirstLineOf(const std::string& text) {
    std::size_t nl = text.find('\n');
    return nl == std::string::npos ? text : text.substr(0, nl + 1);
}

// The text without the line end that it carries ("\n" or "\r\n"): the texts of rules
// kUndefDirective and kDoubleSlashComment, the same for a file with either line end.
inline std::string WithoutLineEnd(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

}  // namespace preprocess
