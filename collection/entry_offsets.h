// Where each entry of a block begins, for the tools and checks that look
// at every entry; the program itself only ever draws one.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// An entry begins at each byte that is not NUL and follows a NUL, so the
// empty slots between entries are passed over.
inline std::vector<std::size_t> entry_offsets(std::string_view block) {
  std::vector<std::size_t> offsets;
  for (std::size_t p = 1; p < block.size(); ++p) {
    if (block[p] != '\0' && block[p - 1] == '\0') {
      offsets.push_back(p);
    }
  }
  return offsets;
}
