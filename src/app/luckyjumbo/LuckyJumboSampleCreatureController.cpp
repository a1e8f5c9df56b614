#include "app/luckyjumbo/LuckyJumboSampleCreatureController.h"

#include "app/luckyjumbo/IGetLuckyJumboHandlers.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/view/RambleMiniPomletRawRenderer.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboSampleCreatureController);

LuckyJumboSampleCreatureController::~LuckyJumboSampleCreatureController() = default;

void LuckyJumboSampleCreatureController::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(prizeDisplaySetting);
}

void LuckyJumboSampleCreatureController::Init(IGetLuckyJumboHandlers& owner, const Ref<Camera>& camera)
{
    handlers = Weak<IGetLuckyJumboHandlers>(&owner);
    creatureCamera = camera;
    InitCameraByScreen();
}

void LuckyJumboSampleCreatureController::InitCameraByScreen()
{
    // One world unit keeps the pixels it has on a screen 1335 pixels tall.
    if (creatureCamera)
        creatureCamera->SetSize(creatureCamera->Size() * (static_cast<float>(Screen::Height) / BaseHeight));
}

std::vector<LuckyJumboPrizeDisplaySettings::Prize>
LuckyJumboSampleCreatureController::GetPrizeDisplayInfo(const std::vector<std::string>& ids) const
{
    std::vector<LuckyJumboPrizeDisplaySettings::Prize> prizes;
    if (!prizeDisplaySetting)
        return prizes;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // An item that the settings do not place shows the entry at its place, with that entry's own creature.
        auto prize = prizeDisplaySetting->Get(ids[index]);
        if (!prize)
            prize = prizeDisplaySetting->Get(static_cast<int>(index));
        if (prize)
            prizes.push_back(std::move(*prize));
    }
    return prizes;
}

void LuckyJumboSampleCreatureController::CreatePrizeRawImage(const std::vector<std::string>& itemIdList,
                                                             const Ref<RawImage>& image)
{
    if (!image)
        return;
    const auto prizes = GetPrizeDisplayInfo(itemIdList);
    image->GetNode().SetActive(false);
    const auto rect = image->GetNode().Get<RectTransform>();
    const Vec2 size = rect->Size();
    DisposeTopRambleItems();
    pomletRenderer = Make<RambleMiniPomletRawRenderer>(TopPomletCameraOrthoSize,
                                                       Vec2Int(static_cast<int>(size.x), static_cast<int>(size.y)));
    for (std::size_t index = 0; index < prizes.size(); ++index)
        CreateStableMiniPomlet(prizes[index], static_cast<int>(index)).Forget();
    image->SetTexture(pomletRenderer->Texture());
    image->GetNode().SetActive(true);
}

Task<> LuckyJumboSampleCreatureController::CreateStableMiniPomlet(LuckyJumboPrizeDisplaySettings::Prize prize,
                                                                  int index)
{
    const Ref<RambleMiniPomletRawRenderer> renderer = pomletRenderer;
    if (!renderer || !renderer->Wrapper())
        co_return;
    const Ref<RambleMiniPomlet> creature = co_await RambleMiniPomletCreator::CreateAsync(prize.id, renderer->Wrapper());
    if (!creature)
        co_return;
    if (!renderer->Wrapper() || renderer != pomletRenderer) {
        creature->GetNode().Destroy();
        co_return;
    }
    creature->SetScale(1, 1);
    creature->GetNode().SetLocalPosition({prize.position.x, prize.position.y, 0});
    creature->GetNode().SetLocalScale(Vec3(prize.scale));
    creature->SetDirection(prize.direction);
    creature->SetMaterialForRenderTexture();
    // The prizes start one after another, by their place in the list.
    co_await Delay((prize.waitTimeBeforeAnimPlayMS + prize.waitTimeDiffMS * index) / 1000.0, creature->Lifetime());
    PlayAnimation(creature, prize.animType, prize.intervalMS);
}

void LuckyJumboSampleCreatureController::PlayAnimation(Ref<RambleMiniPomlet> creature,
                                                       RambleMiniPomlet::AnimationType type, int intervalMS)
{
    if (!creature || !creature->Animation())
        return;
    creature->Animation()->Play(type, 0, false, {this, [this, creature, type, intervalMS] {
                                                     ReplayAfter(creature, type, intervalMS).Forget();
                                                 }});
}

Task<> LuckyJumboSampleCreatureController::ReplayAfter(Ref<RambleMiniPomlet> creature,
                                                       RambleMiniPomlet::AnimationType type, int intervalMS)
{
    // The wait ends with the rig: a destroyed prize plays no more.
    co_await Delay(intervalMS / 1000.0, creature->Lifetime());
    PlayAnimation(creature, type, intervalMS);
}

void LuckyJumboSampleCreatureController::DisposeTopRambleItems()
{
    if (pomletRenderer)
        pomletRenderer->Dispose();
    pomletRenderer = nullptr;
}

void LuckyJumboSampleCreatureController::Unload()
{
    DisposeTopRambleItems();
}

void LuckyJumboSampleCreatureController::OnDestroy()
{
    DisposeTopRambleItems();
    Component::OnDestroy();
}

} // namespace Verant::Pomlet
