#pragma once

#include "app/Prelude.h"
#include "app/dressup/DressupDefine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine
namespace fashion {
class Coordinate;
}
namespace gacha_enum {
enum GachaType : int;
}

namespace Verant::Pomlet {

class DressupHom;
class MasterHandler;

/// The player's own avatar on a shop's try-on stage. It builds the avatar from a sample outfit, stands it where the
/// kind of gacha on show wants it, glides it between places, turns it, follows the zoom when the stage is drawn into
/// a picture, and answers taps; the try-on service dresses the `DressupHom` it holds. It never talks to the server.
/// The stage's places come from the scene's template:
///
///     <ShopHomController potSelectCell="32 30" potSingleCell="32 30" potDoubleCell="..." .../>
class ShopHomController final : public Component {
public:
    using Position = Dressup::Position;
    using GachaType = ::gacha_enum::GachaType;

    static constexpr std::string_view OrderInLayerName = "Pot";
    static constexpr int HomOrderInLayer = 2515;

    void SetHandler(MasterHandler& master) { masterHandler = &master; }
    /// Builds the avatar in `coordinate` at the first place of the type. A type without places fails before anything
    /// is built.
    Task<> CreateAsync(GachaType type, ::fashion::Coordinate coordinate, std::vector<Color> pomletColors);
    void Clear();
    /// Null while there is no avatar.
    DressupHom* GetHom() const;
    bool IsCreated() const { return isCreated; }

    /// Stands the avatar at the first place of the type; nothing before it is built.
    void UpdatePosition(GachaType type, bool force);
    /// The place of fashion gachas when `fashion`, of island gachas otherwise.
    void UpdateMixPosition(bool fashion, bool force);
    /// The shop's own place, raised and scaled; with `time` 0 at once.
    void UpdatePositionForShop(float offsetY, float offsetScale, float time);
    /// Glides to a place, or stands there at once with `force`.
    void UpdatePosition(const Position& position, bool force);
    /// The places of `count` avatars for a type. Throws `std::domain_error` for a type or count without places.
    std::vector<Position> GetPositions(GachaType type, int count = 1) const;
    static Position CreatePos(const Position& base, float offset);

    void Turn();
    /// Shows or hides the avatar's drawing; its moves go on.
    void Hide(bool isShow);
    void SetOrderInLayer(int order);
    void ResetOrderInLayer();
    /// The avatar under a point of the camera's picture.
    DressupHom* TryGetHitDurizoda(const Engine::Camera& camera, Vec2 screenPoint) const;

    /// Draws the stage into `texture` through `camera`, whose height and size follow `zoom` in [0, 1].
    void SetupRenderTextureMode(Ref<Engine::Camera> camera, Ref<Engine::RenderTexture> texture,
                                const Observable<float>& zoom, Callback<> updateRect);
    void DisposeRenderTextureMode();
    /// The avatar's rectangle in the picture, standing on its feet.
    std::vector<Rect> GetScreenPosition(float zoom) const;

    /// Dresses the avatar in a whole outfit.
    Task<> UpdateCoordinate(::fashion::Coordinate coordinate);
    /// Puts the outfit before the last change back on; nothing without one.
    Task<> UndoCoorinate();
    void SetDelegate(Callback<void(bool)> enableUndo, Callback<void(bool)> enableReset);
    bool AnimationPlaying() const;
    const Position& CurrentPosition() const { return currentPosition; }

    void Describe(Fields& fields) override;

protected:
    void OnDestroy() override;

private:
    /// The island's places, worked out from the cells once they are read.
    struct Places {
        Position select;
        std::vector<Position> single;
        std::vector<Position> doubles;
        std::vector<Position> triple;
        std::vector<Position> quadruple;
    };

    const Places& DerivedPlaces() const;
    /// Island places stand on grid cells; each is read as a whole cell.
    std::vector<Position> FromCells(const std::vector<Vec2>& cells,
                                    const std::vector<AvatarDef::Direction>& directions) const;
    void PlayIdle(float blend, bool loop, Callback<> onFinish = {});
    void StartZoom();
    void OnZoom(float zoom);

    // Scene configuration.
    std::vector<Position> leftSelectPosition;
    std::vector<Position> pairPosition;
    Vec2 potSelectCell{0};
    Vec2 potSingleCell{0};
    std::vector<Vec2> potDoubleCell;
    std::vector<Vec2> potTripleCell;
    std::vector<Vec2> potQuadrupleCell;
    float minZoomY = 5;
    float maxZoomY = 2;
    float minZoomSize = 10;
    float maxZoomSize = 2;

    mutable std::optional<Places> places;

    MasterHandler* masterHandler = nullptr;
    Ref<Engine::Camera> targetCamera;
    Ref<DressupHom> hom;
    Position currentPosition;
    float currentZoom = 0;
    float currentCameraY = 0;
    float currentCameraSize = 0;
    Callback<> updateRect;
    Callback<void(bool)> enableUndo;
    Callback<void(bool)> enableReset;
    std::optional<Engine::Sequence> animationSequence;
    Subscription zoomTimer;
    SubscriptionGroup disposables;
    bool isCreated = false;
    /// Counts the avatars asked for, so that one that arrives after it was cleared or replaced is dropped.
    std::uint64_t generation = 0;
};

} // namespace Verant::Pomlet
