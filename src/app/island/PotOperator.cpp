/*
 * Passes calls between the island and the hub on to the creature controller and to the callbacks
 * given at construction. The constructor subscribes to the heart link and to screen taps, and the
 * destructor ends both. The creature methods also work without a controller: they then give an
 * empty or silent result, or finish at once.
 */
#include "app/island/PotOperator.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/ui/system/GestureLayer.h"

#include "fashion/fashion.pb.h"

namespace Verant::Pomlet::Pot {

// The cell map is kept as a plain pointer and not owned, so it has to outlive every use made of it
// through Map().
PotOperator::PotOperator(CellMap* cellMap, Ref<IslandCreatureController> creatureController, Ref<PotLayouter> layouter,
                         Ref<PotCameraHandler> cameraHandler, const Ref<GestureLayer>& gestureLayer,
                         const ReactiveProperty<bool>& connecting, IslandActions actions)
    : cellMap(cellMap),
      creatureController(std::move(creatureController)),
      layouter(std::move(layouter)),
      cameraHandler(std::move(cameraHandler)),
      isConnectingHeart(connecting),
      connectingNow(connecting.Value()),
      actions(std::move(actions))
{
    // The flag starts from the property's value in the initializer list and follows each change,
    // which lets IsConnectingHeartNow answer without subscribing.
    heartSubscription = isConnectingHeart.Subscribe(this, [this](bool on) { connectingNow = on; });
    if (gestureLayer)
        tapSubscription = gestureLayer->onScreenTapped.Connect(this, [this](Vec2 screen) { OnScreenTapped(screen); });
}

PotOperator::~PotOperator()
{
    // Both callbacks capture this, so they must be cut off before the object goes.
    heartSubscription.Dispose();
    tapSubscription.Dispose();
}

std::optional<Vec3> PotOperator::DizPosition() const
{
    // A controller may be there without a Diz, so both are tested before the node is read.
    if (!creatureController || !creatureController->Diz())
        return std::nullopt;
    return creatureController->Diz()->GetNode().WorldPosition();
}

Ref<CreatureOperator> PotOperator::GetCreatureOperator() const
{
    return creatureController ? creatureController->Operator() : nullptr;
}

Observable<bool> PotOperator::VizirivOperable() const
{
    // The subscribe function of this stream does nothing: an observer hears neither true nor
    // false, which is not the same as being told false.
    if (!creatureController)
        return Observable<bool>([](const Observer<bool>&) {});
    return creatureController->Operable();
}

void PotOperator::JumpOutMyCreature(const std::string& pomletUid, Callback<> onFinish)
{
    if (!creatureController) {
        // The callback still runs here, or a caller waiting for the jump would never go on.
        onFinish();
        return;
    }
    creatureController->JumpOutMyCreature(pomletUid, std::move(onFinish));
}

Task<> PotOperator::UploadThumbnailIfNeeded(Ref<const ::fashion::Coordinate> homCoordinate)
{
    // If either one is missing, the task completes without awaiting any upload.
    if (creatureController && homCoordinate)
        co_await creatureController->UploadThumbnailIfNeeded(std::move(homCoordinate));
}

Task<std::string> PotOperator::UploadHomThumbnail(Ref<const ::fashion::Coordinate> homCoordinate,
                                                  std::vector<Color> mainPomletColors)
{
    if (!creatureController)
        co_return std::string();
    co_return co_await creatureController->UploadHomThumbnail(std::move(homCoordinate), std::move(mainPomletColors));
}

Task<std::string> PotOperator::UploadPomletThumbnail(Ref<PomletProperty> property)
{
    if (!creatureController || !property)
        co_return std::string();
    co_return co_await creatureController->UploadPomletThumbnail(std::move(property));
}

} // namespace Verant::Pomlet::Pot
