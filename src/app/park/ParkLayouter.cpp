#include "app/park/ParkLayouter.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/field/CellMap.h"
#include "app/field/PotItemWaiter.h"

namespace Verant::Pomlet::Park {

ParkLayouter::ParkLayouter(float viewModeOrthographicSize, Ref<Node> itemParent, Ref<Node> frameItemParent,
                           AssetHandler& assetHandler, Margins, ISoundHandler& soundHandler, CellMap&, float)
    : PotLayouter(Setting{.viewModeOrthographicSize = viewModeOrthographicSize,
                          .layoutMode = false,
                          .parent = std::move(itemParent),
                          .frameParent = std::move(frameItemParent),
                          .soundHandler = &soundHandler},
                  Make<BundlePotItemWaiter>(Ref(&assetHandler.PotItem())),
                  Make<BundlePotItemWaiter>(Ref(&assetHandler.PotItem())))
{}

ParkLayouter::~ParkLayouter() = default;

std::vector<std::string> ParkLayouter::GetExtensionResources() const
{
    // TODO(park-rooms): the virtual characters' own assets.
    return {};
}

Task<> ParkLayouter::CreateVirtualCharacters()
{
    // TODO(park-rooms): the characters that a room's equipment places, with their name plates.
    co_return;
}

} // namespace Verant::Pomlet::Park
