#pragma once

#include "app/Prelude.h"
#include "app/luckyjumbo/LuckyJumboPrizeDisplaySettings.h"
#include "app/luckyjumbo/sample/LuckyJumboSampleGestureController.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

#include <string>
#include <vector>

namespace Engine {
class Camera;
class RawImage;
} // namespace Engine
namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {

class CellMap;
class IGetLuckyJumboHandlers;
class IslandHom;
class IslandPomlet;
class IslandRambleMiniPomlet;
class RambleMiniPomlet;
class RambleMiniPomletHolder;
class RambleMiniPomletRawRenderer;

/// What the prize samples show: the avatar's outfit, the sample creature and the wandering prize creatures.
struct CreatureInfo {
    std::shared_ptr<const ::fashion::Coordinate> HomCoordinate;
    std::string PomletId;
    std::vector<std::string> PrizeRambleIds;
};

/// Makes, moves and releases the lottery's prize creatures: the main screen's picture of the prizes, each at its
/// authored place replaying its animation, drawn by a camera of its own into the picture's texture; and the live
/// samples of the prize screen, an avatar in the prize outfit, the sample creature and the wandering prize
/// creatures, which the player can pick up and drag. The samples are made once a visit and woken at each opening.
class LuckyJumboSampleCreatureController final : public Component, public ILuckyJumboGestureCreatureController {
public:
    /// The prize picture's camera shows this much of the world above and below its middle.
    static constexpr float TopPomletCameraOrthoSize = 6.0f;
    /// The screen height in pixels for which the creature camera's size is authored.
    static constexpr float BaseHeight = 1335;

    /// Every creature made here has this scale.
    static constexpr float CreatureScale = 1.0f;

    LuckyJumboSampleCreatureController();
    ~LuckyJumboSampleCreatureController() override;

    /// Keeps the handlers and the camera, and fits the camera to the screen.
    void Init(IGetLuckyJumboHandlers& handlers, const Ref<Camera>& creatureCamera);
    /// Draws the prizes of these items into the image, at the image's own size.
    void CreatePrizeRawImage(const std::vector<std::string>& itemIdList, const Ref<RawImage>& image);
    /// Makes the samples behind the loading indicator, or wakes the wanderers when they are there.
    Task<> PrepareSampleCreatures(CreatureInfo info);
    /// The sample screen's interface units per pixel and its background's rectangle.
    void SetLayerElement(float scaleFactor, Rect imageRect);
    /// Stops the wanderers and scatters them, as the sample screen closes.
    void ResetRamblePomletPosition();
    /// Releases every creature made here, and the prize picture.
    void Unload();

    void OnCreatureScrollStarted(Vec2 screenPoint) override;
    void OnCreatureScroll(Vec2 screenPoint, Vec3 delta) override;
    void OnCreatureScrollCompleted(Vec3 point) override;

    /// Whether the samples for `info` are there: the two and one wanderer for each kind of prize.
    bool IsCreatureCreated(const CreatureInfo& info) const;
    const std::vector<Ref<IslandRambleMiniPomlet>>& RambleMiniPomlets() const { return rambleMiniPomlets; }
    /// The world point under a screen point, through the creature camera.
    Vec3 WorldPointOf(Vec2 screenPoint) const;

    void Describe(Fields& fields) override;

protected:
    void OnDestroy() override;

private:
    void InitCameraByScreen();
    std::vector<LuckyJumboPrizeDisplaySettings::Prize> GetPrizeDisplayInfo(const std::vector<std::string>& ids) const;
    Task<> CreateStableMiniPomlet(LuckyJumboPrizeDisplaySettings::Prize prize, int index);
    void PlayAnimation(Ref<RambleMiniPomlet> creature, RambleMiniPomlet::AnimationType type, int intervalMS);
    Task<> ReplayAfter(Ref<RambleMiniPomlet> creature, RambleMiniPomlet::AnimationType type, int intervalMS);
    void DisposeTopRambleItems();
    Task<> CreateSampleCreatures(CreatureInfo info);
    Task<> CreatePomlet(std::string pomletId);
    Task<> CreateHom(std::shared_ptr<const ::fashion::Coordinate> coordinate);
    Task<> CreateMovingMiniPomlet(std::string itemId);
    glm::ivec2 GetRandomPosition() const;
    static AvatarDef::Direction GetRandomDirection();
    Ref<IslandRambleMiniPomlet> TryGetHitRambleCreature(Vec2 screenPoint) const;
    void DisposeSampleLayerCreatures();

    Ref<LuckyJumboPrizeDisplaySettings> prizeDisplaySetting;
    Ref<Node> creatureHolder;
    Ref<RambleMiniPomletHolder> rambleMiniPomletHolder;
    Vec3 HomPosition{-4.16f, -6.45f, 0};
    Vec3 PomletPosition{3.5f, -5.9f, 0};
    std::unique_ptr<CellMap> potMap;
    Ref<IslandHom> hom;
    Ref<IslandPomlet> pomlet;
    std::vector<Ref<IslandRambleMiniPomlet>> rambleMiniPomlets;
    Weak<IslandRambleMiniPomlet> draggingCreature;
    float scaleFactor = 1;
    std::optional<Rect> imageRect;
    Weak<IGetLuckyJumboHandlers> handlers;
    Ref<Camera> creatureCamera;
    Ref<RambleMiniPomletRawRenderer> pomletRenderer;
};

} // namespace Verant::Pomlet
