// A set of distinct texts, numbered 0, 1, 2, ... in the order they were
// first added and found again by hash. The report numbers image names and
// link texts this way once, so that counting millions of outcomes compares
// small integers instead of long texts with long common beginnings.
#ifndef REPORTGEN_TEXT_INDEX_H
#define REPORTGEN_TEXT_INDEX_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hash_table.h"
#include "platform/large_memory.h"

namespace reportgen {

// Gives a text block back (blocks come from platform::allocateLarge).
struct TextBlockRelease {
  size_t size = 0;
  void operator()(char* block) const noexcept;
};
using TextBlock = std::unique_ptr<char[], TextBlockRelease>;

struct TextIndex {
  // The bytes of the texts, in blocks that never move once filled, so that
  // a view of a text stays valid as long as the index (or the index it was
  // moved into) lives: tallies hold such views instead of copies.
  std::vector<TextBlock> blocks;
  char* blockNext = nullptr;  // free part of the last block
  size_t blockLeft = 0;
  platform::LargeVector<std::string_view> texts;  // text k
  platform::HashTable table;                      // k found by its text's hash
};

size_t textCount(const TextIndex& index);

// Text k (0 <= k < textCount). The view stays valid while the index lives.
std::string_view textAt(const TextIndex& index, int32_t k);

// The number of the text, or -1 when it was never added.
int32_t findText(const TextIndex& index, std::string_view text);

// The number of the text, which is added at the end when it is new.
int32_t addText(TextIndex& index, std::string_view text);

// The same for many texts at once, numbers appended to `numbers` in the
// order of `texts`: exactly what addText for each text in turn gives, with
// the table memory of the whole batch requested before the first text is
// compared.
void addTexts(TextIndex& index, const std::vector<std::string_view>& texts,
              platform::LargeVector<int32_t>& numbers);

// rank[k] = the place of text k when all texts are put in ascending byte
// order (bytes compared as unsigned, shorter first on a tie).
platform::LargeVector<int32_t> rankTexts(const TextIndex& index);

}  // namespace reportgen

#endif
