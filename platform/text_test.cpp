/*
 * Checks from a table that only spaces and tabs at the ends go: inner blanks, carriage returns and
 * line feeds stay.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimBlanks, SpacesAndTabsAtEitherEndOnly) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  const Case cases[] = {
      {"cat", "cat"}, {"  cat", "cat"}, {"cat\t ", "cat"},      {" \tcat dog\t", "cat dog"},
      {"", ""},       {" \t \t", ""},   {"\rcat\n", "\rcat\n"}, {"a", "a"},
      {" a ", "a"}};
  for (const Case& c : cases) EXPECT_EQ(platform::trimBlanks(c.text), c.trimmed) << c.text;
}

}  // namespace
