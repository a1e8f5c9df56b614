#pragma once

#include "app/assets/AssetHandler.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "engine/render/Bitmap.h"
#include "fashion/fashion.pb.h"
#include "support/EngineTest.h"

#include <string>

namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

/// Builds avatars from the bundles that the build packed, and photographs them on cream paper.
class AvatarFixture : public EngineTest {
protected:
    static constexpr int PictureWidth = 360;
    static constexpr int PictureHeight = 600;
    /// World units from the middle of the picture to its top.
    static constexpr float HalfHeight = 5.8f;

    AvatarFixture();
    void TearDown() override;

    /// The face of the sample world's new player with its default clothes.
    static ::fashion::Coordinate BasicOutfit();
    /// Puts an item on the outfit's slot for its kind, in stacking order.
    static void Wear(::fashion::Coordinate& coordinate, const std::string& slot, const std::string& id);

    Ref<Diz> Build(const ::fashion::Coordinate& coordinate, std::vector<Color> pomletColors = {});
    /// The rig's picture after another frame; (0, 0) of the world is at the bottom middle, 0.3 units up.
    Bitmap Picture();
    /// The colour at a world point of the last picture.
    Rgba8 At(const Bitmap& picture, float x, float y) const;
    void Save(const Bitmap& picture, const std::string& name) const;

    Ref<AssetHandler> assets;
    Ref<Camera> camera;
    Ref<RenderTexture> target;
};

} // namespace Verant::Pomlet
