/*
 * Builds the shared pet's food menu on top of the general menu for another player's creature.
 * Whenever the base fills its cells, in SetUp or in UpdateFoodList, the greying is worked out
 * afterwards from what the cells then hold. The feed counts are handed in through setters and
 * shown as text; the menu does no counting itself. The description layer at the end adds only a
 * close button to its base.
 */
#include "app/park/plump/ParkPlumpPygmyFoodListMenu.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkPlumpPygmyFoodListMenu);
REGISTER_COMPONENT(ParkPlumpPygmyDescriptionLayer);

void ParkPlumpPygmyFoodListMenu::Describe(Fields& fields)
{
    OthersPomletFoodListMenuLayer::Describe(fields);
    FIELDS(feedCountText, maxFeedCountText, feedCountCautionBalloon, seasonalManager);
}

Task<> ParkPlumpPygmyFoodListMenu::SetUp(const BioRecordPomletData& data,
                                         const std::pair<std::string, ClientFoodData>& laboFood,
                                         const FoodList& foodItemIds, Actions newActions,
                                         Callback<> showDisableFoodToaster, FoodListHandlers newHandlers,
                                         const PomletSkinSetting* skin)
{
    // Copied first, because the base call below moves the parameter away.
    onDisableButton = showDisableFoodToaster;
    // The cells are all made before the base returns; what it leaves running opens no cell of its own.
    Task<> opening =
        OthersPomletFoodListMenuLayer::SetUp(data, laboFood, foodItemIds, std::move(newActions),
                                             std::move(showDisableFoodToaster), std::move(newHandlers), skin);
    GrayOutUneatable();
    return opening;
}

void ParkPlumpPygmyFoodListMenu::UpdateFoodList(const FoodList& foodItemIds)
{
    OthersPomletFoodListMenuLayer::UpdateFoodList(foodItemIds);
    // The cells may now hold other foods, so the greying is decided again after the base has
    // filled them.
    GrayOutUneatable();
}

void ParkPlumpPygmyFoodListMenu::GrayOutUneatable()
{
    // Each filled slot is told either true or false, so a cell that now holds an allowed food also
    // loses an earlier grey.
    for (const Ref<FoodItem>& cell : FoodItems())
        if (cell)
            cell->ActivateGrayOut(cell->HasFood() && !cell->IsPlumpEat());
}

void ParkPlumpPygmyFoodListMenu::SetRemainingFeedCount(int count)
{
    feedCountText->SetText(std::to_string(count));
}

void ParkPlumpPygmyFoodListMenu::SetMaxFeedCount(int count)
{
    maxFeedCountText->SetText(Format("/{0}", count));
    // The balloon is only played later, so its text has to be set before
    // PlayFeedCountCautionBalloon is called.
    feedCountCautionBalloon->SetText(Localize("餌やりは1日{0}回までです", count));
}

void ParkPlumpPygmyFoodListMenu::PlayFeedCountCautionBalloon()
{
    feedCountCautionBalloon->Play();
}

void ParkPlumpPygmyFoodListMenu::ApplySeasonal(const SeasonalCommands& commands)
{
    seasonalManager->Apply(commands);
}

void ParkPlumpPygmyDescriptionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton);
}

Task<> ParkPlumpPygmyDescriptionLayer::OnOpen()
{
    // Connected before the base's opening is awaited, so the button does not have to wait for it.
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet::Park
