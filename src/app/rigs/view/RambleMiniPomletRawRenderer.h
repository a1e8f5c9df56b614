#pragma once

#include "app/rigs/AvatarDef.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/view/RigRawRenderer.h"

#include <string>

namespace Verant::Pomlet {

/// A live wandering creature inside a screen, drawn by its own camera into a texture: the numbered lottery shows
/// its prize this way. The small rig has no springs and no exit animation.
class RambleMiniPomletRawRenderer final : public RigRawRenderer {
public:
    using AnimationType = RambleMiniPomlet::AnimationType;

    RambleMiniPomletRawRenderer(float orthographicSize, Vec2Int textureSize);

    /// Builds the creature of an island item in place of the one shown; fails, keeping that one, when there is none.
    Task<> CreateRambleMiniPomletAsync(std::string itemId, AvatarDef::Direction direction, Vec2 offset);
    Ref<RambleMiniPomlet> GetRambleMiniPomlet() const { return rambleMiniPomlet; }

    void PlayAnimation(AnimationType type, bool loop, Callback<> onFinish = nullptr);
    /// Plays the type once, cut in at once, and calls `onComplete` at its end.
    void PlayAnimation(AnimationType type, Callback<> onComplete) { PlayAnimation(type, false, std::move(onComplete)); }
    void PauseAnimation(bool run);
    float GetScale() const;
    void SetScale(float scale);
    void SetWrapperScale(float scale);
    void ChangeDirection();
    const Ref<Node>& RambleMiniPomletWrapper() const { return Wrapper(); }
    void Dispose() override;

private:
    void SetCharacterScale(float scale) override { SetScale(scale); }
    Rect CharacterBounds() override;

    Ref<RambleMiniPomlet> rambleMiniPomlet;
};

} // namespace Verant::Pomlet
