#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace fashion {
class Coordinate;
} // namespace fashion

namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

class AssetHandler;
class Diz;
class IUserModel;
namespace Park {
class ParkVirtualHom;
}

/// Where the two avatars' heads stand in the talk camera's picture, for the talk's balloons. Made on request; an
/// avatar that is missing has no place.
class CreatorShopObjectLayoutDataHolder final {
public:
    CreatorShopObjectLayoutDataHolder(Ref<Diz> userHom, Ref<Diz> creatorHom, Ref<Engine::Camera> camera);

    /// x and y in the pixels of the camera's picture, z the distance from the camera; none without the avatar.
    std::optional<Vec3> GetScreenPositionUserHom() const { return ScreenPositionOf(userHom, userHomHeadBone); }
    std::optional<Vec3> GetScreenPositionCreatorHom() const { return ScreenPositionOf(creatorHom, creatorHomHeadBone); }

private:
    std::optional<Vec3> ScreenPositionOf(const Ref<Diz>& hom, const Ref<Node>& headBone) const;

    Ref<Diz> userHom;
    Ref<Node> userHomHeadBone;
    Ref<Diz> creatorHom;
    Ref<Node> creatorHomHeadBone;
    Ref<Engine::Camera> camera;
};

/// The small stage at the top of a creator shop: the creator's avatar object, the shop's set and an optional ground,
/// loaded as island items under this node. The object camera draws it for the shop's main screen and the talk camera
/// for the talk, where the player's own avatar joins the creator and both stand at the park's size.
class CreatorShopObjectLayouter final : public Component {
public:
    /// The depth at which both avatars stand.
    static constexpr float HomPositionZ = -1;
    /// The size of avatars in the park, and on the stage during the talk.
    static constexpr float TalkScale = 0.75f;

    void Describe(Fields& fields) override;

    /// Loads the objects one after another; an empty id or one that loads nothing is left out.
    Task<> Init(Ref<AssetHandler> assets, std::string homObjectId, std::string storeObjectId);
    /// The worn items that the creator's avatar needs; none without one.
    std::vector<std::string> GetResources() const;
    Task<> CreateCreatorHom();
    /// Builds the player's avatar for the talk, once.
    Task<> CreateUserHom(const IUserModel& userModel);
    void DisposeUserHom();
    void UpdateScaleCreatorHom(bool isTalk);
    void SetRenderTexture(Ref<Engine::RenderTexture> texture, bool isTalk);
    void ReleaseRenderTexture(bool isTalk);

    /// The creator's avatar, or null when the stage has none.
    Ref<Diz> CreatorHom() const;
    const Ref<Diz>& UserHom() const { return userHom; }
    /// The heads of both avatars as the talk camera sees them now.
    CreatorShopObjectLayoutDataHolder GetLayoutDataHolder() const;

    /// The first node, depth first, named as an avatar's head bone.
    static Ref<Node> FindHeadBone(Node& root);

protected:
    void OnDestroy() override;

private:
    Task<Ref<Node>> LoadAsync(std::string assetName);
    Task<> CreateUserHomAsync(::fashion::Coordinate coordinate, std::vector<Color> colors);
    Engine::Camera* CameraOf(bool isTalk) const;

    Ref<Engine::Camera> objectCamera;
    Ref<Engine::Camera> talkCamera;
    Ref<Node> userHomHolder;
    std::string groundId;
    Weak<AssetHandler> assetHandler;
    Ref<Park::ParkVirtualHom> creatorHom;
    Ref<Diz> userHom;
};

/// Whatever holds a creator shop's stage: its scene.
class IGetCreatorShopObjectLayouter {
public:
    virtual const Ref<CreatorShopObjectLayouter>& GetCreatorShopObjectLayouter() const = 0;

protected:
    ~IGetCreatorShopObjectLayouter() = default;
};

} // namespace Verant::Pomlet
