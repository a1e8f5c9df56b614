/*
 * Builds a mixer from nested XML and looks its groups up by path or by parameter. The loader walks
 * the document from the root and adds each group before its children, since a child needs its
 * parent's `Ref` and path. The mixer itself keeps a flat list in order of creation and a map of
 * parameters; the tree lives in the groups' links to their parents.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Xml.h"

#include <algorithm>

namespace Engine {

namespace {

void AddGroups(AudioMixer& mixer, const XmlElement& element, const Ref<AudioMixerGroup>& parent, std::string_view file)
{
    // The root element is checked like the rest, so a file has a single top group.
    if (element.name != "Group" || element.Get("name").empty())
        throw AssetError("{0}:{1}: a mixer holds only <Group> elements, each with a name", file, element.line);
    const auto group = mixer.AddGroup(element.Get("name"), element.Get("parameter"), parent);
    for (const XmlElement& child : element.children)
        AddGroups(mixer, child, group, file);
}

Ref<AudioMixer> LoadMixer(const AssetFile& file)
{
    auto mixer = Make<AudioMixer>();
    AddGroups(*mixer, ParseXml(file.ReadBytes(), file.path), nullptr, file.path);
    return mixer;
}

} // namespace

REGISTER_ASSET_LOADER(AudioMixer, ".mixer", LoadMixer);

Ref<AudioMixerGroup> AudioMixer::AddGroup(std::string_view name, const std::string& parameter,
                                          const Ref<AudioMixerGroup>& parent)
{
    auto group = Make<AudioMixerGroup>((parent ? parent->Path() + '/' : "").append(name), parent);
    // `emplace` leaves the first holder of the name in place, and the throw comes before the new
    // group joins the list.
    if (!parameter.empty() && !parameters.emplace(parameter, group).second)
        throw Error("Two mixer groups have the parameter {0}.", parameter);
    return groups.emplace_back(std::move(group));
}

Ref<AudioMixerGroup> AudioMixer::FindGroup(std::string_view path) const
{
    // The slash put before both sides makes only whole names match: "Bgm" finds "Master/Bgm" but
    // not "Master/OldBgm", and a full path still finds itself.
    const std::string ending = "/" + std::string(path);
    const auto found =
        std::ranges::find_if(groups, [&](auto& group) { return ('/' + group->Path()).ends_with(ending); });
    return found != groups.end() ? *found : nullptr;
}

AudioMixerGroup& AudioMixer::Exposed(std::string_view parameter) const
{
    const auto found = parameters.find(parameter);
    if (found == parameters.end())
        throw Error("The mixer has no parameter {0}.", parameter);
    return *found->second;
}

} // namespace Engine
