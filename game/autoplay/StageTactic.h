#pragma once
// StageTactic: what the autoplay bot does in a stage of the disguise
// mechanic, decided from what it sees there (the options and their statuses,
// the picker's selection, the watcher's safety). It answers with the picker
// button to tap, or none, and logs every decision as "autoplay: stage N: ...".
//
// Playing to win: tap the first option whose status is Invisible (else the
// first Controversial one); once the watcher is safe, tap it again to clear
// it, so the thief walks on in human form and knocks the watcher out by
// touching it; should the watcher turn unsafe while the thief walks, disguise
// again. Playing to lose: tap the first Visible option (else the first
// Controversial one) and keep it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/WatcherSafety.h"
#include "game/mechanics/disguise/PlayerStatus.h"

namespace Game::Autoplay {

enum class Goal { Win, Lose };

class StageTactic {
 public:
  struct Option {
    std::string name;
    Game::Disguise::PlayerStatus status = Game::Disguise::PlayerStatus::Visible;
  };
  // What the bot sees of its stage at one decision.
  struct Sight {
    std::vector<Option> options;      // in button order
    int32_t selected = -1;            // the picker's selection, -1 for the human form
    WatcherSafety::Verdict watcher;
  };

  explicit StageTactic(Goal goal) : _goal(goal) {}

  // A new stage (its 1-based number in the level): forget the last one.
  void Begin(int stageNumber);
  // The button to tap now, if any.
  std::optional<int32_t> Decide(const Sight& sight);
  // The stage is over (ended, failed or its picker gone): said once.
  void Over(const std::string& why);

  static const char* StatusName(Game::Disguise::PlayerStatus status);

 private:
  // The option this goal wants, or -1 when there is none.
  int32_t Choose(const std::vector<Option>& options) const;
  std::optional<int32_t> DecideWin(const Sight& sight, int32_t chosen);
  std::optional<int32_t> DecideLose(const Sight& sight, int32_t chosen);
  std::optional<int32_t> TapOption(const Sight& sight, int32_t index, const std::string& why);
  // Logs `text` for this stage unless it is what was said last.
  void Say(const std::string& text);

  Goal _goal;
  int _stageNumber = 0;
  bool _hasDisguised = false;  // the thief has worn the chosen disguise in this stage
  std::string _lastSaid;
};

}  // namespace Game::Autoplay
