#pragma once

#include "app/Prelude.h"
#include "app/sound/Volume.h"

namespace Verant::Pomlet {

class ISoundHandler;

/// Turns the music and the surroundings down to at most `ceiling` while a scripted call plays, and gives back the
/// levels that had been set exactly once: on `Restore`, or when the dip goes away. A level that the player had muted
/// or set lower is left where it was.
class VolumeDip {
public:
    VolumeDip(Volume& volume, float ceiling);
    /// The same over the sound handler's levels, which it leaves alone once the handler has gone, as at the end of a
    /// run that the call outlived.
    VolumeDip(ISoundHandler& sound, float ceiling);
    ~VolumeDip();
    VolumeDip(const VolumeDip&) = delete;
    VolumeDip& operator=(const VolumeDip&) = delete;

    void Restore();
    /// Forgets the levels without touching the mixer, as the game ends and its sound may already be gone.
    void Release() { volume = nullptr; }

private:
    Weak<ISoundHandler> owner;
    bool owned = false;
    Volume* volume;
    float bgm;
    float environment;
};

} // namespace Verant::Pomlet
