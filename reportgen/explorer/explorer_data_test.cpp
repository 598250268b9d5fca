#include "reportgen/explorer/explorer_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace reportgen {
namespace {

// The page's reading of a code, written out here on its own.
uint64_t decode(const std::string& text, size_t at, int32_t width) {
  uint64_t value = 0;
  for (int32_t k = 0; k < width; ++k)
    value = value * 64 + kCodeDigits.find(text[at + static_cast<size_t>(k)]);
  return value;
}

TEST(ExplorerCode, WidthsHoldTheirLargestValueAndCodesReadBack) {
  const struct {
    uint64_t largest;
    int32_t width;
  } widths[] = {{0, 1}, {63, 1}, {64, 2}, {4095, 2}, {4096, 3}, {262143, 3}, {262144, 4}};
  for (const auto& w : widths) EXPECT_EQ(codeWidth(w.largest), w.width) << w.largest;
  EXPECT_EQ(kCodeDigits.size(), 64u);
  for (const uint64_t value : {uint64_t{0}, uint64_t{1}, uint64_t{63}, uint64_t{64}, uint64_t{4095},
                               uint64_t{89133}, uint64_t{262143}, uint64_t{68719476735}}) {
    std::string text = "x";
    const int32_t width = codeWidth(value);
    appendCode(text, value, width);
    ASSERT_EQ(text.size(), 1u + static_cast<size_t>(width));
    EXPECT_EQ(decode(text, 1, width), value);
  }
  std::string padded;
  appendCode(padded, 5, 3);
  EXPECT_EQ(padded, "005");
}

TEST(ExplorerCode, ValueCodesAreFiveDecimalsCappedAtTheWidth) {
  const struct {
    float value;
    uint64_t code;
  } cases[] = {
      {0.0f, 0},         {0.89133f, 89133},  {0.5f, 50000},  {1.0f, 100000},      {0.00001f, 1},
      {0.99999f, 99999}, {2.62142f, 262142}, {2.7f, 262143}, {HUGE_VALF, 262143},
  };
  for (const auto& c : cases) EXPECT_EQ(valueCode(c.value, 262143), c.code) << c.value;
}

TEST(ExplorerCode, JavaScriptStringsEscapeQuotesBackslashesAndControls) {
  std::string out;
  appendJsString(out, std::string("C:\\a \"b\" <c>&'d'\t\x01\x7f caf\xc3\xa9", 25));
  EXPECT_EQ(out, "\"C:\\\\a \\\"b\\\" <c>&'d'\\x09\\x01\\x7f caf\xc3\xa9\"");
}

ResultBlocks blocks(const std::vector<ResultBlock>& list) {
  ResultBlocks out;
  for (const ResultBlock& b : list) out.push_back(b);
  return out;
}

TEST(ExplorerData, AResultFileGivesItsClassesValuesAndPatternNumbers) {
  // Patterns 1..3 in order: no numbers; output + 1, so no winner is 0;
  // 89133 is 21 * 4096 + 48 * 64 + 45.
  EXPECT_EQ(
      encodeResultFile(1, 2, blocks({{1, 3, 3, 0.89133f}, {2, 0, -1, 0.0f}, {3, 9, 12, 0.5f}})),
      "{k:1,r:2,n:3,w:[1,1,3,1],p:null,c:\"34009D\",v:\"Lmj000CDG\",t:\"00\"}");
  // Out of order, a number twice, an output beyond 63 + 1 and a value
  // beyond what three digits hold.
  const std::string odd =
      encodeResultFile(0, 1, blocks({{2, 1, 70, 0.25f}, {2, 1, 1, 5.0f}, {9, 0, 0, 1.0f}}));
  EXPECT_EQ(odd, "{k:0,r:1,n:3,w:[1,2,4,1],p:[2,2,9],c:\"117102001\",v:\"066e1w4W0OQW\",t:\"0\"}");
  EXPECT_EQ(decode("066e1w4W0OQW", 4, 4), 500000u);
  EXPECT_EQ(encodeResultFile(2, 3, ResultBlocks()),
            "{k:2,r:3,n:0,w:[1,1,1,1],p:null,c:\"\",v:\"\",t:\"\"}");
}

// Twice the five decimals of the magnitude, + 1 below 0; the width holds
// the largest magnitude below 0. A file codes the wrong blocks' alone.
TEST(ExplorerCode, TargetValueCodesKeepTheirSign) {
  const struct {
    float value;
    uint64_t code;
  } cases[] = {
      {0.0f, 0},          {-0.0f, 0},     {0.5f, 100000},  {-0.5f, 100001},
      {-0.000004f, 0},    {0.00001f, 2},  {-0.00001f, 3},  {1.0f, 200000},
      {1.31071f, 262142}, {1.4f, 262142}, {-1.4f, 262143}, {HUGE_VALF, 262142},
  };
  for (const auto& c : cases) EXPECT_EQ(targetValueCode(c.value, 262143), c.code) << c.value;
  ResultBlocks list = blocks({{1, 0, 0, 0.5f}, {2, 1, 0, 0.75f}});
  list[0].targetValue = 0.5f;
  list[1].targetValue = -0.25f;
  // Only the wrong block's: -0.25 is 50001, "CDH" in three digits; the
  // right one's is its winning value.
  EXPECT_EQ(encodeResultFile(0, 1, list),
            "{k:0,r:1,n:2,w:[1,1,3,3],p:null,c:\"0111\",v:\"CDGIJu\",t:\"CDH\"}");
}

// The widths of a file's codes and its classes string, read back as the
// page reads them: per block the target and then the output + 1.
struct ReadBack {
  int32_t targetWidth = 0, outputWidth = 0;
  std::vector<int64_t> targets, outputs;
};

ReadBack readBack(const std::string& encoded) {
  ReadBack r;
  const size_t w = encoded.find(",w:[");
  r.targetWidth = std::stoi(encoded.substr(w + 4));
  r.outputWidth = std::stoi(encoded.substr(encoded.find(',', w + 4) + 1));
  const size_t from = encoded.find(",c:\"") + 4;
  const std::string codes = encoded.substr(from, encoded.find('"', from) - from);
  for (size_t at = 0; at + static_cast<size_t>(r.targetWidth + r.outputWidth) <= codes.size();
       at += static_cast<size_t>(r.targetWidth + r.outputWidth)) {
    r.targets.push_back(static_cast<int64_t>(decode(codes, at, r.targetWidth)));
    r.outputs.push_back(static_cast<int64_t>(
                            decode(codes, at + static_cast<size_t>(r.targetWidth), r.outputWidth)) -
                        1);
  }
  return r;
}

// The output code is the output + 1: class 63, the largest that one digit
// holds as a target, needs two digits as an output.
TEST(ExplorerData, OutputCodesHoldTheLargestOutputPlusOne) {
  const struct {
    int32_t target, output;
    int32_t targetWidth, outputWidth;
  } cases[] = {
      {62, 62, 1, 1}, {63, 62, 1, 1}, {63, 63, 1, 2},
      {64, 64, 2, 2}, {0, -1, 1, 1},  {4095, 4095, 2, 3},
  };
  for (const auto& c : cases) {
    const ReadBack r = readBack(encodeResultFile(
        0, 1, blocks({{1, 0, 0, 0.5f}, {2, c.target, c.output, 0.25f}, {3, 1, -1, 0.0f}})));
    EXPECT_EQ(r.targetWidth, c.targetWidth) << c.output;
    EXPECT_EQ(r.outputWidth, c.outputWidth) << c.output;
    EXPECT_EQ(r.targets, (std::vector<int64_t>{0, c.target, 1})) << c.output;
    EXPECT_EQ(r.outputs, (std::vector<int64_t>{0, c.output, -1})) << c.output;
  }
}

// 21 bytes shared ("L"), 14 ("E"), 10 ("A"), and 12 before a non-ASCII
// byte that both have ("C"): the page counts UTF-16 units, not bytes.
TEST(ExplorerData, FrontCodingSharesAsciiPrefixesOnly) {
  const std::vector<std::string_view> texts = {
      "http://x/class1/img_01.png", "http://x/class1/img_02.png", "http://x/class2/\"q\".png",
      "http://x/caf\xc3\xa9/1.png", "http://x/caf\xc3\xa9/2.png", "z"};
  EXPECT_EQ(frontCoded(texts),
            "\"0http://x/class1/img_01.png\\nL2.png\\nE2/\\\"q\\\".png\\nAaf\xc3\xa9/1.png\\n"
            "C\xc3\xa9/2.png\\n0z\"");
  const std::string longName(80, 'a');
  const std::string coded = frontCoded({longName, longName});
  EXPECT_EQ(coded, "\"0" + longName + "\\n_" + std::string(17, 'a') + "\"");
  EXPECT_EQ(frontCoded({}), "\"\"");
}

// Long lists are coded in stretches side by side; each text still shares
// with the one before it, across the stretches' seams too.
TEST(ExplorerData, FrontCodingOfManyTextsIsThatOfOneAfterTheOther) {
  std::vector<std::string> owned;
  for (int i = 0; i < 100000; ++i)
    owned.push_back("file:///d/class" + std::to_string(i % 7) + "/img_" +
                    std::to_string(i * 37 % 100003) + (i % 1000 == 0 ? "\"q\\.png" : ".png"));
  const std::vector<std::string_view> texts(owned.begin(), owned.end());
  // One after the other, written out here.
  std::string expected = "\"";
  std::string before;
  for (size_t k = 0; k < owned.size(); ++k) {
    size_t shared = 0;
    while (shared < 63 && shared < before.size() && shared < owned[k].size() &&
           before[shared] == owned[k][shared])
      ++shared;
    if (k > 0) expected += "\\n";
    expected.push_back(kCodeDigits[shared]);
    std::string rest;
    appendJsString(rest, std::string_view(owned[k]).substr(shared));
    expected += rest.substr(1, rest.size() - 2);
    before = owned[k];
  }
  expected += "\"";
  EXPECT_EQ(frontCoded(texts), expected);
}

}  // namespace
}  // namespace reportgen
