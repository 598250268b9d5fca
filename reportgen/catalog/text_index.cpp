#include "reportgen/catalog/text_index.h"

#include <algorithm>
#include <cstring>

#include "platform/builtins.h"
#include "platform/hash.h"

namespace reportgen {

namespace {

// Up to eight bytes from `from` on, most significant first, zero-padded:
// ordering by it never contradicts the byte order of the whole texts.
uint64_t leadingBytes(std::string_view text, size_t from) {
  uint64_t key = 0;
  if (from + 8 <= text.size()) {
    unsigned char bytes[8];
    std::memcpy(bytes, text.data() + from, 8);
    for (unsigned char b : bytes) key = key << 8 | b;
    return key;
  }
  for (size_t i = 0; i < 8; ++i) {
    key <<= 8;
    if (from + i < text.size()) key |= static_cast<unsigned char>(text[from + i]);
  }
  return key;
}

// Room for texts, a block at a time: the first blocks small, so that an
// index of a few texts costs little, then doubling up to a huge page where
// there are such; a text too long for a block gets one of its own.
constexpr size_t kFirstBlockSize = size_t{64} << 10;
constexpr size_t kBlockSize = size_t{2} << 20;

std::string_view storeText(TextIndex& index, std::string_view text) {
  if (text.empty()) return std::string_view();
  if (text.size() > index.blockLeft) {
    const size_t next = index.blocks.empty()
                            ? kFirstBlockSize
                            : std::min(kBlockSize, 2 * index.blocks.back().get_deleter().size);
    const size_t size = std::max(next, text.size());
    // Left uninitialised: filled as used.
    index.blocks.emplace_back(static_cast<char*>(platform::allocateLarge(size)),
                              TextBlockRelease{size});
    index.blockNext = index.blocks.back().get();
    index.blockLeft = size;
  }
  char* const place = index.blockNext;
  std::memcpy(place, text.data(), text.size());
  index.blockNext += text.size();
  index.blockLeft -= text.size();
  return std::string_view(place, text.size());
}

}  // namespace

void TextBlockRelease::operator()(char* block) const noexcept { platform::freeLarge(block, size); }

size_t textCount(const TextIndex& index) { return index.texts.size(); }

std::string_view textAt(const TextIndex& index, int32_t k) {
  return index.texts[static_cast<size_t>(k)];
}

int32_t findText(const TextIndex& index, std::string_view text) {
  return platform::findNumber(index.table, platform::hashBytes(text),
                              [&](int32_t k) { return textAt(index, k) == text; });
}

namespace {

int32_t addHashedText(TextIndex& index, std::string_view text, uint64_t hash) {
  const platform::TableEntry entry =
      platform::addNumber(index.table, hash, [&](int32_t k) { return textAt(index, k) == text; });
  if (entry.added) index.texts.push_back(storeText(index, text));
  return entry.number;
}

}  // namespace

int32_t addText(TextIndex& index, std::string_view text) {
  return addHashedText(index, text, platform::hashBytes(text));
}

void addTexts(TextIndex& index, const std::vector<std::string_view>& texts,
              platform::LargeVector<int32_t>& numbers) {
  if (texts.empty()) return;
  // Room first, so that no slot moves between its prefetch and its use.
  platform::reserveNumbers(index.table, textCount(index) + texts.size());
  std::vector<uint64_t> hashes(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    hashes[i] = platform::hashBytes(texts[i]);
    platform::prefetchHomeSlot(index.table, hashes[i]);
  }
  // A text already present is most likely in its home slot: its place in
  // `texts`, then its bytes, are asked for before the comparisons start.
  for (size_t i = 0; i < texts.size(); ++i) {
    const int32_t k = platform::homeSlotNumber(index.table, hashes[i]);
    if (k >= 0) platform::prefetchForReading(&index.texts[static_cast<size_t>(k)]);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    const int32_t k = platform::homeSlotNumber(index.table, hashes[i]);
    if (k >= 0) platform::prefetchForReading(index.texts[static_cast<size_t>(k)].data());
  }
  for (size_t i = 0; i < texts.size(); ++i)
    numbers.push_back(addHashedText(index, texts[i], hashes[i]));
}

namespace {

// Below this many texts, comparing costs less than distributing by bytes.
constexpr size_t kFewToDistribute = 4096;

// How many bytes every text begins with alike. Link texts share long
// beginnings ("file:///data/images/class1/img_"), which no comparison
// needs to look at.
size_t sharedBeginning(const TextIndex& index) {
  const std::string_view first = textAt(index, 0);
  size_t shared = first.size();
  for (size_t k = 1; k < textCount(index) && shared > 0; ++k) {
    const std::string_view text = textAt(index, static_cast<int32_t>(k));
    size_t i = 0;
    const size_t limit = std::min(shared, text.size());
    for (; i + 8 <= limit; i += 8) {
      uint64_t a;
      uint64_t b;
      std::memcpy(&a, text.data() + i, 8);
      std::memcpy(&b, first.data() + i, 8);
      if (a != b) break;
    }
    while (i < limit && text[i] == first[i]) ++i;
    shared = i;
  }
  return shared;
}

// A text with the twelve bytes after the shared beginning as its key.
struct RankEntry {  // sixteen bytes
  uint64_t high;    // key bytes 1 to 8
  uint32_t low;     // key bytes 9 to 12
  int32_t k;
};

// Key byte `place`: 0 the last key byte, 11 the first.
size_t keyByte(const RankEntry& e, int place) {
  const uint64_t bits = place < 4 ? e.low >> (8 * place) : e.high >> (8 * (place - 4));
  return static_cast<size_t>(bits & 0xFF);
}

// Puts the entries in the order of their keys: a byte at a time from the
// last, each step a stable distribution by one byte, the classic way to
// sort by a long key without comparing. A place where no entry differs
// from another (no bit set there in highDiffer, lowDiffer) is skipped.
void distributeByKey(platform::LargeVector<RankEntry>& order, uint64_t highDiffer,
                     uint32_t lowDiffer) {
  int places[12];
  int placeCount = 0;
  for (int place = 0; place < 12; ++place) {
    const uint64_t differ =
        place < 4 ? uint64_t{lowDiffer} >> (8 * place) : highDiffer >> (8 * (place - 4));
    if (differ & 0xFF) places[placeCount++] = place;
  }
  std::vector<uint32_t> counts(12 * 256, 0);
  for (const RankEntry& e : order)
    for (int p = 0; p < placeCount; ++p) ++counts[256 * places[p] + keyByte(e, places[p])];
  platform::LargeVector<RankEntry> spare(order.size());
  for (int p = 0; p < placeCount; ++p) {
    const int place = places[p];
    uint32_t* const count = &counts[256 * static_cast<size_t>(place)];
    uint32_t next = 0;
    for (size_t b = 0; b < 256; ++b) {
      const uint32_t c = count[b];
      count[b] = next;
      next += c;
    }
    for (const RankEntry& e : order) spare[count[keyByte(e, place)]++] = e;
    order.swap(spare);
  }
}

}  // namespace

platform::LargeVector<int32_t> rankTexts(const TextIndex& index) {
  const size_t n = textCount(index);
  platform::LargeVector<int32_t> rank(n);
  if (n == 0) return rank;
  // Sorted by the twelve bytes after the shared beginning first, which
  // almost always decide.
  const size_t shared = sharedBeginning(index);
  platform::LargeVector<RankEntry> order;
  order.reserve(n);
  // Which key bits differ between texts at all: a byte that is the same in
  // every key needs neither counting nor distributing.
  uint64_t highAll = ~uint64_t{0}, highAny = 0;
  uint32_t lowAll = ~uint32_t{0}, lowAny = 0;
  for (size_t k = 0; k < n; ++k) {
    const std::string_view text = textAt(index, static_cast<int32_t>(k));
    const RankEntry entry{leadingBytes(text, shared),
                          static_cast<uint32_t>(leadingBytes(text, shared + 8) >> 32),
                          static_cast<int32_t>(k)};
    highAll &= entry.high;
    highAny |= entry.high;
    lowAll &= entry.low;
    lowAny |= entry.low;
    order.push_back(entry);
  }
  const size_t decided = shared + 12;
  auto before = [&](const RankEntry& a, const RankEntry& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const std::string_view ta = textAt(index, a.k);
    const std::string_view tb = textAt(index, b.k);
    // Equal keys: both texts hold the same bytes before `from`.
    const size_t from = std::min({decided, ta.size(), tb.size()});
    return ta.substr(from).compare(tb.substr(from)) < 0;
  };
  if (n < kFewToDistribute) {
    std::sort(order.begin(), order.end(), before);
  } else {
    distributeByKey(order, highAll ^ highAny, lowAll ^ lowAny);
    // Then entries with equal keys, rare, by the rest of their texts.
    for (size_t start = 0; start < n;) {
      size_t end = start + 1;
      while (end < n && order[end].high == order[start].high && order[end].low == order[start].low)
        ++end;
      if (end - start > 1) std::sort(order.begin() + start, order.begin() + end, before);
      start = end;
    }
  }
  for (size_t place = 0; place < n; ++place)
    rank[static_cast<size_t>(order[place].k)] = static_cast<int32_t>(place);
  return rank;
}

}  // namespace reportgen
