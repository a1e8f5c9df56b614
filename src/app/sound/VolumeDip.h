#pragma once

#include "app/sound/Volume.h"

namespace Verant::Pomlet {

/// Turns the music and the surroundings down to at most `ceiling` while a scripted call plays, and gives back the
/// levels that had been set exactly once: on `Restore`, or when the dip goes away. A level that the player had muted
/// or set lower is left where it was.
class VolumeDip {
public:
    VolumeDip(Volume& volume, float ceiling);
    ~VolumeDip();
    VolumeDip(const VolumeDip&) = delete;
    VolumeDip& operator=(const VolumeDip&) = delete;

    void Restore();
    /// Forgets the levels without touching the mixer, as the game ends and its sound may already be gone.
    void Release() { volume = nullptr; }

private:
    Volume* volume;
    float bgm;
    float environment;
};

} // namespace Verant::Pomlet
