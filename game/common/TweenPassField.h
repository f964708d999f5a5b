#pragma once
// Lets authoring data name a tween update kind ("Normal", "Late", "Fixed")
// in a field of type Engine::TweenPass.
#include "engine/core/Reflection.h"
#include "engine/tween/TweenTypes.h"

MH_ENUM(Engine::TweenPass, {"Normal", 0}, {"Late", 1}, {"Fixed", 2})
