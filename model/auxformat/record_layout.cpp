#include "model/auxformat/record_layout.h"

#include <cassert>
#include <cctype>

namespace model::auxformat {

namespace {

constexpr std::string_view kSeparatorHead = "_Q_K";

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Whether a .for clause leaves its column through the designed marker: written whole and
// followed by "_Q_K_". A reader tells such a field by its first byte (not white space) and
// finds its end at the next "_Q_K_"; a clause it could not find back so takes the overflow
// mark instead.
bool TakesMarker(std::string_view clause, int width) {
    if (clause.empty() || std::isspace(static_cast<unsigned char>(clause.front()))) return false;
    std::string escaped = EscapeText(clause);
    return escaped.size() >= static_cast<std::size_t>(width) && !EndsWith(escaped, kSeparatorHead);
}

}  // namespace

Lead SplitLead(std::string_view lead) {
    if (lead.ends_with(' ')) return {lead.substr(0, lead.size() - 1), lead.substr(lead.size() - 1)};
    return {lead, {}};
}

FieldValue FreeValue(std::string_view name, std::initializer_list<FieldValue> free) {
    for (const FieldValue& value : free) {
        if (value.name == name) return value;
    }
    assert(false && "a free field of the layout was given no value");
    return FieldValue(name, 0LL);
}

void FormatFields(std::string& out, std::string_view code, std::span<const FieldSpec> fields,
                  std::span<const FieldValue> values) {
    RecordBuilder line(out);
    // The .for rule: once a clause took the marker, the clause run ends with one too.
    bool clauseMarked = false;
    bool lastClauseMarked = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& field = fields[i];
        const FieldValue& value = values[i];
        switch (field.kind) {
            case FieldKind::kCode: line.FixedText(code, field.width); break;
            case FieldKind::kNumber:
            case FieldKind::kFlag: line.Int(value.number, field.width); break;
            case FieldKind::kFixedText: line.FixedText(value.text, field.width); break;
            case FieldKind::kClause:
                lastClauseMarked = TakesMarker(value.text, field.width);
                clauseMarked = clauseMarked || lastClauseMarked;
                if (lastClauseMarked) {
                    line.Text(value.text);
                    line.Raw(kSeparator);
                } else {
                    line.FixedText(value.text, field.width);
                }
                if (i + 1 == fields.size() || fields[i + 1].kind != FieldKind::kClause) {
                    if (clauseMarked && !lastClauseMarked) line.Raw(kSeparator);
                }
                break;
            case FieldKind::kText:
                line.Raw(field.lead);
                line.Text(value.text);
                break;
            case FieldKind::kLiteral: line.Raw(field.lead); break;
        }
    }
    line.FinishInTarget();
}

}  // namespace model::auxformat
