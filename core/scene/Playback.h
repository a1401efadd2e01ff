#pragma once

#include <string>

#include "core/scene/HelloWorld.h"

// The playback steps that the row toggle and the unlock share; engine thread only.

// A play item in its idle state, playing its row's sound when activated.
engine::ImageMenuItem* createPlayItem(HelloWorld& scene);

// Stops the sound playing and puts the play item of the sound last started back to idle.
void stopCurrentSound(HelloWorld& scene);

// Counts a start, makes `playItem` the play item of the sound last started and plays `sound`, found
// under the resource directory, else the writable one. After a start from silence it offers the
// rate-the-app window once the count has reached the limit.
void startCountedSound(HelloWorld& scene, engine::ImageMenuItem* playItem, const std::string& sound, bool fromSilence);
