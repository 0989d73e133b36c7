// The selection on a block made from the input: its first four bytes are
// the seed, the rest is framed by the leading NUL and the last two, with
// an entry put at offset 1 when the bytes hold none. The draws are made
// here, a bounded number of them, since a block can make landing on an
// entry as rare as one draw in N; only when one lands is select_entry run,
// which must then make the same draws and return the same entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "finding.h"
#include "selection.h"

namespace {

constexpr int draw_limit = 64;

// Checks one draw's scan against the layout, and gives where it leads.
std::size_t checked_scan(const std::string &block, std::uint32_t d) {
  const std::size_t p = scan_from_draw(block.data(), d);
  check(p < block.size(), "the scan stays inside the block");
  if (d < 2) {
    check(p == 0, "a draw below 2 leads to offset 0");
  } else {
    check(p >= d - 1 && block.find('\0', d - 2) == p - 1,
          "the scan stops just past the first NUL at or after d - 2");
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  std::uint32_t seed = 0;
  std::size_t used = 0;
  for (; used < 4 && used < size; ++used) {
    seed = seed << 8U | static_cast<std::uint32_t>(data[used]);
  }
  std::string block(1, '\0');
  block.append(reinterpret_cast<const char *>(data) + used, size - used);
  block.append(2, '\0');
  if (block.find_first_not_of('\0') == std::string::npos) {
    block.insert(1, 1, 'x');
  }
  const auto n = static_cast<std::uint32_t>(block.size());

  std::uint32_t state = seed;
  std::size_t p = 0;
  for (int draws = 0; draws < draw_limit && block[p] == '\0'; ++draws) {
    const std::uint32_t d = draw_below(state, n);
    check(d < n, "the draw lies below N");
    p = checked_scan(block, d);
  }
  if (block[p] == '\0') {
    return 0;
  }
  check(p >= 1 && block[p - 1] == '\0', "an entry begins where it lands");

  seed_rng(seed);
  check(select_entry(block.data(), block.size()) == p,
        "select_entry lands on the same entry");
  check(rng_next() == rng_step(state), "select_entry makes the same draws");
  return 0;
}
