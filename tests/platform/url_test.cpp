/*
 * Checks which addresses Application::OpenURL passes to the opener installed with SetUrlOpener,
 * and which line it logs for each outcome. The opener is application-wide state, so the fixture
 * clears it after each test, and the second test relies on that by making its first call with no
 * opener installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/url.h"
#include "support/game_fixture.h"

namespace {

class UrlTest : public EngineTest {
 protected:
  void TearDown() override {
    // A test's opener may capture its locals by reference, so it must not outlive the test body.
    Application::SetUrlOpener({});
    EngineTest::TearDown();
  }
};

TEST_F(UrlTest, OnlyWebAddressesReachTheSystem) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://example.org/game", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"", false},
      {" https://example.org", false},
      {"--help https://x", false},
      {"httpsx://example.org", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // Emptied for each case, so the count below is 0 or 1 for this address alone.
    opened.clear();
    Application::OpenURL(c.address);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    const std::string line = c.opens ? "Opened " : "Not opened, not a web address: ";
    EXPECT_TRUE(WasLogged(line + c.address));
  }
}

TEST_F(UrlTest, WithoutASystemOrWhenItRefusesTheAddressIsOnlyLogged) {
  Application::OpenURL("https://example.org");
  EXPECT_TRUE(WasLogged("No system to open https://example.org"));
  Application::SetUrlOpener([](const std::string&) { return false; });
  Application::OpenURL("https://example.org");
  EXPECT_TRUE(WasLogged("The system could not open https://example.org"));
}

}  // namespace
