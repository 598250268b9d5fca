// Which patterns each architecture got right, kept for the paired
// comparison of architectures: per file kind and run, one bit per block and
// architecture, in block order, and the blocks' pattern numbers once for
// all architectures whose files number their blocks alike.
#ifndef REPORTGEN_PAIRED_OUTCOMES_H
#define REPORTGEN_PAIRED_OUTCOMES_H

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "reportgen/input/result_file.h"

namespace reportgen {

// One architecture's result file of one kind and run.
struct FileRights {
  std::vector<uint64_t> right;  // bit i: block i was right
  size_t blocks = 0;
  bool ownNumbers = false;       // numbers other than the reference's, kept below
  std::vector<int32_t> numbers;  // only with ownNumbers
};

// The files of one kind and run: the pattern numbers of the first file
// recorded, and each architecture's rights.
struct PairedFiles {
  std::vector<int32_t> reference;
  std::map<int32_t, FileRights> byArchitecture;
};

// By (kind index, run).
using PairedOutcomes = std::map<std::pair<size_t, int64_t>, PairedFiles>;

// Records the blocks (with a target class) of one result file: a block is
// right when its output class is its target class.
void recordBlocks(PairedOutcomes& paired, size_t kind, int64_t run, int32_t architecture,
                  const ResultBlocks& blocks);

// The blocks of two architectures paired by run and pattern number (the
// n-th block numbered p of one file with the n-th block numbered p of the
// other; blocks without a partner are left out), over every run of a kind.
struct PairCounts {
  int64_t paired = 0;
  int64_t onlyFirstRight = 0;   // b
  int64_t onlySecondRight = 0;  // c
};
PairCounts pairArchitectures(const PairedOutcomes& paired, size_t kind, int32_t first,
                             int32_t second);

}  // namespace reportgen

#endif
