#include "reportgen/util/shown_name.h"

namespace reportgen {

std::string shownName(std::string_view name) {
  if (name.size() <= kMostShownNameBytes) return std::string(name);
  size_t cut = kMostShownNameBytes;
  // A byte 10xxxxxx continues a character: the cut goes before its start.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "\xE2\x80\xA6";
}

}  // namespace reportgen
