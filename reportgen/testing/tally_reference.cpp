/*
 * Keeps failure tallies per category by plain search and insertion, one outcome at a time.
 * Categories stand in the order they first appear and are found by a linear scan. Within a
 * category the images stay in ascending url order, which the binary search relies on and each
 * insertion preserves.
 */
#include "reportgen/testing/tally_reference.h"

#include <algorithm>

namespace reportgen {

int32_t findImage(const ImageTallies& images, const ImageCatalog& catalog, std::string_view url) {
  // 64-bit bounds: the midpoint of two 32-bit indices cannot overflow.
  int64_t low = 0;
  // An empty list gives high = -1, so the loop is skipped and the result is -1.
  int64_t high = static_cast<int64_t>(images.size()) - 1;
  while (low <= high) {
    const int64_t mid = (low + high) / 2;
    const int order = linkText(catalog, images[static_cast<size_t>(mid)].link).compare(url);
    if (order < 0)
      low = mid + 1;
    else if (order > 0)
      high = mid - 1;
    else
      return static_cast<int32_t>(mid);
  }
  return -1;
}

void addImageOutcome(TallyList& tallies, const ImageCatalog& catalog, LinkId link, int32_t category,
                     bool correct, float targetValue) {
  // A first outcome is one appearance, and its target value is both the minimum and the sum.
  const ImageTally fresh{link, correct ? 0 : 1, 1, targetValue, targetValue};
  auto place = std::find_if(tallies.begin(), tallies.end(),
                            [category](const CategoryTally& c) { return c.category == category; });
  if (place == tallies.end()) {
    tallies.push_back({category, {fresh}});
    return;
  }
  ImageTallies& images = place->images;
  const std::string_view url = linkText(catalog, link);
  const int32_t found = findImage(images, catalog, url);
  if (found >= 0) {
    ImageTally& image = images[static_cast<size_t>(found)];
    // Failures rise only on a wrong outcome, appearances on both kinds: one right and one wrong
    // leave 1 of 2.
    if (!correct) ++image.failures;
    ++image.appearances;
    if (targetValue < image.targetValueMin) image.targetValueMin = targetValue;
    image.targetValueSum += targetValue;  // in single precision
    return;
  }
  // The first entry that orders after the url (none equals it).
  auto after = std::upper_bound(images.begin(), images.end(), url,
                                [&catalog](std::string_view u, const ImageTally& t) {
                                  return urlBefore(u, linkText(catalog, t.link));
                                });
  // Inserting may move the entries, so no reference into `images` is kept across it.
  images.insert(after, fresh);
}

}  // namespace reportgen
