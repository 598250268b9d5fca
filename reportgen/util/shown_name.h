// A class's or an architecture's name as the project's own pages show it
// (the overview, the confusion pages, the explorer): whole up to 1000
// bytes; a longer one by its first 1000 bytes, cut between two UTF-8
// characters, and "…". A name of megabytes would otherwise be written into
// every cell that names its class, and make a page of hundreds of
// megabytes. The CSV files keep every name whole, and the classic pages
// show no names.
#ifndef REPORTGEN_SHOWN_NAME_H
#define REPORTGEN_SHOWN_NAME_H

#include <cstddef>
#include <string>
#include <string_view>

namespace reportgen {

constexpr size_t kMostShownNameBytes = 1000;

std::string shownName(std::string_view name);

}  // namespace reportgen

#endif
