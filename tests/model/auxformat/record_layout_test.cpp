// Record layouts: what the writer formats from a layout, the loader reads back through the
// same layout, for every declared layout and the texts that strain a layout most.
#include "model/auxformat/record_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/record_reader.h"

namespace KELVO_TEST_UNIT {

using namespace model::auxformat;

namespace {

using model::loader::ReadLayoutFields;
using model::loader::ReadValue;
using model::loader::RecordLine;

// Texts that strain a column or a separator: longer than any column, holding or ending in
// the separator, empty, led by a blank, holding a line break or the escape byte.
const std::vector<std::string>& HardTexts() {
    static const std::vector<std::string> texts = {
        std::string(230, 'w'), "a_Q_K_b", "", " lead", "ends_Q_K", "two\nlines", "esc\x1Fpe", "plain",
        std::string(60, 'c') + "_Q_K",
    };
    return texts;
}

const std::vector<long long>& Numbers() {
    static const std::vector<long long> numbers = {0, 1, -1, 99999, -99999, 42};
    return numbers;
}

// A value for every field: the n-th variant of its kind.
std::vector<FieldValue> Values(std::span<const FieldSpec> fields, std::size_t variant) {
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& field = fields[i];
        const std::size_t pick = variant + i;
        switch (field.kind) {
            case FieldKind::kNumber: values.emplace_back(field.name, Numbers()[pick % Numbers().size()]); break;
            case FieldKind::kFlag: values.emplace_back(field.name, static_cast<long long>(pick % 2)); break;
            case FieldKind::kFixedText:
            case FieldKind::kClause:
            case FieldKind::kText:
                values.emplace_back(field.name, std::string_view(HardTexts()[pick % HardTexts().size()]));
                break;
            default: values.emplace_back(); break;
        }
    }
    return values;
}

// Formats the values by the layout, reads them back through it, and compares.
void ExpectRoundTrip(const layouts::LayoutEntry& layout, const std::vector<FieldValue>& values) {
    std::string line;
    FormatFields(line, layout.code, layout.fields, values);
    RecordLine reader(line);
    std::vector<ReadValue> read = ReadLayoutFields(layout.fields, layout.textReading, reader);
    ASSERT_TRUE(reader.Finish()) << reader.Failure() << "\n" << line;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldSpec& field = layout.fields[i];
        switch (field.kind) {
            case FieldKind::kNumber:
            case FieldKind::kFlag: EXPECT_EQ(read[i].number, values[i].number) << field.name << "\n" << line; break;
            case FieldKind::kFixedText:
            case FieldKind::kClause:
            case FieldKind::kText: EXPECT_EQ(read[i].text, values[i].text) << field.name << "\n" << line; break;
            default: break;
        }
    }
}

TEST(RecordLayouts, EveryDeclaredLayoutReadsBackWhatItWrote) {
    std::set<std::string> seen;
    for (const layouts::LayoutEntry& layout : layouts::AllLayouts()) {
        SCOPED_TRACE(std::string(layout.file) + " " + std::string(layout.code));
        seen.insert(std::string(layout.file));
        for (std::size_t variant = 0; variant < HardTexts().size(); ++variant) {
            ExpectRoundTrip(layout, Values(layout.fields, variant));
        }
    }
    // Every record file of the auxfiles folder has its layouts.
    EXPECT_EQ(seen, (std::set<std::string>{".qk", ".for", ".vio", ".sys", ".fun", ".ret", ".fui", ".ofu", ".fde",
                                           ".var", ".vus", ".typ", ".enm", ".bla", ".ano", ".lge", ".con", ".lin",
                                           ".inc", ".fnm"}));
}

TEST(RecordLayouts, ColumnsAreCountedFromTheWidths) {
    // .lge: four numbers of six columns, two of eight, a blank, the formula, the text.
    EXPECT_EQ(layouts::kLge.ColumnOf("intCol24"), 24);
    EXPECT_EQ(layouts::kLge.ColumnOf("intCol32"), 32);
    EXPECT_EQ(layouts::kLge.ColumnOf("exprText"), 41);
    EXPECT_EQ(layouts::kLge.ColumnOf("tailText"), 262);
    EXPECT_EQ(layouts::kViolation.ColumnOf("fileName"), 49);
    EXPECT_EQ(layouts::kViolation.ColumnOf("message"), -1);  // behind a free text: no fixed column
    EXPECT_EQ(layouts::kEnm.LineCount(), 3);
    EXPECT_EQ(layouts::kFun.LineCount(), 1);
}

// The layouts write exactly the designed lines ("%6s%6d...%s" of each file).
TEST(RecordLayouts, FormatsAreTheDesignedOnes) {
    WhileData loop{.ordinal = 1, .beginLine = 20, .condLine = 20, .startLine = 21, .endLine = 25,
                   .condText = "k < n", .ownerLine = 3, .funSeq = 2};
    EXPECT_EQ(FormatRecord(layouts::kWhile, loop), "   013     1    20    20    21    25     3     2 k < n");
    ViolationEntry v{.line = 7, .ruleId = 1201, .kind = 36, .sourceLine = 5, .message = "m", .fileName = "a.c"};
    EXPECT_EQ(FormatRecord(layouts::kFirstStageViolation, v, {{"ordinal", 1}, {"scopeId", 0}}),
              "   003     1     7  1201    36     0     5     0 a.c_Q_K_m");
    NamespaceInfo space{.namespaceId = 2, .name = "n", .wholeName = "a::n"};
    EXPECT_EQ(FormatRecord(layouts::kNamespace, space,
                           {{"recordKey", 1}, {"outsideClasses", "3,4"}, {"outsideFunctions", ""}}),
              "   056     1     2     0     0     0     0n_Q_K_ a::n_Q_K_ 3,4_Q_K_ ");
    TypedefData type{.intCol12 = 6, .intCol6 = 9, .name = "int", .secondText = "T", .fixedText = "*"};
    EXPECT_EQ(FormatRecord(layouts::kTyp, type, {{"ordinal", 1}, {"dimensions", ""}, {"parameters", ""}}),
              "     1     9     6     0         * int_Q_K_ T_Q_K_ _Q_K_ _Q_K_");
    EnumData colour{.ordinal = 4, .name = "colour"};
    EXPECT_EQ(FormatRecord(layouts::kEnm, colour, {{"enumNames", "red,blue"}, {"enumValues", "0,1"}}),
              "     4     0     0 colour\nred,blue\n0,1");
}

TEST(RecordLayouts, ABoundRecordReadsBackWhole) {
    CaseData label{.ordinal = 3, .beginLine = 52, .auxLine = 52, .startLine = 53, .endLine = 55, .caseFlag = true,
                   .switchBeginLine = 50, .ownerLine = 51, .endsWithBreak = true, .caseText = "A_Q_K_B", .funSeq = 2};
    const std::string text = FormatRecord(layouts::kCase, label);
    RecordLine line(text);  // a view of the text
    CaseData read;
    model::loader::ReadRecord(layouts::kCase, line, read);
    ASSERT_TRUE(line.Finish()) << line.Failure();
    EXPECT_EQ(read, label);
}

// A .for clause of 50 bytes or more is written whole behind the separator, and once one
// clause took it, the clause run ends with one too.
TEST(RecordLayouts, ForClausesTakeTheMarkerOrTheOverflowMark) {
    const std::string longClause(55, 'i');
    struct Case {
        std::string init, incr, expected;
    };
    const std::vector<Case> cases = {
        {"i = 0", "i++", std::string(45, ' ') + "i = 0" + std::string(47, ' ') + "i++ c"},
        {longClause, "i++", longClause + "_Q_K_" + std::string(47, ' ') + "i++_Q_K_ c"},
        {"i = 0", longClause, std::string(45, ' ') + "i = 0" + longClause + "_Q_K_ c"},
        {" " + longClause, "i++", std::string(48, ' ') + "\x1Fx" + std::string(47, ' ') + "i++ c \x1FX " + longClause},
    };
    for (const Case& c : cases) {
        ForData loop{.beginLine = 10, .initText = c.init, .condText = "c", .incrText = c.incr};
        std::string line = FormatRecord(layouts::kForClauses, loop, {{"ordinal", 1}});
        EXPECT_EQ(line, "     1    10" + c.expected);
        RecordLine reader(line);
        ForData read;
        model::loader::ReadRecord(layouts::kForClauses, reader, read);
        ASSERT_TRUE(reader.Finish()) << reader.Failure();
        EXPECT_EQ(read.initText, c.init);
        EXPECT_EQ(read.incrText, c.incr);
        EXPECT_EQ(read.condText, "c");
    }
}

// Exact texts reject a line that lost a lead or gained a separator; lenient texts leave
// what a missing separator cut off empty.
TEST(RecordLayouts, DamagedTextsFailExactlyAndEmptyLeniently) {
    constexpr FieldSpec kFields[] = {Number("n"), Text("a"), NextText("b"), NextText("c")};
    struct Case {
        std::string line;
        bool exactOk;
        std::vector<std::string> lenient;
    };
    const std::vector<Case> cases = {
        {"     1 x_Q_K_ y_Q_K_ z", true, {"x", "y", "z"}},
        {"     1 x_Q_K_ y", false, {"x", "", ""}},
        {"     1 x_Q_K_y_Q_K_ z", false, {"x", "y", "z"}},
        {"     1 x_Q_K_ y_Q_K_ z_Q_K_ w", false, {"x", "y", "z_Q_K_ w"}},
        {"     1x_Q_K_ y_Q_K_ z", false, {"", "", ""}},
    };
    for (const Case& c : cases) {
        RecordLine exact(c.line);
        std::vector<ReadValue> read = ReadLayoutFields(kFields, TextReading::kExact, exact);
        EXPECT_EQ(exact.Finish(), c.exactOk) << c.line << ": " << exact.Failure();
        RecordLine lenient(c.line);
        read = ReadLayoutFields(kFields, TextReading::kLenient, lenient);
        if (c.line[6] != ' ') {
            EXPECT_FALSE(lenient.Ok()) << c.line;
            continue;
        }
        EXPECT_TRUE(lenient.Finish()) << c.line << ": " << lenient.Failure();
        EXPECT_EQ((std::vector<std::string>{read[1].text, read[2].text, read[3].text}), c.lenient) << c.line;
    }
}

TEST(RecordLayouts, FixedFieldsCheckTheLineAndItsEnd) {
    constexpr FieldSpec kFields[] = {Number("a"), Literal(" "), FixedText("t", 4)};
    struct Case {
        std::string line;
        const char* failure;  // empty: read
    };
    const std::vector<Case> cases = {
        {"     7    x", ""},
        {"     7x   x", "no blank"},
        {"     7    x  9", "runs on"},
        {"     7  ", "line ends"},
        {"    7x    x", "no number"},
    };
    for (const Case& c : cases) {
        RecordLine line(c.line);
        ReadLayoutFields(kFields, TextReading::kExact, line);
        line.Finish();
        if (*c.failure == '\0') {
            EXPECT_TRUE(line.Ok()) << c.line << ": " << line.Failure();
        } else {
            EXPECT_NE(line.Failure().find(c.failure), std::string::npos) << c.line << ": " << line.Failure();
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
