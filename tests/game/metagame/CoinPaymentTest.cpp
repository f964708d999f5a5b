// Coin payments through a real runtime: how amounts split into coin visuals,
// when the balance is credited and saved, and what the payment record
// reports to its holder.
#include <gtest/gtest.h>

#include <vector>

#include "game/CoinWorld.h"
#include "game/metagame/PlayerMoneyChangeModule.h"
#include "game/ui/GlobalCanvasController.h"

namespace CoinTest {
namespace {

using Game::Metagame::Modules::LocationMode;
using Game::Metagame::Modules::PlayerMoneyChangeModule;

// Builds an expected list of coin shares: `count` copies of `each`, then `tail`. Shares(20, 5,
// {1}) gives 21 entries that add up to 101.
std::vector<int> Shares(int count, int each, std::vector<int> tail = {}) {
  std::vector<int> shares(static_cast<size_t>(count), each);
  shares.insert(shares.end(), tail.begin(), tail.end());
  return shares;
}

// The balance starts at 7 instead of 0, so a credit that replaced the balance would not pass for
// one that adds to it.
TEST(CoinPayment, SplitsIntoVisualsCreditsEachArrivalAndSavesOncePerPayment) {
  struct Case {
    int amount;
    std::vector<int> shares;
  };
  // The expected split follows integer division. 101 / 5 gives 20 coins, 101 / 20 gives 5 for each
  // of them, and the remaining 1 travels in a 21st coin. 263 / 5 gives 52 coins of 5 and leaves 3
  // for a 53rd.
  const Case cases[] = {{100, Shares(20, 5)}, {101, Shares(20, 5, {1})}, {263, Shares(52, 5, {3})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    CoinWorld w(7);
    int changes = 0;
    w.balance->OnChangePlayerMoney.Subscribe([&] { ++changes; });
    std::vector<int> shares;
    std::vector<int> storedAtArrival;
    // The listener can be added after AddMoney returns because with a spawn time of 1 s no coin
    // lands inside the call. A share credited within the call would be absent from the list
    // compared below.
    auto payment = w.balance->AddMoney(c.amount, nullptr, {}, 1.0f);
    payment->OnOneVisualComplete.Subscribe([&](int share) {
      shares.push_back(share);
      storedAtArrival.push_back(CoinWorld::Stored());
    });
    // Both conditions are needed: the counter text still rolls after a credit, so reading it at
    // the last arrival could give a number in between. Using >= lets a surplus coin end the wait
    // too, and the exact comparison below then reports it.
    ASSERT_TRUE(w.RunUntil([&] { return shares.size() >= c.shares.size() && !w.balance->textMoneyCounter.IsRolling(); }));
    // The extra half second gives a surplus arrival or a second save time to show up before the
    // counts are compared.
    w.RunFor(0.5f);
    EXPECT_EQ(shares, c.shares);
    // Nothing reaches the store while coins are arriving (the last arrival
    // saves after its credit), and then exactly once.
    EXPECT_EQ(storedAtArrival, std::vector<int>(c.shares.size(), 7));
    EXPECT_EQ(CoinWorld::Stored(), 7 + c.amount);
    EXPECT_EQ(w.Saves(), 1u);
    EXPECT_EQ(w.balance->PlayerMoneyCount(), 7 + c.amount);
    // The change event is raised once per arriving coin, not once per payment: 21 times for 101.
    EXPECT_EQ(changes, static_cast<int>(c.shares.size()));
    EXPECT_EQ(w.balanceText->GetText(), std::to_string(7 + c.amount));
    EXPECT_EQ(w.balance->GetTransform().ChildCount(), 1u) << "every coin is destroyed after landing";
  }
}

// A world built without an amount has no stored balance. Showing the default 0 must not create the
// key, even after some frames have run.
TEST(CoinPayment, FirstLaunchShowsStartBalanceAndWritesNothing) {
  CoinWorld w;
  EXPECT_EQ(w.balance->PlayerMoneyCount(), 0);
  EXPECT_EQ(w.balanceText->GetText(), "0");
  w.RunFor(0.2f);
  EXPECT_FALSE(Engine::Platform::Preferences::HasKey("PlayerMoneyCount"));
}

TEST(CoinPayment, ModuleReportsLastSpawnAndCompletesOnceForEveryAmount) {
  struct Case {
    int amount;
    float spawnTime;
    std::vector<int> shares;
    bool lastSpawnWithinCall;
  };
  // 3 is below the coins-per-visual divisor; a spawn time of 0 spawns every
  // coin inside the call; 10 over 4 s leaves no coin in flight between the
  // two spawns.
  const Case cases[] = {{3, 0.5f, {3}, false}, {100, 0.0f, Shares(20, 5), true}, {10, 4.0f, {5, 5}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    CoinWorld w;
    PlayerMoneyChangeModule module;
    module.spawnTime = c.spawnTime;
    std::vector<int> shares;
    // Holds the running balance after each change, not the share itself: a payment of 10 leaves 5
    // and then 10. The comparison below uses its length alone.
    w.balance->OnChangePlayerMoney.Subscribe([&] { shares.push_back(w.balance->PlayerMoneyCount()); });
    int lastSpawns = 0, completions = 0;
    // Both listeners have to be in place before AddMoney, since a spawn time of 0 raises
    // OnLastMoneySpawn before that call returns.
    module.OnLastMoneySpawn.Subscribe([&] { ++lastSpawns; });
    module.OnAddPlayerMoneyComplete.Subscribe([&] { ++completions; });
    module.AddMoney(c.amount, w.balance);
    EXPECT_EQ(lastSpawns, c.lastSpawnWithinCall ? 1 : 0);
    ASSERT_TRUE(w.RunUntil([&] { return w.balance->PlayerMoneyCount() == c.amount; }));
    EXPECT_EQ(shares.size(), c.shares.size());
    ASSERT_TRUE(w.RunUntil([&] { return lastSpawns == 1; }));
    // The two runs bracket the 1.5 s delay: nothing may complete by 1.2 s, and exactly one
    // completion must have come by 1.7 s.
    w.RunFor(1.2f);
    EXPECT_EQ(completions, 0) << "completion waits callbackDelay (1.5 s) after the last spawn and arrival";
    w.RunFor(0.5f);
    EXPECT_EQ(lastSpawns, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(CoinWorld::Stored(), c.amount);
  }
}

// Zero and negative amounts take the same path: completion is raised at once, without a spawn
// event, a credit or a save. The listeners must therefore be subscribed before the call, or the
// completion goes unheard.
TEST(CoinPayment, ModuleWithNothingToPayCompletesWithinTheCall) {
  for (int amount : {0, -5}) {
    SCOPED_TRACE(amount);
    CoinWorld w(40);
    PlayerMoneyChangeModule module;
    int lastSpawns = 0, completions = 0;
    module.OnLastMoneySpawn.Subscribe([&] { ++lastSpawns; });
    module.OnAddPlayerMoneyComplete.Subscribe([&] { ++completions; });
    module.AddMoney(amount, w.balance);
    EXPECT_EQ(completions, 1);
    // Two seconds outlast the 1.5 s callback delay, so a second, delayed completion would be
    // counted here.
    w.RunFor(2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lastSpawns, 0);
    EXPECT_EQ(w.balance->PlayerMoneyCount(), 40);
    EXPECT_EQ(w.Saves(), 0u);
    EXPECT_EQ(w.balance->GetTransform().ChildCount(), 1u) << "no coin spawned";
  }
}

// The balance is not clamped at zero: 20 - 30 is kept and stored as -10. The number, the store and
// the change event are up to date when RemoveMoney returns, while the text gets half a second to
// catch up.
TEST(CoinPayment, RemovingMoreThanTheBalanceGoesNegativeAndSaves) {
  CoinWorld w(20);
  int changes = 0;
  w.balance->OnChangePlayerMoney.Subscribe([&] { ++changes; });
  w.balance->RemoveMoney(30);
  EXPECT_EQ(w.balance->PlayerMoneyCount(), -10);
  EXPECT_EQ(CoinWorld::Stored(), -10);
  EXPECT_EQ(changes, 1);
  w.RunFor(0.5f);
  EXPECT_EQ(w.balanceText->GetText(), "-10");
}

TEST(CoinPayment, WorldCoinsAreCreditedWhenTheirLastLegStarts) {
  CoinWorld w;
  Engine::GameObject* payer = Engine::GameObject::Create("Target");
  payer->GetTransform().SetPosition({5, 0, 0});
  // The balance sits well away from the payer, so a coin that has just been handed over still has
  // a clearly measurable distance to travel.
  w.balance->GetTransform().SetPosition({0, 10, 0});
  PlayerMoneyChangeModule module;
  module.spawnMoneyBase = &payer->GetTransform();
  module.spawnLocationMode = LocationMode::World;
  module.AddMoney(10, w.balance);
  EXPECT_EQ(payer->GetTransform().ChildCount(), 2u) << "two coins of 5, created under the payer";
  // The wait ends when the second coin is credited, so the checks that follow see the coins in the
  // middle of their last leg. Running longer first would let them land and be destroyed.
  ASSERT_TRUE(w.RunUntil([&] { return w.balance->PlayerMoneyCount() == 10; }, 1.0f));
  // Credited, handed over to the balance, and still on the way there.
  ASSERT_EQ(payer->GetTransform().ChildCount(), 0u);
  // Three children are the one the balance keeps throughout plus the two coins. Index 1 below
  // skips that permanent child and picks a coin.
  ASSERT_EQ(w.balance->GetTransform().ChildCount(), 3u);
  EXPECT_GT(w.balance->GetTransform().GetChild(1)->LocalPosition().Magnitude(), 1.0f);
  w.RunFor(1.0f);
  EXPECT_EQ(w.balance->GetTransform().ChildCount(), 1u);
}

TEST(CoinPayment, MissingPiecesAreLoggedAndEveryCoinIsStillCredited) {
  CoinWorld w;
  // The payer names no balance: the one the global canvas publishes takes it.
  Engine::GameObject* canvas = Engine::GameObject::Create("GlobalCanvas");
  // The canvas is inactive while its controller is added, so the controller already holds the
  // balance when activation starts it.
  canvas->SetActive(false);
  canvas->AddComponent<Game::UI::GlobalCanvasController>()->playerMoneyController = w.balance;
  canvas->SetActive(true);
  // And the balance has no coin template: the coins go in without a flight.
  w.balance->moneySpritePrefab = {};
  PlayerMoneyChangeModule module;
  module.spawnTime = 0.2f;
  int lastSpawns = 0, completions = 0;
  module.OnLastMoneySpawn.Subscribe([&] { ++lastSpawns; });
  module.OnAddPlayerMoneyComplete.Subscribe([&] { ++completions; });
  module.AddMoney(12, nullptr);
  // Long enough for the 0.2 s of spawning and the 1.5 s callback delay, 1.7 s together.
  w.RunFor(2.0f);
  EXPECT_EQ(w.balance->PlayerMoneyCount(), 12);
  EXPECT_EQ(CoinWorld::Stored(), 12);
  EXPECT_EQ(lastSpawns, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(w.log.Contains("no balance set on the payer, paying to the global balance"));
  EXPECT_EQ(w.log.Count("no coin template to spawn"), 2u) << "12 coins: one visual of 6 and one of 6";
}

}  // namespace
}  // namespace CoinTest
