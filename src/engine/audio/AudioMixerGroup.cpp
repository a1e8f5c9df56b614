/*
 * Turns levels into factors, multiplied up through the parents on each call. Every change is
 * signalled down the tree, as each group repeats its parent's signal.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace Engine {

AudioMixerGroup::AudioMixerGroup(std::string path, Ref<AudioMixerGroup> above)
    : path(std::move(path)), parent(std::move(above))
{
    if (parent)
        parent->gainChanged.Connect(this, [this] { gainChanged.Emit(); });
}

void AudioMixerGroup::SetDecibels(float level)
{
    decibels = level;
    gainChanged.Emit();
}

float AudioMixerGroup::Gain() const
{
    // -20 gives 0.1; -80 gives exactly 0, not 0.0001.
    const float own = decibels > SilentDecibels ? std::pow(10.0F, decibels / 20) : 0;
    return parent ? own * parent->Gain() : own;
}

} // namespace Engine
