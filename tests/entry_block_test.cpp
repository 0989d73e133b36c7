// The block as it is built into the program.
#include "entry_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assemble.h"

namespace {

std::vector<std::string> pieces_of_block() {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < entry_block_size; ++i) {
    if (entry_block[i] == '\0') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(entry_block[i]);
    }
  }
  pieces.push_back(piece);
  return pieces;
}

TEST(EntryBlock, KeepsItsLayout) {
  ASSERT_GE(entry_block_size, 3U);
  EXPECT_EQ(entry_block[0], '\0');
  EXPECT_EQ(entry_block[entry_block_size - 2], '\0');
  EXPECT_EQ(entry_block[entry_block_size - 1], '\0');
  EXPECT_NE(entry_block[1], '\0');

  // An empty piece before the first entry, the entries with no empty slot
  // between them, and two empty pieces for the last terminator and the end
  // marker.
  const auto pieces = pieces_of_block();
  ASSERT_GE(pieces.size(), 4U);
  EXPECT_EQ(pieces.front(), "");
  EXPECT_EQ(pieces[pieces.size() - 1], "");
  EXPECT_EQ(pieces[pieces.size() - 2], "");
  for (std::size_t i = 1; i + 2 < pieces.size(); ++i) {
    const std::string &entry = pieces[i];
    ASSERT_FALSE(entry.empty()) << "empty slot after entry " << i - 1;
    EXPECT_EQ(entry.back(), '\n') << "entry " << i;
    std::size_t line_start = 0;
    while (line_start < entry.size()) {
      const std::size_t line_end = entry.find('\n', line_start);
      EXPECT_LE(line_end - line_start, 75U) << "entry " << i;
      line_start = line_end + 1;
    }
  }
}

TEST(EntryBlock, IsWhatTheTextsAssembleInto) {
  std::vector<text_file> texts;
  const auto folder_fault = read_texts_folder(MORVALET_TEXTS_DIR, texts);
  if (folder_fault) {
    FAIL() << *folder_fault;
  }
  std::vector<std::string> entries;
  const auto fault = read_entries(texts, entries);
  if (fault) {
    FAIL() << describe(*fault);
  }
  EXPECT_EQ(std::string(entry_block, entry_block_size),
            assemble_block(entries));
}

}  // namespace
