/*
 * Wires up two popups about revival tickets and fills in the texts and pictures of the second. The
 * first passes its main button on to a callback and stays open, while the second reports the
 * confirmation and then closes. In the second, UpdateUi works out one flag, whether the theme is
 * already republished, which decides the nodes shown, the start of the offered period and the
 * value given to the callback.
 */
#include "app/gacha/RevivalPopupLayers.h"

#include "app/assets/IconType.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/shopmodel/ShopDates.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaRevivalPopupLayer);
REGISTER_COMPONENT(ShopRevivalConfirmPopupLayer);

namespace {

std::string Period(const std::string& start, const std::string& end)
{
    return Format("{0}〜{1}", start, end);
}

} // namespace

Task<Ref<GachaRevivalPopupLayer>> GachaRevivalPopupLayer::OpenLayerAsync(Ref<ILayerHandler> layerHandler)
{
    // The popup is returned without handlers on its buttons; they respond only once the caller has
    // run Setup.
    co_return co_await layerHandler->AddLayerAsync<GachaRevivalPopupLayer>(LayerType::Middle,
                                                                           SubLayerType::RevivalGachaTicketPopup);
}

void GachaRevivalPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(gachaSelectButton, cancelButton, closeButton);
}

void GachaRevivalPopupLayer::Setup(Callback<> onGachaSelect)
{
    // The callback is copied into the handler, because the parameter is gone by the time of a
    // click.
    gachaSelectButton->OnClick(this, [onGachaSelect] { onGachaSelect(); });
    cancelButton->OnClick(this, [this] { Close(); });
    closeButton->OnClick(this, [this] { Close(); });
}

void ShopRevivalConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(itemImage, gachaImage, revivalDateText, revivalButton, cancelButton, revivalTicketDateText, revivalObjects,
           closeButton);
}

void ShopRevivalConfirmPopupLayer::Setup(const std::string& itemId, const PomletShopReleaseData& data,
                                         Callback<void(bool)> revival)
{
    // Stored in the popup because the revive button's handler runs after Setup has returned.
    onRevival = std::move(revival);
    UpdateUi(data, itemId);
    closeButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
    revivalButton->OnClick(this, [this] { OnClickRevivalButton(); });
}

void ShopRevivalConfirmPopupLayer::UpdateUi(const PomletShopReleaseData& theme, const std::string& itemId)
{
    itemImage->SetItemThumbnailAsync(IconSize::L, itemId);
    gachaImage->SetTextureAsync(theme.PopImageUrl);
    // Derived from the end date alone, and kept as a member because OnClickRevivalButton reports
    // it later.
    isRepublished = IsShopDateSet(theme.RepubEndDate);
    for (const Ref<Node>& shown : revivalObjects)
        shown->SetActive(isRepublished);
    // Written in both cases; only the nodes in `revivalObjects` follow the flag.
    revivalDateText->SetText(Period(TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(theme.RepubStartDate),
                                    TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(theme.RepubEndDate)));
    // A running revival is extended from its end; a new one starts now.
    const std::string start =
        isRepublished
            ? TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(theme.RepubEndDate)
            : TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(TimeUtility::GetCurrentUnixTimestampMillis());
    // With a revival ending on day 10 and a ticket period ending on day 24, this reads day 10 to
    // day 24. With no revival and today being day 3, it reads day 3 to day 24.
    revivalTicketDateText->SetText(
        Period(start, TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(theme.UseRevivalTicketEndDate)));
}

void ShopRevivalConfirmPopupLayer::OnClickRevivalButton()
{
    // The callback runs before Close, while the popup that owns both it and the flag is still
    // open.
    onRevival(isRepublished);
    Close();
}

} // namespace Verant::Pomlet
