// One launch across both scenes, on a real store file: the greeting closed, a ship bought and
// chosen in the shop, a run played and lost, and home again. The run's ship wears what was chosen
// and plays at the stored level; the menu shows the wallet the run left.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

using namespace e2e;

// Touches as shares of the 540 x 960 window, by frame.
constexpr const char* kSession =
    "# the greeting closed, the second ship bought and chosen in the shop, back home, PLAY\n"
    "20 began 0.861 0.318\n21 ended 0.861 0.318\n"
    "60 began 0.111 0.865\n61 ended 0.111 0.865\n"
    "110 began 0.381 0.635\n111 ended 0.381 0.635\n"
    "150 began 0.381 0.635\n151 ended 0.381 0.635\n"
    "190 began 0.093 0.120\n191 ended 0.093 0.120\n"
    "240 began 0.5 0.724\n241 ended 0.5 0.724\n"
    "# a finger held on the right until the ship crashes, no second chance, home from the summary\n"
    "300 began 0.75 0.833\n520 ended 0.75 0.833\n"
    "540 began 0.5 0.729\n541 ended 0.5 0.729\n"
    "800 began 0.194 0.8125\n801 ended 0.194 0.8125\n";

std::map<std::string, std::string> Store(const std::filesystem::path& data) {
  std::istringstream rows(Run("sqlite3 -separator ' ' '" + (data / "prefs.sqlite3").string() +
                              "' 'select key, value from prefs'"));
  std::map<std::string, std::string> store;
  for (std::string key, value; rows >> key >> value;) store[key] = value;
  return store;
}

// The report's lines of one kind, as label → the rest of the line.
std::map<std::string, std::string> Lines(const std::filesystem::path& report, const std::string& kind) {
  std::ifstream in(report);
  std::map<std::string, std::string> found;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string k, label, rest;
    f >> k >> label;
    std::getline(f, rest);
    if (k == kind) found[label] = rest;
  }
  return found;
}

TEST(CrossSceneTest, AShipBoughtInTheShopFliesTheRunAndTheWalletComesHome) {
  const auto dir = TempDir("cross-scene");
  std::ofstream(dir / "session.txt") << kSession;
  const auto launch = [&](const std::string& name, int frames) {
    const auto data = dir / name;
    Game first({"--headless", "--frames", "1", "--data-dir", data.string()});
    EXPECT_EQ(first.Wait(60), 0);
    // A player of level 2 with 600 coins.
    e2e::Run(
        "sqlite3 '" + (data / "prefs.sqlite3").string() +
        "' \"insert or replace into prefs values ('coinsAmount', 'int', 600), ('expLevel', 'int', 1500)\"");
    Game game({"--headless", "--seed", "5", "--frames", std::to_string(frames), "--replay",
               (dir / "session.txt").string(), "--report", (data / "report.txt").string(), "--data-dir",
               data.string()});
    EXPECT_EQ(game.Wait(60), 0);
    return data;
  };

  const auto flying = launch("flying", 400);
  EXPECT_EQ(Lines(flying / "report.txt", "scene").count("MainGame"), 1u);
  const auto ship = Lines(flying / "report.txt", "ship");
  EXPECT_EQ(ship.count("ship1_primary"), 1u) << "the run's ship wears the second skin";
  const auto labels = Lines(flying / "report.txt", "label");
  ASSERT_TRUE(labels.count("Canvas/HUD/Multiplier"));
  EXPECT_NE(labels.at("Canvas/HUD/Multiplier").find(" x2"), std::string::npos) << "level 2 plays at x2";
  const auto state = Lines(flying / "report.txt", "state");
  ASSERT_EQ(state.size(), 1u);
  EXPECT_NE(state.begin()->second.find("speed 2.7"), std::string::npos) << "2.5 and a tenth a level";

  const auto home = launch("home", 900);
  EXPECT_EQ(Lines(home / "report.txt", "scene").count("MainMenu"), 1u) << "the summary's home button";
  const auto store = Store(home);
  EXPECT_EQ(store.at("playerSkin"), "skin1");
  EXPECT_EQ(store.at("skinOwnedNeedle"), "1");
  EXPECT_EQ(store.at("totDeaths"), "1") << "the run was lost and saved";
  const int coins = std::stoi(store.at("coinsAmount"));
  EXPECT_EQ(coins, 100 + std::stoi(store.at("totCoinsCollected"))) << "500 paid, then the run's coins earned";
  const auto menu = Lines(home / "report.txt", "label");
  ASSERT_TRUE(menu.count("Canvas/Wallet/Coins/Amount"));
  const std::string& shown = menu.at("Canvas/Wallet/Coins/Amount");
  EXPECT_EQ(shown.substr(shown.rfind(' ') + 1), std::to_string(coins)) << "the menu reads the wallet again";
}

}  // namespace
