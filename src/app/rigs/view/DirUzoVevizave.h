#pragma once

#include "app/rigs/AvatarDef.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/view/RigRawRenderer.h"

namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {

/// A live avatar inside a screen, drawn by its own camera into a texture; the trick-received animation shows it.
class DirUzoVevizave final : public RigRawRenderer {
public:
    DirUzoVevizave(float orthographicSize, Vec2Int textureSize);

    /// Builds the avatar and puts it in place of the one shown; fails, keeping that one, when the factory fails.
    Task<> CreateHomAsync(fashion::Coordinate coordinate, std::vector<Color> pomletColors,
                          AvatarDef::Direction direction, Vec2 offset);
    Ref<Diz> GetHom() const { return hom; }

    void PlayAnimation(Diz::AnimationTypeExtend type, bool loop, Callback<> onFinish = nullptr);
    /// Plays the type once, cut in at once, and calls `onComplete` at its end.
    void PlayAnimation(Diz::AnimationTypeExtend type, Callback<> onComplete)
    {
        PlayAnimation(type, false, std::move(onComplete));
    }
    /// Enables (true) or stops (false) the avatar's animator.
    void PauseAnimation(bool run);
    float GetScale() const;
    void SetScale(float scale);
    void ChangeDirection();
    void SetColor(AvatarDef::ColorType type, const std::vector<Color>& colors);
    void PlayOutAnimation() { PlayOutSequence(); }
    void Dispose() override;

private:
    void SetSpringBonesPaused(bool paused) override;
    void SetCharacterScale(float scale) override { SetScale(scale); }
    Rect CharacterBounds() override;

    Ref<Diz> hom;
};

} // namespace Verant::Pomlet
