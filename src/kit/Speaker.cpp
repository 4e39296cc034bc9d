// The speaker: a tone through the backend, and the record of it for the dump.

#include "kit/Speaker.h"

#include "kit/Events.h"
#include "kit/KitState.h"

namespace kit {

void Sound(int hz) {
    KitState& s = state();
    if (s.soundHz == hz) return;
    NoSound();
    if (hz <= 0) return;
    s.soundHz = hz;
    s.soundStart = clockNow();
    if (s.backend) s.backend->sound(hz);
}

void NoSound() {
    KitState& s = state();
    if (s.soundHz > 0) {
        s.sounds.push_back({s.soundHz, static_cast<uint32_t>(clockNow() - s.soundStart)});
        if (s.backend) s.backend->sound(0);
    }
    s.soundHz = 0;
}

void Beep(int hz, uint32_t ms) {
    Sound(hz);
    Delay(ms);
    NoSound();
}

}  // namespace kit
