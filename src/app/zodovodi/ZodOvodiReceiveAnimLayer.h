#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Color.h"

#include <vector>

namespace Engine {
class Animator;
class RectTransform;
} // namespace Engine
namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {

class DirUzoVevizave;
class Q7Image;
class Q7RawImage;

/// The player's Diz receives a new trick: it steps into view, the trick's light plays over it with a white flash,
/// and it stays on screen behind the popup that names the trick until the caller lets it leave.
class ZodOvodiReceiveAnimLayer final : public AbstractSubLayer {
public:
    /// Fails when the Diz cannot be built; the caller goes on all the same.
    Task<> Play(::fashion::Coordinate coordinate, std::vector<Color> pomletColors);
    /// The Diz leaves its view.
    Task<> PlayOut();

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    void OnBack(BackReason) override {}
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnDestroy() override;

private:
    void CreateRenderer();
    Task<> CreateHom(::fashion::Coordinate coordinate, std::vector<Color> pomletColors);

    Ref<Q7RawImage> homImage;
    Ref<Engine::RectTransform> background;
    Ref<Q7Image> fadeImage;
    Ref<Engine::Animator> effectAnimator;
    float orthographicSize = 7;
    Ref<DirUzoVevizave> homRenderer;
};

} // namespace Verant::Pomlet
