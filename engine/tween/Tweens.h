#pragma once
// The tween library in one include: the manager, handles, sequences, eases
// and the transform shortcuts.
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
