/*
 * Turns one record line into values by walking its layout from left to right. ReadLayoutFields
 * keeps a running column and hands fixed fields to the RecordLine. At the first free text it
 * collects the whole run of texts, lets the exact or the lenient reader split it, and stops there.
 * Faults are not returned: they stay in the RecordLine, so values mean something only once its
 * Finish() has succeeded. FreeFields::At later finds a value by its field's name, relying on
 * fields and values sharing their indexes.
 */
#include "model/loader/record_reader.h"

#include <cassert>

namespace model::loader {

namespace {

using auxformat::FieldKind;
using auxformat::FieldSpec;
using auxformat::SplitLead;

// What the reader calls a lead in its messages: "blank" for the blank before a text.
std::string LeadName(std::string_view lead) {
    if (lead == " ") return "blank";
    return "\"" + std::string(lead) + "\"";
}

// The free texts of a record: `count` text fields from `first`, the first one's lead at
// `column`; `trailing` is the literal that ends the record after the last text, if any.
struct TextRun {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t column = 0;
    std::string_view trailing;
};

// A lead divides into a separator, which ends the text before it, and a pad, which belongs in
// front of the text it leads.
std::string_view SeparatorBefore(std::span<const FieldSpec> fields, std::size_t index) {
    return SplitLead(fields[index].lead).separator;
}

// Every lead must stand, and the texts must split into exactly `count` parts.
void ReadExactTexts(RecordLine& line, std::span<const FieldSpec> fields, const TextRun& run,
                    std::vector<ReadValue>& values) {
    std::string_view lead = fields[run.first].lead;
    // Must return on failure: on a line that ends before the lead, the substr below would throw
    // std::out_of_range.
    if (!line.Holds(run.column, lead, LeadName(lead) + " before the text")) return;
    std::size_t start = run.column + lead.size();
    std::string_view texts = line.Body().substr(start);
    // Taken off before the split, so the literal neither ends up in the last text nor adds a part.
    if (!run.trailing.empty()) {
        if (!texts.ends_with(run.trailing)) {
            line.Fail("no " + LeadName(run.trailing) + " at the end of the texts from " + ColumnName(start));
            return;
        }
        texts.remove_suffix(run.trailing.size());
    }
    // The second text's separator splits the whole run. A single text is still searched for the
    // usual separator, so one that contains it gives two parts and fails the count check.
    std::string_view separator = run.count > 1 ? SeparatorBefore(fields, run.first + 1) : auxformat::kSeparator;
    std::vector<std::string_view> parts;
    // Neighbouring separators give an empty part, and an empty rest gives one empty part, so empty
    // texts still count.
    for (std::size_t from = 0;;) {
        std::size_t at = texts.find(separator, from);
        parts.push_back(texts.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + separator.size();
    }
    if (parts.size() != run.count) {
        line.Fail("expected " + std::to_string(run.count) + " texts from " + ColumnName(start) + ", found " +
                  std::to_string(parts.size()));
        return;
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        std::string_view part = parts[k];
        // The first text has no pad left to check, as its whole lead was passed above.
        std::string_view pad = k == 0 ? std::string_view{} : SplitLead(fields[run.first + k].lead).pad;
        if (!part.starts_with(pad)) {
            line.Fail("no " + LeadName(pad) + " after separator " + std::to_string(k) + " of the texts from " +
                      ColumnName(start));
            return;
        }
        // Unescaping comes after the split, so characters it yields are never taken for a
        // separator.
        values[run.first + k].text = auxformat::UnescapeText(part.substr(pad.size()));
    }
}

// A missing separator leaves that text and every later one empty; the last text runs to
// the end of the line (or to the trailing literal). A record written before its added text
// lacks that text's separator: the text before it runs to the end instead.
void ReadLenientTexts(RecordLine& line, std::span<const FieldSpec> fields, const TextRun& run,
                      std::vector<ReadValue>& values) {
    std::string_view lead = fields[run.first].lead;
    if (!line.Holds(run.column, lead, LeadName(lead) + " before the texts")) return;
    std::string_view body = line.Body();
    std::size_t from = run.column + lead.size();
    for (std::size_t k = 0; k < run.count; ++k) {
        bool last = k + 1 == run.count;
        // Unlike the exact reader, each text looks for the separator of its own successor.
        std::string_view separator = last ? run.trailing : SeparatorBefore(fields, run.first + k + 1);
        ReadValue& value = values[run.first + k];
        if (separator.empty()) {
            value.text = auxformat::UnescapeText(body.substr(from));
            return;
        }
        std::size_t at = body.find(separator, from);
        if (at == std::string_view::npos) {
            // With three texts and a line holding only the first separator, the second text stays
            // empty unless the third is marked addedLater; then it takes the rest. The index is
            // valid for the last text too, where it names the trailing literal.
            if (fields[run.first + k + 1].addedLater) value.text = auxformat::UnescapeText(body.substr(from));
            return;
        }
        value.text = auxformat::UnescapeText(body.substr(from, at - from));
        from = at + separator.size();
        // The first trailing literal found ends the last text; what follows it is not checked.
        if (last) return;
        std::string_view pad = SplitLead(fields[run.first + k + 1].lead).pad;
        // A missing pad is accepted here, where the exact reader fails the record.
        if (!pad.empty() && body.substr(from, pad.size()) == pad) from += pad.size();
    }
}

TextRun FindTextRun(std::span<const FieldSpec> fields, std::size_t first, std::size_t column) {
    TextRun run{first, 0, column, {}};
    std::size_t i = first;
    while (i < fields.size() && fields[i].IsText()) ++i;
    run.count = i - first;
    // Only a literal directly after the texts counts; otherwise trailing stays empty and the last
    // text runs to the line's end.
    if (i < fields.size() && fields[i].kind == FieldKind::kLiteral) run.trailing = fields[i].lead;
    return run;
}

}  // namespace

std::vector<ReadValue> ReadLayoutFields(std::span<const FieldSpec> fields, auxformat::TextReading reading,
                                        RecordLine& line) {
    // Sized up front so that fields passed over or never reached keep 0 and an empty text at their
    // own index.
    std::vector<ReadValue> values(fields.size());
    std::size_t column = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& field = fields[i];
        const std::size_t width = static_cast<std::size_t>(field.width);
        switch (field.kind) {
            case FieldKind::kCode: column += width; break;  // the caller read it to choose the layout
            case FieldKind::kNumber:
            case FieldKind::kFlag:
                values[i].number = line.Int(column, width);
                column += width;
                break;
            case FieldKind::kFixedText:
                values[i].text = line.FixedText(column, width);
                column += width;
                break;
            case FieldKind::kClause:
                values[i].text = line.OverrunText(column, width);
                // Only the last of neighbouring clauses is followed by this skip, and a separator
                // that is absent is no fault.
                if (i + 1 == fields.size() || fields[i + 1].kind != FieldKind::kClause) line.SkipSeparator(column);
                break;
            case FieldKind::kLiteral:
                line.Holds(column, field.lead, LeadName(field.lead));
                column += width;
                break;
            case FieldKind::kText: {
                TextRun run = FindTextRun(fields, i, column);
                if (reading == auxformat::TextReading::kExact) {
                    ReadExactTexts(line, fields, run, values);
                } else {
                    ReadLenientTexts(line, fields, run, values);
                }
                // A text run ends the walk: its length varies, so no fixed column follows and
                // EndsAt does not apply.
                return values;
            }
        }
    }
    line.EndsAt(column);
    return values;
}

const ReadValue& FreeFields::At(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name) return values[i];
    }
    assert(false && "the layout has no field of that name");
    // Static because a reference is returned; reached only where assert is compiled out.
    static const ReadValue kNone;
    return kNone;
}

}  // namespace model::loader
