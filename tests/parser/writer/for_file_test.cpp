// The .for file: clause texts in two 50-column fields and a free text, with the marker
// for long clauses and the shared convention for texts the marker cannot carry.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using model::auxformat::kSeparator;
using qk_test::Cols;
using qk_test::Right;

ForData Loop(int beginLine, std::string init, std::string cond, std::string incr) {
    ForData loop;
    loop.ordinal = beginLine;
    loop.beginLine = beginLine;
    loop.incrLine = beginLine;
    loop.initText = std::move(init);
    loop.condText = std::move(cond);
    loop.incrText = std::move(incr);
    return loop;
}

std::string WriteFor(const std::vector<ForData>& loops) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    std::map<int, ForData> table;
    for (const ForData& loop : loops) table.emplace(loop.incrLine, loop);
    tables.forTable = table;
    EXPECT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    return qk_test::FileText(folder.Base() + ".for");
}

TEST(ForFile, MarkersFollowLongClausesAsDesigned) {
    const std::string a49(49, 'a'), a50(50, 'a'), b49(49, 'b'), b50(50, 'b'), b60(60, 'b');
    const std::string head = Cols({1, 7});
    struct Case {
        std::string init, incr, expected;
    };
    const Case cases[] = {
        {a49, b49, head + Right(a49, 50) + Right(b49, 50) + " c"},
        {"", "", head + std::string(100, ' ') + " c"},
        // A long first clause: both markers, whatever the length of the third.
        {a50, b49, head + a50 + "_Q_K_" + Right(b49, 50) + "_Q_K_ c"},
        {a50, "", head + a50 + "_Q_K_" + std::string(50, ' ') + "_Q_K_ c"},
        {a50, b60, head + a50 + "_Q_K_" + b60 + "_Q_K_ c"},
        // A long third clause only: one marker after it.
        {a49, b50, head + Right(a49, 50) + b50 + "_Q_K_ c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteFor({Loop(7, c.init, "c", c.incr)}), c.expected) << c.init.size() << " " << c.incr.size();
    }
}

TEST(ForFile, OneLinePerLoopInTableOrderWithoutALastLineBreak) {
    EXPECT_EQ(WriteFor({Loop(30, "j = 0", "j < 2", "j++"), Loop(7, "i = 0", "", "")}),
              Cols({1, 7}) + Right("i = 0", 50) + std::string(50, ' ') + " " + "\n" + Cols({2, 30}) +
                  Right("j = 0", 50) + Right("j++", 50) + " j < 2");
    EXPECT_EQ(WriteFor({}), "");
}

// Reads one .for line back the way a reader of the file does: overflow tails first;
// a field whose first byte is white space is a 50-column field, any other runs to the
// next "_Q_K_"; after a marked field the third field is followed by "_Q_K_" too.
struct Clauses {
    std::string init, cond, incr;
};
std::optional<Clauses> ReadForLine(std::string_view line) {
    using namespace model::auxformat;
    SplitRecord split = SplitOverflowTails(line);
    std::string_view body = split.body;
    std::size_t at = 12;
    std::size_t nextTail = 0;
    bool marked = false;
    auto field = [&](std::string& out) {
        if (at >= body.size()) return false;
        if (std::isspace(static_cast<unsigned char>(body[at]))) {
            if (at + 50 > body.size()) return false;
            // A text that fits needs no escape; a tail comes back decoded.
            if (!ReadFixedText(body.substr(at, 50), split.tails, nextTail, out)) return false;
            at += 50;
            return true;
        }
        std::size_t end = body.find(kSeparator, at);
        if (end == std::string_view::npos) return false;
        out = UnescapeText(body.substr(at, end - at));
        at = end + kSeparator.size();
        marked = true;
        return true;
    };
    Clauses clauses;
    if (!field(clauses.init)) return std::nullopt;
    bool firstMarked = marked;
    marked = false;
    if (!field(clauses.incr)) return std::nullopt;
    if (firstMarked && !marked) {
        if (body.substr(at, kSeparator.size()) != kSeparator) return std::nullopt;
        at += kSeparator.size();
    }
    if (body.substr(at, 1) != " ") return std::nullopt;
    clauses.cond = UnescapeText(body.substr(at + 1));
    return clauses;
}

TEST(ForFile, EveryClauseReadsBack) {
    const std::string texts[] = {
        "",
        "i = 0",
        std::string(49, 'x'),
        std::string(50, 'x'),
        std::string(120, 'y'),
        " leading blank",
        "\ttab first",
        std::string(60, ' '),
        "holds _Q_K_ inside",
        std::string(55, 'z') + "_Q_K",  // long, and would run into its marker
        std::string(20, 'z') + "_Q_K",
        "line\nbreak\r",
        "\x1Fx",
        "\x1Fq",
        "trailing blank ",
        "多字节文本",
    };
    for (const std::string& init : texts) {
        for (const std::string& incr : texts) {
            std::string line = WriteFor({Loop(3, init, incr + "|" + init, incr)});
            ASSERT_EQ(line.find('\n'), std::string::npos);
            std::optional<Clauses> back = ReadForLine(line);
            ASSERT_TRUE(back.has_value()) << line;
            EXPECT_EQ(back->init, init) << line;
            EXPECT_EQ(back->incr, incr) << line;
            EXPECT_EQ(back->cond, incr + "|" + init) << line;
        }
    }
}

TEST(ForFile, ClausesTheMarkerCannotCarryTakeATail) {
    // A leading blank cannot stand in a right-aligned column: it takes a tail. A long clause
    // ending in "_Q_K" is escaped, so the marker after it still reads back.
    std::string longEnd = std::string(55, 'z') + "_Q_K";
    EXPECT_EQ(WriteFor({Loop(3, " x", "c", longEnd)}),
              Cols({1, 3}) + Right("\x1Fx", 50) + std::string(55, 'z') + "\x1Fp_Q_K_" + " c" + " \x1FX x");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
