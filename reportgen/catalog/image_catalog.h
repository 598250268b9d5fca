// The images of one report run. Every distinct image name read from a
// pattern file is numbered once and its link text built once; outcomes
// and tallies then refer to images by number.
#ifndef REPORTGEN_IMAGE_CATALOG_H
#define REPORTGEN_IMAGE_CATALOG_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reportgen/catalog/text_index.h"
#include "reportgen/report_types.h"

namespace reportgen {

struct ImageCatalog {
  std::string patternUrl;                       // put in front of every link
  TextIndex names;                              // image names, numbered as ImageId
  TextIndex links;                              // distinct link texts, numbered as LinkId
  platform::LargeVector<LinkId> linkOfName;     // by ImageId
  platform::LargeVector<int32_t> batchNumbers;  // scratch of addImageNames
  std::vector<std::string_view> batchNewNames;
  std::vector<std::string_view> batchLinks;
  std::string batchLinkBytes;
  std::vector<size_t> batchLinkEnds;
  platform::LargeVector<int32_t> batchLinkNumbers;  // scratch of addLinksOfNames
  platform::LargeVector<int32_t> rankOfLink;        // by LinkId, see linkRanks
};

// A catalog whose links start with `patternUrl`.
ImageCatalog makeImageCatalog(std::string_view patternUrl);

// The number of the image name, registered with its link when new.
ImageId addImageName(ImageCatalog& catalog, std::string_view name);

// The numbering of names and that of their links touch separate parts of
// the catalog, so a reader can do them side by side (pattern_file.cpp):
// names without links first, then the links of the same names, and the
// two joined. Links of names in first-appearance order, looked up or added
// whether or not each name is new, number exactly as addImageNames does.
void addNamesWithoutLinks(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                          std::vector<ImageId>& images);
void addLinksOfNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                     std::vector<LinkId>& links);
// The link of a name added without one: in the order the names were
// numbered, each image once or again with the same link.
void joinImageLink(ImageCatalog& catalog, ImageId image, LinkId link);

// The same for many names at once, numbers appended to `images` in the
// order of `names`; numbers and links come out exactly as addImageName for
// each name in turn gives them. Batches of a few dozen names let the
// lookups wait for memory together instead of one after another.
void addImageNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                   std::vector<ImageId>& images);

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

// The number of a link text, or -1 when no registered name has it.
LinkId findLink(const ImageCatalog& catalog, std::string_view link);

}  // namespace reportgen

#endif
