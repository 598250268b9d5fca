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

ImageTally newTally(std::string_view link, bool correct) {
  ImageTally tally;
  tally.url = link;
  tally.failures = correct ? 0 : 1;
  tally.appearances = 1;
  return tally;
}

void count(ImageTally& tally, bool correct) {
  if (!correct) ++tally.failures;
  ++tally.appearances;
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
// give, without shifting entries on every insertion.
struct LinkTally {
  int32_t position = -1;  // category position, -1 while the link is in none
  int32_t slot = 0;
  int32_t failures = 0;
  int32_t appearances = 0;
};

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

// Whether the entry's url is its link's text; an entry made by counting
// views that very text, which spares comparing the bytes.
bool viewsLinkText(const ImageCatalog& catalog, const ImageTally& image) {
  const std::string_view text = linkText(catalog, image.link);
  return (image.url.data() == text.data() && image.url.size() == text.size()) || image.url == text;
}

// Indexes what the list already holds. Entries made without a catalog
// (addImageOutcome) get their link number here; a url no registered name
// has cannot meet any outcome and stays unindexed.
void startBuilder(TallyBuilder& builder, const ImageCatalog& catalog) {
  builder.byLink.assign(linkCount(catalog), LinkTally());
  builder.orderedSize.clear();
  for (size_t k = 0; k < builder.tallies.size(); ++k) {
    ImageTallies& images = builder.tallies[k].images;
    builder.orderedSize.push_back(images.size());
    for (size_t j = 0; j < images.size(); ++j) {
      ImageTally& image = images[j];
      if (image.link < 0 || static_cast<size_t>(image.link) >= linkCount(catalog) ||
          !viewsLinkText(catalog, image))
        image.link = findLink(catalog, image.url);
      if (image.link < 0) continue;
      if (placeImage(builder, static_cast<int32_t>(k), image.link, static_cast<int32_t>(j))) {
        LinkTally& entry = builder.byLink[static_cast<size_t>(image.link)];
        entry.failures = image.failures;
        entry.appearances = image.appearances;
      }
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

void addOutcome(TallyBuilder& builder, LinkId link, int32_t category, bool correct) {
  const int32_t position = categoryPosition(builder, category);
  LinkTally& entry = builder.byLink[static_cast<size_t>(link)];
  if (entry.position == position) {
    if (!correct) ++entry.failures;
    ++entry.appearances;
    return;
  }
  ImageTallies& images = builder.tallies[static_cast<size_t>(position)].images;
  if (entry.position >= 0) {
    auto found = builder.further.find(furtherKey(position, link));
    if (found != builder.further.end()) {
      count(images[static_cast<size_t>(found->second)], correct);
      return;
    }
  }
  if (images.size() == images.capacity() && builder.outcomesOfCategory &&
      static_cast<size_t>(category) < builder.outcomesOfCategory->size()) {
    const size_t room =
        images.size() + (*builder.outcomesOfCategory)[static_cast<size_t>(category)];
    images.reserve(std::max(room, 2 * images.capacity()));
  }
  // The url is filled in by finish, in list order (see there).
  images.push_back(newTally(std::string_view(), correct));
  images.back().link = link;
  if (placeImage(builder, position, link, static_cast<int32_t>(images.size() - 1))) {
    entry.failures = images.back().failures;
    entry.appearances = 1;
  }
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
// rank order, the entries viewing their link texts.
void collectByRank(ImageTallies& images, const platform::LargeVector<int32_t>& ranks,
                   platform::LargeVector<int32_t>& placeByRank, const ImageCatalog& catalog) {
  placeByRank.assign(ranks.size(), -1);
  for (size_t i = 0; i < images.size(); ++i)
    placeByRank[static_cast<size_t>(ranks[static_cast<size_t>(images[i].link)])] =
        static_cast<int32_t>(i);
  ImageTallies collected;
  collected.reserve(images.size());
  // Entries and link texts lie all over memory in rank order: an entry is
  // asked for well ahead, its link's text view once the entry is in.
  constexpr size_t kAhead = 8;
  const size_t ranked = placeByRank.size();
  for (size_t rank = 0; rank < ranked; ++rank) {
    if (rank + 2 * kAhead < ranked && placeByRank[rank + 2 * kAhead] >= 0)
      platform::prefetchForReading(&images[static_cast<size_t>(placeByRank[rank + 2 * kAhead])]);
    if (rank + kAhead < ranked && placeByRank[rank + kAhead] >= 0)
      prefetchLinkText(catalog, images[static_cast<size_t>(placeByRank[rank + kAhead])].link);
    const int32_t place = placeByRank[rank];
    if (place < 0) continue;
    collected.push_back(images[static_cast<size_t>(place)]);
    collected.back().url = linkText(catalog, collected.back().link);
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
  }
  for (size_t k = 0; k < builder.tallies.size(); ++k) {
    ImageTallies& images = builder.tallies[k].images;
    const size_t ordered = builder.orderedSize[k];
    if (images.size() == ordered) continue;
    // The url order of every catalog link, found once for both lists.
    const platform::LargeVector<int32_t>& ranks = linkRanks(catalog);
    if (ordered == 0 && images.size() * 8 >= ranks.size()) {
      collectByRank(images, ranks, builder.placeByRank, catalog);
      continue;
    }
    auto byUrl = [&ranks, &catalog](const ImageTally& a, const ImageTally& b) {
      if (a.link >= 0 && b.link >= 0)
        return ranks[static_cast<size_t>(a.link)] < ranks[static_cast<size_t>(b.link)];
      // An entry without a link number is an old one, with its url.
      return urlBefore(a.link >= 0 ? linkText(catalog, a.link) : a.url,
                       b.link >= 0 ? linkText(catalog, b.link) : b.url);
    };
    // The new entries (all with a link) in url order through their ranks,
    // then merged with the ordered part; no new link equals an old one.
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
    // The new entries view their link texts from now on. An old entry's
    // url, even an empty one, equals its link text anyway.
    for (ImageTally& image : images)
      if (image.url.empty() && image.link >= 0) image.url = linkText(catalog, image.link);
  }
}

}  // namespace

void appendImageUrl(std::string& link, std::string_view imageName, std::string_view patternUrl) {
  // The first colon of the cleaned name is the first colon of the name:
  // cleaning neither adds nor removes colons.
  size_t colon = imageName.find(':');
  if (colon != std::string_view::npos) imageName.remove_prefix(colon + 1);
  link.append(patternUrl.data(), patternUrl.size());
  for (char c : imageName) {
    if (c == ' ') continue;
    link.push_back(c == '\\' ? '/' : c);
  }
}

std::string imageUrl(std::string_view imageName, std::string_view patternUrl) {
  std::string link;
  appendImageUrl(link, imageName, patternUrl);
  return link;
}

bool urlBefore(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char, shorter first on a tie.
  return a.compare(b) < 0;
}

int32_t findImage(const ImageTallies& images, std::string_view link) {
  // 64-bit bounds: the midpoint of two 32-bit indices cannot overflow.
  int64_t low = 0;
  int64_t high = static_cast<int64_t>(images.size()) - 1;
  while (low <= high) {
    int64_t mid = (low + high) / 2;
    int order = images[mid].url.compare(link);
    if (order < 0)
      low = mid + 1;
    else if (order > 0)
      high = mid - 1;
    else
      return static_cast<int32_t>(mid);
  }
  return -1;
}

void addImageOutcome(TallyList& tallies, std::string_view link, int32_t category, bool correct) {
  int32_t position = findCategory(tallies, category);
  if (position < 0) {
    CategoryTally fresh;
    fresh.category = category;
    fresh.images.push_back(newTally(link, correct));
    tallies.push_back(std::move(fresh));
    return;
  }
  ImageTallies& images = tallies[position].images;
  int32_t found = findImage(images, link);
  if (found >= 0) {
    count(images[found], correct);
    return;
  }
  // The first entry that orders after the link (none equals it).
  auto place =
      std::upper_bound(images.begin(), images.end(), link,
                       [](std::string_view l, const ImageTally& t) { return urlBefore(l, t.url); });
  images.insert(place, newTally(link, correct));
}

namespace {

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
             platform::prefetchForReading(
                 &catalog.linkOfName[static_cast<size_t>(outcomes[i + 2 * kAhead].imageName)]);
           if (i + kAhead < outcomes.size()) {
             const size_t ahead =
                 static_cast<size_t>(linkOf(catalog, outcomes[i + kAhead].imageName));
             platform::prefetchForReading(&one.byLink[ahead]);
             if (second) platform::prefetchForReading(&other.byLink[ahead]);
           }
           const PatternOutcome& outcome = outcomes[i];
           const LinkId link = linkOf(catalog, outcome.imageName);
           // Target classes come from decodeClass and lie below the matrix size,
           // so the category number cannot overflow.
           const int32_t category = outcome.target + 1;
           const bool correct = outcome.target == outcome.output;
           addOutcome(one, link, category, correct);
           if (second) addOutcome(other, link, category, correct);
           // Unsigned 32-bit progress, as the console has always shown it.
           const uint32_t progress = static_cast<uint32_t>(i) * 100u / n;
           auto written = std::to_chars(digits, digits + sizeof digits, progress);
           platform::printLine(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
         }
         return true;
       },
       std::string()});
  if (catalog.rankOfLink.size() != linkCount(catalog)) {
    jobs.push_back({[&catalog] {
                      catalog.rankOfLink = rankTexts(catalog.links);
                      return true;
                    },
                    std::string()});
  }
  platform::runJobs(std::move(jobs));
  finish(one, catalog);
  if (second) finish(other, catalog);
}

}  // namespace

void tallyImages(TallyList& tallies, const PatternOutcomes& outcomes, ImageCatalog& catalog) {
  platform::printLine("Generar detalles: ");
  if (outcomes.empty()) return;
  countOutcomes(tallies, nullptr, outcomes, catalog);
}

void tallyImages(TallyList& globalTallies, TallyList& architectureTallies,
                 const PatternOutcomes& outcomes, ImageCatalog& catalog) {
  platform::printLine("Generar detalles: ");
  if (outcomes.empty()) return;
  // Two empty lists (the first architecture of a run) end equal: the
  // outcomes are counted into one and the other becomes its copy.
  if (globalTallies.empty() && architectureTallies.empty()) {
    countOutcomes(architectureTallies, nullptr, outcomes, catalog);
    globalTallies = architectureTallies;
    return;
  }
  countOutcomes(architectureTallies, &globalTallies, outcomes, catalog);
}

}  // namespace reportgen
