#pragma once
// BrenStream: the whole text of one source file (or of one string) held as a chain of
// fixed-size blocks, read through positions that step across block boundaries.
// Parsers never copy text while scanning: tokens are pairs of positions (TokenRange).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

class BrenStream {
public:
    static constexpr int kBlockSize = 37268;

    // One block of text. Every block but the last is full; the last holds the rest and
    // is empty when the length is a multiple of kBlockSize (an empty text included).
    // A stream of a string knows its length, so its last block is made no larger than
    // the rest it holds: short texts, of which the checkers make many, cost little.
    struct Block {
        Block* next = nullptr;
        char* text = nullptr;     // capacity characters and one spare byte: the text is
                                  // NUL-terminated after textEnd
        char* textEnd = nullptr;  // one past the last valid character
        std::int64_t offset = 0;  // characters of the stream before this block
        std::size_t capacity = 0;
    };

    // A position: the character at ptr, in the block that ends at blockEnd.
    // The end of every stream is the position whose ptr is null. Two positions are
    // equal when their ptr fields are; blockEnd and block take no part.
    class iterator {
    public:
        char* ptr = nullptr;
        char* blockEnd = nullptr;
        Block* block = nullptr;  // at the end: the last block stepped through, or null

        iterator() = default;
        iterator(char* p, char* e, Block* b) : ptr(p), blockEnd(e), block(b) {}

        char operator*() const { return *ptr; }

        // One character on; at the block's end the position moves to the first character
        // of the next non-empty block, after the last block it becomes the end.
        // Stepping the end leaves it the end.
        iterator& operator++() {
            if (ptr != blockEnd && ++ptr != blockEnd) return *this;
            StepToNextBlock();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }

        friend bool operator==(const iterator& a, const iterator& b) { return a.ptr == b.ptr; }

    private:
        void StepToNextBlock();
    };

    // Reads an open file from its current position to its end. The file is read as
    // bytes, and a carriage return directly before a line feed is dropped, so the
    // stream holds what a text-mode read on Windows gives. A null file gives an empty
    // stream. The caller opens and closes the file.
    explicit BrenStream(std::FILE* file);
    // The characters of one string; a text longer than one block goes on in further
    // blocks, exactly as a file of the same bytes would.
    explicit BrenStream(std::string text);
    ~BrenStream();

    BrenStream(const BrenStream&) = delete;
    BrenStream& operator=(const BrenStream&) = delete;

    // The first character, or end() for an empty stream.
    iterator begin() const;

    // Appends the characters from pos up to stop (or the stream's end) to out, one
    // contiguous run per block, until out holds limit characters.
    static void AppendText(std::string& out, iterator pos, const iterator& stop,
                           std::size_t limit = std::string::npos);
    // The null position.
    iterator end() const { return iterator(); }

    std::int64_t GetLength() const { return length; }
    const Block* GetFirstBlock() const { return first; }

private:
    // A block with room for capacity characters, its text in the same allocation.
    static Block* NewBlock(std::size_t capacity);
    static void DeleteBlock(Block* block);
    // Adds characters after the text so far. rest counts the text still to come, these
    // characters included, where it is known: a new block is then made no larger than
    // it needs. Unknown (a file), every block is made full size.
    void Append(const char* data, std::size_t count, std::size_t rest = SIZE_MAX);
    void Finish();

    Block* first = nullptr;
    Block* last = nullptr;
    std::int64_t length = 0;
};

// The first character of a token or span and the position one past its last.
using TokenRange = std::pair<BrenStream::iterator, BrenStream::iterator>;
