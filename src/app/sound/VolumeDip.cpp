/*
 * Records the set levels of music and surroundings, lowers each to the ceiling, and writes the
 * recorded values back through `Restore`.
 */
#include "app/sound/VolumeDip.h"

#include "app/sound/ISoundHandler.h"

#include <algorithm>

namespace Verant::Pomlet {

VolumeDip::VolumeDip(Volume& volume, float ceiling)
    : volume(&volume), bgm(volume.SetLevel(Volume::Type::Bgm)), environment(volume.SetLevel(Volume::Type::Environment))
{
    // A set level of 0.3 under a ceiling of 0.5 stays 0.3.
    volume.ChangeVolume(Volume::Type::Bgm, std::min(bgm, ceiling));
    volume.ChangeVolume(Volume::Type::Environment, std::min(environment, ceiling));
}

VolumeDip::VolumeDip(ISoundHandler& sound, float ceiling) : VolumeDip(sound.GetVolume(), ceiling)
{
    owner = Weak<ISoundHandler>(sound);
    owned = true;
}

VolumeDip::~VolumeDip()
{
    Restore();
}

void VolumeDip::Restore()
{
    // A dip built on a bare Volume has no `owner`, so `owned` keeps that from counting as expired.
    if (!volume || (owned && !owner)) {
        volume = nullptr;
        return;
    }
    volume->ChangeVolume(Volume::Type::Bgm, bgm);
    volume->ChangeVolume(Volume::Type::Environment, environment);
    volume = nullptr;
}

} // namespace Verant::Pomlet
