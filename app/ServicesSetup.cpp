/*
 * Creates the service implementations for a run and hands them to their global install points. The
 * publisher and social services are the same in both modes, while the haptic one depends on
 * headless. Each recorder gets its file before its service is installed, so no call can arrive
 * ahead of it.
 */
#include "app/ServicesSetup.h"

#include <memory>

#include "engine/platform/DataFolder.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SocialSdk.h"

namespace App {
namespace {
// Weak, so this pointer does not keep the haptics alive after UninstallServices. It stays empty in
// a headless run, which makes OpenServiceDevices do nothing there.
std::weak_ptr<Engine::Platform::SdlHaptics> g_deviceHaptics;
}  // namespace

void InstallServices(bool headless) {
  using namespace Engine::Platform;
  auto progress = std::make_shared<LocalProgressManager>(DataFolder::File("publisher-progress.json"));
  progress->Recorder().SetFile(DataFolder::File("publisher-calls.jsonl"));
  ServiceHub::Install(progress);

  auto social = std::make_shared<LocalSocialSdk>();
  social->Recorder().SetFile(DataFolder::File("social-calls.jsonl"));
  Social::Install(social);

  if (headless) {
    auto haptics = std::make_shared<RecordingHaptics>();
    haptics->Recorder().SetFile(DataFolder::File("haptics-calls.jsonl"));
    Haptics::Install(haptics);
  } else {
    auto haptics = std::make_shared<SdlHaptics>();
    g_deviceHaptics = haptics;
    Haptics::Install(haptics);
  }
}

void OpenServiceDevices() {
  if (auto haptics = g_deviceHaptics.lock()) haptics->OpenDevice();
}

void UninstallServices() {
  using namespace Engine::Platform;
  ServiceHub::Install(nullptr);
  Social::Install(nullptr);
  Haptics::Install(nullptr);
}

}  // namespace App
