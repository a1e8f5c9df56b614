#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class RawImage;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopObjectLayouter;

/// Shows the creator's stage in a picture of the shop: once the layout has sized the picture it makes a texture of
/// that size and has the stage's object camera, or its talk camera, draw into it. The camera lets go of the texture
/// when the picture goes.
class CreatorShopViewRenderController final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Ends when the camera draws into the picture; without a stage it ends at once and the picture stays empty.
    Task<> Init(Ref<CreatorShopObjectLayouter> layouter, bool isTalk);
    const Ref<Engine::RenderTexture>& Texture() const { return texture; }
    const Ref<Engine::RawImage>& Image() const { return image; }

protected:
    void OnDestroy() override;

private:
    void Release();

    Ref<Engine::RawImage> image;
    Ref<Engine::RenderTexture> texture;
    Weak<CreatorShopObjectLayouter> layouter;
    bool isTalk = false;
};

} // namespace Verant::Pomlet
