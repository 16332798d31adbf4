/*
 * Reads two integer preferences; a missing key counts as 1.
 */
#pragma once

#include "player/ProfileKeys.h"

inline int SoundOn(const PlayerPrefs& prefs) { return prefs.GetInt("Sound", 1); }
inline int MusicOn(const PlayerPrefs& prefs) { return prefs.GetInt(ProfileKeys::Music.name, 1); }
