#include "reportgen/util/link_safety.h"

namespace reportgen {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeCharacter(char c) {
  return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Dropped at the start of a link: the C0 controls and the blank.
bool isLeadingJunk(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Removed anywhere in a link.
bool isTabOrLineEnd(char c) { return c == '\t' || c == '\n' || c == '\r'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the parser's scheme state leaves a link: at its colon, at a
// character that ends a scheme without one, or at the link's end.
enum class SchemeEnd { Colon, NoScheme, Open };

// Reads the scheme as the parser does, from the start of `link`.
SchemeEnd readScheme(std::string_view link, LinkScheme& scheme) {
  size_t k = 0;
  while (k < link.size() && isLeadingJunk(link[k])) ++k;
  for (; k < link.size(); ++k) {
    const char c = link[k];
    if (isTabOrLineEnd(c)) continue;
    if (c == ':' && !scheme.name.empty()) {
      scheme.colon = k;
      return SchemeEnd::Colon;
    }
    if (scheme.name.empty() ? !isLetter(c) : !isSchemeCharacter(c)) return SchemeEnd::NoScheme;
    scheme.name.push_back(lower(c));
  }
  return SchemeEnd::Open;
}

}  // namespace

LinkScheme linkScheme(std::string_view link) {
  LinkScheme scheme;
  scheme.found = readScheme(link, scheme) == SchemeEnd::Colon;
  if (!scheme.found) scheme.name.clear();
  return scheme;
}

bool schemeIsSafe(const LinkScheme& scheme) {
  return !scheme.found || scheme.name.size() == 1 || scheme.name == "http" ||
         scheme.name == "https" || scheme.name == "file";
}

bool linkIsSafe(std::string_view link) { return schemeIsSafe(linkScheme(link)); }

bool makeLinkSafe(std::string& text, size_t from) {
  const LinkScheme scheme = linkScheme(std::string_view(text).substr(from));
  if (schemeIsSafe(scheme)) return false;
  // '%' ends a scheme: what is left has none.
  text.replace(from + scheme.colon, 1, "%3A");
  return true;
}

bool prefixSettlesScheme(std::string_view prefix) {
  LinkScheme scheme;
  return readScheme(prefix, scheme) != SchemeEnd::Open;
}

}  // namespace reportgen
