/*
 * Fills a care cell from an item's master row and stock, and turns a tap into a gift or a run-out
 * balloon. ShowItem settles the item id and the endless-stock flag first, since the stock text,
 * the dimming and Give all decide by them. The gift itself is left to the callback from
 * SetGiveAction: nothing here lowers the count on a tap, so a new count has to come in through
 * UpdateStock or ShowItem. SetGiveInteractable adds a second condition, which the icon and the
 * dimming combine with the item's own state.
 */
#include "app/care/CareItemCell.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr int ShownStockLimit = 99;

void ShowIf(const Ref<Node>& part, bool shown)
{
    if (part)
        part->SetActive(shown);
}

} // namespace

// The parts registered without Optional are used unchecked throughout the cell, while the optional
// ones are tested before each use. A part moved to the optional group needs such a test wherever
// it is used.
void CareItemCell::DescribeParts(Fields& fields, const PartNames& names)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnailIcon, iconButton, disabledObject);
    fields.Add(names.noObject, noObject);
    fields.Add(names.stockText, stockText);
    fields.Add(names.giveButton, giveButton);
    fields.Add(names.giveButtonLabel, giveButtonLabel);
    OPTIONAL_FIELDS(thumbnailFrame, detailButton, balloonAnimator, balloonParent, balloonAnchor);
    using Need = Fields::Need;
    fields.Add(names.stockFrame, stockFrame, Need::Optional);
    fields.Add(names.giveButtonImage, giveButtonImage, Need::Optional);
    fields.Add(names.counterImage, counterImage, Need::Optional);
    fields.Add(names.detailButtonImage, detailButtonImage, Need::Optional);
    fields.Add(names.detailButtonIcon, detailButtonIcon, Need::Optional);
}

void CareItemCell::ShowItem(const ::master::ClientItemMst* master, int stock, const std::string& emptyLabel)
{
    const bool held = master != nullptr;
    // The id and the flag come before the rest: HasItem reads the id, and UpdateStock would ignore
    // the new count if the flag of an earlier endless item still stood.
    itemId = held ? master->id() : std::string();
    infiniteStoke = held && master->infinite_stock();
    if (detailButton) {
        detailOff.Set(*detailButton, Unavailable, !held);
        detailButton->GetNode().SetActive(held);
    }
    ShowIf(stockFrame, held);
    ShowIf(thumbnailFrame, held);
    // Stock is no reason to switch the icon off: a tap on an item with none left must still reach
    // Give, which answers with the balloon.
    iconOff.Set(*iconButton, Unavailable, !(held && interactable));
    giveButtonLabel->SetText(held ? Localize("あげる") : emptyLabel);
    noObject->SetActive(!held);
    thumbnailIcon->GetNode().SetActive(held);
    // The picture loads asynchronously, so an emptied cell cancels the load, or the former item's
    // picture could still turn up in it.
    if (held)
        thumbnailIcon->SetItemThumbnailAsync(::item_enum::food, IconSize::S, itemId);
    else
        thumbnailIcon->CancelLoad();
    // An item that never runs out shows so, and can always be given.
    if (infiniteStoke) {
        // The 0 is no shortage here, because Give and ShowDisabled look at the endless flag as
        // well as the count.
        itemStock = 0;
        stockText->SetText(Localize("∞"));
        stockText->SetColor(StockColor);
        ShowDisabled();
        return;
    }
    UpdateStock(held ? stock : 0);
}

void CareItemCell::UpdateStock(int stock)
{
    if (infiniteStoke)
        return;
    itemStock = stock;
    ShowStockCount(*stockText, stock);
    ShowDisabled();
}

void CareItemCell::ShowStockCount(Text& text, int stock)
{
    text.SetColor(stock != 0 ? StockColor : EmptyStockColor);
    // 99 is still written out, and 100 is the first count to show as "99+".
    text.SetText(stock > ShownStockLimit ? std::string("99+") : std::to_string(stock));
}

void CareItemCell::SetGiveAction(Callback<> give)
{
    onGive = std::move(give);
    iconButton->OnClick(this, [this] { Give(); });
    giveButton->OnClick(this, [this] { Give(); });
}

void CareItemCell::SetDetailAction(ItemAction detail)
{
    // The id is read at the tap, not when the action is set, so a cell that has since been given
    // another item reports the current one.
    if (detail && detailButton)
        detailButton->OnClick(this, [this, detail = std::move(detail)] { detail(itemId); });
}

void CareItemCell::Give()
{
    if (HasItem() && !infiniteStoke && itemStock < 1) {
        PlayBalloon();
        return;
    }
    // The empty cell reports too: its list leads on from it.
    onGive();
}

void CareItemCell::PlayBalloon()
{
    PlayCellBalloon(balloonAnimator, balloonAnchor, balloonParent);
}

void CareItemCell::PlayCellBalloon(const Ref<Animator>& balloonAnimator, const Ref<Node>& balloonAnchor,
                                   const Ref<Node>& balloonParent)
{
    if (!balloonAnimator)
        return;
    Node& balloon = balloonAnimator->GetNode();
    // A balloon still running is not restarted by further taps; one that is active but has reached
    // its end may play again.
    if (balloon.IsActiveSelf() && !AnimatorExtension::IsEnd(balloonAnimator))
        return;
    balloon.SetActive(true);
    // The end callback holds both parts weakly, so it keeps neither alive and does nothing if the
    // balloon has gone by then.
    const Weak<Animator> shown = balloonAnimator;
    const Weak<Node> anchor = balloonAnchor;
    const Callback<> putBack{balloonAnimator, [shown, anchor] {
                                 const Ref<Animator> ended = shown.Lock();
                                 if (!ended)
                                     return;
                                 ended->GetNode().SetActive(false);
                                 if (const Ref<Node> home = anchor.Lock())
                                     ended->GetNode().SetParent(home, Keep::Local);
                             }};
    AnimatorExtension::Play(balloonAnimator, "Open", 0, {}, putBack);
    // Without both an anchor and a parent the balloon plays where it already is.
    if (balloonAnchor && balloonParent) {
        const Vec3 at = balloonAnchor->WorldPosition();
        balloon.SetParent(balloonParent, Keep::World);
        balloon.SetWorldPosition(at);
        balloon.SetLocalScale(Vec3(1));
    }
}

void CareItemCell::SetGiveInteractable(bool value)
{
    interactable = value;
    // An empty cell keeps its icon off even when gifts are allowed, but its give button follows
    // the value alone, since that button leads on from the list.
    iconOff.Set(*iconButton, Unavailable, !(value && HasItem()));
    giveOff.Set(*giveButton, Unavailable, !value);
    ShowDisabled();
}

void CareItemCell::ShowDisabled()
{
    // With 3 left the cover shows only while gifts are switched off; with 0 left it shows either
    // way, and a cell without an item never has it.
    const bool givable = infiniteStoke || itemStock > 0;
    disabledObject->SetActive(HasItem() && (!interactable || !givable));
}

void CareItemCell::SetSkin(const PomletSkinSetting& skin)
{
    for (const auto& [part, color] : {std::pair{&giveButtonImage, skin.baseColor},
                                      {&detailButtonImage, skin.baseColor},
                                      {&counterImage, skin.bgColor},
                                      {&detailButtonIcon, skin.bgColor}})
        if (*part)
            (*part)->SetColor(color);
    giveButtonLabel->SetColor(skin.bgColor);
    stockText->SetColor(skin.textColor);
}

} // namespace Verant::Pomlet
