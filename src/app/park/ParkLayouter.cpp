#include "app/park/ParkLayouter.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/field/CellMap.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotObject.h"
#include "app/park/IClickableParkObject.h"
#include "engine/scene/Node.h"
#include "island/coordination.pb.h"

namespace Verant::Pomlet::Park {

ParkLayouter::ParkLayouter(float viewModeOrthographicSize, Ref<Node> itemParent, Ref<Node> frameItemParent,
                           AssetHandler& assetHandler, Margins, ISoundHandler& soundHandler, CellMap&, float scale)
    : PotLayouter(Setting{.viewModeOrthographicSize = viewModeOrthographicSize,
                          .layoutMode = false,
                          .parent = std::move(itemParent),
                          .frameParent = std::move(frameItemParent),
                          .soundHandler = &soundHandler},
                  Make<BundlePotItemWaiter>(Ref(&assetHandler.PotItem())),
                  Make<BundlePotItemWaiter>(Ref(&assetHandler.PotItem()))),
      scale(scale)
{}

ParkLayouter::~ParkLayouter() = default;

Task<> ParkLayouter::CreateAsync(Entries entries, Ref<PotItemWaiter> waiter)
{
    clickableObjects.clear();
    objectControllers.clear();
    co_await PotLayouter::CreateAsync(std::move(entries), std::move(waiter));
    // An object brings at most one of each, the first below it.
    for (const Ref<PotObject>& object : FixedObjects()) {
        if (!object)
            continue;
        if (const auto controller = object->GetNode().GetInChildren<IParkObjectController>(Search::IncludeInactive))
            objectControllers.push_back(controller);
        if (const auto clickable = object->GetNode().GetInChildren<IClickableParkObject>(Search::IncludeInactive))
            clickableObjects.push_back(clickable);
    }
}

std::vector<std::string> ParkLayouter::GetExtensionResources() const
{
    std::vector<std::string> resources;
    for (const Ref<IParkObjectController>& controller : objectControllers)
        if (const auto* extension = dynamic_cast<const IGetExtensionResources*>(controller.Get()))
            for (std::string& name : extension->GetResources())
                resources.push_back(std::move(name));
    return resources;
}

Task<> ParkLayouter::CreateVirtualCharacters()
{
    // TODO(park-rooms): the characters that a room's equipment places, with their name plates.
    co_return;
}

Ref<IClickableParkObject> ParkLayouter::GetClickedObject(const PotObject* object) const
{
    if (!object)
        return nullptr;
    for (const Ref<IClickableParkObject>& clickable : clickableObjects) {
        // TODO(park-rooms): a character is also found through the map object that carries its figure.
        if (const auto* component = dynamic_cast<const Component*>(clickable.Get());
            component && component->GetNode().Name() == object->GetNode().Name())
            return clickable;
    }
    return nullptr;
}

} // namespace Verant::Pomlet::Park
