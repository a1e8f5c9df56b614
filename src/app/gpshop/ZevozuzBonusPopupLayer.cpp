/*
 * Shows the popup of one bonus tier and the rows of its rewards. Setup fills the heading and the
 * messages, chooses which button shows, keeps the close action and empties the list. UpdateList
 * then builds a row for each reward, so it has to be called after Setup. Both buttons leave
 * through CloseWithAction, which runs the kept action and then closes the layer.
 */
#include "app/gpshop/ZevozuzBonusPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gppointbonus/gppointbonus.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ZevozuzBonusLayoutItem);
REGISTER_COMPONENT(ZevozuzBonusPopupLayer);

namespace {

/// The icon of each kind of reward.
std::string IconOf(int bonusType)
{
    switch (static_cast<::gppointbonus::GpPointBonusType>(bonusType)) {
    case ::gppointbonus::PresentPriceDiscount:
        return "🎁";
    case ::gppointbonus::TradePriceDiscount:
        return "🔁";
    case ::gppointbonus::CoinPresentSendLimit:
        return "💌";
    case ::gppointbonus::NextMonthPrimaryCoinIncrease:
        return "💎";
    case ::gppointbonus::Exp:
        return "⭐";
    case ::gppointbonus::RewardItem:
        return "🎀";
    case ::gppointbonus::CoordinateBookFashionAdd:
        return "👗";
    case ::gppointbonus::CoordinateBookIslandAdd:
        return "🏝";
    default:
        // A type outside the list gets empty text, so its row shows no icon.
        return {};
    }
}

} // namespace

void ZevozuzBonusLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(icon, tagImage, tagText, titleText, bigText, smallText);
}

void ZevozuzBonusLayoutItem::Setup(const ZevozuzBonusLayoutData& data)
{
    icon->SetText(IconOf(data.BonusType));
    tagImage->SetColor(data.TagColor);
    tagText->SetText(data.TagText);
    titleText->SetText(data.BonusTitle);
    bigText->SetText(data.BigText);
    smallText->SetText(data.SmallText);
    smallText->GetNode().SetActive(!data.SmallText.empty());
}

void ZevozuzBonusPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleText, currentStage, messageText1, messageText2, closeButton, okButton, layout, rowTemplate);
}

void ZevozuzBonusPopupLayer::Setup(bool achieved, const std::string& title, bool isCurrentStage,
                                   const std::string& message1, const std::string& message2, Callback<> action)
{
    okButton->GetNode().SetActive(achieved);
    closeButton->GetNode().SetActive(!achieved);
    titleText->SetText(achieved ? Localize("{0}を獲得しました！", title) : title);
    // The mark of the current stage belongs to browsing only: with achieved true it stays hidden
    // even if isCurrentStage is true.
    currentStage->SetActive(!achieved && isCurrentStage);
    messageText1->SetText(message1);
    messageText2->SetText(message2);
    closeAction = std::move(action);
    // Drops the rows of an earlier tier; rewards passed to UpdateList before this call would be
    // lost.
    UpdateList({});
}

void ZevozuzBonusPopupLayer::UpdateList(const std::vector<ZevozuzBonusLayoutData>& data)
{
    for (const Ref<ZevozuzBonusLayoutItem>& row : rows)
        row->GetNode().Destroy();
    rows.clear();
    for (const ZevozuzBonusLayoutData& each : data) {
        // OnOpen switches the template off, so each copy is filled first and then switched on.
        const Ref<ZevozuzBonusLayoutItem> row = Instantiate(rowTemplate, layout);
        row->Setup(each);
        row->GetNode().SetActive(true);
        rows.push_back(row);
    }
}

void ZevozuzBonusPopupLayer::CloseWithAction()
{
    // The action is taken out of the member before it runs, so a second tap finds it empty and
    // only closes.
    if (const Callback<> action = std::exchange(closeAction, {}))
        action();
    Close();
}

Task<> ZevozuzBonusPopupLayer::OnOpen()
{
    rowTemplate->GetNode().SetActive(false);
    closeButton->SetOnClick(this, [this] { CloseWithAction(); });
    okButton->SetOnClick(this, [this] { CloseWithAction(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
