#pragma once
// The PC speaker: a square wave on the audio device (silent without one),
// and every tone listed in the next dump.

#include <cstdint>

namespace kit {

// Until NoSound.
void Sound(int hz);
void NoSound();
// Sound, a Delay of ms, NoSound.
void Beep(int hz, uint32_t ms);

}  // namespace kit
