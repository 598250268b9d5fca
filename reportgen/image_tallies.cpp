#include "image_tallies.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <unordered_map>

#include "platform/console.h"

namespace reportgen {

namespace {

ImageTally newTally(std::string_view link, bool correct) {
  ImageTally tally;
  tally.url.assign(link.data(), link.size());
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

// Collects the outcomes of one tally list during tallyImages. Images
// already in a category are counted in place (binary search); new ones
// are gathered beside it and merged in url order at the end, which gives
// the list that inserting them one by one would give, without the
// quadratic cost of shifting entries on every insertion.
struct NewImages {
  std::deque<ImageTally> tallies;  // stable addresses: `index` keys view them
  std::unordered_map<std::string_view, size_t> index;
};

struct TallyBuilder {
  TallyList& tallies;
  // Parallel to tallies. A deque, because growing it must not move (or
  // copy) the NewImages already in it: their index views their tallies.
  std::deque<NewImages> added;
  int32_t lastCategory = 0;
  int32_t lastPosition = -1;
};

void addOutcome(TallyBuilder& builder, std::string_view link, int32_t category,
                bool correct) {
  TallyList& tallies = builder.tallies;
  int32_t position = builder.lastPosition;
  if (position < 0 || builder.lastCategory != category) {
    position = findCategory(tallies, category);
    if (position < 0) {
      CategoryTally fresh;
      fresh.category = category;
      tallies.push_back(std::move(fresh));
      position = static_cast<int32_t>(tallies.size() - 1);
    }
    builder.lastCategory = category;
    builder.lastPosition = position;
  }
  if (builder.added.size() < tallies.size()) builder.added.resize(tallies.size());

  std::vector<ImageTally>& images = tallies[position].images;
  int32_t found = findImage(images, link);
  if (found >= 0) {
    count(images[found], correct);
    return;
  }
  NewImages& added = builder.added[position];
  auto it = added.index.find(link);
  if (it != added.index.end()) {
    count(added.tallies[it->second], correct);
    return;
  }
  added.tallies.push_back(newTally(link, correct));
  added.index.emplace(added.tallies.back().url, added.tallies.size() - 1);
}

void finish(TallyBuilder& builder) {
  for (size_t k = 0; k < builder.added.size(); ++k) {
    NewImages& added = builder.added[k];
    if (added.tallies.empty()) continue;
    added.index.clear();
    std::vector<ImageTally> fresh(std::make_move_iterator(added.tallies.begin()),
                                  std::make_move_iterator(added.tallies.end()));
    added.tallies.clear();
    auto byUrl = [](const ImageTally& a, const ImageTally& b) {
      return urlBefore(a.url, b.url);
    };
    std::sort(fresh.begin(), fresh.end(), byUrl);
    std::vector<ImageTally>& images = builder.tallies[k].images;
    std::vector<ImageTally> merged;
    merged.reserve(images.size() + fresh.size());
    std::merge(std::make_move_iterator(images.begin()),
               std::make_move_iterator(images.end()),
               std::make_move_iterator(fresh.begin()),
               std::make_move_iterator(fresh.end()), std::back_inserter(merged),
               byUrl);
    images = std::move(merged);
  }
  builder.added.clear();
}

}  // namespace

void appendImageUrl(std::string& link, std::string_view imageName,
                    std::string_view patternUrl) {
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

int32_t findImage(const std::vector<ImageTally>& images, std::string_view link) {
  // 64-bit bounds: the midpoint of two 32-bit indices cannot overflow.
  int64_t low = 0;
  int64_t high = static_cast<int64_t>(images.size()) - 1;
  while (low <= high) {
    int64_t mid = (low + high) / 2;
    int order = std::string_view(images[mid].url).compare(link);
    if (order < 0)
      low = mid + 1;
    else if (order > 0)
      high = mid - 1;
    else
      return static_cast<int32_t>(mid);
  }
  return -1;
}

void addImageOutcome(TallyList& tallies, std::string_view link,
                     int32_t category, bool correct) {
  int32_t position = findCategory(tallies, category);
  if (position < 0) {
    CategoryTally fresh;
    fresh.category = category;
    fresh.images.push_back(newTally(link, correct));
    tallies.push_back(std::move(fresh));
    return;
  }
  std::vector<ImageTally>& images = tallies[position].images;
  int32_t found = findImage(images, link);
  if (found >= 0) {
    count(images[found], correct);
    return;
  }
  // The first entry that orders after the link (none equals it).
  auto place = std::upper_bound(
      images.begin(), images.end(), link,
      [](std::string_view l, const ImageTally& t) { return urlBefore(l, t.url); });
  images.insert(place, newTally(link, correct));
}

void tallyImages(TallyList& globalTallies, TallyList& architectureTallies,
                 const PatternOutcomes& outcomes, std::string_view patternUrl) {
  platform::printLine("Generar detalles: ");
  TallyBuilder architecture{architectureTallies, {}, 0, -1};
  TallyBuilder global{globalTallies, {}, 0, -1};
  const uint32_t n = static_cast<uint32_t>(outcomes.size());
  std::string link;
  char digits[16];
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const PatternOutcome& outcome = outcomes[i];
    link.clear();
    appendImageUrl(link, outcome.imageName ? std::string_view(*outcome.imageName)
                                           : std::string_view(),
                   patternUrl);
    // Target classes come from decodeClass and lie below the matrix size,
    // so the category number cannot overflow.
    const int32_t category = outcome.target + 1;
    const bool correct = outcome.target == outcome.output;
    addOutcome(architecture, link, category, correct);
    addOutcome(global, link, category, correct);
    // Unsigned 32-bit progress, as the console has always shown it.
    const uint32_t progress = static_cast<uint32_t>(i) * 100u / n;
    auto written = std::to_chars(digits, digits + sizeof digits, progress);
    platform::printLine(std::string_view(digits, written.ptr - digits));
  }
  finish(architecture);
  finish(global);
}

}  // namespace reportgen
