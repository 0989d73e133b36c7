// Splitting an input at a byte that ends each piece.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The pieces of text that each end in the byte end; the bytes after the
// last end, if any, make one more piece.
inline std::vector<std::string_view> pieces_ended_by(std::string_view text,
                                                     char end) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t at = text.find(end);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) {
      break;
    }
    text.remove_prefix(at + 1);
  }
  return pieces;
}
