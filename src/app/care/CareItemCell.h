#pragma once

#include "app/Prelude.h"
#include "app/ui/widgets/OffSwitch.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class Animator;
class Graphic;
class Text;
} // namespace Engine
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
struct PomletSkinSetting;

/// What the cells of the food and shower lists share: an item's picture with how many are left, a give button and a
/// detail button, the dimming of an item that cannot be given and the balloon of one that has run out; or, without an
/// item, a cell that leads elsewhere. An item that never runs out shows "∞" and can always be given.
class CareItemCell : public UiComponent {
public:
    using ItemAction = Callback<void(const std::string& itemId)>;

    static constexpr Color StockColor{200 / 255.0f, 166 / 255.0f, 94 / 255.0f, 1};
    static constexpr Color EmptyStockColor{1, 0, 0, 1};

    void UpdateStock(int stock);
    /// Tells that the item has run out; a balloon that still shows is left alone.
    void PlayBalloon();
    /// Where the cell's balloon is drawn while it shows, above the list that clips the cell.
    void SetBalloonParent(const Ref<Node>& parent) { balloonParent = parent; }
    /// Takes the season's colours: the give and detail buttons in its base colour, their label and icon and the
    /// count's frame in its background colour, the count in its text colour until a stock colours it.
    void SetSkin(const PomletSkinSetting& skin);

    const std::string& ItemId() const { return itemId; }
    void SetItemId(std::string id) { itemId = std::move(id); }
    bool HasItem() const { return !itemId.empty(); }
    bool IsInfiniteStock() const { return infiniteStoke; }
    int Stock() const { return itemStock; }

    /// The count of a cell: "99+" above 99, red at 0.
    static void ShowStockCount(Engine::Text& text, int stock);
    /// Plays a cell's balloon from its anchor, drawn under `parent` while it shows; one that still shows is left.
    static void PlayCellBalloon(const Ref<Engine::Animator>& balloon, const Ref<Node>& anchor, const Ref<Node>& parent);

protected:
    /// Shows the item of that master row with its stock and picture, or without one the empty look with its label.
    void ShowItem(const ::master::ClientItemMst* master, int stock, const std::string& emptyLabel);
    /// The icon and the give button give the item, or play the balloon when it has run out. Call it once.
    void SetGiveAction(Callback<> give);
    void SetDetailAction(ItemAction detail);
    /// Lets the icon and the give button take taps or switches them off, whatever else holds them off.
    void SetGiveInteractable(bool interactable);

    /// What holds a cell's buttons off: the cell itself, without an item or while its list takes no gift, and a
    /// screen's grey-out, under which the buttons look off and their covers take the taps.
    enum OffFact : std::size_t { Unavailable, GreyedOut };
    /// The parts under the names that the cell's template gives them.
    struct PartNames {
        std::string_view noObject, stockFrame, stockText, giveButton, giveButtonLabel, giveButtonImage, counterImage,
            detailButtonImage, detailButtonIcon;
    };
    void DescribeParts(Fields& fields, const PartNames& names);

    Ref<Q7Image> thumbnailIcon;
    Ref<Node> thumbnailFrame;
    Ref<Node> noObject;
    Ref<Node> stockFrame;
    Ref<Engine::Text> stockText;
    Ref<Q7Button> detailButton;
    Ref<Q7Button> iconButton;
    Ref<Q7Button> giveButton;
    Ref<Engine::Text> giveButtonLabel;
    Ref<Node> disabledObject;
    Ref<Engine::Animator> balloonAnimator;
    Ref<Node> balloonParent;
    Ref<Node> balloonAnchor;
    // The parts that the season recolours besides the texts above.
    Ref<Engine::Graphic> giveButtonImage;
    Ref<Engine::Graphic> counterImage;
    Ref<Engine::Graphic> detailButtonImage;
    Ref<Engine::Graphic> detailButtonIcon;

    std::string itemId;
    int itemStock = 0;
    bool infiniteStoke = false;
    bool interactable = true;
    OffReasons giveOff;
    OffReasons detailOff;
    OffReasons iconOff;

private:
    void Give();
    void ShowDisabled();

    Callback<> onGive;
};

} // namespace Verant::Pomlet
