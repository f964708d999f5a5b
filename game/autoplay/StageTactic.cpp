/*
 * Turns one look at a stage into at most one picker tap. Choose ranks the options for the goal,
 * then DecideWin or DecideLose compares that pick with the current selection and either taps
 * through TapOption or returns nothing. Begin has to run before a stage's first decision, since
 * the worn-disguise flag and the last logged text carry over between calls. Each decision is
 * logged through Say, which drops immediate repeats.
 */
#include "game/autoplay/StageTactic.h"

#include "engine/core/Log.h"

namespace Game::Autoplay {

using Game::Disguise::PlayerStatus;

const char* StageTactic::StatusName(PlayerStatus status) {
  switch (status) {
    case PlayerStatus::Visible: return "Visible";
    case PlayerStatus::Controversial: return "Controversial";
    case PlayerStatus::Invisible: return "Invisible";
  }
  return "unknown";
}

void StageTactic::Begin(int stageNumber) {
  _stageNumber = stageNumber;
  _hasDisguised = false;
  _lastSaid.clear();
}

int32_t StageTactic::Choose(const std::vector<Option>& options) const {
  // Status outranks button order: with Controversial, Visible, Invisible, winning picks 2 and
  // losing picks 1; with Visible, Controversial, winning falls back to 1.
  const PlayerStatus wanted = _goal == Goal::Win ? PlayerStatus::Invisible : PlayerStatus::Visible;
  // Second best either way: a check the thief may survive, or not.
  for (PlayerStatus status : {wanted, PlayerStatus::Controversial})
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i].status == status) return static_cast<int32_t>(i);
  return -1;
}

std::optional<int32_t> StageTactic::Decide(const Sight& sight) {
  const int32_t chosen = Choose(sight.options);
  return _goal == Goal::Win ? DecideWin(sight, chosen) : DecideLose(sight, chosen);
}

std::optional<int32_t> StageTactic::DecideWin(const Sight& sight, int32_t chosen) {
  if (chosen < 0) {
    Say("no option hides the thief: it walks on in human form");
    return std::nullopt;
  }
  const std::string watcher = "the watcher " + sight.watcher.why;
  if (sight.selected == chosen) {
    // Set when the selection is seen, not when the tap is sent, so a tap that did not land is
    // tried again as a first disguise.
    _hasDisguised = true;
    if (sight.watcher.safe) return TapOption(sight, chosen, "clear the disguise, " + watcher);
    Say("keep the disguise, " + watcher);
    return std::nullopt;
  }
  if (sight.selected >= 0) return TapOption(sight, chosen, "switch from option " + std::to_string(sight.selected));
  if (!_hasDisguised) return TapOption(sight, chosen, "disguise");
  // Nothing is selected and the disguise was already worn, so only an unsafe watcher brings it
  // back.
  if (!sight.watcher.safe) return TapOption(sight, chosen, "disguise again, " + watcher);
  Say("walk on in human form, " + watcher);
  return std::nullopt;
}

std::optional<int32_t> StageTactic::DecideLose(const Sight& sight, int32_t chosen) {
  if (chosen < 0) {
    Say("no option shows the thief: it stays in human form (Visible)");
    return std::nullopt;
  }
  if (sight.selected == chosen) {
    Say("keep the disguise and wait to be caught");
    return std::nullopt;
  }
  return TapOption(sight, chosen, "disguise to be seen");
}

std::optional<int32_t> StageTactic::TapOption(const Sight& sight, int32_t index, const std::string& why) {
  // Needs a non-negative index that Choose took from this same sight; the callers return earlier
  // on -1.
  const Option& option = sight.options[static_cast<size_t>(index)];
  // A tap is said every time, even when it repeats one that did not land.
  _lastSaid.clear();
  Say(why + ": tap option " + std::to_string(index) + " \"" + option.name + "\" (" + StatusName(option.status) + ")");
  return index;
}

void StageTactic::Over(const std::string& why) { Say("over, " + why); }

void StageTactic::Say(const std::string& text) {
  if (text == _lastSaid) return;
  _lastSaid = text;
  Engine::Log::Info("autoplay: stage " + std::to_string(_stageNumber) + ": " + text);
}

}  // namespace Game::Autoplay
