#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixerGroup.h"

#include <map>
#include <string_view>
#include <vector>

namespace Engine {

/// A tree of groups whose levels are set through named parameters. Loads from a .mixer file of nested elements:
/// `<Group name="Master" parameter="MasterVolume"> <Group name="Bgm" parameter="BgmVolume"/> </Group>`.
class AudioMixer final : public Asset {
public:
    /// Adds a group below `parent`, or at the top. An empty parameter name exposes nothing.
    Ref<AudioMixerGroup> AddGroup(std::string_view name, const std::string& parameter = {},
                                  const Ref<AudioMixerGroup>& parent = nullptr);

    /// The first group whose path is this ("Master/Bgm") or ends in it ("Bgm"). Empty if there is none.
    Ref<AudioMixerGroup> FindGroup(std::string_view path) const;

    /// The level of the group that has the parameter. Both throw an `Error` if none has.
    float Decibels(std::string_view parameter) const { return Exposed(parameter).Decibels(); }
    void SetDecibels(std::string_view parameter, float level) { Exposed(parameter).SetDecibels(level); }

private:
    AudioMixerGroup& Exposed(std::string_view parameter) const;

    std::vector<Ref<AudioMixerGroup>> groups;
    std::map<std::string, Ref<AudioMixerGroup>, std::less<>> parameters;
};

} // namespace Engine
