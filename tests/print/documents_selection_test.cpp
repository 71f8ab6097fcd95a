// Page ranges: what each written form selects, and a clear refusal of text
// that is not a range.
#include <gtest/gtest.h>

#include "tests/print/documents_fixture.h"

namespace velko::print::test {
namespace {

struct SelectionCase {
  const char* text;
  const char* normal;  // ToString
  std::vector<uint32_t> in, out;
  uint32_t mustExist, lastNamed;
};

const SelectionCase kSelections[] = {
    {"1-3,7", "1-3,7", {1, 2, 3, 7}, {4, 6, 8}, 7, 7},
    {"5-", "5-", {5, 6, 1000}, {1, 4}, 5, 0},
    {"-2", "1-2", {1, 2}, {3}, 2, 2},
    {"4", "4", {4}, {3, 5}, 4, 4},
    // Unsorted and overlapping parts become one ordered list, each page once.
    {"7, 2-4 ,3-5", "2-5,7", {2, 5, 7}, {1, 6, 8}, 7, 7},
    // Touching ranges merge; an open range swallows what follows it.
    {"1-2,3-4", "1-4", {1, 4}, {5}, 4, 4},
    {"3-,9,10-12", "3-", {3, 12, 13}, {2}, 3, 0},
};

TEST(DocumentsSelection, FormsSelectTheirPages) {
  for (const SelectionCase& c : kSelections) {
    const PageSelection s = PageSelection::Parse(c.text);
    EXPECT_EQ(s.ToString(), c.normal) << c.text;
    EXPECT_FALSE(s.All()) << c.text;
    for (uint32_t page : c.in) EXPECT_TRUE(s.Contains(page)) << c.text << " page " << page;
    for (uint32_t page : c.out) EXPECT_FALSE(s.Contains(page)) << c.text << " page " << page;
    EXPECT_EQ(s.MustExist(), c.mustExist) << c.text;
    EXPECT_EQ(s.LastNamed(), c.lastNamed) << c.text;
  }
}

TEST(DocumentsSelection, DefaultIsEveryPage) {
  const PageSelection all;
  EXPECT_TRUE(all.All());
  EXPECT_TRUE(all.Contains(1) && all.Contains(99999));
  EXPECT_EQ(all.MustExist(), 0u);
  EXPECT_EQ(all.ToString(), "");
}

TEST(DocumentsSelection, BadTextIsRefused) {
  const std::pair<const char*, const char*> kBad[] = {
      {"0", "counted from 1"},
      {"3-1", "3-1 runs backwards"},
      {"x", "\"x\" is not a page number"},
      {"", "an empty part"},
      {"1,,2", "an empty part"},
      {"2,", "an empty part"},
      {"-", "a range without pages"},
      {"1-2-3", "\"2-3\" is not a page number"},
      {"1.5", "\"1.5\" is not a page number"},
      {"99999999999", "too large"},
  };
  for (const auto& [text, message] : kBad) {
    ExpectFailure([&] { PageSelection::Parse(text); }, {std::string("\"") + text + "\"", message});
  }
}

}  // namespace
}  // namespace velko::print::test
