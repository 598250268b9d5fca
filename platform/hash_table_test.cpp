#include "platform/hash_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hash.h"

namespace {

// Items kept by the caller, as the table's users keep them.
struct Items {
  platform::HashTable table;
  std::vector<std::string> texts;
  // Hash of a text; `weak` keeps a handful of distinct values, so that
  // hash bits alone never settle a search.
  bool weak = false;
  uint64_t hashOf(const std::string& text) const {
    const uint64_t hash = platform::hashBytes(text);
    return weak ? (hash % 3) << 40 : hash;
  }
  int32_t find(const std::string& text) const {
    return platform::findNumber(table, hashOf(text),
                                [&](int32_t k) { return texts[static_cast<size_t>(k)] == text; });
  }
  int32_t add(const std::string& text) {
    const platform::TableEntry entry = platform::addNumber(
        table, hashOf(text), [&](int32_t k) { return texts[static_cast<size_t>(k)] == text; });
    EXPECT_EQ(entry.added, entry.number == static_cast<int32_t>(texts.size())) << text;
    if (entry.added) texts.push_back(text);
    return entry.number;
  }
};

TEST(HashTable, NumbersItemsInTheOrderFirstAddedWhateverTheHash) {
  for (const bool weak : {false, true}) {
    SCOPED_TRACE(weak);
    Items items;
    items.weak = weak;
    EXPECT_EQ(items.find("a"), -1);  // an empty table
    EXPECT_EQ(items.add("b"), 0);
    EXPECT_EQ(items.add(""), 1);
    EXPECT_EQ(items.add("b"), 0);
    EXPECT_EQ(items.add("c"), 2);
    EXPECT_EQ(items.table.count, 3u);
    EXPECT_EQ(items.find(""), 1);
    EXPECT_EQ(items.find("c"), 2);
    EXPECT_EQ(items.find("d"), -1);
  }
}

TEST(HashTable, KeepsEveryNumberWhileItGrowsNeverMoreThanHalfFull) {
  // Room made beforehand, too little of it, or halfway (moving what is
  // there) changes no number; with the weak hash every search walks long
  // runs of slots.
  struct Case {
    bool weak;
    int reserveAt;  // items added before the reservation; -1: none
    size_t room;
  } cases[] = {{false, -1, 0},       {false, 0, 30000}, {false, 0, 700},
               {false, 9000, 30000}, {true, -1, 0},     {true, 1000, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weak << " " << c.reserveAt << " " << c.room);
    const int count = c.weak ? 3000 : 30000;
    Items items;
    items.weak = c.weak;
    for (int k = 0; k < count; ++k) {
      if (k == c.reserveAt) {
        platform::reserveNumbers(items.table, c.room);
        ASSERT_GE(items.table.slots.size(), 2 * c.room);
      }
      ASSERT_EQ(items.add("img_" + std::to_string(k)), k);
      ASSERT_LE(2 * items.table.count, items.table.slots.size());
    }
    for (int k = 0; k < count; ++k) ASSERT_EQ(items.find("img_" + std::to_string(k)), k);
    EXPECT_EQ(items.find("img_" + std::to_string(count)), -1);
  }
}

TEST(HashTable, ReservedRoomMovesNoSlotWhileFilled) {
  Items items;
  platform::reserveNumbers(items.table, 5000);
  const uint64_t* const slots = items.table.slots.data();
  for (int k = 0; k < 5000; ++k) items.add(std::to_string(k));
  EXPECT_EQ(items.table.slots.data(), slots);
}

TEST(HashTable, HomeSlotNumberIsTheItemThereWhenItsHashBitsMatch) {
  Items items;
  platform::reserveNumbers(items.table, 1);
  const size_t slots = items.table.slots.size();
  // Hashes choose their home slot by bits 32 and up.
  const uint64_t home = uint64_t{5} << 32;
  const uint64_t sameSlotOtherBits = (uint64_t{5} + slots) << 32;
  const platform::TableEntry entry =
      platform::addNumber(items.table, home, [](int32_t) { return false; });
  EXPECT_EQ(platform::homeSlotNumber(items.table, home), entry.number);
  EXPECT_EQ(platform::homeSlotNumber(items.table, sameSlotOtherBits), -1);
  EXPECT_EQ(platform::homeSlotNumber(items.table, uint64_t{6} << 32), -1);  // a free slot
  // The same hash for another item: it lands in the next slot, not at home.
  const platform::TableEntry other =
      platform::addNumber(items.table, home, [](int32_t) { return false; });
  EXPECT_TRUE(other.added);
  EXPECT_EQ(platform::homeSlotNumber(items.table, home), entry.number);
}

}  // namespace
