/*
 * Turns a screen type into its template through groups that each have a cache limit. A group has
 * to be registered before Get can serve its types. Get then asks the group for a kept template,
 * loads one on a miss, and releases from the resources whatever the group pushes out to make room.
 */
#include "app/core/layer/SubLayerSourceRepository.h"

#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

// Nothing past the eighth character is looked at, so a path such as ui/debugger/x counts as well.
bool IsDebugScreen(SubLayerType type)
{
    const std::string_view path = ToResourcePath(type);
    return path.size() >= 8 && EqualsIgnoringCase(path.substr(0, 8), "UI/Debug");
}

} // namespace

void SubLayerSourceRepository::AddRepository(const std::vector<SubLayerType>& types, int cacheLimit)
{
    std::vector<SubLayerType> kept;
    std::ranges::copy_if(types, std::back_inserter(kept), [](SubLayerType type) { return !IsDebugScreen(type); });
    repositories.emplace_back(std::move(kept), cacheLimit);
}

void SubLayerSourceRepository::AddDebugRepository()
{
    std::vector<SubLayerType> debug;
    for (int value = 0; value < SubLayerTypeCount; ++value) {
        if (IsDebugScreen(static_cast<SubLayerType>(value)))
            debug.push_back(static_cast<SubLayerType>(value));
    }
    // Taken before the move, which may leave the list empty. A limit equal to the group's size
    // leaves room for every debug template.
    const int count = static_cast<int>(debug.size());
    repositories.emplace_back(std::move(debug), count);
}

SubLayerSourceRepository::Group* SubLayerSourceRepository::GetRepository(SubLayerType type)
{
    // The first group registered with the type wins, and so does its cache limit.
    for (Group& group : repositories) {
        if (group.ContainsKey(type))
            return &group;
    }
    Log::Warning("{0} : unregistered key.", EnumName(type));
    return nullptr;
}

Ref<Template> SubLayerSourceRepository::Get(SubLayerType type)
{
    Group* group = GetRepository(type);
    if (!group)
        return nullptr;
    if (std::optional<Ref<Template>> cached = group->TryGet(type))
        return *cached;
    Ref<Template> loaded = Load(type);
    // A failed load is not kept, so the next Get tries again.
    if (!loaded)
        return nullptr;
    if (auto evicted = group->Add(type, loaded)) {
        // The resources keep a template too: it goes with the group's copy unless a screen still needs it.
        evicted->second = nullptr;
        Resources::BuiltIn().Release<Template>(ToResourcePath(evicted->first));
    }
    return loaded;
}

Ref<Template> SubLayerSourceRepository::Load(SubLayerType type)
{
    const std::string_view path = ToResourcePath(type);
    Ref<Template> loaded = path.empty() ? nullptr : Resources::TryLoad<Template>(path);
    if (!loaded)
        Log::Warning("{0} : not found resource.", EnumName(type));
    return loaded;
}

} // namespace Verant::Pomlet
