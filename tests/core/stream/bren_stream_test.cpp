/*
 * Checks how BrenStream cuts a text into a linked list of blocks and how its iterators walk that
 * list. The tests build a stream from a string or a temporary file, then look at the raw blocks
 * for sizes and offsets, and step the iterator for the text itself. Lengths lie mostly around the
 * block size, since a character could be lost or doubled where one block meets the next. A file is
 * closed as soon as its stream is built, so the tests hold only while the constructor reads all of
 * it.
 */
#include "core/stream/bren_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

// Being a constant expression, this int can fill the size_t and long fields of the case tables
// inside braces without a narrowing error.
constexpr int kBlock = BrenStream::kBlockSize;

struct BlockShape {
    long used;
    long offset;
};

// Counts the characters in use, not the capacity, so an empty last block shows up as a used count
// of 0 and is not skipped.
std::vector<BlockShape> Shape(const BrenStream& stream) {
    std::vector<BlockShape> shape;
    for (const BrenStream::Block* b = stream.GetFirstBlock(); b != nullptr; b = b->next) {
        shape.push_back({static_cast<long>(b->textEnd - b->text), static_cast<long>(b->offset)});
    }
    return shape;
}

// The period of 26 does not divide the block size: 37268 = 1433 * 26 + 10, so the second block
// begins with 'k' where the first begins with 'a'. Blocks swapped or read twice therefore change
// the text.
std::string Patterned(size_t length) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

std::string ReadAll(const BrenStream& stream) {
    std::string text;
    for (BrenStream::iterator it = stream.begin(); !(it == stream.end()); ++it) text += *it;
    return text;
}

std::string FromFile(const std::string& bytes) {
    token_test::TempFile file(bytes);
    // Binary mode keeps the C library from translating line ends, so a carriage return missing
    // from the result was dropped by the stream.
    std::FILE* f = std::fopen(file.Path().c_str(), "rb");
    BrenStream stream(f);
    std::fclose(f);
    return ReadAll(stream);
}

TEST(BrenStream, BlocksAreFullExceptTheLastWhichMayBeEmpty) {
    struct Case {
        size_t length;
        std::vector<long> used;
    };
    // A text that exactly fills its last block is followed by an empty one, and the empty text
    // still has one block. For 80000 characters, two full blocks take 74536 and the third holds
    // 5464.
    const Case cases[] = {
        {0, {0}},
        {1, {1}},
        {kBlock - 1, {kBlock - 1}},
        {kBlock, {kBlock, 0}},
        {kBlock + 1, {kBlock, 1}},
        {2 * kBlock, {kBlock, kBlock, 0}},
        {80000, {kBlock, kBlock, 80000 - 2 * kBlock}},
    };
    for (const Case& c : cases) {
        std::string text = Patterned(c.length);
        BrenStream fromString(text);
        token_test::TempFile file(text);
        std::FILE* f = std::fopen(file.Path().c_str(), "rb");
        BrenStream fromFile(f);
        std::fclose(f);
        // Both sources must give the same block layout; only the capacities differ, which a later
        // test covers.
        for (const BrenStream* stream : {&fromString, &fromFile}) {
            std::vector<BlockShape> shape = Shape(*stream);
            ASSERT_EQ(shape.size(), c.used.size()) << c.length;
            for (size_t i = 0; i < shape.size(); ++i) {
                EXPECT_EQ(shape[i].used, c.used[i]) << c.length << " block " << i;
                // The block's index times the block size is its offset only because the blocks
                // before it are full.
                EXPECT_EQ(shape[i].offset, static_cast<long>(i) * kBlock) << c.length << " block " << i;
            }
            EXPECT_EQ(stream->GetLength(), static_cast<long>(c.length));
            EXPECT_EQ(ReadAll(*stream), text) << c.length;
        }
    }
}

// A stream of a string takes no more room than its text: a short text has one small
// block, a long one full blocks and a last one of the rest. A file's blocks are full size.
TEST(BrenStream, StringBlocksHoldNoMoreThanTheirText) {
    for (size_t length : {size_t{0}, size_t{1}, size_t{40}, size_t{kBlock} - 1, size_t{kBlock}, size_t{kBlock} + 7}) {
        BrenStream stream(Patterned(length));
        for (const BrenStream::Block* b = stream.GetFirstBlock(); b != nullptr; b = b->next) {
            EXPECT_EQ(b->capacity, static_cast<size_t>(b->textEnd - b->text)) << length;
            // The terminating null sits at textEnd, one place past the characters that capacity
            // counts, so the allocation must be one larger than capacity.
            EXPECT_EQ(*b->textEnd, '\0') << length;
        }
        EXPECT_EQ(ReadAll(stream), Patterned(length));
    }
    token_test::TempFile file(Patterned(40));
    std::FILE* f = std::fopen(file.Path().c_str(), "rb");
    BrenStream fromFile(f);
    std::fclose(f);
    EXPECT_EQ(fromFile.GetFirstBlock()->capacity, static_cast<size_t>(kBlock));
}

TEST(BrenStream, EmptyStreamBeginsAtItsEnd) {
    BrenStream stream(std::string{});
    EXPECT_TRUE(stream.begin() == stream.end());
    // The end is marked by a null ptr, so code that walks a stream can test ptr before it reads a
    // character.
    EXPECT_EQ(stream.begin().ptr, nullptr);
    EXPECT_EQ(BrenStream(nullptr).GetLength(), 0);  // no file: an empty stream
}

TEST(BrenStream, StepsAcrossBlocksAndPastTheEnd) {
    BrenStream stream(Patterned(kBlock + 2));
    // Starts on the last character of the first block, so that a single step has to move block,
    // ptr and blockEnd on together.
    BrenStream::iterator it = token_test::At(stream, kBlock - 1);
    const BrenStream::Block* firstBlock = stream.GetFirstBlock();
    EXPECT_EQ(it.block, firstBlock);
    BrenStream::iterator before = it++;
    EXPECT_EQ(before.block, firstBlock);
    EXPECT_EQ(it.block, firstBlock->next);
    EXPECT_EQ(it.ptr, firstBlock->next->text);
    // The second block holds two characters: this step reaches the last one, and the next step
    // leaves the text.
    ++it;
    ++it;
    EXPECT_TRUE(it == stream.end());
    EXPECT_EQ(it.blockEnd, nullptr);
    EXPECT_EQ(it.block, firstBlock->next);  // the last block stepped through
    ++it;                                   // the end stays the end
    EXPECT_TRUE(it == stream.end());
    // An iterator that belongs to no stream has no block to follow; stepping it must leave it
    // null.
    BrenStream::iterator null;
    ++null;
    EXPECT_EQ(null.ptr, nullptr);
}

TEST(BrenStream, LastFullBlockStepsToTheEndWithoutReadingTheEmptyOne) {
    BrenStream stream(Patterned(kBlock));
    BrenStream::iterator it = token_test::At(stream, kBlock - 1);
    ++it;
    EXPECT_TRUE(it == stream.end());
    // The step does move on to the empty block, yet the iterator already equals the end, so a loop
    // stops before it reads a character there.
    EXPECT_EQ(it.block, stream.GetFirstBlock()->next);
}

// The limit bounds the whole length of the output string, not the number of characters added. With
// "ab" already there, a limit of 7 leaves room for 5: three from the first block and two from the
// next. A limit of 5 leaves room for 3, which stops the copy exactly at the boundary.
TEST(BrenStream, AppendTextCopiesRangesAcrossBlocksUpToItsLimit) {
    constexpr long kToEnd = -1;
    constexpr std::size_t kNoLimit = std::string::npos;
    struct Case {
        long length;
        long from;
        long to;  // kToEnd: the stream's end
        std::size_t limit;
        const char* what;
    };
    const Case cases[] = {
        {10, 2, 7, kNoLimit, "inside one block"},
        {10, 4, 4, kNoLimit, "an empty range"},
        {10, 3, kToEnd, kNoLimit, "on to the end of a short stream"},
        {kBlock + 20, kBlock - 3, kBlock + 4, kNoLimit, "across one block boundary"},
        {kBlock + 20, kBlock - 3, kBlock, kNoLimit, "up to the first character of the next block"},
        {kBlock + 20, kBlock, kBlock + 6, kNoLimit, "from the first character of a block"},
        {kBlock, kBlock - 5, kToEnd, kNoLimit, "to the end of a full last block"},
        {2 * kBlock + 9, 7, 2 * kBlock + 3, kNoLimit, "through a whole middle block"},
        {2 * kBlock + 9, kBlock - 2, kToEnd, kNoLimit, "over two boundaries to the end"},
        {kBlock + 20, kBlock - 3, kBlock + 4, 7, "cut by the limit in the next block"},
        {kBlock + 20, kBlock - 3, kBlock + 4, 5, "cut by the limit at the boundary"},
        {kBlock + 20, 1, kToEnd, 0, "a limit that the text already reaches"},
    };
    const std::string kBefore = "ab";  // what the text held before: the limit counts it
    for (const Case& c : cases) {
        const std::string text = Patterned(static_cast<size_t>(c.length));
        BrenStream stream(text);
        // For a range to the end, stop is the stream's own end iterator, whose ptr is null, so
        // AppendText cannot rely on finding stop inside a block.
        const BrenStream::iterator stop = c.to == kToEnd ? stream.end() : token_test::At(stream, c.to);
        // The same text read one step at a time.
        std::string stepped = kBefore;
        for (BrenStream::iterator it = token_test::At(stream, c.from);
             it.ptr != nullptr && !(it == stop) && stepped.size() < c.limit; ++it) {
            stepped += *it;
        }
        std::string out = kBefore;
        BrenStream::AppendText(out, token_test::At(stream, c.from), stop, c.limit);
        EXPECT_EQ(out, stepped) << c.what;
        const std::size_t end = c.to == kToEnd ? text.size() : static_cast<size_t>(c.to);
        // Taking the smaller value first keeps the unsigned subtraction from wrapping: a limit of
        // 0 with 2 characters held gives 0 - 0 = 0, not a huge number.
        const std::size_t room = c.limit == kNoLimit ? kNoLimit : c.limit - std::min(c.limit, kBefore.size());
        // The stepped text relies on the same iterators as AppendText's arguments, so the result
        // is also compared with a plain substring of the source.
        EXPECT_EQ(out, kBefore + text.substr(static_cast<size_t>(c.from), std::min(end - c.from, room))) << c.what;
    }
}

TEST(BrenStream, FileDropsCarriageReturnsBeforeLineFeedsOnly) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\rb"},            // a lone carriage return stays
        {"a\r\r\nb", "a\r\nb"},      // only the one right before the line feed goes
        {"end\r", "end\r"},          // at the end of the file
        {"\r\n\r\n", "\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FromFile(c.bytes), c.expected) << c.bytes;

    // The pair split between two reads of the file, and spread over two blocks.
    for (size_t at : {size_t{65535}, size_t{kBlock - 1}, size_t{kBlock}}) {
        // With kBlock - 1 the line feed must land in the last place of the first block, where the
        // dropped carriage return would have gone; with kBlock it opens the second block. The
        // final carriage return has no line feed after it and must stay.
        std::string bytes = Patterned(at) + "\r\n" + Patterned(100) + "\r";
        std::string expected = Patterned(at) + "\n" + Patterned(100) + "\r";
        EXPECT_EQ(FromFile(bytes), expected) << at;
    }
}

// Only reading from a file drops carriage returns; a string is taken over as it is.
TEST(BrenStream, StringStreamKeepsCarriageReturns) {
    BrenStream stream(std::string("a\r\nb"));
    EXPECT_EQ(ReadAll(stream), "a\r\nb");
}

TEST(BrenStream, FileIsReadFromItsCurrentPosition) {
    token_test::TempFile file("skip:kept");
    std::FILE* f = std::fopen(file.Path().c_str(), "rb");
    // Moves past the five bytes of "skip:"; the constructor must go on from there and not rewind.
    std::fseek(f, 5, SEEK_SET);
    BrenStream stream(f);
    std::fclose(f);
    EXPECT_EQ(ReadAll(stream), "kept");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
