#pragma once

#include "engine/core/Signal.h"

#include <string>

namespace Engine {

/// One fader of a mixer. A source that is routed through it is scaled by its level and by those of the groups above.
class AudioMixerGroup final : public Object {
public:
    /// At this level and below nothing is heard.
    static constexpr float SilentDecibels = -80;

    AudioMixerGroup(std::string path, Ref<AudioMixerGroup> parent);

    const std::string& Path() const { return path; }
    float Decibels() const { return decibels; }
    void SetDecibels(float level);

    /// The factor on a source's samples, with the groups above.
    float Gain() const;

    Signal<> gainChanged;

private:
    std::string path;
    Ref<AudioMixerGroup> parent;
    float decibels = 0;
};

} // namespace Engine
