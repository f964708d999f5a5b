#pragma once
// The default text form of values in the game's log lines: booleans "True" /
// "False"; floats with up to 7 significant digits and no trailing zeros
// ("0.5", "100", "3.141593"); vectors "(x, y, z)" with two decimals.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TextForm {

std::string Of(bool value);
std::string Of(int value);
std::string Of(float value);
// Up to 15 significant digits, otherwise as floats.
std::string Of(double value);
std::string Of(Engine::Vector2 value);
std::string Of(Engine::Vector3 value);
inline const std::string& Of(const std::string& value) { return value; }

}  // namespace TextForm
