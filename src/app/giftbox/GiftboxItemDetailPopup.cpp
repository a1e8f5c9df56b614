/*
 * Fills and runs the popup that shows one gift: its item, its sender, its message and a foot
 * button. Setup stores the tab and the callbacks, then ShowItem fills the item half and ShowSender
 * the sender half, which depends on the tab and on whether a player sent the gift. OnOpen wires
 * the buttons to the stored callbacks, which are looked up at the moment of a tap. The message is
 * kept in its original form, so SetTranslationText can switch between it and a translation without
 * a new request.
 */
#include "app/giftbox/GiftboxItemDetailPopup.h"

#include "master/pomlet_master.pb.h"

#include "app/core/items/InventoryDefine.h"
#include "app/core/text/NumberFormatter.h"
#include "app/core/text/StringExtentions.h"
#include "app/giftbox/GiftboxText.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "giftbox/giftbox.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftboxItemDetailPopup);

namespace {

/// The two currencies, whose rarity the popup never marks.
bool IsCurrency(const std::string& itemId)
{
    return itemId == "0000-1-1-CH" || itemId == "0000-1-2-CK";
}

bool HasCategoryMark(::item_enum::ItemCategory category)
{
    return category == ::item_enum::fashion || category == ::item_enum::island ||
           category == ::item_enum::pomlet_fashion;
}

} // namespace

void GiftboxItemDetailPopup::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(backButton, okButton, okButtonText, profileButton, itemCell, speciesTile, speciesIcon, rareIcon,
           categoryIcon, rarityIcons, categoryIcons, itemTypeText, itemNameText, cntText, timeText, userNameText,
           messageText, homIcon, pomletIcon, footerObject, translationButton);
}

Task<> GiftboxItemDetailPopup::OnOpen()
{
    backButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this] {
        // The popup closes after the callback has run, and also when no callback was given.
        if (actions.onTapOk)
            actions.onTapOk();
        Close();
    });
    profileButton->SetOnClick(this, [this] {
        if (actions.onProfile)
            actions.onProfile();
    });
    // The first callback hands the original message out for translation; the second goes back to
    // the original from the stored text, with nothing to fetch.
    translationButton->Setup({this,
                              [this] {
                                  if (actions.onTranslation)
                                      actions.onTranslation(defaultMessageText);
                              }},
                             {this, [this] { SetTranslationText(false, {}); }});
    translationButton->SetTranslationState(false);
    co_await ScalePopupLayer::OnOpen();
}

void GiftboxItemDetailPopup::Setup(GiftboxCategory shownIn, const ::master::ClientItemMst* itemMst,
                                   const ::giftbox::GiftboxItem& gift, Actions callbacks, const std::string& okLabel)
{
    // The tab and the sender flag must be stored before ShowSender and DateLine below, which
    // depend on them.
    category = shownIn;
    actions = std::move(callbacks);
    fromPlayer = gift.is_user_present();
    ShowItem(itemMst, gift);
    ShowSender(gift);
    timeText->SetText(GiftboxText::DateLine(gift, category));

    const bool waiting = category == GiftboxCategory::GET;
    // A gift that waits has the foot button even with an empty okLabel, as its text comes from
    // OpenLabel. In a history tab the label decides: an empty one hides the foot, any other is
    // shown as given.
    const bool offered = waiting || !okLabel.empty();
    footerObject->SetActive(offered);
    okButton->GetNode().SetActive(offered);
    okButtonText->SetText(waiting ? GiftboxText::OpenLabel(itemMst) : okLabel);
}

// Puts a species in place of the item cell. It overwrites the name and type that ShowItem writes,
// so it has to come after Setup; the count, sender and date stay as Setup left them.
void GiftboxItemDetailPopup::ShowSpecies(const ::master::ClientPomletMaster& species)
{
    itemCell->GetNode().SetActive(false);
    speciesTile->SetActive(true);
    speciesIcon->SetPomletThumbnailAsync(species.pomlet_id(), false, IconSize::L);
    itemNameText->SetText(species.name());
    itemTypeText->SetText(Localize("ポムレット"));
}

void GiftboxItemDetailPopup::ShowItem(const ::master::ClientItemMst* itemMst, const ::giftbox::GiftboxItem& gift)
{
    NumberFormatter::Order count(gift.qty());
    count.UseCross = true;
    // Set ahead of the check for a missing master, so an unknown item still shows its quantity.
    cntText->SetText(NumberFormatter::Generate(count));
    if (!itemMst) {
        // An item that the masters do not know yet: its id on the blank tile, and no marks.
        itemCell->Setup(gift.item_id(), 0, ::item_enum::item_category_none, ::item_enum::ITEM_RARITY_NONE,
                        ::item_enum::ITEM_ATTRIBUTE_NONE, {}, {.thumbnailSize = IconSize::L});
        itemNameText->SetText(gift.item_id());
        itemTypeText->SetText({});
        rareIcon->GetNode().SetActive(false);
        categoryIcon->GetNode().SetActive(false);
        return;
    }
    const ::master::ClientItemMst& master = *itemMst;
    // The cell is told of no rarity even for a known item, because rareIcon carries that mark
    // here.
    itemCell->Setup(master.id(), master.type(), master.category(), ::item_enum::ITEM_RARITY_NONE, master.attribute(),
                    {}, {.thumbnailSize = IconSize::L});
    itemNameText->SetText(master.name());
    itemTypeText->SetText(InventoryDefine::GetItemTypeName(static_cast<InventoryDefine::ItemType>(master.type())));

    // The comparison relies on the rarity values rising from RARE upwards.
    const bool rare = master.rarity() >= ::item_enum::RARE && !IsCurrency(gift.item_id());
    rareIcon->SetSprite(rare ? rarityIcons->Get(master.rarity()) : nullptr);
    // A rarity without a sprite in rarityIcons hides the icon rather than leaving it blank.
    rareIcon->GetNode().SetActive(rare && rareIcon->GetSprite());
    const bool marked = HasCategoryMark(master.category());
    categoryIcon->SetSprite(marked ? categoryIcons->Get(master.category()) : nullptr);
    categoryIcon->GetNode().SetActive(marked);
}

void GiftboxItemDetailPopup::ShowSender(const ::giftbox::GiftboxItem& gift)
{
    const bool isTitle = GiftboxText::ShowsTitle(gift, category == GiftboxCategory::GET);
    // A name is a player's words, also in a sent present's record, which does not say it is from a player; only the
    // game's own title keeps its tags.
    userNameText->SetText(isTitle ? gift.title() : OthersText(gift.nickname()));

    // In the SEND tab this is true even when is_user_present() is false; in the other tabs the
    // flag alone decides.
    const bool fromSomeone = category == GiftboxCategory::SEND || fromPlayer;
    playersWords = fromSomeone;
    // A player's words show as typed; only the game's own, whose tags take effect, have their sizes kept in bounds.
    defaultMessageText = fromSomeone ? gift.text() : StringExtentions::ToRichTextSizeAdjustment(gift.text());
    profileButton->GetNode().SetActive(fromSomeone);
    translationButton->GetNode().SetActive(fromSomeone &&
                                           LocalizeManager::Instance().CheckTextTranslation(defaultMessageText));
    if (fromSomeone) {
        homIcon->SetTextureAsync(gift.thumb_url1());
        // The creature's picture sits in a ring of its own, which goes with it when there is none.
        if (const Ref<Node> ring = pomletIcon->GetNode().Parent())
            ring->SetActive(!gift.thumb_url2().empty());
        pomletIcon->SetTextureAsync(gift.thumb_url2());
    }
    // Comes last because it reads playersWords and defaultMessageText, both set above.
    SetTranslationText(false, {});
}

// `text` counts only when isTranslation is true; otherwise the stored original is shown, which is
// why callers pass an empty string.
void GiftboxItemDetailPopup::SetTranslationText(bool isTranslation, const std::string& text)
{
    const std::string& shown = isTranslation ? text : defaultMessageText;
    // A player's words, and their translation, show as typed; the game's own keep their tags.
    messageText->SetText(playersWords ? OthersText(shown) : shown);
    // The box follows the original message, not the translation: a gift without a message has no
    // box.
    if (const Ref<Node> box = messageText->GetNode().Parent())
        box->SetActive(!defaultMessageText.empty());
    translationButton->SetTranslationState(isTranslation);
}

} // namespace Verant::Pomlet
