// A set of distinct texts, numbered 0, 1, 2, ... in the order they were
// first added and found again by hash. The report numbers image names and
// link texts this way once, so that counting millions of outcomes compares
// small integers instead of long texts with long common beginnings.
#ifndef REPORTGEN_TEXT_INDEX_H
#define REPORTGEN_TEXT_INDEX_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reportgen {

struct TextIndex {
  std::string bytes;                // every text, one after another
  std::vector<size_t> starts{0};    // text k is bytes[starts[k], starts[k + 1])
  // Open addressing with linear probing: hash bits above, k + 1 below
  // (0 marks a free slot). Never more than half full.
  std::vector<uint64_t> slots;
};

size_t textCount(const TextIndex& index);

// Text k (0 <= k < textCount). The view is valid until the next addText.
std::string_view textAt(const TextIndex& index, int32_t k);

// The number of the text, or -1 when it was never added.
int32_t findText(const TextIndex& index, std::string_view text);

// The number of the text, which is added at the end when it is new.
int32_t addText(TextIndex& index, std::string_view text);

// rank[k] = the place of text k when all texts are put in ascending byte
// order (bytes compared as unsigned, shorter first on a tie).
std::vector<int32_t> rankTexts(const TextIndex& index);

}  // namespace reportgen

#endif
