#include "reportgen/util/html_escape.h"

namespace reportgen {

namespace {

// The entity for a byte that needs one, or null.
const char* entityFor(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

// Marks the bytes that need an entity, so that runs of ordinary bytes are
// found with one table lookup per byte and copied whole.
struct EntityTable {
  bool needed[256] = {};
  EntityTable() {
    for (unsigned char c : {'&', '<', '>', '"', '\''}) needed[c] = true;
  }
};

const EntityTable kEntities;

// The position of the first byte from `from` on that needs an entity, or
// the text's size.
size_t nextSpecial(std::string_view text, size_t from) {
  while (from < text.size() && !kEntities.needed[static_cast<unsigned char>(text[from])]) ++from;
  return from;
}

}  // namespace

void appendEscapedHtml(std::string& out, std::string_view text) {
  size_t start = 0;
  for (;;) {
    const size_t special = nextSpecial(text, start);
    out.append(text.data() + start, special - start);
    if (special == text.size()) return;
    out += entityFor(text[special]);
    start = special + 1;
  }
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscapedHtml(out, text);
  return out;
}

bool writeEscapedHtml(platform::FileWriter& page, std::string_view text) {
  size_t start = 0;
  for (;;) {
    const size_t special = nextSpecial(text, start);
    if (special == text.size()) return platform::writeText(page, text.substr(start));
    platform::writeText(page, text.substr(start, special - start));
    platform::writeText(page, entityFor(text[special]));
    start = special + 1;
  }
}

}  // namespace reportgen
