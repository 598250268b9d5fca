// Room made in a text index ahead, which only the tests ask for: adding
// texts must give the same numbers whenever the table has grown.
#ifndef REPORTGEN_TEXT_INDEX_TEST_SUPPORT_H
#define REPORTGEN_TEXT_INDEX_TEST_SUPPORT_H

#include <cstddef>

#include "platform/hash_table.h"
#include "reportgen/catalog/text_index.h"

namespace reportgen {

// Makes room for `count` texts in all (a hint: adding more still works),
// so that adding them moves neither the table nor the list of texts.
inline void reserveTexts(TextIndex& index, size_t count) {
  platform::reserveNumbers(index.table, count);
  index.texts.reserve(count);
}

}  // namespace reportgen

#endif
