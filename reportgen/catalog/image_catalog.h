// The images of one report run. Every distinct image name read from a
// pattern file is numbered once (ImageId) and every distinct link text
// once (LinkId); outcomes and tallies then refer to images by number, and
// whoever needs a text asks the catalog for it.
#ifndef REPORTGEN_IMAGE_CATALOG_H
#define REPORTGEN_IMAGE_CATALOG_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_memory.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The texts, their tables and the scratch space of numbering: known only to
// image_catalog.cpp, so that everything else goes through the functions
// below.
struct CatalogContents;
struct CatalogContentsRelease {
  void operator()(CatalogContents* contents) const noexcept;
};

// Made by makeImageCatalog; it moves but is never copied, and lives for
// the whole run.
struct ImageCatalog {
  std::unique_ptr<CatalogContents, CatalogContentsRelease> contents;
};

// A catalog whose links start with `patternUrl`.
ImageCatalog makeImageCatalog(std::string_view patternUrl);

// The link text of an image name, appended to `link`: backslashes become
// slashes, blanks are removed, everything up to and including the first
// colon is dropped, and the rest follows the PatternURL directly. Names
// that differ only in those share one link, and so are one image. (The
// catalog then makes the link safe, util/link_safety.h: a link with a
// scheme other than http, https or file gets its colon percent-encoded.)
void appendImageUrl(std::string& link, std::string_view imageName, std::string_view patternUrl);

// The link a name would have if its blanks were kept: for the hint that a
// link leads to no file because the file's name has a blank. "" for a name
// without a blank.
std::string linkKeepingBlanks(std::string_view imageName, std::string_view patternUrl);

// Byte-wise (unsigned) order of link texts, shorter first on a tie.
bool urlBefore(std::string_view a, std::string_view b);

// The one way names come in, in three steps. The numbering of names and
// that of their links touch separate parts of the catalog, so a reader can
// do the first two side by side (pattern_file.cpp): the names without
// links, then the links of the same names, and the two joined. Links of
// names in first-appearance order, looked up or added whether or not each
// name is new, number as if each new name had brought its link.
//
// Numbers of `names` appended to `images`, new names numbered in order.
void addNamesWithoutLinks(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                          std::vector<ImageId>& images);
// The link numbers of `names` appended to `links`, new links numbered in
// order.
void addLinksOfNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                     std::vector<LinkId>& links);
// The link of a name added without one: in the order the names were
// numbered, each image once or again with the same link.
void joinImageLink(ImageCatalog& catalog, ImageId image, LinkId link);

size_t imageCount(const ImageCatalog& catalog);
size_t linkCount(const ImageCatalog& catalog);

// How many distinct links had a scheme that could run a script and were
// made safe (util/link_safety.h) before they were numbered.
size_t unsafeLinkCount(const ImageCatalog& catalog);

// The bytes of all distinct link texts together (for the size of a page
// of thumbnails before it is written).
uint64_t linkTextBytes(const ImageCatalog& catalog);

// The name and the link of a registered image (views that stay valid as
// long as the catalog lives, however many texts are added after them).
std::string_view imageNameText(const ImageCatalog& catalog, ImageId image);
LinkId linkOf(const ImageCatalog& catalog, ImageId image);
std::string_view linkText(const ImageCatalog& catalog, LinkId link);

// Ask for the memory that linkOf(catalog, image) and linkText(catalog,
// link) read, ahead of use: callers walk outcomes and ranked lists, whose
// numbers lie all over the tables. The bytes of a text are another read:
// prefetch linkText's view once this one is in.
void prefetchLinkOf(const ImageCatalog& catalog, ImageId image);
void prefetchLinkText(const ImageCatalog& catalog, LinkId link);
void prefetchImageName(const ImageCatalog& catalog, ImageId image);

// The place of every link (by LinkId) in ascending url order (bytes as
// unsigned, shorter first on a tie): lists are put in url order by these
// numbers instead of by comparing texts. Found again only when links were
// added since; one thread may find them while others call the functions
// above that read, as long as nothing is added.
const platform::LargeVector<int32_t>& linkRanks(ImageCatalog& catalog);

}  // namespace reportgen

#endif
