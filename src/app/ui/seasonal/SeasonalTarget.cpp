/*
 * Finds a screen's elements by tag and runs seasonal commands on them. The three Apply methods
 * differ only in which commands they let through; each hands them in list order to ApplyOne, which
 * selects the targets, checks the switch and executes. Where two commands change the same thing,
 * the later one stays.
 */
#include "app/ui/seasonal/SeasonalTarget.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <unordered_set>

namespace Verant::Pomlet {

REGISTER_COMPONENT(SeasonalTarget);
REGISTER_COMPONENT(SeasonalLayoutTarget);
REGISTER_COMPONENT(SeasonalTargetManager);

void SeasonalTarget::Describe(Fields& fields)
{
    auto& tag = Tag;
    auto& isIgnoreDisableSetting = IsIgnoreDisableSetting;
    FIELDS(tag);
    OPTIONAL_FIELDS(isIgnoreDisableSetting);
}

RectTransform* SeasonalTarget::Rect() const
{
    // Looked up at first use and kept; a lookup that finds nothing is tried again at the next
    // call.
    if (!rect)
        rect = GetNode().Get<RectTransform>();
    return rect.Get();
}

Graphic* SeasonalTarget::TargetGraphic() const
{
    if (!graphic)
        graphic = GetNode().Get<Graphic>();
    return graphic.Get();
}

void SeasonalTargetManager::Describe(Fields& fields)
{
    FIELDS(targets);
}

std::vector<SeasonalTarget*> SeasonalTargetManager::SelectTargetByTag(std::string_view tag) const
{
    std::vector<SeasonalTarget*> found;
    for (const Ref<SeasonalTarget>& target : targets) {
        // Empty references are passed over, and targets that share a tag are all returned.
        if (target && target->Tag == tag)
            found.push_back(target.Get());
    }
    return found;
}

void SeasonalTargetManager::ApplyOne(const SeasonalCommandBase& command) const
{
    const bool enabled = SeasonalUtils::IsEnable();
    // A command runs once for each matching target: a sound command asks for its sound twice with
    // two targets, and not at all with none.
    for (SeasonalTarget* target : SelectTargetByTag(command.Tag)) {
        if (enabled || target->IsIgnoreDisableSetting)
            command.Execute(*target);
    }
}

void SeasonalTargetManager::Apply(const SeasonalCommands& commands) const
{
    for (const auto& command : commands)
        ApplyOne(*command);
}

void SeasonalTargetManager::ApplyWhereType(const SeasonalCommands& commands,
                                           const std::vector<std::string>& types) const
{
    const std::unordered_set<std::string> wanted(types.begin(), types.end());
    for (const auto& command : commands) {
        // Type holds the name as the master wrote it, so "Image" does not let "ImageURL" through,
        // though both build the same class.
        if (wanted.contains(command->Type))
            ApplyOne(*command);
    }
}

void SeasonalTargetManager::ApplyWhereTag(const SeasonalCommands& commands, const std::vector<std::string>& tags) const
{
    const std::unordered_set<std::string> wanted(tags.begin(), tags.end());
    for (const auto& command : commands) {
        if (wanted.contains(command->Tag))
            ApplyOne(*command);
    }
}

} // namespace Verant::Pomlet
