#include "image_catalog.h"

#include "image_tallies.h"

namespace reportgen {

ImageCatalog makeImageCatalog(std::string_view patternUrl) {
  ImageCatalog catalog;
  catalog.patternUrl.assign(patternUrl.data(), patternUrl.size());
  return catalog;
}

ImageId addImageName(ImageCatalog& catalog, std::string_view name) {
  const size_t known = textCount(catalog.names);
  const ImageId image = addText(catalog.names, name);
  if (static_cast<size_t>(image) == known) {
    // Names that differ only in blanks, slash direction or what comes
    // before their first colon share one link.
    catalog.scratch.clear();
    appendImageUrl(catalog.scratch, name, catalog.patternUrl);
    catalog.linkOfName.push_back(addText(catalog.links, catalog.scratch));
  }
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
  catalog.batchLinkBytes.clear();
  catalog.batchLinkEnds.clear();
  size_t next = known;
  for (size_t i = 0; i < names.size(); ++i) {
    if (static_cast<size_t>(catalog.batchNumbers[i]) != next) continue;
    ++next;
    appendImageUrl(catalog.batchLinkBytes, names[i], catalog.patternUrl);
    catalog.batchLinkEnds.push_back(catalog.batchLinkBytes.size());
  }
  catalog.batchLinks.clear();
  size_t start = 0;
  for (size_t end : catalog.batchLinkEnds) {
    catalog.batchLinks.push_back(std::string_view(catalog.batchLinkBytes).substr(start, end - start));
    start = end;
  }
  addTexts(catalog.links, catalog.batchLinks, catalog.linkOfName);
  images.insert(images.end(), catalog.batchNumbers.begin(), catalog.batchNumbers.end());
}

void reserveImages(ImageCatalog& catalog, size_t count) {
  reserveTexts(catalog.names, count);
  reserveTexts(catalog.links, count);
  catalog.linkOfName.reserve(count);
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
  finishLinkRanks(catalog);
  if (catalog.rankOfLink.size() != linkCount(catalog)) catalog.rankOfLink = rankTexts(catalog.links);
  return catalog.rankOfLink;
}

void startLinkRanks(ImageCatalog& catalog) {
  finishLinkRanks(catalog);
  if (catalog.rankOfLink.size() == linkCount(catalog)) return;
  const TextIndex& links = catalog.links;
  catalog.ranksUnderWay = std::async(std::launch::async, [&links] { return rankTexts(links); });
}

void finishLinkRanks(ImageCatalog& catalog) {
  if (catalog.ranksUnderWay.valid()) catalog.rankOfLink = catalog.ranksUnderWay.get();
}

LinkId findLink(const ImageCatalog& catalog, std::string_view link) {
  return findText(catalog.links, link);
}

}  // namespace reportgen
