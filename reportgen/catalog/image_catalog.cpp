#include "reportgen/catalog/image_catalog.h"

#include <string>
#include <utility>

#include "platform/builtins.h"
#include "reportgen/catalog/text_index.h"

namespace reportgen {

// The names and the links are numbered side by side by two threads (see
// addNamesWithoutLinks): each has a scratch space of its own.
struct CatalogContents {
  std::string patternUrl;                     // put in front of every link
  TextIndex names;                            // image names, numbered as ImageId
  TextIndex links;                            // distinct link texts, numbered as LinkId
  platform::LargeVector<LinkId> linkOfName;   // by ImageId
  platform::LargeVector<int32_t> rankOfLink;  // by LinkId, see linkRanks
  // Scratch of addNamesWithoutLinks.
  platform::LargeVector<int32_t> nameNumbers;
  // Scratch of addLinksOfNames.
  std::string linkBytes;
  std::vector<size_t> linkEnds;
  std::vector<std::string_view> linkViews;
  platform::LargeVector<int32_t> linkNumbers;
};

void CatalogContentsRelease::operator()(CatalogContents* contents) const noexcept {
  delete contents;
}

ImageCatalog makeImageCatalog(std::string_view patternUrl) {
  ImageCatalog catalog;
  catalog.contents.reset(new CatalogContents());
  catalog.contents->patternUrl.assign(patternUrl.data(), patternUrl.size());
  return catalog;
}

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

bool urlBefore(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char, shorter first on a tie.
  return a.compare(b) < 0;
}

void addNamesWithoutLinks(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                          std::vector<ImageId>& images) {
  CatalogContents& c = *catalog.contents;
  c.nameNumbers.clear();
  addTexts(c.names, names, c.nameNumbers);
  images.insert(images.end(), c.nameNumbers.begin(), c.nameNumbers.end());
}

void addLinksOfNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                     std::vector<LinkId>& links) {
  CatalogContents& c = *catalog.contents;
  // The links are made into one buffer first and viewed afterwards: the
  // buffer may move while it grows.
  c.linkBytes.clear();
  c.linkEnds.clear();
  for (std::string_view name : names) {
    appendImageUrl(c.linkBytes, name, c.patternUrl);
    c.linkEnds.push_back(c.linkBytes.size());
  }
  c.linkViews.clear();
  size_t start = 0;
  for (size_t end : c.linkEnds) {
    c.linkViews.push_back(std::string_view(c.linkBytes).substr(start, end - start));
    start = end;
  }
  c.linkNumbers.clear();
  addTexts(c.links, c.linkViews, c.linkNumbers);
  links.insert(links.end(), c.linkNumbers.begin(), c.linkNumbers.end());
}

void joinImageLink(ImageCatalog& catalog, ImageId image, LinkId link) {
  platform::LargeVector<LinkId>& linkOfName = catalog.contents->linkOfName;
  if (static_cast<size_t>(image) == linkOfName.size()) linkOfName.push_back(link);
}

size_t imageCount(const ImageCatalog& catalog) { return textCount(catalog.contents->names); }

size_t linkCount(const ImageCatalog& catalog) { return textCount(catalog.contents->links); }

std::string_view imageNameText(const ImageCatalog& catalog, ImageId image) {
  return textAt(catalog.contents->names, image);
}

LinkId linkOf(const ImageCatalog& catalog, ImageId image) {
  return catalog.contents->linkOfName[static_cast<size_t>(image)];
}

std::string_view linkText(const ImageCatalog& catalog, LinkId link) {
  return textAt(catalog.contents->links, link);
}

void prefetchLinkOf(const ImageCatalog& catalog, ImageId image) {
  platform::prefetchForReading(&catalog.contents->linkOfName[static_cast<size_t>(image)]);
}

void prefetchLinkText(const ImageCatalog& catalog, LinkId link) {
  platform::prefetchForReading(&catalog.contents->links.texts[static_cast<size_t>(link)]);
}

void prefetchImageName(const ImageCatalog& catalog, ImageId image) {
  platform::prefetchForReading(&catalog.contents->names.texts[static_cast<size_t>(image)]);
}

const platform::LargeVector<int32_t>& linkRanks(ImageCatalog& catalog) {
  CatalogContents& c = *catalog.contents;
  if (c.rankOfLink.size() != textCount(c.links)) c.rankOfLink = rankTexts(c.links);
  return c.rankOfLink;
}

}  // namespace reportgen
