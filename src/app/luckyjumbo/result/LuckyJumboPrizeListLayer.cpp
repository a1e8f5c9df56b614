/*
 * Builds the list of received prizes and the popup that follows it. The list layer copies a
 * template row for each prize whose item is known, and the row chooses its colours, labels and
 * shine from the prize's rank. Setup keeps the order it is given, so a caller that wants the
 * ranked order passes the prizes through Ordered first. Both layers store callbacks in Setup and
 * look them up at the click, so an empty callback is harmless and Setup may also run after OnOpen.
 */
#include "app/luckyjumbo/result/LuckyJumboPrizeListLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboPrizeListItem);
REGISTER_COMPONENT(LuckyJumboPrizeListLayer);
REGISTER_COMPONENT(LuckyJumboReceiveConfirmPopupLayer);

namespace {

/// The tint of a top prize's row: its colour at 77 of 255.
constexpr float TopPrizeRowAlpha = 77.0f / 255.0f;

// One test for both the tinted row and the shine, so the two cannot disagree about a rank.
bool IsTopPrize(int prize)
{
    return prize >= 1 && prize <= 3;
}

} // namespace

void LuckyJumboPrizeListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(bg, joinLabelObj, prizeNumObj, prizeCountObj, prizeNumText, prizeOrdinalText, itemNumText, prizeNameText,
           itemCell, itemCellText, shineAnimator);
}

std::string LuckyJumboPrizeListItem::GetItemCellText(int quantity, int count, ::item_enum::ItemCategory category)
{
    // Widened before the multiplication, so a large quantity times a large count does not overflow
    // an int.
    const long long total = static_cast<long long>(quantity) * count;
    // A currency shows its sum even at 0 or 1: 500 × 2 gives "1000". Another item with 5 × 3 gives
    // "×15", and with 1 × 1 an empty text.
    if (category == ::item_enum::currency)
        return std::to_string(total);
    return total < 2 ? std::string() : "×" + std::to_string(total);
}

void LuckyJumboPrizeListItem::Setup(const ::luckyjumbo::GetPrizeInfo& prize, const ::master::ClientItemMst& item)
{
    // Off until the end of this method, where ranks 1 to 3 turn it on again. For other ranks its
    // node is hidden as well.
    shineAnimator->SetEnabled(false);
    const int rank = prize.prize_number();
    if (IsTopPrize(rank)) {
        Color tint = LuckyJumboDefine::GetPrizeColor(rank);
        // Only the row's background is made translucent. The rank's texts below take the same
        // colour with its own alpha.
        tint.a = TopPrizeRowAlpha;
        bg->SetFill(tint);
    } else {
        bg->SetFill(Color{1, 1, 1, 1});
    }
    const Color colour = LuckyJumboDefine::GetPrizeColor(rank);
    prizeNumText->SetColor(colour);
    prizeOrdinalText->SetColor(colour);
    // The two conditions exclude each other, so a row shows either the label for taking part, at
    // rank 0, or the rank.
    joinLabelObj->SetActive(rank < 1);
    prizeNumObj->SetActive(rank > 0);
    prizeNumText->SetText(Localize(std::to_string(rank)));
    itemNumText->SetText("×" + std::to_string(prize.get_cnt()));
    // An item's name from the server is shown as it comes.
    prizeNameText->SetText(prize.item_name());
    prizeCountObj->SetActive(prize.get_cnt() > 1);
    itemCell->Setup(item, {}, ItemCell::Options{.thumbnailSize = IconSize::M});
    // This total differs from the count above: a prize of 5 pieces won 3 times has "×3" in
    // itemNumText and "×15" here.
    itemCellText->SetText(GetItemCellText(prize.item_info().qty(), prize.get_cnt(), item.category()));
    shineAnimator->GetNode().SetActive(IsTopPrize(rank));
    if (IsTopPrize(rank)) {
        shineAnimator->SetEnabled(true);
        shineAnimator->Play("LuckyJumbo_prizeList_shine");
    }
}

std::vector<::luckyjumbo::GetPrizeInfo>
LuckyJumboPrizeListLayer::Ordered(std::vector<::luckyjumbo::GetPrizeInfo> prizes)
{
    // Rank 0 would come first in a plain numeric order, so having a rank is compared before the
    // rank itself: 0, 2, 1 becomes 1, 2, 0. The vector is a copy, and the caller's order stays as
    // it was.
    std::ranges::stable_sort(prizes, [](const auto& left, const auto& right) {
        const bool leftRanked = left.prize_number() != 0;
        const bool rightRanked = right.prize_number() != 0;
        if (leftRanked != rightRanked)
            return leftRanked;
        if (left.prize_number() != right.prize_number())
            return left.prize_number() < right.prize_number();
        return left.item_info().item_id() < right.item_info().item_id();
    });
    return prizes;
}

void LuckyJumboPrizeListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, listParent, rowTemplate);
}

Task<> LuckyJumboPrizeListLayer::OnOpen()
{
    okButton->SetOnClick(this, [this] {
        // Only reports the click. The layer stays open until the owner of the callback closes it.
        if (onClose)
            onClose();
    });
    co_await AbstractSubLayer::OnOpen();
}

void LuckyJumboPrizeListLayer::Setup(const std::vector<::luckyjumbo::GetPrizeInfo>& prizes, ItemMasterRepository& items,
                                     Callback<> close)
{
    onClose = std::move(close);
    for (const auto& prize : prizes) {
        const auto item = items.GetOrDefault(prize.item_info().item_id());
        // A prize whose item the repository does not know gets no row, and the rest of the list
        // goes on.
        if (!item)
            continue;
        // Rows are only added here, never removed, so Setup is meant to run once for a layer.
        const auto row = Instantiate(rowTemplate, listParent);
        row->GetNode().SetActive(true);
        row->Setup(prize, *item);
    }
    // Hidden after the loop, so the template itself never shows as a row, not even when the list
    // is empty.
    rowTemplate->GetNode().SetActive(false);
}

void LuckyJumboReceiveConfirmPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, closeButton);
}

void LuckyJumboReceiveConfirmPopupLayer::Setup(Callback<> openPresentBox, Callback<> close)
{
    onOpenPresentBox = std::move(openPresentBox);
    onClose = std::move(close);
}

Task<> LuckyJumboReceiveConfirmPopupLayer::OnOpen()
{
    // The gift box opens on the island, and leaving the lottery takes this popup with it.
    okButton->SetOnClick(this, [this] {
        if (onOpenPresentBox)
            onOpenPresentBox();
    });
    closeButton->SetOnClick(this, [this] { CloseByPlayer(); });
    co_await AbstractSubLayer::OnOpen();
}

void LuckyJumboReceiveConfirmPopupLayer::OnBack(BackReason /*reason*/)
{
    // Going back counts as pressing the close button, so onClose is told in both cases.
    CloseByPlayer();
}

void LuckyJumboReceiveConfirmPopupLayer::CloseByPlayer()
{
    // The callback runs before Close, while this layer is still open.
    if (onClose)
        onClose();
    Close();
}

} // namespace Verant::Pomlet
