#include "reportgen/catalog/text_index.h"

#include <algorithm>
#include <cstring>

#include "platform/prefetch.h"

namespace reportgen {

namespace {

constexpr uint64_t kIndexBits = 32;
constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;

// Eight bytes at a time, then a full avalanche, so texts that differ only
// in their last digits still spread over the whole table.
uint64_t hashText(std::string_view text) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  if (i < text.size()) std::memcpy(&tail, text.data() + i, text.size() - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 32;
  return h;
}

// The hash bits kept in a slot. They also choose the slot, so that growing
// the table needs no text hashed again.
uint64_t tagOf(uint64_t hash) { return hash & ~kIndexMask; }

size_t homeSlot(uint64_t tag, size_t mask) { return static_cast<size_t>(tag >> kIndexBits) & mask; }

// The slot that holds the text, or the free slot where it belongs.
size_t probe(const TextIndex& index, std::string_view text, uint64_t hash) {
  const size_t mask = index.slots.size() - 1;
  size_t at = homeSlot(tagOf(hash), mask);
  for (;;) {
    const uint64_t slot = index.slots[at];
    if (slot == 0) return at;
    if ((slot & ~kIndexMask) == tagOf(hash) &&
        textAt(index, static_cast<int32_t>((slot & kIndexMask) - 1)) == text)
      return at;
    at = (at + 1) & mask;
  }
}

// Moves every entry into a table of `size` slots (a power of two, larger
// than the present one).
void rehash(TextIndex& index, size_t size) {
  platform::LargeVector<uint64_t> old(size, 0);
  old.swap(index.slots);
  const size_t mask = size - 1;
  for (uint64_t slot : old) {
    if (slot == 0) continue;
    size_t at = homeSlot(slot & ~kIndexMask, mask);
    while (index.slots[at] != 0) at = (at + 1) & mask;
    index.slots[at] = slot;
  }
}

void grow(TextIndex& index) { rehash(index, index.slots.empty() ? 1024 : index.slots.size() * 2); }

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
  if (index.slots.empty()) return -1;
  const uint64_t slot = index.slots[probe(index, text, hashText(text))];
  return slot == 0 ? -1 : static_cast<int32_t>((slot & kIndexMask) - 1);
}

namespace {

int32_t addHashedText(TextIndex& index, std::string_view text, uint64_t hash) {
  if ((textCount(index) + 1) * 2 > index.slots.size()) grow(index);
  const size_t at = probe(index, text, hash);
  if (index.slots[at] != 0) return static_cast<int32_t>((index.slots[at] & kIndexMask) - 1);
  const size_t k = textCount(index);
  index.texts.push_back(storeText(index, text));
  index.slots[at] = tagOf(hash) | (k + 1);
  return static_cast<int32_t>(k);
}

}  // namespace

int32_t addText(TextIndex& index, std::string_view text) {
  return addHashedText(index, text, hashText(text));
}

void addTexts(TextIndex& index, const std::vector<std::string_view>& texts,
              platform::LargeVector<int32_t>& numbers) {
  // Room first, so that no slot moves between its prefetch and its use.
  while ((textCount(index) + texts.size()) * 2 > index.slots.size()) grow(index);
  std::vector<uint64_t> hashes(texts.size());
  const size_t mask = index.slots.size() - 1;
  for (size_t i = 0; i < texts.size(); ++i) {
    hashes[i] = hashText(texts[i]);
    platform::prefetchForReading(&index.slots[homeSlot(tagOf(hashes[i]), mask)]);
  }
  // A text already present is most likely in its home slot: its place in
  // `texts`, then its bytes, are asked for before the comparisons start.
  for (size_t i = 0; i < texts.size(); ++i) {
    const uint64_t slot = index.slots[homeSlot(tagOf(hashes[i]), mask)];
    if (slot != 0 && (slot & ~kIndexMask) == tagOf(hashes[i]))
      platform::prefetchForReading(&index.texts[(slot & kIndexMask) - 1]);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    const uint64_t slot = index.slots[homeSlot(tagOf(hashes[i]), mask)];
    if (slot != 0 && (slot & ~kIndexMask) == tagOf(hashes[i]))
      platform::prefetchForReading(index.texts[(slot & kIndexMask) - 1].data());
  }
  for (size_t i = 0; i < texts.size(); ++i)
    numbers.push_back(addHashedText(index, texts[i], hashes[i]));
}

void reserveTexts(TextIndex& index, size_t count) {
  // The size that growing step by step would reach, in one step.
  size_t size = index.slots.empty() ? 1024 : index.slots.size();
  while (count * 2 > size) size *= 2;
  if (size > index.slots.size()) rehash(index, size);
  index.texts.reserve(count);
}

// Below this many texts, comparing costs less than distributing by bytes.
constexpr size_t kFewToDistribute = 4096;

platform::LargeVector<int32_t> rankTexts(const TextIndex& index) {
  const size_t n = textCount(index);
  platform::LargeVector<int32_t> rank(n);
  if (n == 0) return rank;
  // Link texts share long beginnings ("file:///data/images/class1/img_"):
  // skip what all of them share and sort by the next twelve bytes first,
  // which almost always decide.
  const std::string_view first = textAt(index, 0);
  size_t shared = first.size();
  for (size_t k = 1; k < n && shared > 0; ++k) {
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
  struct Entry {    // sixteen bytes
    uint64_t high;  // key bytes 1 to 8
    uint32_t low;   // key bytes 9 to 12
    int32_t k;
  };
  platform::LargeVector<Entry> order;
  order.reserve(n);
  // Which key bits differ between texts at all: a byte that is the same in
  // every key needs neither counting nor distributing.
  uint64_t highAll = ~uint64_t{0}, highAny = 0;
  uint32_t lowAll = ~uint32_t{0}, lowAny = 0;
  for (size_t k = 0; k < n; ++k) {
    const std::string_view text = textAt(index, static_cast<int32_t>(k));
    const Entry entry{leadingBytes(text, shared),
                      static_cast<uint32_t>(leadingBytes(text, shared + 8) >> 32),
                      static_cast<int32_t>(k)};
    highAll &= entry.high;
    highAny |= entry.high;
    lowAll &= entry.low;
    lowAny |= entry.low;
    order.push_back(entry);
  }
  const size_t decided = shared + 12;
  auto before = [&](const Entry& a, const Entry& b) {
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
    // The twelve key bytes a byte at a time from the last: each step a
    // stable distribution by one byte (skipped where all entries hold the
    // same), the classic way to sort by a long key without comparing.
    // Then entries with equal keys, rare, by the rest of their texts.
    // Place 0 is the last key byte, place 11 the first.
    auto byteOf = [](const Entry& e, int place) {
      const uint64_t bits = place < 4 ? e.low >> (8 * place) : e.high >> (8 * (place - 4));
      return static_cast<size_t>(bits & 0xFF);
    };
    int places[12];
    int placeCount = 0;
    for (int place = 0; place < 12; ++place) {
      const uint64_t differ = place < 4 ? uint64_t{lowAll ^ lowAny} >> (8 * place)
                                        : (highAll ^ highAny) >> (8 * (place - 4));
      if (differ & 0xFF) places[placeCount++] = place;
    }
    std::vector<uint32_t> counts(12 * 256, 0);
    for (const Entry& e : order)
      for (int p = 0; p < placeCount; ++p) ++counts[256 * places[p] + byteOf(e, places[p])];
    platform::LargeVector<Entry> spare(n);
    for (int p = 0; p < placeCount; ++p) {
      const int place = places[p];
      uint32_t* const count = &counts[256 * static_cast<size_t>(place)];
      uint32_t next = 0;
      for (size_t b = 0; b < 256; ++b) {
        const uint32_t c = count[b];
        count[b] = next;
        next += c;
      }
      for (const Entry& e : order) spare[count[byteOf(e, place)]++] = e;
      order.swap(spare);
    }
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
