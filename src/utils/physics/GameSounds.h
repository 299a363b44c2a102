#pragma once
// The sound player of the root, or none (a practice screen built without the root).
#include "Main.h"
#include "utils/SoundManager.h"

inline SoundManager* gameSounds(Main* app) { return app && app->mSoundManager ? app->mSoundManager.get() : nullptr; }
