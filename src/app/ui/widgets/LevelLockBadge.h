#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// The lock on a button whose feature the player's level has not opened yet: a padlock with the level that opens it in
/// the button's corner, over the button's disabled look, which leaves the badge its own colours. The button still takes
/// taps, which tell the player why.
class LevelLockBadge final : public UiComponent {
public:
    /// Locks the button that holds the badge while `level` is below `needed`, and unlocks it from there on.
    void Show(int needed, int level);
    bool IsLocked() const { return locked; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    /// A graphic of the badge and the colours it was made with.
    struct Look {
        Weak<Graphic> graphic;
        Color color;
        Color fill;
        Color border;
    };

    Ref<Text> levelText;
    std::vector<Look> looks;
    bool locked = false;
};

} // namespace Verant::Pomlet
