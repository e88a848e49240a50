#include <array>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "BrowserSessions/Chromium/PageNames.h"
#include "Tests/BrowserSessions/BrowserSessionPrinting.h"

namespace BrowserSessions {
namespace {

struct Example {
  std::string_view url;
  std::string_view name;
};

TEST(ChromiumPageNames, AreTheAddressAsItIsRead) {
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

TEST(ChromiumPageNames, AreTheNamesOfFiles) {
  for (const auto& [url, name] : std::to_array<Example>({
           {"file:///home/user/notes%20%C3%BC.txt", "notes ü.txt"},
           {"file:///home/user/notes.txt?x/y#z", "notes.txt?x/y#z"},
           {"file:///home/user/notes.txt#x/y", "notes.txt#x/y"},
           {"view-source:file:///home/user/notes.txt", "notes.txt"},
       }))
    EXPECT_EQ(chromiumPageName(url), name);
}

ChromiumWindow window(std::int32_t number, std::vector<BrowserTab> tabs, std::size_t activeTab = 0) {
  return {number, {std::move(tabs), activeTab}};
}

std::vector<ChromiumWindow> withTitles(std::vector<ChromiumWindow> windows, const std::vector<std::string>& titles) {
  addWindowTitles(windows, titles);
  return windows;
}

TEST(ChromiumPageNames, AreThoseOfTheWindowsForTheTabsThatTheyShow) {
  const auto windows = withTitles({window(7, {{"", "c"}}), window(3, {{"", "a"}, {"", "b"}}, 1)}, {"B", "C"});
  EXPECT_EQ(windows[0].contents.tabs[0].title, "C") << "as window 7 was opened after window 3";
  EXPECT_EQ(windows[1].contents.tabs[0].title, "");
  EXPECT_EQ(windows[1].contents.tabs[1].title, "B");
}

TEST(ChromiumPageNames, AreNotThoseOfWindowsWhoseShownTabIsNotKnown) {
  auto shown = window(1, {{"", "a"}});
  shown.hasShownTab = false;
  EXPECT_EQ(withTitles({shown}, {"New Tab"})[0].contents.tabs[0].title, "");
}

TEST(ChromiumPageNames, AreThoseOfTheWindowsWhereSeveralTabsHaveOneAddress) {
  const auto windows = withTitles({window(1, {{"Last", "a"}, {"Last", "a"}, {"Last", "a"}}, 1)}, {"Second"});
  EXPECT_EQ(windows[0].contents, (BrowserWindow{{{"Last", "a"}, {"Second", "a"}, {"Last", "a"}}, 1}));
}

TEST(ChromiumPageNames, AreNotThoseOfWindowsThatMayBeOthers) {
  const std::vector<ChromiumWindow> untitled = {window(1, {{"", "a"}}), window(2, {{"B", "b"}})};
  EXPECT_EQ(withTitles(untitled, {"A", "B"})[0].contents.tabs[0].title, "A");
  EXPECT_EQ(withTitles(untitled, {"A", "Another"}), untitled) << "a title that is known differs";
  EXPECT_EQ(withTitles(untitled, {"A"}), untitled);
  EXPECT_EQ(withTitles(untitled, {"A", "B", "Private"}), untitled);
  EXPECT_EQ(withTitles(untitled, {}), untitled);
  const std::vector<ChromiumWindow> empty = {window(1, {{"", "a"}}), window(2, {})};
  EXPECT_EQ(withTitles(empty, {"A", "B"}), empty);
}

TEST(ChromiumPageNames, AreAddedWhereThereIsNoTitle) {
  std::vector<ChromiumWindow> windows = {window(1, {{"A", "http://a/"}, {"", "http://b/"}})};
  addChromiumNames(windows);
  EXPECT_EQ(windows[0].contents, (BrowserWindow{{{"A", "http://a/"}, {"b", "http://b/"}}, 0}));
}

TEST(ChromiumPageNames, AreCut) {
  std::vector<ChromiumWindow> windows = {window(1, {{"", std::string(5000, 'x')}})};
  addChromiumNames(windows);
  EXPECT_EQ(windows[0].contents.tabs[0].title, std::string(999, 'x') + "…");
}

}  // namespace
}  // namespace BrowserSessions
