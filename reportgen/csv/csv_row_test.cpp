#include "reportgen/csv/csv_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace reportgen {
namespace {

TEST(CsvRow, QuotesOnlyTheFieldsThatNeedIt) {
  struct Case {
    std::vector<std::string> fields;
    const char* row;
  };
  const Case cases[] = {
      {{"1", "test", "a b.png"}, "1,test,a b.png"},      // a blank needs no quotes
      {{"a,b"}, "\"a,b\""},                              // a comma
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},            // quotes, doubled
      {{"cr\rlf\n"}, "\"cr\rlf\n\""},                    // line end characters
      {{"", "x", ""}, ",x,"},                            // empty fields stay empty
      {{"\xe4\xb8\xad,\xff"}, "\"\xe4\xb8\xad,\xff\""},  // bytes as read
      {{"img, \"1\" .png", "2"}, "\"img, \"\"1\"\" .png\",2"},
  };
  for (const Case& c : cases) EXPECT_EQ(csvRow(c.fields), c.row);
}

TEST(CsvNumber, ShortestFormThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.05, "0.05"},       {1.0, "1"},
                        {0.0, "0"},           {0.1 + 0.2, "0.30000000000000004"},
                        {3.5e-05, "3.5e-05"}, {1e-300, "1e-300"}};
  for (const Case& c : cases) {
    EXPECT_EQ(csvNumber(c.value), c.text);
    EXPECT_EQ(std::strtod(csvNumber(c.value).c_str(), nullptr), c.value);
  }
  EXPECT_EQ(csvNumber(NAN), "");
}

}  // namespace
}  // namespace reportgen
