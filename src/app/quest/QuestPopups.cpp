/*
 * Fills three popups: a reward's detail, a reward just received, and the player's record of work.
 * A caller hands values to Setup, which writes them through the widget references listed in
 * Describe without checking them, so these have to be bound first. The two item popups share
 * ShowRewardPicture to choose between a currency sprite and a thumbnail. Each popup closes through
 * its own button, and the received-reward popup also tells its caller.
 */
#include "app/quest/QuestPopups.h"

#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/items/UserItemData.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestItemDetailLayer);
REGISTER_COMPONENT(QuestRewardGetLayer);
REGISTER_COMPONENT(QuestMypageLayer);

namespace {

// Compared with the master's item type cast to int, so both have to equal the values that the item
// data uses for these currencies.
constexpr int GpItemType = 1000;
constexpr int DdItemType = 1001;

} // namespace

void ShowRewardPicture(Q7Image& image, Node& gpSprite, Node& vereraSprite, const std::string& itemId, int itemType,
                       bool large)
{
    // All three nodes are set on every call, so a sprite left on by an earlier reward goes off.
    // Type 1000 shows gpSprite alone, 1001 vereraSprite alone; any other type shows the image, and
    // only then is a thumbnail requested.
    gpSprite.SetActive(itemType == GpItemType);
    vereraSprite.SetActive(itemType == DdItemType);
    const bool currency = itemType == GpItemType || itemType == DdItemType;
    image.GetNode().SetActive(!currency);
    if (!currency)
        image.SetItemThumbnailAsync(large ? IconSize::L : IconSize::S, itemId);
}

void QuestItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemNameText, itemThumb, gpSprite, vereraSprite, descriptionText, closeButton);
}

void QuestItemDetailLayer::Setup(const ::master::ClientItemMst& item)
{
    ShowRewardPicture(*itemThumb, *gpSprite, *vereraSprite, item.id(), static_cast<int>(item.type()), false);
    itemNameText->SetText(item.name());
    descriptionText->SetText(StringExtentions::WithLineBreaks(item.description()));
}

Task<> QuestItemDetailLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void QuestRewardGetLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemThumb, gpSprite, vereraSprite, itemNameText, itemCountText, descriptionText, okButton);
}

void QuestRewardGetLayer::Setup(const UserItemData& item, ISoundHandler& soundHandler, Callback<> close)
{
    // Callback and button are set before the master is checked: an item without one leaves picture
    // and texts as they were and plays no sound, yet the popup can still be closed and the caller
    // told.
    onClose = std::move(close);
    okButton->SetOnClick(this, [this] { Close(); });
    if (!item.Master)
        return;
    const auto& master = *item.Master;
    ShowRewardPicture(*itemThumb, *gpSprite, *vereraSprite, master.id(), static_cast<int>(master.type()), true);
    itemNameText->SetText(master.name());
    itemCountText->SetText("×" + std::to_string(item.Amount));
    descriptionText->SetText(StringExtentions::WithLineBreaks(master.description()));
    // Any other rarity is shown without a sound.
    switch (master.rarity()) {
    case ::item_enum::SUPER_RARE:
        soundHandler.PlaySystemSe(SeType::ItemGetSuperRare);
        break;
    case ::item_enum::RARE:
        soundHandler.PlaySystemSe(SeType::ItemGetRare);
        break;
    case ::item_enum::NORMAL:
        soundHandler.PlaySystemSe(SeType::ItemGetNormal);
        break;
    default:
        break;
    }
}

// The callback is taken out of the member before it runs, so a further closing finds it empty and
// doesn't report twice.
Task<> QuestRewardGetLayer::OnClose(CloseMode mode)
{
    // The caller learns of the closing as it starts, so that the next reward opens over this one's fade.
    if (onClose)
        std::exchange(onClose, {})();
    co_await AbstractSubLayer::OnClose(mode);
}

void QuestMypageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, homImage, nameText, partTimeJobCountText, totalGpText, totalDdText);
}

void QuestMypageLayer::Setup(const std::string& homName, const std::string& homThumbUrl, int clearedCount, int earnedGp,
                             int earnedDd)
{
    // With an empty address, homImage keeps the picture it already has.
    if (!homThumbUrl.empty())
        homImage->SetTextureAsync(homThumbUrl);
    nameText->SetText(Localize("ようこそ、{0}さん", OthersText(homName)));
    partTimeJobCountText->SetText(std::to_string(clearedCount));
    totalGpText->SetText(FormatGrouped(earnedGp));
    totalDdText->SetText(FormatGrouped(earnedDd));
}

Task<> QuestMypageLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
