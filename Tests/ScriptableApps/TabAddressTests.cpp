#include <array>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "Platform/Text/URL.h"
#include "ScriptableApps/Browsers/TabAddress.h"

namespace {

using Platform::URL;
using ScriptableApps::tabAddress;

struct Example {
  std::string_view stored;
  std::string_view address;
};

TEST(TabAddress, IsUnchangedIfNothingIsWrongWithIt) {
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

TEST(TabAddress, IsTheBlankPageIfTheBrowserHasNone) {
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

TEST(TabAddress, HasInternationalHostsInTheirASCIIForm) {
  for (const auto& [stored, address] : std::to_array<Example>({
           {"https://bücher.example/ü", "https://xn--bcher-kva.example/%C3%BC"},
           {"HTTP://例え.jp", "HTTP://xn--r8jz45g.jp"},
           {"ws://www.faß.de?ß", "ws://www.xn--fa-hia.de?%C3%9F"},
           {"wss://😀.la#😀", "wss://xn--e28h.la#%F0%9F%98%80"},
           {"ftp://ü@bücher.example:21/", "ftp://%C3%BC@xn--bcher-kva.example:21/"},
           {"http://ü:ü@a.bücher.example:8080/", "http://%C3%BC:%C3%BC@a.xn--bcher-kva.example:8080/"},
           {"http://bü_cher.example/", "http://xn--b_cher-3ya.example/"},
       }))
    EXPECT_EQ(tabAddress(stored), address);
}

TEST(TabAddress, EncodesAHostThatHasNoASCIIForm) {
  const std::string tooLong = "http://" + std::string(64, 'a') + "ü.example/";
  EXPECT_EQ(tabAddress(tooLong), "http://" + std::string(64, 'a') + "%C3%BC.example/");
  for (const auto& [stored, address] : std::to_array<Example>({
           {"http://bücher\xFF.example/", "http://b%C3%BCcher%FF.example/"},
           {"http://bücher\xF0", "http://b%C3%BCcher%F0"},
           {"http://bü cher.example/", "http://b%C3%BC%20cher.example/"},
           {"http://bü%41cher.example/", "http://b%C3%BC%41cher.example/"},
           {"http://bü:cher.example/", "http://b%C3%BC%3Acher.example/"},
           // For these it would name another host.
           {"http://ａ／ｂ.example/", "http://%EF%BD%81%EF%BC%8F%EF%BD%82.example/"},
           {"http://نامه\u200Cای.com/", "http://%D9%86%D8%A7%D9%85%D9%87%E2%80%8C%D8%A7%DB%8C.com/"},
           {"http://xn--bücher.example/", "http://xn--b%C3%BCcher.example/"},
           {std::string_view("http://bü\0.example/", 20), "http://b%C3%BC%00.example/"},
           // The hosts of these are not domain names.
           {"file://bücher/", "file://b%C3%BCcher/"},
           {"x://bücher.example/", "x://b%C3%BCcher.example/"},
           {"//bücher.example/", "//b%C3%BCcher.example/"},
       }))
    EXPECT_EQ(tabAddress(stored), address);
}

TEST(TabAddress, DoesNotTakeOtherColonsForTheEndOfAScheme) {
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

// A random sequence of pieces of addresses.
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

TEST(TabAddress, CanAlwaysBeParsed) {
  std::mt19937 random(42);
  constexpr int attempts = 50'000;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const std::string stored = randomAddress(random);
    const std::string address = tabAddress(stored);
    ASSERT_TRUE(URL::parse(address)) << testing::PrintToString(stored) << " became " << address;
    ASSERT_EQ(tabAddress(address), address) << "a second time changes nothing";
  }
}

TEST(TabAddress, IsTheBrowsersOwnIfThatCanBeParsed) {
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
