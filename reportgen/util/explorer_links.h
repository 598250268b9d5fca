// Links from the report's own pages into the explorer: a count becomes a
// link to the view that shows exactly what it counts, and the explorer
// shows that number in its count. The views' filters are the fragment of
// explore.html's address, spelled here once.
#ifndef REPORTGEN_EXPLORER_LINKS_H
#define REPORTGEN_EXPLORER_LINKS_H

#include <cstdint>
#include <string>
#include <string_view>

namespace reportgen {

// Patterns (result blocks with a target class) of one architecture, or
// pairs of them with another architecture's by run and pattern number.
struct PatternView {
  int32_t architecture = 0;
  bool allArchitectures = false;  // every architecture's patterns: arch=all, not paired
  bool paired = false;
  int32_t versus = 0;        // the other architecture, when paired
  std::string kind;          // "" for every kind (written kind=all)
  int32_t target = -1;       // -1 for any
  std::string output;        // "" any, "none" (no winner), or an index
  std::string result;        // "", "right" or "wrong": the architecture's answer
  std::string versusResult;  // the same for the other architecture
  bool withImage = false;    // only patterns whose number names an image
};

// Images (under one target class each) that an architecture classified,
// with a failure rate in a range of percentages.
struct ImageView {
  int32_t architecture = 0;
  int32_t failuresFrom = -1;  // percent; -1 for no bound
  int32_t failuresTo = -1;
  bool allArchitectures = false;  // every architecture together (no arch)
  std::string kind;               // "" for every kind (written kind=all)
  int32_t targetClass = -1;       // -1 for any
  bool failedOnce = false;        // only images with a wrong classification
};

// The images that confident learning flags as possibly mislabelled in
// one scope, in rank order: of one given class and one suggested class
// where set.
struct IssueView {
  int32_t architecture = 0;
  bool allArchitectures = false;  // all together (no arch)
  int32_t givenClass = -1;        // -1 for any
  int32_t suggestedClass = -1;    // -1 for any
};

// The images of one architecture with a failure rate from `from` to `to`
// percent (-1: no bound), over every kind.
ImageView imagesOf(int32_t architecture, int32_t from, int32_t to);

// The explorer opens on the test kind where there is one, so a view of
// every kind says so: kind=all.
//
// The view's address from a page whose folder is `toHtml` away from
// .\html ("" for a page in .\html, "../" for one in an architecture's
// folder), not yet HTML-escaped.
std::string explorerHref(std::string_view toHtml, const PatternView& view);
std::string explorerHref(std::string_view toHtml, const ImageView& view);
std::string explorerHref(std::string_view toHtml, const IssueView& view);

// `count` as a link to `href` (escaped here).
std::string countLink(const std::string& href, int64_t count);

}  // namespace reportgen

#endif
