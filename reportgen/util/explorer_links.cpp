/*
 * Builds links into the explorer page whose fragment, the part after '#', holds the view as
 * key=value pairs. Each explorerHref overload starts from the page name with a bare '#' and
 * appends its pairs through one helper, which handles separators and encoding. Conditions that do
 * not narrow the view are mostly left out, while some keys are written as "all" instead. The
 * result is a plain URL, escaped for HTML only when countLink puts it into a tag.
 */
#include "reportgen/util/explorer_links.h"

#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

// A value as the fragment holds it: letters, digits and "-._~" as they
// are, every other byte percent-encoded.
std::string encoded(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    // Where char is signed, a byte above 127 would be negative and its shifted value would index
    // outside kHex. As unsigned, 0xC3 splits into 12 and 3 and gives "%C3".
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

void put(std::string& fragment, const char* key, std::string_view value) {
  // An empty value drops the whole pair, so callers can pass optional text fields without testing
  // them.
  if (value.empty()) return;
  // Needs a fragment that is not empty. A '#' at the end means this is the first pair, which takes
  // no '&'; a '#' inside a value cannot be mistaken for it, being encoded as %23.
  if (fragment.back() != '#') fragment.push_back('&');
  fragment += key;
  fragment.push_back('=');
  fragment += encoded(value);
}

}  // namespace

std::string explorerHref(std::string_view toHtml, const PatternView& view) {
  std::string href = std::string(toHtml) + "explore.html#";
  put(href, "view", "patterns");
  put(href, "arch", view.allArchitectures ? "all" : std::to_string(view.architecture));
  if (view.paired) put(href, "vs", std::to_string(view.versus));
  put(href, "kind", view.kind.empty() ? "all" : view.kind);
  // Class 0 is a real target, so only a negative number means no narrowing.
  if (view.target >= 0) put(href, "target", std::to_string(view.target));
  put(href, "output", view.output);
  put(href, "result", view.result);
  if (view.paired) put(href, "vsresult", view.versusResult);
  if (view.withImage) put(href, "imaged", "1");
  return href;
}

ImageView imagesOf(int32_t architecture, int32_t from, int32_t to) {
  ImageView view;
  view.architecture = architecture;
  // A negative bound leaves that side open: from 2 to -1 yields fmin=2 and no fmax.
  view.failuresFrom = from;
  view.failuresTo = to;
  return view;
}

std::string explorerHref(std::string_view toHtml, const ImageView& view) {
  std::string href = std::string(toHtml) + "explore.html#";
  if (!view.allArchitectures) put(href, "arch", std::to_string(view.architecture));
  put(href, "kind", view.kind.empty() ? "all" : view.kind);
  if (view.targetClass >= 0) put(href, "class", std::to_string(view.targetClass));
  if (view.failuresFrom >= 0) put(href, "fmin", std::to_string(view.failuresFrom));
  if (view.failuresTo >= 0) put(href, "fmax", std::to_string(view.failuresTo));
  if (view.failedOnce) put(href, "failed", "1");
  return href;
}

std::string explorerHref(std::string_view toHtml, const IssueView& view) {
  std::string href = std::string(toHtml) + "explore.html#";
  put(href, "view", "issues");
  if (!view.allArchitectures) put(href, "arch", std::to_string(view.architecture));
  if (view.givenClass >= 0) put(href, "class", std::to_string(view.givenClass));
  if (view.suggestedClass >= 0) put(href, "suggested", std::to_string(view.suggestedClass));
  return href;
}

std::string countLink(const std::string& href, int64_t count) {
  // Takes the href unescaped: its '&' separators become "&amp;" here, and escaping it beforehand
  // would double them.
  return "<a class=\"count\" href=\"" + escapeHtml(href) + "\">" + formatInt(count) + "</a>";
}

}  // namespace reportgen
