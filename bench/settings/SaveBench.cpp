// What Save() costs the main thread, next to the work it hands to the
// worker. BM_SaveCall is the number that matters for frame time; the
// reference rows show what the main thread would pay without the worker.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/serial/NrbfWriter.h"
#include "game/gamedata/GameDataHandler.h"
#include "game/gamedata/SettingData.h"
#include "support/TempFolder.h"

namespace {

using Orlix::GameData::Loader::GameDataHandler;
using Orlix::GameData::Loader::SettingData;

// Main-thread cost of one Save(): snapshot, encode, hand over. The worker
// coalesces, so back-to-back calls never queue up.
void BM_SaveCall(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  TestSupport::TempFolder dir;
  GameDataHandler<SettingData> handler(dir.File("SettingData.dat"), std::make_shared<SettingData>());
  bool flip = false;
  for (auto _ : state) {
    handler.Value()->EnableAudio = (flip = !flip);
    handler.Save();
  }
  handler.WaitForPendingSave();
}
BENCHMARK(BM_SaveCall);

// Reference: encoding alone.
void BM_EncodeOnly(benchmark::State& state) {
  SettingData data;
  for (auto _ : state) {
    auto bytes = Engine::Serial::NrbfWriter::Write(SettingData::Schema(),
                                                   Orlix::GameData::Loader::BaseGameData::DefaultLibraryName,
                                                   data.ToNrbf());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeOnly);

// Reference: the durable write the worker does (temporary file, flush,
// rename, folder flush), which a synchronous save would put on the frame.
void BM_SynchronousDurableWrite(benchmark::State& state) {
  TestSupport::TempFolder dir;
  SettingData data;
  auto bytes = Engine::Serial::NrbfWriter::Write(
      SettingData::Schema(), Orlix::GameData::Loader::BaseGameData::DefaultLibraryName, data.ToNrbf());
  std::string error;
  for (auto _ : state)
    if (!Engine::Platform::SafeFile::WriteAtomically(dir.File("SettingData.dat"), bytes, error))
      state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SynchronousDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
