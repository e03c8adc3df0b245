#include "model/loader/record_line.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "model/auxformat/aux_text.h"

namespace model::loader {

namespace {

std::string_view StripCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string Column(std::size_t column) { return "column " + std::to_string(column); }

}  // namespace

RecordLine::RecordLine(std::string_view line) {
    auxformat::SplitRecord split = auxformat::SplitOverflowTails(StripCarriageReturn(line));
    body_ = split.body;
    tails_ = std::move(split.tails);
}

void RecordLine::Fail(std::string what) {
    if (failure_.empty()) failure_ = std::move(what);
}

bool RecordLine::Has(std::size_t column, std::size_t width, const char* what) {
    if (!Ok()) return false;
    if (body_.size() >= column + width) return true;
    Fail("line ends at column " + std::to_string(body_.size()) + " before the " + what + " at " +
         Column(column));
    return false;
}

int RecordLine::Int(std::size_t column, std::size_t width) {
    if (!Has(column, width, "number")) return 0;
    std::string_view field = body_.substr(column, width);
    std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    std::string_view digits = field.substr(first);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    bool whole = ec == std::errc{} && end == digits.data() + digits.size() && digits.front() != '+';
    if (!whole || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("no number at " + Column(column) + ": \"" + std::string(field) + "\"");
        return 0;
    }
    return static_cast<int>(value);
}

std::string RecordLine::FixedText(std::size_t column, std::size_t width) {
    if (!Has(column, width, "text column")) return {};
    std::string text;
    if (!auxformat::ReadFixedText(body_.substr(column, width), tails_, nextTail_, text)) {
        Fail("the text column at " + Column(column) + " is marked as overflowing but has no tail");
        return {};
    }
    return text;
}

std::string RecordLine::Text(std::size_t column) {
    std::vector<std::string> texts = Texts(column, 1);
    return texts.empty() ? std::string{} : std::move(texts.front());
}

std::vector<std::string> RecordLine::Texts(std::size_t column, std::size_t count, bool blankBefore) {
    if (blankBefore) {
        if (column == 0 || !Has(column - 1, 1, "blank before the text")) return {};
        if (body_[column - 1] != ' ') {
            Fail("no blank before the text at " + Column(column));
            return {};
        }
    }
    if (!Has(column, 0, "text")) return {};
    std::vector<std::string_view> parts = auxformat::SplitTexts(body_.substr(column));
    if (parts.size() != count) {
        Fail("expected " + std::to_string(count) + " texts from " + Column(column) + ", found " +
             std::to_string(parts.size()));
        return {};
    }
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        if (i > 0) {
            if (part.empty() || part.front() != ' ') {
                Fail("no blank after separator " + std::to_string(i) + " of the texts from " + Column(column));
                return {};
            }
            part.remove_prefix(1);
        }
        texts.push_back(auxformat::UnescapeText(part));
    }
    return texts;
}

std::string RecordLine::OverrunText(std::size_t& column, std::size_t width) {
    if (!Has(column, width, "text column")) return {};
    if (body_[column] == ' ') {
        std::string text = FixedText(column, width);
        column += width;
        return text;
    }
    std::size_t separator = body_.find(auxformat::kSeparator, column);
    if (separator == std::string_view::npos) {
        Fail("the text at " + Column(column) + " overruns its column but no separator ends it");
        return {};
    }
    std::string text = auxformat::UnescapeText(body_.substr(column, separator - column));
    column = separator + auxformat::kSeparator.size();
    return text;
}

bool RecordLine::SkipSeparator(std::size_t& column) {
    if (!Ok() || body_.substr(std::min(column, body_.size()), auxformat::kSeparator.size()) != auxformat::kSeparator) {
        return false;
    }
    column += auxformat::kSeparator.size();
    return true;
}

void RecordLine::EndsAt(std::size_t column) {
    if (!Has(column, 0, "end")) return;
    if (body_.size() != column) {
        Fail("line runs on past " + Column(column) + " (" + std::to_string(body_.size()) + " columns)");
    }
}

bool RecordLine::Finish() {
    if (Ok() && nextTail_ != tails_.size()) {
        Fail(std::to_string(tails_.size() - nextTail_) + " overflow text(s) left over");
    }
    return Ok();
}

}  // namespace model::loader
