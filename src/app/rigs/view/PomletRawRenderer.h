#pragma once

#include "app/rigs/AvatarDef.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/rigs/view/RigRawRenderer.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class Pomlet;

/// A live creature inside a screen, drawn by its own camera into a texture: recipes, the colour and size screens,
/// the hidden shop's creature detail and the shared pet room's colour screen show it.
class PomletRawRenderer final : public RigRawRenderer {
public:
    PomletRawRenderer(float orthographicSize, Vec2Int textureSize);

    /// Builds the creature and puts it in place of the one shown; fails, keeping that one, when the factory does.
    Task<> CreatePomletAsync(std::string pomletId, std::vector<std::string> itemIds, AvatarDef::Direction direction,
                             Vec2 offset);
    /// Builds the creature as `CreatePomletAsync` does, and tells whether it shows now: one that cannot be made, as
    /// when its body's load failed, leaves the view as it was, for a screen that goes on without it.
    Task<bool> TryCreatePomletAsync(std::string pomletId, std::vector<std::string> itemIds,
                                    AvatarDef::Direction direction, Vec2 offset);
    Ref<Pomlet> GetPomlet() const { return pomlet; }

    void PlayAnimation(PomletAnimationType type, bool loop, Callback<> onFinish = nullptr);
    /// Plays the type once, cut in at once, and calls `onComplete` at its end.
    void PlayAnimation(PomletAnimationType type, Callback<> onComplete)
    {
        PlayAnimation(type, false, std::move(onComplete));
    }
    void PauseAnimation(bool run);
    float GetScale() const;
    void SetScale(float scale);
    void SetWrapperScale(float scale);
    void ChangeDirection();
    BodyColors GetColor() const;
    void SetColor(const BodyColors& colors);
    std::vector<int> GetHsvColorIndices() const;
    void PlayOutAnimation() { PlayOutSequence(); }
    const Ref<Node>& PomletWrapper() const { return Wrapper(); }
    void Dispose() override;

private:
    void SetSpringBonesPaused(bool paused) override;
    void SetCharacterScale(float scale) override { SetScale(scale); }
    Rect CharacterBounds() override;

    Ref<Pomlet> pomlet;
};

} // namespace Verant::Pomlet
