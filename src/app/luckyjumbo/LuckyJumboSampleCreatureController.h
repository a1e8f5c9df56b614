#pragma once

#include "app/Prelude.h"
#include "app/luckyjumbo/LuckyJumboPrizeDisplaySettings.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class RawImage;
} // namespace Engine

namespace Verant::Pomlet {

class IGetLuckyJumboHandlers;
class RambleMiniPomlet;
class RambleMiniPomletRawRenderer;

/// Makes, moves and releases the lottery's prize creatures: the main screen's picture of the prizes, each at its
/// authored place replaying its animation, drawn by a camera of its own into the picture's texture.
class LuckyJumboSampleCreatureController final : public Component {
public:
    /// The prize picture's camera shows this much of the world above and below its middle.
    static constexpr float TopPomletCameraOrthoSize = 6.0f;
    /// The screen height in pixels for which the creature camera's size is authored.
    static constexpr float BaseHeight = 1335;

    ~LuckyJumboSampleCreatureController() override;

    /// Keeps the handlers and the camera, and fits the camera to the screen.
    void Init(IGetLuckyJumboHandlers& handlers, const Ref<Camera>& creatureCamera);
    /// Draws the prizes of these items into the image, at the image's own size.
    void CreatePrizeRawImage(const std::vector<std::string>& itemIdList, const Ref<RawImage>& image);
    /// Releases every creature made here, and the prize picture.
    void Unload();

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

    Ref<LuckyJumboPrizeDisplaySettings> prizeDisplaySetting;
    Weak<IGetLuckyJumboHandlers> handlers;
    Ref<Camera> creatureCamera;
    Ref<RambleMiniPomletRawRenderer> pomletRenderer;
};

} // namespace Verant::Pomlet
