// Fuzzes what turns read bytes into page text: HTML escaping, the
// explorer's JavaScript string literals, CSV fields and the safe-link
// rule. Each output is read back by a reader written here and must give
// the input again, and must hold nothing that ends its context early.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reportgen/csv/csv_row.h"
#include "reportgen/explorer/explorer_data.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/link_safety.h"

namespace {

// The five entities escapeHtml writes, read back; anything else fails.
bool unescapeHtml(std::string_view text, std::string& out) {
  static const struct {
    const char* entity;
    char byte;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out.push_back(text[i++]);
      continue;
    }
    bool known = false;
    for (const auto& e : kEntities) {
      const std::string_view entity(e.entity);
      if (text.compare(i, entity.size(), entity) == 0) {
        out.push_back(e.byte);
        i += entity.size();
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  return true;
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A literal as appendJsString writes it: quotes around, \" \\ \xhh inside.
bool readJsString(std::string_view text, std::string& out) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  text = text.substr(1, text.size() - 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c < 0x20 || c == 0x7f) return false;  // would end or break the literal
    if (c != '\\') {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (++i == text.size()) return false;
    if (text[i] == '"' || text[i] == '\\') {
      out.push_back(text[i]);
    } else if (text[i] == 'x' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
               hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// One row as RFC 4180 reads it, the whole text being the row.
bool readCsvRow(std::string_view row, std::vector<std::string>& fields) {
  fields.clear();
  for (size_t i = 0;;) {
    std::string field;
    if (i < row.size() && row[i] == '"') {
      for (++i;; ++i) {
        if (i == row.size()) return false;
        if (row[i] != '"') {
          field.push_back(row[i]);
        } else if (i + 1 < row.size() && row[i + 1] == '"') {
          field.push_back('"');
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      for (; i < row.size() && row[i] != ','; ++i) {
        if (row[i] == '"' || row[i] == '\r' || row[i] == '\n') return false;  // unquoted
        field.push_back(row[i]);
      }
    }
    fields.push_back(field);
    if (i == row.size()) return true;
    if (row[i] != ',') return false;
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string escaped = reportgen::escapeHtml(text);
  if (escaped.find_first_of("<>\"'") != std::string::npos) std::abort();
  std::string back;
  if (!unescapeHtml(escaped, back) || back != text) std::abort();
  std::string appended = "x";
  reportgen::appendEscapedHtml(appended, text);
  if (appended != "x" + escaped) std::abort();

  std::string literal;
  reportgen::appendJsString(literal, text);
  back.clear();
  if (!readJsString(literal, back) || back != text) std::abort();

  // The bytes as fields, split at every 0x1f.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '\x1f')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  const std::string row = reportgen::csvRow(fields);
  std::vector<std::string> read;
  if (!readCsvRow(row, read) || read != fields) std::abort();

  // A link made safe is safe, stays so, and differs only where its scheme's
  // colon was.
  std::string link(text);
  const bool changed = reportgen::makeLinkSafe(link);
  if (changed == reportgen::linkIsSafe(text)) std::abort();
  if (!reportgen::linkIsSafe(link)) std::abort();
  if (!changed && link != text) std::abort();
  if (changed) {
    const reportgen::LinkScheme scheme = reportgen::linkScheme(text);
    if (!scheme.found || text[scheme.colon] != ':' ||
        link != std::string(text.substr(0, scheme.colon)) + "%3A" +
                    std::string(text.substr(scheme.colon + 1)))
      std::abort();
  }
  std::string again = link;
  if (reportgen::makeLinkSafe(again) || again != link) std::abort();
  // The prefix rule: when a prefix settles the scheme, what follows it
  // does not change whether the link is safe.
  for (size_t cut = 0; cut <= text.size(); cut += 1 + text.size() / 8) {
    const std::string_view prefix = text.substr(0, cut);
    if (reportgen::prefixSettlesScheme(prefix) &&
        reportgen::linkIsSafe(prefix) != reportgen::linkIsSafe(text))
      std::abort();
  }
  return 0;
}
