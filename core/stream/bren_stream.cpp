/*
 * Keeps a text as a chain of blocks, filled once from a file or a string, and lets positions step
 * and copy across block borders. Both constructors create the first block, pass their text through
 * Append, which chains further blocks, and end with Finish, which terminates every block and sets
 * the length that begin relies on. The destructor frees the whole chain, so no position may be
 * used after it.
 */
#include "core/stream/bren_stream.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

void BrenStream::iterator::StepToNextBlock() {
    if (ptr == nullptr || block == nullptr) {
        ptr = blockEnd = nullptr;
        return;
    }
    Block* next = block->next;
    // Empty blocks, such as the one Finish may add, are skipped so that ptr never rests where
    // there is no character. With no block left, ptr becomes null.
    while (next != nullptr && next->textEnd == next->text) {
        block = next;
        next = next->next;
    }
    if (next == nullptr) {
        ptr = blockEnd = nullptr;
        return;
    }
    block = next;
    ptr = next->text;
    blockEnd = next->textEnd;
}

void BrenStream::AppendText(std::string& out, iterator pos, const iterator& stop, std::size_t limit) {
    const std::less<const char*> before;
    while (pos.ptr != nullptr && !(pos == stop) && out.size() < limit) {
        if (pos.blockEnd == nullptr || !before(pos.ptr, pos.blockEnd)) {
            // A position that names no run of its block: one character, as a step takes it.
            out += *pos;
            ++pos;
            continue;
        }
        // Blocks are separate allocations: stop lies in this one when it lies between.
        const bool stopsHere = stop.ptr != nullptr && !before(stop.ptr, pos.ptr) && before(stop.ptr, pos.blockEnd);
        const char* runEnd = stopsHere ? stop.ptr : pos.blockEnd;
        // The limit covers all of out, including what it held before the call: with limit 10 and 8
        // characters present, a run of 5 gives 2.
        const std::size_t count = std::min<std::size_t>(runEnd - pos.ptr, limit - out.size());
        out.append(pos.ptr, count);
        if (pos.ptr + count == pos.blockEnd) {
            pos.ptr = pos.blockEnd - 1;
            ++pos;  // on to the next block
        } else {
            pos.ptr += count;
        }
    }
}

BrenStream::Block* BrenStream::NewBlock(std::size_t capacity) {
    // One allocation holds the header, the text right behind it, and an extra byte so that Finish
    // can write a '\0' even after a full block.
    void* memory = ::operator new(sizeof(Block) + capacity + 1);
    Block* block = new (memory) Block;
    block->text = reinterpret_cast<char*>(block + 1);
    block->textEnd = block->text;
    block->capacity = capacity;
    return block;
}

void BrenStream::DeleteBlock(Block* block) {
    block->~Block();
    ::operator delete(block);
}

// Turns "\r\n" into "\n" and keeps a lone '\r': "a\r\nb\rc" is stored as "a\nb\rc". A null file
// gives an empty stream.
BrenStream::BrenStream(std::FILE* file) {
    first = last = NewBlock(kBlockSize);
    if (file != nullptr) {
        std::vector<char> buffer(1 << 16);
        bool pendingCr = false;  // a '\r' that ended the previous chunk
        std::size_t count;
        while ((count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            const char* p = buffer.data();
            const char* stop = p + count;
            if (pendingCr && *p != '\n') Append("\r", 1);
            pendingCr = false;
            while (p < stop) {
                const char* cr = static_cast<const char*>(std::memchr(p, '\r', stop - p));
                if (cr == nullptr) {
                    Append(p, stop - p);
                    break;
                }
                Append(p, cr - p);
                // Only the next chunk can show whether a '\n' follows, so this '\r' is held back.
                if (cr + 1 == stop) {
                    pendingCr = true;
                } else if (cr[1] != '\n') {
                    Append(cr, 1);
                }
                p = cr + 1;
            }
        }
        if (pendingCr) Append("\r", 1);
    }
    Finish();
}

BrenStream::BrenStream(std::string text) {
    first = last = NewBlock(std::min(text.size(), static_cast<std::size_t>(kBlockSize)));
    Append(text.data(), text.size(), text.size());
    Finish();
}

BrenStream::~BrenStream() {
    while (first != nullptr) {
        Block* next = first->next;
        DeleteBlock(first);
        first = next;
    }
}

BrenStream::iterator BrenStream::begin() const {
    if (length == 0) return end();
    return iterator(first->text, first->textEnd, first);
}

// Fills the last block and chains new ones as each fills up.
void BrenStream::Append(const char* data, std::size_t count, std::size_t rest) {
    while (count > 0) {
        std::size_t used = last->textEnd - last->text;
        if (used == last->capacity) {
            // rest is the text still expected, count included, and sizes the new block. It must
            // not be below count: a zero here would make a block with no room, and the loop would
            // not advance.
            Block* block = NewBlock(std::min(rest, static_cast<std::size_t>(kBlockSize)));
            block->offset = last->offset + static_cast<std::int64_t>(used);
            last->next = block;
            last = block;
            used = 0;
        }
        std::size_t take = std::min(count, last->capacity - used);
        std::memcpy(last->textEnd, data, take);
        last->textEnd += take;
        data += take;
        count -= take;
        rest -= std::min(rest, take);
    }
}

// A full last block is followed by an empty one, so the chain ends in a block that is
// not full, as a file read in whole blocks ends.
void BrenStream::Finish() {
    if (last->textEnd - last->text == kBlockSize) {
        Block* block = NewBlock(0);
        block->offset = last->offset + kBlockSize;
        last->next = block;
        last = block;
    }
    for (Block* block = first; block != nullptr; block = block->next) *block->textEnd = '\0';
    length = last->offset + (last->textEnd - last->text);
}
