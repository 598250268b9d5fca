/*
 * Keeps, per kind and run, one bit for every block an architecture got right, and counts for two
 * architectures the blocks that just one of them got right. The first architecture recorded for a
 * run sets the reference numbering; another stores its own pattern numbers if they differ.
 * pairArchitectures then compares whole words where both follow the reference, and otherwise pairs
 * blocks by pattern number.
 */
#include "reportgen/tally/paired_outcomes.h"

#include <algorithm>
#include <bitset>
#include <tuple>

namespace reportgen {

namespace {

bool bitAt(const std::vector<uint64_t>& bits, size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }

const std::vector<int32_t>& numbersOf(const PairedFiles& files, const FileRights& rights) {
  return rights.ownNumbers ? rights.numbers : files.reference;
}

// Files numbered alike pair block for block: the counts come from whole
// words of bits.
void pairAlike(const FileRights& a, const FileRights& b, PairCounts& counts) {
  // Both files match the reference in length, so b has as many words as a. Unused bits of the last
  // word are 0 on both sides and add nothing.
  const size_t words = a.right.size();
  for (size_t w = 0; w < words; ++w) {
    counts.onlyFirstRight +=
        static_cast<int64_t>(std::bitset<64>(a.right[w] & ~b.right[w]).count());
    counts.onlySecondRight +=
        static_cast<int64_t>(std::bitset<64>(b.right[w] & ~a.right[w]).count());
  }
  counts.paired += static_cast<int64_t>(a.blocks);
}

// (pattern number, occurrence of that number, right) of every block.
std::vector<std::tuple<int32_t, int32_t, bool>> keyed(const std::vector<int32_t>& numbers,
                                                      const FileRights& rights) {
  std::vector<std::tuple<int32_t, int32_t, bool>> keys;
  keys.reserve(rights.blocks);
  // Numbers 5, 2, 5 give (5, 0), (2, 0), (5, 1), so repeated numbers pair in order of occurrence,
  // the first with the first.
  std::map<int32_t, int32_t> seen;
  for (size_t i = 0; i < rights.blocks; ++i)
    keys.emplace_back(numbers[i], seen[numbers[i]]++, bitAt(rights.right, i));
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Walks both sorted lists at once, skipping the smaller key when they differ. Numbers 5, 2, 5
// against 5, 7 make one pair, the first 5 of each; the rest is not counted.
void pairByNumber(const std::vector<int32_t>& numbersA, const FileRights& a,
                  const std::vector<int32_t>& numbersB, const FileRights& b, PairCounts& counts) {
  const auto keysA = keyed(numbersA, a);
  const auto keysB = keyed(numbersB, b);
  size_t i = 0, j = 0;
  while (i < keysA.size() && j < keysB.size()) {
    const auto ka = std::make_pair(std::get<0>(keysA[i]), std::get<1>(keysA[i]));
    const auto kb = std::make_pair(std::get<0>(keysB[j]), std::get<1>(keysB[j]));
    if (ka < kb) {
      ++i;
    } else if (kb < ka) {
      ++j;
    } else {
      ++counts.paired;
      const bool rightA = std::get<2>(keysA[i++]);
      const bool rightB = std::get<2>(keysB[j++]);
      if (rightA && !rightB) ++counts.onlyFirstRight;
      if (rightB && !rightA) ++counts.onlySecondRight;
    }
  }
}

}  // namespace

void recordBlocks(PairedOutcomes& paired, size_t kind, int64_t run, int32_t architecture,
                  const ResultBlocks& blocks) {
  PairedFiles& files = paired[{kind, run}];
  // Has to be asked before the next line inserts the architecture, after which the map is not
  // empty.
  const bool first = files.byArchitecture.empty();
  FileRights& rights = files.byArchitecture[architecture];
  // Recording an architecture again replaces its earlier bits and numbers.
  rights = FileRights();
  rights.blocks = blocks.size();
  // Rounded up to whole words: 65 blocks take 2.
  rights.right.assign((blocks.size() + 63) / 64, 0);
  for (size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i].target == blocks[i].output) rights.right[i / 64] |= uint64_t{1} << (i % 64);
  if (first) {
    files.reference.resize(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) files.reference[i] = blocks[i].pattern;
    return;
  }
  bool alike = blocks.size() == files.reference.size();
  for (size_t i = 0; alike && i < blocks.size(); ++i)
    alike = blocks[i].pattern == files.reference[i];
  if (alike) return;
  rights.ownNumbers = true;
  rights.numbers.resize(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) rights.numbers[i] = blocks[i].pattern;
}

PairCounts pairArchitectures(const PairedOutcomes& paired, size_t kind, int32_t first,
                             int32_t second) {
  PairCounts counts;
  // The smallest run number makes lower_bound stop at the first run of this kind; the map's order
  // keeps the runs of a kind together.
  for (auto it = paired.lower_bound({kind, INT64_MIN});
       it != paired.end() && it->first.first == kind; ++it) {
    const PairedFiles& files = it->second;
    const auto a = files.byArchitecture.find(first);
    const auto b = files.byArchitecture.find(second);
    // A run recorded for just one of the two adds nothing, not even to `paired`.
    if (a == files.byArchitecture.end() || b == files.byArchitecture.end()) continue;
    if (!a->second.ownNumbers && !b->second.ownNumbers)
      pairAlike(a->second, b->second, counts);
    else
      pairByNumber(numbersOf(files, a->second), a->second, numbersOf(files, b->second), b->second,
                   counts);
  }
  return counts;
}

}  // namespace reportgen
