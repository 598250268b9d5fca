/*
 * Registers names in a catalog in a fixed order: first the names, then their links, then the join
 * of each image to its link. The single-name helpers go through the list form, so they take the
 * same steps.
 */
#include "reportgen/testing/image_names_test_support.h"

#include "reportgen/util/link_safety.h"

namespace reportgen {

ImageId addImageName(ImageCatalog& catalog, std::string_view name) {
  std::vector<ImageId> images;
  addImageNames(catalog, {name}, images);
  return images.back();
}

void addImageNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                   std::vector<ImageId>& images) {
  // The caller's list may already hold numbers: with two in it, the first new image is at index 2
  // and belongs to links[0].
  const size_t base = images.size();
  std::vector<LinkId> links;
  addNamesWithoutLinks(catalog, names, images);
  addLinksOfNames(catalog, names, links);
  for (size_t k = 0; k < links.size(); ++k) joinImageLink(catalog, images[base + k], links[k]);
}

LinkId addImageOfUrl(ImageCatalog& catalog, std::string_view url) {
  // Everything up to the first colon is dropped from a name's link.
  return linkOf(catalog, addImageName(catalog, ":" + std::string(url)));
}

std::string imageUrl(std::string_view imageName, std::string_view patternUrl) {
  std::string link;
  appendImageUrl(link, imageName, patternUrl);
  makeLinkSafe(link);
  return link;
}

// Compares the text exactly.
LinkId findLink(const ImageCatalog& catalog, std::string_view link) {
  for (size_t k = 0; k < linkCount(catalog); ++k)
    if (linkText(catalog, static_cast<LinkId>(k)) == link) return static_cast<LinkId>(k);
  return -1;
}

}  // namespace reportgen
