#include "reportgen/catalog/image_catalog.h"

#include <utility>

#include "platform/builtins.h"
#include "reportgen/tally/image_tallies.h"

namespace reportgen {

ImageCatalog makeImageCatalog(std::string_view patternUrl) {
  ImageCatalog catalog;
  catalog.patternUrl.assign(patternUrl.data(), patternUrl.size());
  return catalog;
}

namespace {

// Registers the links of new names, in order, into linkOfName.
void addLinks(ImageCatalog& catalog, const std::vector<std::string_view>& newNames,
              std::string& linkBytes, std::vector<size_t>& linkEnds,
              std::vector<std::string_view>& links) {
  linkBytes.clear();
  linkEnds.clear();
  for (std::string_view name : newNames) {
    appendImageUrl(linkBytes, name, catalog.patternUrl);
    linkEnds.push_back(linkBytes.size());
  }
  links.clear();
  size_t start = 0;
  for (size_t end : linkEnds) {
    links.push_back(std::string_view(linkBytes).substr(start, end - start));
    start = end;
  }
  addTexts(catalog.links, links, catalog.linkOfName);
}

}  // namespace

namespace {

// The names numbered first, [from, to), get their links.
void linkNewNames(ImageCatalog& catalog, size_t from, size_t to) {
  if (from == to) return;
  catalog.batchNewNames.clear();
  for (size_t k = from; k < to; ++k)
    catalog.batchNewNames.push_back(textAt(catalog.names, static_cast<int32_t>(k)));
  addLinks(catalog, catalog.batchNewNames, catalog.batchLinkBytes, catalog.batchLinkEnds,
           catalog.batchLinks);
}

}  // namespace

ImageId addImageName(ImageCatalog& catalog, std::string_view name) {
  const size_t known = textCount(catalog.names);
  const ImageId image = addText(catalog.names, name);
  // Names that differ only in blanks, slash direction or what comes
  // before their first colon share one link.
  linkNewNames(catalog, known, textCount(catalog.names));
  return image;
}

void addImageNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                   std::vector<ImageId>& images) {
  const size_t known = textCount(catalog.names);
  catalog.batchNumbers.clear();
  addTexts(catalog.names, names, catalog.batchNumbers);
  // The names new to the catalog were numbered known, known + 1, ... in
  // batch order; their links are registered in that order, as one at a
  // time would register them.
  linkNewNames(catalog, known, textCount(catalog.names));
  images.insert(images.end(), catalog.batchNumbers.begin(), catalog.batchNumbers.end());
}

void addNamesWithoutLinks(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                          std::vector<ImageId>& images) {
  catalog.batchNumbers.clear();
  addTexts(catalog.names, names, catalog.batchNumbers);
  images.insert(images.end(), catalog.batchNumbers.begin(), catalog.batchNumbers.end());
}

void addLinksOfNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                     std::vector<LinkId>& links) {
  catalog.batchLinkBytes.clear();
  catalog.batchLinkEnds.clear();
  for (std::string_view name : names) {
    appendImageUrl(catalog.batchLinkBytes, name, catalog.patternUrl);
    catalog.batchLinkEnds.push_back(catalog.batchLinkBytes.size());
  }
  catalog.batchLinks.clear();
  size_t start = 0;
  for (size_t end : catalog.batchLinkEnds) {
    catalog.batchLinks.push_back(
        std::string_view(catalog.batchLinkBytes).substr(start, end - start));
    start = end;
  }
  catalog.batchLinkNumbers.clear();
  addTexts(catalog.links, catalog.batchLinks, catalog.batchLinkNumbers);
  links.insert(links.end(), catalog.batchLinkNumbers.begin(), catalog.batchLinkNumbers.end());
}

void joinImageLink(ImageCatalog& catalog, ImageId image, LinkId link) {
  if (static_cast<size_t>(image) == catalog.linkOfName.size()) catalog.linkOfName.push_back(link);
}

size_t imageCount(const ImageCatalog& catalog) { return textCount(catalog.names); }

size_t linkCount(const ImageCatalog& catalog) { return textCount(catalog.links); }

std::string_view imageNameText(const ImageCatalog& catalog, ImageId image) {
  return textAt(catalog.names, image);
}

LinkId linkOf(const ImageCatalog& catalog, ImageId image) {
  return catalog.linkOfName[static_cast<size_t>(image)];
}

std::string_view linkText(const ImageCatalog& catalog, LinkId link) {
  return textAt(catalog.links, link);
}

const platform::LargeVector<int32_t>& linkRanks(ImageCatalog& catalog) {
  if (catalog.rankOfLink.size() != linkCount(catalog))
    catalog.rankOfLink = rankTexts(catalog.links);
  return catalog.rankOfLink;
}

void prefetchLinkText(const ImageCatalog& catalog, LinkId link) {
  platform::prefetchForReading(&catalog.links.texts[static_cast<size_t>(link)]);
}

LinkId findLink(const ImageCatalog& catalog, std::string_view link) {
  return findText(catalog.links, link);
}

}  // namespace reportgen
