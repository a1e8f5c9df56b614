#pragma once

#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {

/// An element of a screen that the season may change, found by its tag.
class SeasonalTarget : public Component {
public:
    std::string Tag;
    /// Changes even while the player has switched seasonal looks off.
    bool IsIgnoreDisableSetting = true;

    RectTransform* Rect() const;
    Engine::Graphic* TargetGraphic() const;
    /// The element's least size in a layout, for layout targets; null for others.
    virtual RectTransform* LayoutElement() const { return nullptr; }

    void Describe(Fields& fields) override;

private:
    mutable Ref<RectTransform> rect;
    mutable Ref<Engine::Graphic> graphic;
};

/// A target whose size is its least size in a layout.
class SeasonalLayoutTarget final : public SeasonalTarget {
public:
    RectTransform* LayoutElement() const override { return Rect(); }
};

/// The seasonal targets of a screen, and the place that applies commands to them.
///
///     const auto commands = SeasonalCommandParser::Parse(Master().Seasonal().GetSeasonalSetting("CommonUI"));
///     seasonalTargets->Apply(commands);
class SeasonalTargetManager final : public Component {
public:
    void Apply(const SeasonalCommands& commands) const;
    void ApplyWhereType(const SeasonalCommands& commands, const std::vector<std::string>& types) const;
    void ApplyWhereTag(const SeasonalCommands& commands, const std::vector<std::string>& tags) const;
    std::vector<SeasonalTarget*> SelectTargetByTag(std::string_view tag) const;

    void Describe(Fields& fields) override;

private:
    void ApplyOne(const SeasonalCommandBase& command) const;

    std::vector<Ref<SeasonalTarget>> targets;
};

} // namespace Verant::Pomlet
