#pragma once
// The settings stream for {EnableAudio: false, EnableTaptic: true} with the
// game's default library name, byte for byte, and small helpers around it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/gamedata/SettingData.h"

namespace SettingsTest {

inline const char* const kDefaultStreamHex =
    "00 01000000 ffffffff 01000000 00000000"  // header: root 1, no headers, version 1.0
    "0c 02000000 41"                          // library 2, name of 65 bytes:
    "4d696d696348656973742c2056657273696f6e3d312e302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b65"
    "79546f6b656e3d6e756c6c"                  // "MimicHeist, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
    "05 01000000 21"                          // class, object 1, name of 33 bytes:
    "4f726c69782e47616d65446174612e4c6f616465722e53657474696e6744617461"  // "Orlix.GameData.Loader.SettingData"
    "02000000"                                // two members
    "0b 456e61626c65417564696f"               // "EnableAudio"
    "0c 456e61626c65546170746963"             // "EnableTaptic"
    "00 00"                                   // both primitive
    "01 01"                                   // both Boolean
    "02000000"                                // library 2
    "00 01"                                   // EnableAudio false, EnableTaptic true
    "0b";                                     // message end

inline std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// The settings stream for the given values, as the game writes it.
inline std::vector<uint8_t> SettingsBytes(bool audio, bool taptic) {
  std::vector<Engine::Serial::NrbfValue> values{audio, taptic};
  return Engine::Serial::NrbfWriter::Write(Orlix::GameData::Loader::SettingData::Schema(),
                                           Orlix::GameData::Loader::BaseGameData::DefaultLibraryName, values);
}

// Reads a settings stream strictly; fails the calling test when it is not one.
inline Engine::Serial::NrbfReadResult ReadSettings(const std::vector<uint8_t>& bytes) {
  const auto& schema = Orlix::GameData::Loader::SettingData::Schema();
  return Engine::Serial::NrbfReader::Read(bytes, {&schema, 1});
}

}  // namespace SettingsTest
