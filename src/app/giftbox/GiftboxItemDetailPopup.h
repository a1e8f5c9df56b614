#pragma once

#include "app/core/GiftboxCategory.h"
#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace giftbox {
class GiftboxItem;
}
namespace master {
class ClientItemMst;
class ClientPomletMaster;
} // namespace master
namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ItemCategorySpriteHolder;
class ItemCell;
class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;
class TranslationButton;

/// One gift of the box or of a history: the item with its marks, kind, name and count, who sent it or what it is,
/// when it changed hands, the words that came with it (a player's can be translated), and for a gift that waits the
/// button that takes or uses it. It only shows and reports taps; its handler makes every call.
class GiftboxItemDetailPopup final : public ScalePopupLayer {
public:
    struct Actions {
        /// The foot's button, before the popup closes.
        Callback<> onTapOk;
        /// The sender's picture; the popup stays.
        Callback<> onProfile;
        /// The translate button, with the words as they came.
        Callback<void(const std::string&)> onTranslation;
    };

    /// `itemMst` may be null for an item that the master does not know: the gift is then named by its id.
    /// `okLabel`, when not empty, offers the foot's button in a history too (a present sent back to its sender).
    void Setup(GiftboxCategory category, const ::master::ClientItemMst* itemMst, const ::giftbox::GiftboxItem& gift,
               Actions actions, const std::string& okLabel = {});
    /// A gift of a creature, which has no item row: shown by its species, its name and picture.
    void ShowSpecies(const ::master::ClientPomletMaster& species);
    /// Shows the translation, or with `isTranslation` false the words as they came.
    void SetTranslationText(bool isTranslation, const std::string& text);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void ShowItem(const ::master::ClientItemMst* itemMst, const ::giftbox::GiftboxItem& gift);
    void ShowSender(const ::giftbox::GiftboxItem& gift);

    Ref<Q7Button> backButton;
    Ref<Q7Button> okButton;
    Ref<Engine::Text> okButtonText;
    Ref<Q7Button> profileButton;
    Ref<ItemCell> itemCell;
    Ref<Node> speciesTile;
    Ref<Q7Image> speciesIcon;
    Ref<Engine::Image> rareIcon;
    Ref<Engine::Image> categoryIcon;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Ref<Engine::Text> itemTypeText;
    Ref<Engine::Text> itemNameText;
    Ref<Engine::Text> cntText;
    Ref<Engine::Text> timeText;
    Ref<Engine::Text> userNameText;
    Ref<Engine::Text> messageText;
    Ref<Q7RawImage> homIcon;
    Ref<Q7RawImage> pomletIcon;
    Ref<Node> footerObject;
    Ref<TranslationButton> translationButton;

    GiftboxCategory category = GiftboxCategory::GET;
    Actions actions;
    /// The words as they came, for the way back from a translation.
    std::string defaultMessageText;
    /// Whether the gift came from a player.
    bool fromPlayer = false;
    /// A player's words show as typed, in a present sent too; the game's own keep their tags.
    bool playersWords = false;
};

} // namespace Verant::Pomlet
