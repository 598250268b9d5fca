// The text of a names file (pat\classes.txt, predimport's --names): one
// class name a line, read whole, within bounds that keep a wrong file (a
// device such as /dev/zero, a file of gigabytes) from taking all memory.
// Lines end in LF, CR LF or a CR alone (the old Mac OS form, which many
// editors still write): each of the three ends a line, so that
// "cat\rdog\rbird" is three names, as Python and the spreadsheets read it.
// Both readers take their lines from here, so the rules exist once.
#ifndef SNNSFILES_NAMES_TEXT_H
#define SNNSFILES_NAMES_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace snnsfiles {

// A names file holds at most this many bytes, and a line of it at most
// this many: 10000 names of 64 KiB would already be 640 MB.
constexpr size_t kMostNamesFileBytes = size_t{16} << 20;
constexpr size_t kMostNamesLineBytes = size_t{64} << 10;

struct NamesText {
  std::string text;
  bool opened = false;
  int openError = 0;       // when not opened: platform::lastErrorCode()
  bool readError = false;  // opened, but not read to its end
  // A bound passed, without the file's name: "line 3: longer than the
  // 65536 bytes (64 KiB) a line of a names file may have"; "" for none.
  std::string beyondBounds;
};

// Reads the file; at most one byte beyond kMostNamesFileBytes is kept.
NamesText readNamesText(const std::string& path);

// The bound that `text` passes, as NamesText::beyondBounds says it ("" for
// none): `text` is all of the file, or its first kMostNamesFileBytes + 1
// bytes.
std::string namesBoundProblem(std::string_view text);

// The next line of `text`, without its line end, which is taken from
// `text` with the line.
std::string_view takeNamesLine(std::string_view& text);

}  // namespace snnsfiles

#endif
