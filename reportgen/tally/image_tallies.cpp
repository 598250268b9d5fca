#include "reportgen/tally/image_tallies.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <utility>

#include "platform/builtins.h"
#include "platform/console.h"
#include "platform/jobs.h"
#include "platform/large_memory.h"

namespace reportgen {

namespace {

// The smallest of the target values so far and `value`; an equal one
// keeps the first.
float smaller(float least, float value) { return value < least ? value : least; }

void count(ImageTally& tally, bool correct, float targetValue) {
  if (!correct) ++tally.failures;
  ++tally.appearances;
  tally.targetValueMin = smaller(tally.targetValueMin, targetValue);
  tally.targetValueSum += targetValue;
}

int32_t findCategory(const TallyList& tallies, int32_t category) {
  for (size_t k = 0; k < tallies.size(); ++k)
    if (tallies[k].category == category) return static_cast<int32_t>(k);
  return -1;
}

// Counts the outcomes of one tally call into one tally list. Every image
// is found by its link number: `byLink` gives the first category holding
// the link, its place there and, while the call runs, its counters (one
// small record per link, so counting touches one cache line);
// `further` gives the places in other categories (the same link under a
// second target class), counted in the list itself. Images new to a
// category are appended behind its url-ordered part and merged into place
// at the end, which gives the list that inserting them one by one would
// give, without shifting entries on every insertion. A record is 32 bytes,
// so that none of a large array (which starts on a page) straddles two
// cache lines.
struct LinkTally {
  int32_t position = -1;  // category position, -1 while the link is in none
  int32_t slot = 0;
  int32_t failures = 0;
  int32_t appearances = 0;
  float targetValueMin = 0.0f;
  float targetValueSum = 0.0f;
  int32_t unused[2] = {0, 0};
};
static_assert(sizeof(LinkTally) == 32, "a link's counters fill half a cache line");

void copyCounts(const ImageTally& from, LinkTally& to) {
  to.failures = from.failures;
  to.appearances = from.appearances;
  to.targetValueMin = from.targetValueMin;
  to.targetValueSum = from.targetValueSum;
}

struct TallyBuilder {
  TallyList& tallies;
  platform::LargeVector<LinkTally> byLink;
  std::unordered_map<uint64_t, int32_t> further;
  std::vector<size_t> orderedSize;             // by category position
  platform::LargeVector<int32_t> placeByRank;  // scratch of finish
  std::vector<int32_t> positionOfCategory;     // by category number, -1: none yet
  int32_t lastCategory = 0;
  int32_t lastPosition = -1;
  // Outcomes of the call by category number: no category gains more new
  // entries than that, which is the room it is given when it first grows.
  const std::vector<uint32_t>* outcomesOfCategory = nullptr;
};

uint64_t furtherKey(int32_t position, LinkId link) {
  return static_cast<uint64_t>(static_cast<uint32_t>(position)) << 32 | static_cast<uint32_t>(link);
}

// Records where the image of `link` sits; returns false when the link
// already has its first category and the image went to `further`.
bool placeImage(TallyBuilder& builder, int32_t position, LinkId link, int32_t slot) {
  LinkTally& entry = builder.byLink[static_cast<size_t>(link)];
  if (entry.position < 0) {
    entry.position = position;
    entry.slot = slot;
    return true;
  }
  builder.further.emplace(furtherKey(position, link), slot);
  return false;
}

// Indexes what the list already holds.
void startBuilder(TallyBuilder& builder, const ImageCatalog& catalog) {
  builder.byLink.assign(linkCount(catalog), LinkTally());
  builder.orderedSize.clear();
  for (size_t k = 0; k < builder.tallies.size(); ++k) {
    const ImageTallies& images = builder.tallies[k].images;
    builder.orderedSize.push_back(images.size());
    for (size_t j = 0; j < images.size(); ++j) {
      const ImageTally& image = images[j];
      if (placeImage(builder, static_cast<int32_t>(k), image.link, static_cast<int32_t>(j)))
        copyCounts(image, builder.byLink[static_cast<size_t>(image.link)]);
    }
  }
}

// Category numbers are target classes + 1, below the matrix size; with a
// thousand categories, finding one by going through the list would cost a
// thousand steps per outcome. Numbers beyond this bound (none that counting
// makes) are looked up in the list.
constexpr int32_t kIndexedCategories = 1 << 16;

int32_t categoryPosition(TallyBuilder& builder, int32_t category) {
  if (builder.lastPosition >= 0 && builder.lastCategory == category) return builder.lastPosition;
  TallyList& tallies = builder.tallies;
  const bool indexed = category >= 0 && category < kIndexedCategories;
  if (indexed && builder.positionOfCategory.empty()) {
    builder.positionOfCategory.assign(kIndexedCategories, -1);
    // The first position of each number, as the list search finds it.
    for (size_t k = tallies.size(); k-- > 0;) {
      const int32_t known = tallies[k].category;
      if (known >= 0 && known < kIndexedCategories)
        builder.positionOfCategory[static_cast<size_t>(known)] = static_cast<int32_t>(k);
    }
  }
  int32_t position = indexed ? builder.positionOfCategory[static_cast<size_t>(category)]
                             : findCategory(tallies, category);
  if (position < 0) {
    CategoryTally fresh;
    fresh.category = category;
    tallies.push_back(std::move(fresh));
    builder.orderedSize.push_back(0);
    position = static_cast<int32_t>(tallies.size() - 1);
    if (indexed) builder.positionOfCategory[static_cast<size_t>(category)] = position;
  }
  builder.lastCategory = category;
  builder.lastPosition = position;
  return position;
}

void addOutcome(TallyBuilder& builder, LinkId link, int32_t category, bool correct,
                float targetValue) {
  const int32_t position = categoryPosition(builder, category);
  LinkTally& entry = builder.byLink[static_cast<size_t>(link)];
  if (entry.position == position) {
    if (!correct) ++entry.failures;
    ++entry.appearances;
    entry.targetValueMin = smaller(entry.targetValueMin, targetValue);
    entry.targetValueSum += targetValue;
    return;
  }
  ImageTallies& images = builder.tallies[static_cast<size_t>(position)].images;
  if (entry.position >= 0) {
    auto found = builder.further.find(furtherKey(position, link));
    if (found != builder.further.end()) {
      count(images[static_cast<size_t>(found->second)], correct, targetValue);
      return;
    }
  }
  if (images.size() == images.capacity() && builder.outcomesOfCategory &&
      static_cast<size_t>(category) < builder.outcomesOfCategory->size()) {
    const size_t room =
        images.size() + (*builder.outcomesOfCategory)[static_cast<size_t>(category)];
    images.reserve(std::max(room, 2 * images.capacity()));
  }
  images.push_back({link, correct ? 0 : 1, 1, targetValue, targetValue});
  if (placeImage(builder, position, link, static_cast<int32_t>(images.size() - 1)))
    copyCounts(images.back(), entry);
}

// Sorts (rank, place) pairs whose ranks are distinct and below rankCount.
// When they are a good part of all ranks, putting each at its rank and
// collecting them in rank order costs less than comparing; otherwise they
// are sorted. The result is the same either way.
void sortByRank(platform::LargeVector<std::pair<int32_t, int32_t>>& pairs, size_t rankCount,
                platform::LargeVector<int32_t>& placeByRank) {
  if (pairs.size() * 8 < rankCount) {
    std::sort(pairs.begin(), pairs.end());
    return;
  }
  placeByRank.assign(rankCount, -1);
  for (const auto& pair : pairs) placeByRank[static_cast<size_t>(pair.first)] = pair.second;
  size_t next = 0;
  for (size_t rank = 0; rank < rankCount; ++rank) {
    if (placeByRank[rank] < 0) continue;
    pairs[next++] = {static_cast<int32_t>(rank), placeByRank[rank]};
  }
}

// A list of new entries alone (a category's first outcomes), a good part
// of all links: each entry is put at its rank and the list collected in
// rank order.
void collectByRank(ImageTallies& images, const platform::LargeVector<int32_t>& ranks,
                   platform::LargeVector<int32_t>& placeByRank) {
  placeByRank.assign(ranks.size(), -1);
  for (size_t i = 0; i < images.size(); ++i)
    placeByRank[static_cast<size_t>(ranks[static_cast<size_t>(images[i].link)])] =
        static_cast<int32_t>(i);
  ImageTallies collected;
  collected.reserve(images.size());
  // Entries lie all over memory in rank order: each is asked for well ahead.
  constexpr size_t kAhead = 16;
  const size_t ranked = placeByRank.size();
  for (size_t rank = 0; rank < ranked; ++rank) {
    if (rank + kAhead < ranked && placeByRank[rank + kAhead] >= 0)
      platform::prefetchForReading(&images[static_cast<size_t>(placeByRank[rank + kAhead])]);
    const int32_t place = placeByRank[rank];
    if (place >= 0) collected.push_back(images[static_cast<size_t>(place)]);
  }
  images = std::move(collected);
}

void finish(TallyBuilder& builder, ImageCatalog& catalog) {
  // The counters kept by link go back into their entries first.
  for (const LinkTally& entry : builder.byLink) {
    if (entry.position < 0) continue;
    ImageTally& image = builder.tallies[static_cast<size_t>(entry.position)]
                            .images[static_cast<size_t>(entry.slot)];
    image.failures = entry.failures;
    image.appearances = entry.appearances;
    image.targetValueMin = entry.targetValueMin;
    image.targetValueSum = entry.targetValueSum;
  }
  for (size_t k = 0; k < builder.tallies.size(); ++k) {
    ImageTallies& images = builder.tallies[k].images;
    const size_t ordered = builder.orderedSize[k];
    if (images.size() == ordered) continue;
    // The url order of every catalog link, found once for both lists.
    const platform::LargeVector<int32_t>& ranks = linkRanks(catalog);
    if (ordered == 0 && images.size() * 8 >= ranks.size()) {
      collectByRank(images, ranks, builder.placeByRank);
      continue;
    }
    auto byUrl = [&ranks](const ImageTally& a, const ImageTally& b) {
      return ranks[static_cast<size_t>(a.link)] < ranks[static_cast<size_t>(b.link)];
    };
    // The new entries in url order through their ranks, then merged with
    // the ordered part; no new link equals an old one.
    platform::LargeVector<std::pair<int32_t, int32_t>> fresh;  // rank, place
    fresh.reserve(images.size() - ordered);
    for (size_t i = ordered; i < images.size(); ++i)
      fresh.emplace_back(ranks[static_cast<size_t>(images[i].link)], static_cast<int32_t>(i));
    sortByRank(fresh, ranks.size(), builder.placeByRank);
    ImageTallies merged;
    merged.reserve(images.size());
    size_t old = 0;
    for (const auto& entry : fresh) {
      ImageTally& next = images[static_cast<size_t>(entry.second)];
      while (old < ordered && byUrl(images[old], next)) merged.push_back(std::move(images[old++]));
      merged.push_back(std::move(next));
    }
    while (old < ordered) merged.push_back(std::move(images[old++]));
    images = std::move(merged);
  }
}

// Counts the outcomes into `first` and, unless null, `second` (the same
// link, category and correctness).
void countOutcomes(TallyList& first, TallyList* second, const PatternOutcomes& outcomes,
                   ImageCatalog& catalog) {
  std::vector<uint32_t> outcomesOfCategory;
  for (const PatternOutcome& outcome : outcomes) {
    const size_t category = static_cast<size_t>(outcome.target) + 1;
    if (category >= static_cast<size_t>(kIndexedCategories)) continue;
    if (category >= outcomesOfCategory.size()) outcomesOfCategory.resize(category + 1, 0);
    ++outcomesOfCategory[category];
  }
  TallyList unused;
  TallyBuilder one{first, {}, {}, {}, {}, {}, 0, -1, &outcomesOfCategory};
  TallyBuilder other{second ? *second : unused, {}, {}, {}, {}, {}, 0, -1, &outcomesOfCategory};
  startBuilder(one, catalog);
  if (second) startBuilder(other, catalog);
  // The links' url order, which only finishing needs, is found alongside
  // the counting (the counting reads no rank, the ranking no counter).
  std::vector<platform::Job> jobs;
  jobs.push_back(
      {[&] {
         const uint32_t n = static_cast<uint32_t>(outcomes.size());
         char digits[16];
         // Outcomes come in pattern file order, so their counters lie all over
         // memory: the ones a few outcomes ahead are asked for early.
         constexpr size_t kAhead = 8;
         for (size_t i = 0; i < outcomes.size(); ++i) {
           if (i + 2 * kAhead < outcomes.size())
             prefetchLinkOf(catalog, outcomes[i + 2 * kAhead].image);
           if (i + kAhead < outcomes.size()) {
             const size_t ahead = static_cast<size_t>(linkOf(catalog, outcomes[i + kAhead].image));
             platform::prefetchForReading(&one.byLink[ahead]);
             if (second) platform::prefetchForReading(&other.byLink[ahead]);
           }
           const PatternOutcome& outcome = outcomes[i];
           const LinkId link = linkOf(catalog, outcome.image);
           // Target classes come from decodeClass and lie below the matrix size,
           // so the category number cannot overflow.
           const int32_t category = outcome.target + 1;
           const bool correct = outcome.target == outcome.output;
           addOutcome(one, link, category, correct, outcome.targetValue);
           if (second) addOutcome(other, link, category, correct, outcome.targetValue);
           // Unsigned 32-bit progress, as the console has always shown it.
           const uint32_t progress = static_cast<uint32_t>(i) * 100u / n;
           auto written = std::to_chars(digits, digits + sizeof digits, progress);
           platform::printLine(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
         }
         return true;
       },
       std::string()});
  jobs.push_back({[&catalog] {
                    linkRanks(catalog);
                    return true;
                  },
                  std::string()});
  platform::runJobs(std::move(jobs));
  finish(one, catalog);
  if (second) finish(other, catalog);
}

}  // namespace

void tallyImages(TallyList* globalTallies, TallyList& architectureTallies,
                 const PatternOutcomes& outcomes, ImageCatalog& catalog) {
  platform::printLine("Generar detalles: ");
  if (outcomes.empty()) return;
  // Two empty lists (the first architecture of a run) end equal: the
  // outcomes are counted into one and the other becomes its copy.
  if (!globalTallies || (globalTallies->empty() && architectureTallies.empty())) {
    countOutcomes(architectureTallies, nullptr, outcomes, catalog);
    if (globalTallies) *globalTallies = architectureTallies;
    return;
  }
  countOutcomes(architectureTallies, globalTallies, outcomes, catalog);
}

}  // namespace reportgen
