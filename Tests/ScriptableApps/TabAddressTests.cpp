#include <array>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "Platform/URL.h"
#include "ScriptableApps/TabAddress.h"

namespace {

using Platform::URL;
using ScriptableApps::tabAddress;

struct Example {
  std::string_view stored;
  std::string_view address;
};

TEST(TabAddress, IsLeftAsItIsWhereNothingIsWrongWithIt) {
  for (const std::string_view address : {"https://example.com",
                                         "https://user:pass@example.com:8080/a/b?c=d&e=/?#f/?",
                                         "HTTP://Example.COM/%7euser/;p=1",
                                         "http://[2001:db8::1]:80/",
                                         "http://[::ffff:192.0.2.1]/",
                                         "http://example.com:/",
                                         "file:///home/user/notes.txt",
                                         "file:///",
                                         "about:blank",
                                         "about:reader?url=https%3A%2F%2Fexample.com%2F",
                                         "chrome://settings/",
                                         "chrome-extension://abcdefgh/page.html#part",
                                         "view-source:https://example.com/",
                                         "javascript:void(0)",
                                         "data:text/plain,hello",
                                         "mailto:someone@example.com",
                                         "blob:https://example.com/0b1c-2d3e",
                                         "urn:isbn:1",
                                         "ephy-about:overview",
                                         "https://example.com//double//slashes",
                                         "https://example.com/a:b@c",
                                         "x:",
                                         "x:/",
                                         "x://"})
    EXPECT_EQ(tabAddress(address), address);
}

TEST(TabAddress, IsTheBlankPageWhereTheBrowserHasNone) {
  EXPECT_EQ(tabAddress(""), "about:blank");
}

TEST(TabAddress, EncodesWhatBrowsersLeaveBare) {
  for (const auto& [stored, address] : std::to_array<Example>({
           {"https://example.com/a b", "https://example.com/a%20b"},
           {"https://example.com/?q=a|b", "https://example.com/?q=a%7Cb"},
           {"https://example.com/?q={a}", "https://example.com/?q=%7Ba%7D"},
           {"https://example.com/?q=[1]", "https://example.com/?q=%5B1%5D"},
           {"https://example.com/\\^`\"<>", "https://example.com/%5C%5E%60%22%3C%3E"},
           {"https://example.com/über", "https://example.com/%C3%BCber"},
           {"https://例え.jp/", "https://%E4%BE%8B%E3%81%88.jp/"},
           {"https://example.com/\n\t", "https://example.com/%0A%09"},
           {std::string_view("https://example.com/\0", 21), "https://example.com/%00"},
           {"https://example.com/\xFF", "https://example.com/%FF"},
           {"https://example.com/#a#b", "https://example.com/#a%23b"},
           {"javascript:alert('a b')", "javascript:alert('a%20b')"},
           {"data:text/html,<b>hello</b>", "data:text/html,%3Cb%3Ehello%3C/b%3E"},
           {"view-source:https://example.com/a b#c#d", "view-source:https://example.com/a%20b#c%23d"},
           {"about:neterror?e=x&u=https://example.com/ä", "about:neterror?e=x&u=https://example.com/%C3%A4"},
       }))
    EXPECT_EQ(tabAddress(stored), address);
}

TEST(TabAddress, EncodesAPercentSignThatEscapesNothing) {
  for (const auto& [stored, address] : std::to_array<Example>({
           {"https://example.com/100%", "https://example.com/100%25"},
           {"https://example.com/%4", "https://example.com/%254"},
           {"https://example.com/%zz", "https://example.com/%25zz"},
           {"https://example.com/%%41", "https://example.com/%25%41"},
           {"https://example.com/%u00e9", "https://example.com/%25u00e9"},
       }))
    EXPECT_EQ(tabAddress(stored), address);
}

TEST(TabAddress, EncodesWhatMayNotStandInAHost) {
  for (const auto& [stored, address] : std::to_array<Example>({
           {"http://[::1/", "http://%5B%3A:1/"},
           {"http://[nonsense]/", "http://%5Bnonsense%5D/"},
           {"http://[::1%25eth0]/", "http://%5B%3A%3A1%25eth0%5D/"},
           {"http://example.com:port/", "http://example.com%3Aport/"},
           {"http://a@b@example.com/", "http://a%40b@example.com/"},
           {"http://a:b:c/", "http://a%3Ab%3Ac/"},
       }))
    EXPECT_EQ(tabAddress(stored), address);
}

TEST(TabAddress, MakesNoSchemeOfWhatIsNone) {
  for (const auto& [stored, address] : std::to_array<Example>({
           {"1:2", "1%3A2"},
           {":", "%3A"},
           {"näh:x", "n%C3%A4h%3Ax"},
           {"some words", "some%20words"},
           {"//example.com", "//example.com"},
           {"/a:b", "/a:b"},
       }))
    EXPECT_EQ(tabAddress(stored), address);
}

TEST(TabAddress, IsNotShortenedHoweverLong) {
  constexpr std::size_t length = 2 << 20;
  EXPECT_EQ(tabAddress("data:image/png;base64," + std::string(length, 'A')).size(), length + 22);
  EXPECT_EQ(tabAddress("data:," + std::string(length, ' ')).size(), 3 * length + 6);
}

// Made of what addresses are made of, so that all that can meet does meet.
std::string randomAddress(std::mt19937& random) {
  static constexpr std::array<std::string_view, 36> pieces = {
      "http", "https", "about", "data", "file", ":",       "//",   "/",  "?", "#",         "@",  "[",
      "]",    "::1",   "%",     "%41",  "%4",   " ",       "|",    "{",  "}", "\\",        "\"", "<",
      "^",    "`",     "ä",     "\xFF", "\xC3", "example", ".com", "80", "-", "127.0.0.1", "\n", "a"};
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(0, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string address;
  for (int left = count(random); left > 0; --left)
    if (const std::size_t index = piece(random); index + 1 < pieces.size())
      address += pieces[index];
    else
      address += static_cast<char>(byte(random));
  return address;
}

TEST(TabAddress, IsAlwaysOneThatCanBeRead) {
  std::mt19937 random(42);
  constexpr int attempts = 50'000;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const std::string stored = randomAddress(random);
    const std::string address = tabAddress(stored);
    ASSERT_TRUE(URL::parse(address)) << testing::PrintToString(stored) << " became " << address;
    ASSERT_EQ(tabAddress(address), address) << "is not changed any further";
  }
}

TEST(TabAddress, IsWhatTheBrowserHasWhereThatCanBeRead) {
  std::mt19937 random(43);
  constexpr int attempts = 50'000;
  int readable = 0;
  for (int attempt = 0; attempt < attempts; ++attempt)
    if (const std::string stored = randomAddress(random); URL::parse(stored)) {
      ASSERT_EQ(tabAddress(stored), stored);
      ++readable;
    }
  EXPECT_GT(readable, attempts / 100);
}

}  // namespace
