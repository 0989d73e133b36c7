// The built-in collection: one read-only block of NUL-terminated entries.
//
// Byte 0 is NUL, each entry is followed by its NUL terminator, and the
// block ends in one more NUL, so bytes N - 2 and N - 1 are both NUL and a
// scan for a terminator can never run off the end.
#pragma once

#include <cstddef>

extern const char entry_block[];
extern const std::size_t entry_block_size;
