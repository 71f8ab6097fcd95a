// The browser page's transport-free checks: query strings decoded as
// browsers encode them, the token found among other cookies, and POSTs
// refused for a foreign Origin or a body that is not JSON.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/webui/routes.h"

namespace velko::webui {
namespace {

TEST(RoutesTest, QueryStringsAreDecoded) {
  struct Case {
    const char* query;
    std::map<std::string, std::string> want;
  };
  const Case cases[] = {
      {"", {}},
      {"hwnd=263&v=00ff", {{"hwnd", "263"}, {"v", "00ff"}}},
      {"folder=C%3A%5CWM%5C", {{"folder", "C:\\WM\\"}}},
      {"folder=C%3a%5cmy+files", {{"folder", "C:\\my files"}}},
      {"text=%E4%B8%AD", {{"text", "\xE4\xB8\xAD"}}},
      {"a=1&a=2&&b", {{"a", "1"}, {"b", ""}}},  // the first of a name counts
      {"bad=%zz%4&end=%", {{"bad", "%zz%4"}, {"end", "%"}}},  // broken escapes stay as they are
      {"eq=a=b", {{"eq", "a=b"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseQuery(c.query), c.want) << c.query;
}

TEST(RoutesTest, CookieValueFindsTheNamedCookieOnly) {
  struct Case {
    const char* header;
    const char* want;
  };
  const Case cases[] = {
      {"velko_settings=abc", "abc"},
      {"other=1; velko_settings=abc; last=2", "abc"},
      {"velko_settings_none=x; velko_settings=abc", "abc"},
      {"xvelko_settings=abc", ""},
      {"velko_settings", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CookieValue(c.header, "velko_settings"), c.want) << c.header;
}

TEST(RoutesTest, PostsFromOtherSitesOrNotInJsonAreRefused) {
  struct Case {
    const char* origin;
    const char* type;
    int want;  // 0: may go on
  };
  const Case cases[] = {
      {"", "application/json", 0},
      {"http://127.0.0.1:631", "application/json; charset=utf-8", 0},
      {"http://127.0.0.1:631", "Application/JSON", 0},
      {"http://evil.example", "application/json", 403},
      {"http://127.0.0.1:632", "application/json", 403},
      {"null", "application/json", 403},
      {"", "text/plain", 415},
      {"", "", 415},
      {"", "application/jsonx", 415},
  };
  for (const Case& c : cases) {
    const auto refusal = RefusePost(c.origin, "http://127.0.0.1:631", c.type);
    EXPECT_EQ(refusal ? refusal->status : 0, c.want) << c.origin << " " << c.type;
  }
}

TEST(RoutesTest, TokensCompareWhole) {
  EXPECT_TRUE(SameToken("0123abcd", "0123abcd"));
  EXPECT_FALSE(SameToken("0123abcd", "0123abce"));
  EXPECT_FALSE(SameToken("0123abcd", "0123abc"));
  EXPECT_FALSE(SameToken("", "0123abcd"));
  const std::string token = NewToken();
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(token.size(), 32u);
  EXPECT_NE(NewToken(), token);
}

}  // namespace
}  // namespace velko::webui
