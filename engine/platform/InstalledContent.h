#pragma once
// InstalledContent: where an installed game finds its content folder, as the
// platform has it (Engine::ContentFolder asks when neither --content,
// MH_CONTENT_DIR nor the source tree's content/ gives one).
//  - Phones: the package's assets, unpacked into content/ under the app's
//    internal storage on the first start and after an update
//    (ContentUnpacker).
//  - Desktops: content/ beside the executable, or share/mimic-heist/content
//    under the folder above it (an installed prefix).
#include <string>

namespace Engine::Platform {

class InstalledContent {
 public:
  // The folder, or empty (logged on a phone) when there is none.
  static std::string Find();
};

}  // namespace Engine::Platform
