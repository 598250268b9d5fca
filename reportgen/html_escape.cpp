/*
 * Replaces the five characters that HTML text and quoted attributes can't hold as they are, either
 * into a new string or straight into a page. Text already escaped is escaped again: "&lt;" becomes
 * "&amp;lt;".
 */
#include "html_escape.h"

namespace reportgen {

namespace {

// The entity for a byte that needs one, or null.
const char* entityFor(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

}  // namespace

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const char* entity = entityFor(c);
    if (entity)
      out += entity;
    else
      out += c;
  }
  return out;
}

bool writeEscapedHtml(platform::FileWriter& page, std::string_view text) {
  // `start` is the first byte not yet written, so plain runs go out whole: "a<b" is written as
  // "a", "&lt;" and "b".
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = entityFor(text[i]);
    if (!entity) continue;
    platform::writeText(page, text.substr(start, i - start));
    platform::writeText(page, entity);
    start = i + 1;
  }
  return platform::writeText(page, text.substr(start));
}

}  // namespace reportgen
