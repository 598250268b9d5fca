#include "reportgen/catalog/image_catalog.h"

#include <string>
#include <utility>

#include "platform/builtins.h"
#include "reportgen/catalog/text_index.h"
#include "reportgen/util/link_safety.h"

namespace reportgen {

// The names and the links are numbered side by side by two threads (see
// addNamesWithoutLinks): each has a scratch space of its own.
struct CatalogContents {
  std::string patternUrl;                     // put in front of every link
  bool checkLinks = false;                    // the URL leaves the links' scheme open
  size_t unsafeLinks = 0;                     // distinct links made safe (link_safety.h)
  uint64_t linkTextBytes = 0;                 // of all distinct links together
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
  std::vector<bool> madeSafe;  // by name of the batch, while checkLinks
};

void CatalogContentsRelease::operator()(CatalogContents* contents) const noexcept {
  delete contents;
}

ImageCatalog makeImageCatalog(std::string_view patternUrl) {
  ImageCatalog catalog;
  catalog.contents.reset(new CatalogContents());
  catalog.contents->patternUrl.assign(patternUrl.data(), patternUrl.size());
  // Most URLs settle every link's scheme (http://..., ../images/): then no
  // link needs a look of its own.
  catalog.contents->checkLinks = !(prefixSettlesScheme(patternUrl) && linkIsSafe(patternUrl));
  return catalog;
}

namespace {

void appendLink(std::string& link, std::string_view imageName, std::string_view patternUrl,
                bool keepBlanks) {
  // The first colon of the cleaned name is the first colon of the name:
  // cleaning neither adds nor removes colons.
  size_t colon = imageName.find(':');
  if (colon != std::string_view::npos) imageName.remove_prefix(colon + 1);
  link.append(patternUrl.data(), patternUrl.size());
  for (char c : imageName) {
    if (c == ' ' && !keepBlanks) continue;
    link.push_back(c == '\\' ? '/' : c);
  }
}

}  // namespace

void appendImageUrl(std::string& link, std::string_view imageName, std::string_view patternUrl) {
  appendLink(link, imageName, patternUrl, false);
}

std::string linkKeepingBlanks(std::string_view imageName, std::string_view patternUrl) {
  std::string link;
  if (imageName.find(' ') == std::string_view::npos) return link;
  appendLink(link, imageName, patternUrl, true);
  makeLinkSafe(link);
  return link;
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
  c.madeSafe.clear();
  for (std::string_view name : names) {
    const size_t start = c.linkBytes.size();
    appendImageUrl(c.linkBytes, name, c.patternUrl);
    if (c.checkLinks) c.madeSafe.push_back(makeLinkSafe(c.linkBytes, start));
    c.linkEnds.push_back(c.linkBytes.size());
  }
  c.linkViews.clear();
  size_t start = 0;
  for (size_t end : c.linkEnds) {
    c.linkViews.push_back(std::string_view(c.linkBytes).substr(start, end - start));
    start = end;
  }
  c.linkNumbers.clear();
  const int32_t firstNew = static_cast<int32_t>(textCount(c.links));
  addTexts(c.links, c.linkViews, c.linkNumbers);
  links.insert(links.end(), c.linkNumbers.begin(), c.linkNumbers.end());
  // New links are numbered in order: each is counted once.
  int32_t next = firstNew;
  for (size_t k = 0; k < c.linkNumbers.size(); ++k) {
    if (c.linkNumbers[k] != next) continue;
    ++next;
    c.linkTextBytes += c.linkViews[k].size();
    if (c.checkLinks && c.madeSafe[k]) ++c.unsafeLinks;
  }
}

size_t unsafeLinkCount(const ImageCatalog& catalog) { return catalog.contents->unsafeLinks; }

uint64_t linkTextBytes(const ImageCatalog& catalog) { return catalog.contents->linkTextBytes; }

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
