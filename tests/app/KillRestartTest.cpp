// The game killed (SIGKILL) at random moments of a headless autoplay run, again
// and again on one data folder: after each kill the saved progress and coins
// never fall behind what the game had finished saving, the preference store
// passes SQLite's integrity check, and the settings file reads.
//
// The last completed payment is read from the game's own log: the coin
// balance is written through to the store before "PlayerMoneyCount save
// value N!" is logged, and the level number before "LevelNumber save value
// N!". A kill may come between the write and its line, so the store may also
// be one step ahead: the balance by the reward the bot collected ("autoplay:
// collect N coins"), the level number by one.
//
// A level's end saves its position (group, level in the group) and the level
// number in one transaction, so across all the kills a level number is only
// ever found with one position: a kill that kept the one write without the
// other would leave the number behind the position for good.
//
// Half the kills come at a random moment of the whole run, half a few
// milliseconds after the bot collects a reward, while the coins fly and the
// balance is saved. Runs write the settings file only when it is missing, so
// before every tenth run it is deleted and the kill comes within 50 ms of the
// start, around that write. Seeded: the same kill times every run (the game's speed
// still varies, so the moments it is caught at do too).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>

#include "support/GameProcess.h"
#include "support/SavedProgress.h"
#include "support/TempFolder.h"

namespace {

using TestSupport::GameProcess;
using namespace std::chrono_literals;

int TrialCount() {
  const char* n = std::getenv("MH_KILL_TRIALS");
  return n ? std::atoi(n) : 200;
}

// What the log of one run says was saved.
struct RunLedger {
  int money = -1;   // the last balance saved, -1 when no payment completed
  int level = -1;   // the last level number saved
  int pending = 0;  // a reward collected after the last balance save
  bool settingsSaved = false;
};

RunLedger ReadLedger(const std::vector<std::string>& lines) {
  static const std::regex money(R"(^PlayerMoneyCount save value (-?[0-9]+)!)");
  static const std::regex level(R"(^LevelNumber save value ([0-9]+)!)");
  static const std::regex collect(R"(^autoplay: collect ([0-9]+) coins)");
  RunLedger ledger;
  std::smatch m;
  for (const std::string& line : lines) {
    if (std::regex_search(line, m, money)) {
      ledger.money = std::stoi(m[1]);
      ledger.pending = 0;
    } else if (std::regex_search(line, m, level)) {
      ledger.level = std::stoi(m[1]);
    } else if (std::regex_search(line, m, collect)) {
      ledger.pending = std::stoi(m[1]);
    } else if (line.find("GameDataHandler<SettingData> saved!") != std::string::npos) {
      ledger.settingsSaved = true;
    }
  }
  return ledger;
}

TEST(KillRestart, ProgressAndCoinsNeverGoBackAcrossTwoHundredKills) {
  TestSupport::TempFolder data;
  std::mt19937 random(20261225);
  const int trials = TrialCount();
  int money = 0;  // what the folder holds, as checked after the last kill
  int level = 1;
  int midPayment = 0;  // kills after a reward's collect and before its save line
  int payments = 0;    // runs whose kill found a higher balance saved
  bool settingsWritten = false;  // the file should be there
  std::map<int, std::string> positionOfLevel;  // level number -> "group/level" found with it
  const auto start = GameProcess::Clock::now();
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const bool afterCollect = trial % 2 == 1;
    const bool newSettings = trial % 10 == 4;
    const auto delay = std::chrono::milliseconds(
        afterCollect  ? std::uniform_int_distribution<int>(0, 60)(random)
        : newSettings ? std::uniform_int_distribution<int>(0, 50)(random)
                      : std::uniform_int_distribution<int>(30, 1000)(random));
    if (newSettings) {
      std::filesystem::remove(data.File("SettingData.dat"));
      settingsWritten = false;
    }
    GameProcess game(MH_GAME_EXE, {"--headless", "--autoplay", "--data-dir", data.Path(), "--fixed-dt", "0.033333",
                                   "--seconds", "300", "--seed", std::to_string(trial)});
    ASSERT_TRUE(game.Started());
    if (afterCollect) game.WaitForLine("autoplay: collect ", 10s);
    game.ReadUntil(GameProcess::Clock::now() + delay);
    game.Kill();
    const int status = game.Wait();
    ASSERT_EQ(status, 128 + SIGKILL) << "the run ended before the kill\n" << game.Text();

    // The restart found what the last one left usable.
    for (const char* bad : {"progress will not be saved", "cannot be saved for now", "error: preferences:", "could not save", ".bad"}) {
      ASSERT_FALSE(game.Logged(bad)) << bad << "\n" << game.Text();
    }

    const RunLedger ledger = ReadLedger(game.Lines());
    const int loggedMoney = ledger.money >= 0 ? ledger.money : money;
    const int loggedLevel = ledger.level >= 0 ? ledger.level : level;
    const TestSupport::SavedProgress saved = TestSupport::ReadSavedProgress(data.Path());
    ASSERT_TRUE(saved.opened);
    ASSERT_EQ(saved.integrity, "ok");
    const int storedMoney = saved.money.value_or(0);
    const int storedLevel = saved.levelNumber.value_or(1);
    EXPECT_GE(storedMoney, loggedMoney) << game.Text();
    EXPECT_LE(storedMoney, loggedMoney + ledger.pending) << game.Text();
    EXPECT_GE(storedLevel, loggedLevel) << game.Text();
    EXPECT_LE(storedLevel, loggedLevel + 1) << game.Text();
    const std::string position =
        std::to_string(saved.levelGroup.value_or(0)) + "/" + std::to_string(saved.levelInGroup.value_or(0));
    const auto known = positionOfLevel.emplace(storedLevel, position).first;
    EXPECT_EQ(known->second, position) << "level number " << storedLevel << " was saved with position " << known->second
                                       << " before and with " << position << " now\n"
                                       << game.Text();
    if (ledger.pending > 0) ++midPayment;
    if (storedMoney > money) ++payments;
    money = storedMoney;
    level = storedLevel;

    // Whenever the file is there it reads; once a run has saved it, it is there.
    settingsWritten = settingsWritten || ledger.settingsSaved;
    const std::string settings = TestSupport::SettingsProblem(data.Path());
    if (settingsWritten || settings != "missing") {
      EXPECT_EQ(settings, "");
    }
    if (HasFailure()) return;
  }
  const double seconds = std::chrono::duration<double>(GameProcess::Clock::now() - start).count();
  std::printf("%d kills in %.1f s: %d runs saved a higher balance, %d kills mid-payment, level number %d, balance %d, "
              "%zu level numbers seen, each with one position\n",
              trials, seconds, payments, midPayment, level, money, positionOfLevel.size());
  // The kills caught the game both between and inside payments, and the runs
  // between them made progress.
  if (trials >= 100) {
    EXPECT_GT(midPayment, trials / 10);
    EXPECT_GT(payments, trials / 10);
    EXPECT_GT(level, 10);
  }
}

}  // namespace
