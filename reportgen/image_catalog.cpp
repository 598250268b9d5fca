#include "image_catalog.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "image_tallies.h"
#include "platform/jobs.h"
#include "platform/prefetch.h"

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

// New names are handed over this many at a time.
constexpr size_t kNamesPerHandOver = 2048;

}  // namespace

struct LinkHelper {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::vector<std::string_view>> waiting;  // new names, views of catalog.names
  std::vector<std::vector<std::string_view>> spare;
  std::vector<std::string_view> collecting;  // not yet handed over
  bool closing = false;
  std::thread thread;
};

namespace {

void linkHelperLoop(ImageCatalog& catalog, LinkHelper& helper) {
  std::string linkBytes;
  std::vector<size_t> linkEnds;
  std::vector<std::string_view> links;
  std::unique_lock<std::mutex> lock(helper.mutex);
  for (;;) {
    helper.changed.wait(lock, [&] { return !helper.waiting.empty() || helper.closing; });
    if (helper.waiting.empty()) return;
    std::vector<std::string_view> names = std::move(helper.waiting.front());
    helper.waiting.pop_front();
    lock.unlock();
    addLinks(catalog, names, linkBytes, linkEnds, links);
    names.clear();
    lock.lock();
    helper.spare.push_back(std::move(names));
  }
}

void handOver(LinkHelper& helper) {
  if (helper.collecting.empty()) return;
  std::lock_guard<std::mutex> lock(helper.mutex);
  helper.waiting.push_back(std::move(helper.collecting));
  helper.collecting.clear();
  if (!helper.spare.empty()) {
    helper.collecting = std::move(helper.spare.back());
    helper.spare.pop_back();
  }
  helper.changed.notify_all();
}

// The names numbered first, [from, to), get their links: at once, or by
// the helper.
void linkNewNames(ImageCatalog& catalog, size_t from, size_t to) {
  if (from == to) return;
  if (catalog.linkHelper) {
    LinkHelper& helper = *catalog.linkHelper;
    // The stored texts stay in place, unlike the caller's.
    for (size_t k = from; k < to; ++k)
      helper.collecting.push_back(textAt(catalog.names, static_cast<int32_t>(k)));
    if (helper.collecting.size() >= kNamesPerHandOver) handOver(helper);
    return;
  }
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

void LinkHelperEnd::operator()(LinkHelper* helper) const noexcept {
  handOver(*helper);
  {
    std::lock_guard<std::mutex> lock(helper->mutex);
    helper->closing = true;
    helper->changed.notify_all();
  }
  if (helper->thread.joinable()) helper->thread.join();
  delete helper;
}

void startLinkHelper(ImageCatalog& catalog) {
  if (catalog.linkHelper) return;
  std::unique_ptr<LinkHelper, LinkHelperEnd> helper(new LinkHelper);
  try {
    helper->thread = std::thread(linkHelperLoop, std::ref(catalog), std::ref(*helper));
  } catch (const std::system_error&) {
    return;  // no thread to be had: the links are made at once
  }
  catalog.linkHelper = std::move(helper);
}

void finishLinkHelper(ImageCatalog& catalog) { catalog.linkHelper.reset(); }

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
  if (catalog.rankOfLink.size() != linkCount(catalog))
    catalog.rankOfLink = rankTexts(catalog.links);
  return catalog.rankOfLink;
}

void startLinkRanks(ImageCatalog& catalog) {
  finishLinkRanks(catalog);
  if (catalog.rankOfLink.size() == linkCount(catalog)) return;
  if (platform::jobHelpers() == 0) return;  // helpers are off: ordered when asked
  const TextIndex& links = catalog.links;
  try {
    catalog.ranksUnderWay = std::async(std::launch::async, [&links] { return rankTexts(links); });
  } catch (const std::system_error&) {
    // No thread to be had: linkRanks orders them when asked.
  }
}

void finishLinkRanks(ImageCatalog& catalog) {
  if (catalog.ranksUnderWay.valid()) catalog.rankOfLink = catalog.ranksUnderWay.get();
}

void prefetchLinkText(const ImageCatalog& catalog, LinkId link) {
  platform::prefetchForReading(&catalog.links.texts[static_cast<size_t>(link)]);
}

LinkId findLink(const ImageCatalog& catalog, std::string_view link) {
  return findText(catalog.links, link);
}

}  // namespace reportgen
