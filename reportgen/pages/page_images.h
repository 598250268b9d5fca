// What the worst-image and category pages derive from a ranked category:
// how many images lead the list with failures, and the name an image is
// shown under.
#ifndef REPORTGEN_PAGE_IMAGES_H
#define REPORTGEN_PAGE_IMAGES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The number of images from the start of the list up to, not including, the
// first one without failures (all of them when every image failed).
size_t leadingFailureRun(const CategoryTally& category);

// Whether the category page of a ranked category shows any image: it shows
// the images that never failed after the leading failure run, and is empty
// when no image failed.
bool categoryPageShowsImages(const CategoryTally& category);

// The part of the url after its last "/", or the whole url without one.
std::string_view displayName(std::string_view url);

// How many thumbnails the pages show: a worst-image page of ranked
// `tallies` with `rowLimit` rows (as the page reads it), and a category's
// page of images that never failed.
int64_t worstPageThumbnails(const TallyList& tallies, int32_t rowLimit);
int64_t categoryPageThumbnails(const CategoryTally& category);

// Asks for the url of an image ahead of its use: pages go through a list in
// ranked order, while the catalog's links and their texts lie in the order
// they were first read. Of the image `distance` places after `at` the
// link's view is asked for, of the one half as far its text, whose view is
// in by then.
void prefetchUrlAhead(const ImageCatalog& catalog, const ImageTallies& images, size_t at,
                      size_t distance);

// The linked 128 x 128 thumbnail of both image pages, four lines: `opening`
// and the link, its title, the image and its alt text, then "</a>" and
// `closing`. The url is escaped once into `escaped` (scratch space).
void writeThumbnail(platform::FileWriter& page, std::string_view url, std::string_view opening,
                    std::string_view closing, std::string& escaped);

// The mean length of the catalog's links, rounded up (0 without any): the size of a
// thumbnail before the page is written.
uint64_t meanLinkBytes(const ImageCatalog& catalog);

}  // namespace reportgen

#endif
