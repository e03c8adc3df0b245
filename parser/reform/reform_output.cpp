// Token output and line maps: every read, write and line break of the reformatter goes
// through these operations, which keep the input and output line counters and record
// which .ref lines each source line produced.
#include <charconv>
#include <iterator>
#include <span>

#include "core/stream/char_class.h"
#include "parser/reform/src_reformer.h"

namespace {

// The numbers of a line mark "input,first,last"; a number that does not read is 0.
void ReadMark(const std::string& mark, int numbers[3]) {
    const char* p = mark.data();
    const char* end = p + mark.size();
    for (int i = 0; i < 3; ++i) {
        numbers[i] = 0;
        const char* comma = p;
        while (comma < end && *comma != ',') ++comma;
        std::from_chars(p, comma, numbers[i]);
        p = comma < end ? comma + 1 : end;
    }
}

}  // namespace

TokenRange CSrcReformer::NextToken(iterator pos, iterator end, int advance) {
    tokens.SetLine(curLine);
    tokens.SetIgnoreComments(commentFlag);
    tokens.SetOutLineCount(outLine);
    if (advance == 0) return tokens.GetToken(pos, end, false);

    curTokenPos = pos;
    TokenRange token = tokens.GetToken(pos, end, true);
    const std::vector<std::string>& marks = tokens.GetCommentMarks();
    if (marks.empty()) {
        MapOutputLines(curLine, outLine, outLine);
    } else {
        for (const std::string& mark : marks) {
            int numbers[3];
            ReadMark(mark, numbers);
            MapOutputLines(numbers[0], numbers[1], numbers[2]);
        }
    }
    outLine = lastOutLine = tokens.GetOutLineCount();
    curLine = tokens.GetLine();
    return token;
}

void CSrcReformer::PutToken(iterator first, iterator second, std::ostream* stream, int /*flag*/) {
    tokens.SetOutLineCount(outLine);
    tokens.EmitToken(TokenRange(first, second), stream);
    int written = tokens.GetOutLineCount();
    if (written > outLine) {
        MapOutputLines(curLine, written, written);
        outLine = lastOutLine = written;
    }
}

std::string CSrcReformer::TokenText(iterator first, iterator second) {
    return CTokenScanner::TokenText(TokenRange(first, second));
}

void CSrcReformer::NewLine(int inputLine) {
    MapOutputLines(inputLine, outLine, outLine);
    ++outLine;
    lastOutLine = outLine;
    if (out != nullptr) out->put('\n');
}

void CSrcReformer::WriteText(const std::string& text) {
    if (out != nullptr) out->write(text.data(), static_cast<std::streamsize>(text.size()));
}

int CSrcReformer::MapOutputLines(int inputLine, int firstOutLine, int lastOut) {
    if (mappedSpans.valid && mappedSpans.inputLine == inputLine) {
        // Every span was added by an earlier call on this line: only its end moves.
        for (LineRangeEntry* span : mappedSpans.spans) span->end = lastOut;
        return 0;
    }
    mappedSpans.spans.clear();
    for (const LineOrigin& origin : originMap.At(inputLine)) {
        std::map<int, LineRangeEntry>& spans = lineInfoMap[origin.fileSeq];
        auto [span, added] = spans.try_emplace(origin.sourceLine);
        if (added) span->second.start = firstOutLine;
        span->second.end = lastOut;
        mappedSpans.spans.push_back(&span->second);
    }
    mappedSpans.inputLine = inputLine;
    mappedSpans.valid = true;
    return 0;
}

int CSrcReformer::TopOriginLine(int inputLine) const {
    int smallest = kTopOriginLimit;
    int sourceLine = 0;
    for (const LineOrigin& origin : originMap.At(inputLine)) {
        if (origin.fileSeq < smallest) {
            smallest = origin.fileSeq;
            sourceLine = origin.sourceLine;
        }
    }
    return sourceLine;
}

LineOrigin CSrcReformer::GetLineOrigin(int inputLine) const {
    // The first origin added for the line.
    const std::span<const LineOrigin> origins = originMap.At(inputLine);
    return origins.empty() ? LineOrigin{} : origins.front();
}

CSrcReformer::OriginMap CSrcReformer::BuildOriginMap() const { return LineOriginIndex::Build(includeFiles); }

SourceLineMap CSrcReformer::BuildSourceLineMap(const LineInfoMap& lineInfo) {
    SourceLineMap result;
    // Output lines mostly come in ascending order: each insertion is tried right after
    // the last one first (the hint is the last one: a step past the map's last entry
    // would climb the whole tree).
    auto hint = result.end();
    auto claim = [&result, &hint](int seq, const std::map<int, LineRangeEntry>& spans) {
        for (const auto& [sourceLine, span] : spans) {
            for (int line = span.start; line <= span.end; ++line) {
                hint = result.try_emplace(hint, line, SourceLineEntry{sourceLine, line, seq});
                if (line == span.end) break;
            }
        }
    };
    for (const auto& [seq, spans] : lineInfo) {
        if (seq > 0) claim(seq, spans);
    }
    if (auto zero = lineInfo.find(0); zero != lineInfo.end()) claim(0, zero->second);
    return result;
}
