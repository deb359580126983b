/*
 * Exercises the local analytics, browser, haptics and their installer through what they leave
 * behind: lines in a file, calls to a passed-in opener, log messages and entries in the service
 * locator. The clock and the opener are callables supplied by the tests, so times are fixed and no
 * real page is opened. The analytics tests write into a temporary folder and delete it at the end,
 * while the installer test uses the engine fixture, whose frames drive the installed services.
 */
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_browser.h"
#include "platform/services/local_haptics.h"
#include "platform/services/local_rewarded_video.h"
#include "platform/services/local_services.h"
#include "platform/services/platform_services.h"
#include "support/engine_fixture.h"

namespace {

// Returns one JSON value per line, or nothing if the file cannot be opened. A malformed line
// records a failure but does not throw: parsing with exceptions off yields a discarded value, so
// the line still counts in the size.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    out.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return out;
}

TEST(Analytics, EventsAreAppendedAsJsonLinesWithFixedTimes) {
  auto folder = testing_support::MakeTempFolder("soccer-analytics");
  // Set before the first event, since the lines are read back from this folder further down.
  engine::Application::SetPersistentDataPath(folder.string());
  auto t0 = std::chrono::system_clock::time_point(std::chrono::milliseconds(1798000000123LL));
  int tick = 0;
  // The clock moves on one second at each reading, starting with t0 itself. Times ending in 40.123
  // and 41.123 for the first two lines therefore also show that the first event reads it just
  // once.
  engine::LocalAnalytics analytics({}, [&] { return t0 + std::chrono::seconds(tick++); });
  analytics.Initialize();
  analytics.LevelStart(1);
  analytics.LevelComplete(4);
  analytics.LevelFail(8);
  analytics.LevelReset(8);
  analytics.CustomEvent("item_bought", "5");
  // An unescaped newline would split this record in two and upset the count of 7 lines. The byte
  // FF cannot occur in valid UTF-8, so it tests the handling of broken text.
  analytics.CustomEvent("note", "quote \" backslash \\ newline \n tab \t é \x01 \xff end");

  auto lines = ReadLines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0]["kind"], "initialize");
  EXPECT_EQ(lines[0]["time"], "2026-12-23T04:26:40.123Z");
  EXPECT_EQ(lines[1]["time"], "2026-12-23T04:26:41.123Z");
  const char* kinds[] = {"level_start", "level_complete", "level_fail", "level_reset"};
  const int values[] = {1, 4, 8, 8};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[size_t(i) + 1]["kind"], kinds[i]);
    EXPECT_EQ(lines[size_t(i) + 1]["value"], values[i]);
  }
  EXPECT_EQ(lines[5]["kind"], "custom");
  EXPECT_EQ(lines[5]["name"], "item_bought");
  // A custom value stays the text it was given, unlike the level numbers above.
  EXPECT_EQ(lines[5]["value"], "5");
  std::string tricky = lines[6]["value"];
  EXPECT_NE(tricky.find("quote \" backslash \\ newline \n tab"), std::string::npos);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
  EXPECT_NE(tricky.find("\xEF\xBF\xBD end"), std::string::npos) << "an invalid byte is replaced";

  // Appending: a second service adds to the same file.
  engine::LocalAnalytics again({}, [&] { return t0; });
  // This instance writes without a call to Initialize: the 7 earlier lines and this one make 8.
  again.LevelStart(2);
  EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), 8u);
  std::filesystem::remove_all(folder);
}

TEST(Analytics, AnUnwritableFileIsReportedOnce) {
  auto folder = testing_support::MakeTempFolder("soccer-analytics");
  std::filesystem::create_directories(folder / "analytics.jsonl");  // a folder where the file should be
  engine::LogCapture log;
  engine::LocalAnalytics analytics((folder / "analytics.jsonl").string());
  analytics.LevelStart(1);
  analytics.LevelStart(2);
  // Both writes fail, but only the first may log; otherwise a lasting fault would fill the log
  // with one error per event.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(analytics.linesWritten(), 0);
  std::filesystem::remove_all(folder);
}

TEST(Browser, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org", true},
      {"http://example.org/privacy?lang=en#top", true},
      {"HTTPS://Example.ORG/", true},
      {"hTtP://example.org:8080/a", true},
      {"javascript:alert(1)", false},
      {"JavaScript://example.org/%0Aalert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"ftp://example.org", false},
      {"mailto:someone@example.org", false},
      {"intent://example.org#Intent;end", false},
      {"httpx://example.org", false},
      {"https:example.org", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://:80/", false},
      {" https://example.org", false},
      {"\thttps://example.org", false},
      {"https://example.org ", false},
      {"https://exa mple.org", false},
      {"https://example.org\n", false},
      {"java\nscript:alert(1)", false},
      {"https://bank.example@evil.example/", false},
      {"https://example.org\\@evil.example", false},
      {"https://ex\xC3\xA4mple.org", false},
      {"", false},
      {":", false},
  };
  std::vector<std::string> opened;
  // The opener only records the address and reports success, so the list shows exactly what would
  // have been passed on.
  engine::LocalBrowser browser([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  engine::LogCapture log;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(browser.OpenURL(c.address), c.opened) << "'" << c.address << "'";
    if (c.opened) expected.push_back(c.address);
  }
  EXPECT_EQ(opened, expected) << "refused addresses never reach the system";
  // 27 cases less 4 opened leave 23 messages, which also means that a successful opening logs
  // nothing.
  EXPECT_EQ(log.Messages().size(), std::size(cases) - expected.size()) << "each refusal is logged";

  // The address passes the check here, so the false result can only come from the opener.
  engine::LocalBrowser failing([](const std::string&) { return false; });
  EXPECT_FALSE(failing.OpenURL("https://example.org"));
}

TEST(Haptics, WithoutADeviceEachPulseIsLogged) {
  engine::LogCapture log;
  engine::LocalHaptics haptics(false);
  haptics.Pulse(engine::HapticPulse::Light);
  haptics.Pulse(engine::HapticPulse::Medium);
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Haptics: light impact", "Haptics: medium impact"}));
  // Pulses are counted even when they are only logged.
  EXPECT_EQ(haptics.pulseCount(), 2);
}

class LocalServicesTest : public testing_support::EngineTest {};

TEST_F(LocalServicesTest, InstallFillsTheLocatorAndRemovesItWithTheEngine) {
  // The scripted closed mode answers by itself, so the request below needs no tap on an overlay.
  engine::LocalServices& services =
      engine::InstallLocalServices(engine(), {"rewarded=closed"}, true);
  // Addresses are compared because the locator must hand out the installed object itself, not a
  // copy.
  EXPECT_EQ(&engine::PlatformServices::rewardedVideos(), &services.rewardedVideos());
  EXPECT_EQ(services.rewardedVideos().mode(), engine::LocalRewardedVideo::Mode::Closed);
  ASSERT_TRUE(engine::PlatformServices::HasAnalytics());
  ASSERT_TRUE(engine::PlatformServices::HasHaptics());
  ASSERT_TRUE(engine::PlatformServices::HasBrowser());

  struct : engine::IRewardedVideoListener {
    int closed = 0;
    void RewardEarned() override {}
    void RewardAdClosed() override { ++closed; }
    void RewardFailedToShow() override {}
  } listener;
  engine::PlatformServices::rewardedVideos().ShowRewardedVideo("retry", listener);
  Frames(2);
  EXPECT_EQ(listener.closed, 1) << "the engine's frames drive the service";

  // Installing again while the first set is in place is an error, not a replacement.
  EXPECT_THROW(engine::InstallLocalServices(engine(), {}, true), std::logic_error);
  // Called by hand so that the locator can be inspected after the engine has gone.
  TearDown();
  EXPECT_FALSE(engine::PlatformServices::HasRewardedVideos());
  EXPECT_FALSE(engine::PlatformServices::HasAnalytics());
  // The framework runs TearDown once more after the body, so the fixture is set up again for it.
  SetUp();
}

TEST(LocalServiceSettings, BadValuesAreRefusedWithTheSetting) {
  // -1 means that no mode was given, which keeps it apart from the real modes.
  EXPECT_EQ(engine::LocalServiceSettings::Parse({}).rewardedMode, -1);
  EXPECT_EQ(engine::LocalServiceSettings::Parse({"rewarded=failed"}).rewardedMode,
            int(engine::LocalRewardedVideo::Mode::Failed));
  EXPECT_FLOAT_EQ(engine::LocalServiceSettings::Parse({"rewarded_seconds=2.5"}).rewardedSeconds, 2.5f);
  EXPECT_EQ(engine::LocalServiceSettings::Parse({"audio=off"}).audio, 0);
  // Covers an unknown value, a missing equals sign, a negative time, a number with text after it
  // and an unknown key. "3s" shows that reading a leading number is not enough.
  for (const char* bad :
       {"rewarded=maybe", "rewarded", "rewarded_seconds=-1", "rewarded_seconds=3s", "audio=loud", "volume=3"}) {
    try {
      engine::LocalServiceSettings::Parse({bad});
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      // The message has to quote the whole setting, so that a user who passed several can find the
      // bad one.
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

}  // namespace
