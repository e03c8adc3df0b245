// The operator table by level, and binary operators met where the text's blocks meet.
#include <gtest/gtest.h>

#include <string>

#include "core/expr/exp_node.h"
#include "core/expr/exp_operators.h"
#include "exp_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(ExpOperators, EachTextIsAnOperatorOfItsOwnLevelsOnly) {
    struct Case {
        ExpOpLevel level;
        const char* text;
        int kind;  // 0: no operator of the level
    };
    const Case cases[] = {
        {ExpOpLevel::kComma, ",", kExpComma},
        {ExpOpLevel::kAssign, "=", kExpAssign},
        {ExpOpLevel::kAssign, "<<=", kExpShiftLeftAssign},
        {ExpOpLevel::kAssign, "|=", kExpOrAssign},
        {ExpOpLevel::kAssign, "==", 0},
        {ExpOpLevel::kLogOr, "||", kExpLogOr},
        {ExpOpLevel::kLogOr, "|", 0},
        {ExpOpLevel::kBit, "&", kExpBitAnd},
        {ExpOpLevel::kPrefix, "&", kExpAddressOf},  // one text, two levels
        {ExpOpLevel::kBit, "&&", 0},
        {ExpOpLevel::kRel, ">=", kExpGreaterEqual},
        {ExpOpLevel::kRel, ">>", 0},
        {ExpOpLevel::kShift, ">>", kExpShiftRight},
        {ExpOpLevel::kAdd, "@", kExpAtOperator},
        {ExpOpLevel::kAdd, "*", 0},
        {ExpOpLevel::kMul, "*", kExpMul},
        {ExpOpLevel::kPrefix, "*", kExpDeref},
        {ExpOpLevel::kPrefix, "sizeof", kExpSizeof},
        {ExpOpLevel::kPrefix, "s", 0},
        {ExpOpLevel::kMember, "->", kExpArrow},
        {ExpOpLevel::kMember, "-", 0},
        {ExpOpLevel::kMul, "", 0},
        {ExpOpLevel::kMember, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OperatorKind(c.level, c.text), c.kind) << static_cast<int>(c.level) << " '" << c.text << "'";
        if (c.kind == 0) continue;
        const ExpOperator* op = FindOperator(c.kind);
        ASSERT_NE(op, nullptr) << c.text;
        EXPECT_EQ(op->level, c.level) << c.text;
        EXPECT_STREQ(op->text, c.text);
    }
}

// An operator whose characters lie in two blocks of the text is read as one in one block.
TEST(ExpOperators, OperatorsWhereBlocksMeetParseAsInsideOne) {
    constexpr std::size_t kBlock = BrenStream::kBlockSize;
    struct Case {
        const char* text;
        std::size_t operatorAt;  // offset of the operator to split in the text
    };
    const Case cases[] = {
        {"a || b", 2}, {"a << b + c", 2}, {"x || y || z", 7}, {"p->q * r", 5}, {"n >= m && k", 7}, {"u != v", 2},
    };
    for (const Case& c : cases) {
        const exp_test::Parsed plain(c.text);
        ASSERT_NE(plain.Root(), nullptr) << c.text;
        // The operator's first character last in the first block, the rest in the next.
        for (std::size_t shift : {std::size_t{0}, std::size_t{1}}) {
            const std::size_t pad = kBlock - 1 - c.operatorAt + shift;
            const exp_test::Parsed split(std::string(pad, ' ') + c.text);
            EXPECT_EQ(split.Tree(), plain.Tree()) << c.text << " shifted " << shift;
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
