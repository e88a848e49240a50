#include <array>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "BrowserSessions/PageNames.h"
#include "Tests/BrowserSessions/BrowserSessionPrinting.h"

namespace BrowserSessions {
namespace {

struct Example {
  std::string_view url;
  std::string_view name;
};

TEST(PageNames, AreInChromiumTheAddressAsItIsRead) {
  for (const auto& [url, name] : std::to_array<Example>({
           {"http://127.0.0.1:8000/text?a=1#b", "127.0.0.1:8000/text?a=1#b"},
           {"http://127.0.0.1:8000/", "127.0.0.1:8000"},
           {"http://example.com/a/", "example.com/a/"},
           {"http://example.com?a", "example.com?a"},
           {"https://example.com/", "https://example.com"},
           {"https://example.com/a", "https://example.com/a"},
           {"http://user:word@example.com/a@b", "example.com/a@b"},
           {"http://user@home:word@example.com/", "example.com"},
           {"http://xn--bcher-kva.example:80/a", "bücher.example:80/a"},
           {"http://xn--9999w:80/a", "xn--9999w:80/a"},
           {"http://a.xn--bcher-kva.example\xF0", "a.xn--bcher-kva.example\xF0"},
           {{"http://xn--bcher-kva\0.example/a", 31}, {"xn--bcher-kva\0.example/a", 24}},
           {"http://[::1]:80/a", "[::1]:80/a"},
           {"http://example.com/%20a%C3%BC%2F%25%0A%7e%4", "example.com/ aü%2F%25%0A~%4"},
           {"http://example.com/%20%FF", "example.com/%20%FF"},
           {"http://example.com/%g1%1g", "example.com/%g1%1g"},
           {"view-source:http://example.com/a", "view-source:example.com/a"},
           {"view-source:https://example.com/", "view-source:https://example.com"},
           {"about:blank", "about:blank"},
           {"data:text/plain,hi%20there", "data:text/plain,hi there"},
           {"chrome://newtab/", "chrome://newtab"},
           {"", ""},
       }))
    EXPECT_EQ(chromiumPageName(url), name);
}

TEST(PageNames, AreInChromiumTheNamesOfFiles) {
  for (const auto& [url, name] : std::to_array<Example>({
           {"file:///home/user/notes%20%C3%BC.txt", "notes ü.txt"},
           {"file:///home/user/notes.txt?x/y#z", "notes.txt?x/y#z"},
           {"file:///home/user/notes.txt#x/y", "notes.txt#x/y"},
           {"view-source:file:///home/user/notes.txt", "notes.txt"},
       }))
    EXPECT_EQ(chromiumPageName(url), name);
}

TEST(PageNames, AreInFirefoxTheAddressWithoutItsScheme) {
  for (const auto& [url, name] : std::to_array<Example>({
           {"http://127.0.0.1:8000/%20a", "127.0.0.1:8000/%20a"},
           {"https://www.example.com/", "example.com/"},
           {"file:///home/user/notes%20a.txt", "/home/user/notes%20a.txt"},
           {"about:blank", "about:blank"},
           {"data:text/html,http://example.com/", "data:text/html,http://example.com/"},
           {"words", "words"},
           {"", ""},
       }))
    EXPECT_EQ(firefoxPageName(url), name);
}

TEST(PageNames, AreInFirefoxThoseOfPagesWhoseTitleIsTheirAddress) {
  const auto named = [](const char* title, const char* url) {
    BrowserSession session = {{{{"First", "first:"}, {title, url}}, 0}};
    addFirefoxNames(session);
    EXPECT_EQ(session[0].tabs[0].title, "First");
    return session[0].tabs[1].title;
  };
  EXPECT_EQ(named("", "http://example.com/a"), "example.com/a");
  EXPECT_EQ(named("http://example.com/a", "http://example.com/a"), "example.com/a");
  EXPECT_EQ(named("http://xn--bcher-kva.example/a", "http://bücher.example/a"), "bücher.example/a");
  EXPECT_EQ(named("http://xn--bcher-kva.example", "http://bücher.example"), "bücher.example");
  EXPECT_EQ(named("about:config", "about:config"), "about:config");
  EXPECT_EQ(named("http://example.com/a", "view-source:http://example.com/a"), "http://example.com/a");
  EXPECT_EQ(named("http://example.com/a", "http://example.com/b"), "http://example.com/a");
  EXPECT_EQ(named("https://example.com/a", "http://example.com/a"), "https://example.com/a");
  EXPECT_EQ(named("a", "a:b"), "a");
}

TEST(PageNames, AreCutInFirefox) {
  const std::string address = "http://example.com/" + std::string(5000, 'x');
  BrowserSession session = {{{{address, address}, {std::string(5000, 'y'), "a:"}}, 0}};
  addFirefoxNames(session);
  EXPECT_EQ(session[0].tabs[0].title, "example.com/" + std::string(987, 'x') + "…");
  EXPECT_EQ(session[0].tabs[1].title, std::string(999, 'y') + "…");
}

ChromiumWindow window(std::int32_t number, std::vector<BrowserTab> tabs, std::size_t activeTab = 0) {
  return {number, {std::move(tabs), activeTab}};
}

std::vector<ChromiumWindow> withTitles(std::vector<ChromiumWindow> windows, const std::vector<std::string>& titles) {
  addWindowTitles(windows, titles);
  return windows;
}

TEST(PageNames, AreThoseOfTheWindowsForTheTabsThatTheyShow) {
  const auto windows = withTitles({window(7, {{"", "c"}}), window(3, {{"", "a"}, {"", "b"}}, 1)}, {"B", "C"});
  EXPECT_EQ(windows[0].contents.tabs[0].title, "C") << "as window 7 was opened after window 3";
  EXPECT_EQ(windows[1].contents.tabs[0].title, "");
  EXPECT_EQ(windows[1].contents.tabs[1].title, "B");
}

TEST(PageNames, AreNotThoseOfWindowsWhoseShownTabIsNotKnown) {
  auto shown = window(1, {{"", "a"}});
  shown.hasShownTab = false;
  EXPECT_EQ(withTitles({shown}, {"New Tab"})[0].contents.tabs[0].title, "");
}

TEST(PageNames, AreThoseOfTheWindowsWhereSeveralTabsHaveOneAddress) {
  const auto windows = withTitles({window(1, {{"Last", "a"}, {"Last", "a"}, {"Last", "a"}}, 1)}, {"Second"});
  EXPECT_EQ(windows[0].contents, (BrowserWindow{{{"Last", "a"}, {"Second", "a"}, {"Last", "a"}}, 1}));
}

TEST(PageNames, AreNotThoseOfWindowsThatMayBeOthers) {
  const std::vector<ChromiumWindow> untitled = {window(1, {{"", "a"}}), window(2, {{"B", "b"}})};
  EXPECT_EQ(withTitles(untitled, {"A", "B"})[0].contents.tabs[0].title, "A");
  EXPECT_EQ(withTitles(untitled, {"A", "Another"}), untitled) << "a title that is known differs";
  EXPECT_EQ(withTitles(untitled, {"A"}), untitled);
  EXPECT_EQ(withTitles(untitled, {"A", "B", "Private"}), untitled);
  EXPECT_EQ(withTitles(untitled, {}), untitled);
  const std::vector<ChromiumWindow> empty = {window(1, {{"", "a"}}), window(2, {})};
  EXPECT_EQ(withTitles(empty, {"A", "B"}), empty);
}

TEST(PageNames, AreAddedWhereThereIsNoTitle) {
  std::vector<ChromiumWindow> windows = {window(1, {{"A", "http://a/"}, {"", "http://b/"}})};
  addChromiumNames(windows);
  EXPECT_EQ(windows[0].contents, (BrowserWindow{{{"A", "http://a/"}, {"b", "http://b/"}}, 0}));
}

TEST(PageNames, AreCutInChromium) {
  std::vector<ChromiumWindow> windows = {window(1, {{"", std::string(5000, 'x')}})};
  addChromiumNames(windows);
  EXPECT_EQ(windows[0].contents.tabs[0].title, std::string(999, 'x') + "…");
}

}  // namespace
}  // namespace BrowserSessions
