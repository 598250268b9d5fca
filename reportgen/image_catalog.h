// The images of one report run. Every distinct image name read from a
// pattern file is numbered once and its link text built once; outcomes
// and tallies then refer to images by number.
#ifndef REPORTGEN_IMAGE_CATALOG_H
#define REPORTGEN_IMAGE_CATALOG_H

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report_types.h"
#include "text_index.h"

namespace reportgen {

struct LinkHelper;
// Ends the helper's thread (after its work) and frees it.
struct LinkHelperEnd {
  void operator()(LinkHelper* helper) const noexcept;
};

struct ImageCatalog {
  std::string patternUrl;                       // put in front of every link
  TextIndex names;                              // image names, numbered as ImageId
  TextIndex links;                              // distinct link texts, numbered as LinkId
  platform::LargeVector<LinkId> linkOfName;     // by ImageId
  std::string scratch;                          // link under construction
  platform::LargeVector<int32_t> batchNumbers;  // scratch of addImageNames
  std::vector<std::string_view> batchNewNames;
  std::vector<std::string_view> batchLinks;
  std::string batchLinkBytes;
  std::vector<size_t> batchLinkEnds;
  platform::LargeVector<int32_t> rankOfLink;                  // by LinkId, see linkRanks
  std::future<platform::LargeVector<int32_t>> ranksUnderWay;  // see startLinkRanks
  std::unique_ptr<LinkHelper, LinkHelperEnd> linkHelper;      // see startLinkHelper
};

// A catalog whose links start with `patternUrl`.
ImageCatalog makeImageCatalog(std::string_view patternUrl);

// The number of the image name, registered with its link when new.
ImageId addImageName(ImageCatalog& catalog, std::string_view name);

// The same for many names at once, numbers appended to `images` in the
// order of `names`; numbers and links come out exactly as addImageName for
// each name in turn gives them. Batches of a few dozen names let the
// lookups wait for memory together instead of one after another.
void addImageNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                   std::vector<ImageId>& images);

// From startLinkHelper to finishLinkHelper, the links of new names are
// built and registered by a helper thread, in the order the names came,
// while this thread numbers further names: in between, names may only be
// added, and nothing else asked of the catalog. Afterwards numbers and
// links are what they would have been without the helper.
void startLinkHelper(ImageCatalog& catalog);
void finishLinkHelper(ImageCatalog& catalog);

// Makes room for `count` images in all (a hint, as reserveTexts takes it).
void reserveImages(ImageCatalog& catalog, size_t count);

size_t imageCount(const ImageCatalog& catalog);
size_t linkCount(const ImageCatalog& catalog);

// The name and the link of a registered image (views that stay valid as
// long as the catalog lives).
std::string_view imageNameText(const ImageCatalog& catalog, ImageId image);
LinkId linkOf(const ImageCatalog& catalog, ImageId image);
std::string_view linkText(const ImageCatalog& catalog, LinkId link);

// Asks for the memory that linkText(catalog, link) reads, ahead of use.
void prefetchLinkText(const ImageCatalog& catalog, LinkId link);

// The place of every link (by LinkId) in ascending url order; kept until
// more links are registered.
const platform::LargeVector<int32_t>& linkRanks(ImageCatalog& catalog);

// Starts putting the links in order on a helper thread, for linkRanks to
// collect; until then no name may be added to the catalog, nor the catalog
// moved (finishLinkRanks
// waits for the helper without taking the ranks).
void startLinkRanks(ImageCatalog& catalog);
void finishLinkRanks(ImageCatalog& catalog);

// The number of a link text, or -1 when no registered name has it.
LinkId findLink(const ImageCatalog& catalog, std::string_view link);

}  // namespace reportgen

#endif
