#include "app/sound/VolumeDip.h"

#include <algorithm>

namespace Verant::Pomlet {

VolumeDip::VolumeDip(Volume& volume, float ceiling)
    : volume(&volume), bgm(volume.SetLevel(Volume::Type::Bgm)), environment(volume.SetLevel(Volume::Type::Environment))
{
    volume.ChangeVolume(Volume::Type::Bgm, std::min(bgm, ceiling));
    volume.ChangeVolume(Volume::Type::Environment, std::min(environment, ceiling));
}

VolumeDip::~VolumeDip()
{
    Restore();
}

void VolumeDip::Restore()
{
    if (!volume)
        return;
    volume->ChangeVolume(Volume::Type::Bgm, bgm);
    volume->ChangeVolume(Volume::Type::Environment, environment);
    volume = nullptr;
}

} // namespace Verant::Pomlet
