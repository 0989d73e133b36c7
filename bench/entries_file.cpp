// morvalet-entries: writes every entry of the built-in block to standard
// output, each ended by its NUL, as `shuf -z` reads a list of entries.
#include <cstdio>

#include "entry_block.h"

int main() {
  // Byte 0 and the end marker belong to no entry.
  const std::size_t written =
      std::fwrite(entry_block + 1, 1, entry_block_size - 2, stdout);
  return written == entry_block_size - 2 && std::fflush(stdout) == 0 ? 0 : 1;
}
