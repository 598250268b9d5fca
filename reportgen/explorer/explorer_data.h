// The data of html\explore.html, the experiment's explorer: JavaScript
// files beside it that a browser loads from file:// with <script src>,
// each handing its part to the page's EXPLORER object. Numbers are written
// as fixed-width runs of characters of a 64-character alphabet, so that
// the page can read a million blocks from a few strings.
//
//   explore\summary.js         the file kinds, the architectures, the classes
//   explore\links.js           every image (a link of the catalog) in url
//                              order: its link
//   explore\names.js           the same images' first names
//   explore\patterns.js        per file kind and run, the image of every
//                              pattern number
//   explore\architecture_<a>.js  per result file of the architecture,
//                              every block with a target class: its
//                              pattern number, target, output, winning
//                              value and target value
//
// A block's winning value is written as round(value x 100000), so the
// simulator's five decimals come back exactly; a value beyond what the
// file's width holds is written as the largest code, read as "at least".
// A wrong block's target value, which may lie below 0, as twice that of
// its magnitude, plus 1 below 0 (a right block's is its winning value).
#ifndef REPORTGEN_EXPLORER_DATA_H
#define REPORTGEN_EXPLORER_DATA_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/input/result_file.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The characters of the code, digit 0 first.
constexpr std::string_view kCodeDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

// The fewest code digits that hold `largest` (at least 1).
int32_t codeWidth(uint64_t largest);

// `value` in `width` digits, the most significant first; `value` must fit.
void appendCode(std::string& out, uint64_t value, int32_t width);

// A JavaScript string literal of the bytes: '"', '\' and control
// characters escaped, everything else as it is (UTF-8 stays UTF-8).
void appendJsString(std::string& out, std::string_view text);

// The most digits a value code takes, and the largest code then.
constexpr int32_t kMostValueDigits = 6;

// The winning value as its code: round(value x 100000), capped at
// `largestCode`.
uint64_t valueCode(float value, uint64_t largestCode);

// The target value as its code: 2 x round(|value| x 100000), + 1 for a
// value below 0 (that is not 0 to five decimals), capped at `largestCode`
// or the even code below it, as the sign wants.
uint64_t targetValueCode(float value, uint64_t largestCode);

// One result file as the explorer needs it, made while the file is read:
// a JavaScript object of its kind index, run, block count, the widths of
// its codes, its pattern numbers (null when they are 1, 2, 3, ... in
// order) and three strings, the target and output + 1 of each block, the
// value code of each block and the target value code of each wrong block.
std::string encodeResultFile(size_t kind, int64_t run, const ResultBlocks& blocks);

// What the explorer keeps of one run and kind of an architecture: the
// pattern file's images (by pattern number - 1) and, when the result file
// was read, its blocks encoded.
struct ExplorerFile {
  size_t kind = 0;
  int64_t run = 0;
  ImageList images;
  bool resultRead = false;
  std::string encoded;
};

// The link texts, or the names, of images in url order as one string
// literal: each text after the one before it as one code digit (how many
// bytes it shares with the text before, at most 63 and only while they
// are ASCII, so that the page counts the same characters) and the rest of
// it, the texts separated by line ends.
std::string frontCoded(const std::vector<std::string_view>& texts);

// Texts by number, without a list of their own: `at` gives text k, and
// `ahead` is told a while before, so that it can ask for the memory `at`
// will read.
struct TextList {
  size_t count = 0;
  std::function<std::string_view(size_t)> at;
  std::function<void(size_t)> ahead;
};

// The same literal handed on in pieces, in order, for a file to take as
// they come.
void frontCodeInPieces(const TextList& texts, const std::function<void(std::string_view)>& piece);

}  // namespace reportgen

#endif
