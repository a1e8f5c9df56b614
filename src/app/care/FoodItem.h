#pragma once

#include "app/care/ClientFoodData.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Animator;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class FoodListInputHandler;
class IFoodListInputReceiver;
class Q7Button;
class Q7Image;
struct PomletSkinSetting;

/// One cell of a food list: the food's picture, how many are left and a give button; or, without a food, the cell
/// that opens the food shop. A food that is out of stock plays a balloon instead of being given.
class FoodItem : public UiComponent {
public:
    using FeedAction = Callback<void(const std::string& itemId, const Ref<const ::item::FeedEffectData>& effect)>;
    using DetailAction = Callback<void(const std::string& itemId)>;

    static constexpr Color StockColor{200 / 255.0f, 166 / 255.0f, 94 / 255.0f, 1};
    static constexpr Color EmptyStockColor{1, 0, 0, 1};

    /// Shows the food, or the add cell when there is none. Without a receiver the cell cannot be dragged.
    void Initialize(const std::optional<ClientFoodData>& data, Weak<IFoodListInputReceiver> inputController);
    void UpdateStock(int stock);
    /// Wires the buttons; call it once, when the cell is made. `detail` and `onDisable` may be empty.
    void SetAction(FeedAction feed, DetailAction detail, Callback<> onDisable);
    void PlayBalloon();
    /// True when there is stock; otherwise plays the balloon.
    bool PlayBalloonIfNeeded();
    void ActivateGrayOut(bool grayOut);
    void SetFeedButtonInteractable(bool interactable);
    /// Takes the season's colours: the give and detail buttons in its base colour, their label and icon and the
    /// count's frame in its background colour, the count in its text colour until a stock colours it.
    void SetSkin(const PomletSkinSetting& skin);
    /// Where the cell's balloon is drawn while it shows, above the list that clips the cell.
    void SetBalloonParent(const Ref<Node>& parent) { balloonParent = parent; }

    const std::string& ItemId() const { return itemId; }
    bool IsPlumpEat() const { return isPlumpEat; }
    bool IsMysteryFeed() const { return isMysteryFeed; }
    bool IsInfiniteStock() const { return infiniteStoke; }
    int Stock() const { return itemStock; }
    bool HasFood() const { return !itemId.empty(); }

    void Describe(Fields& fields) override;

    /// The count of a cell: "99+" above 99, red at 0.
    static void ShowStockCount(Text& text, int stock);
    /// Plays a cell's balloon from its anchor, drawn under `parent` while it shows; one that still shows is left.
    static void PlayCellBalloon(const Ref<Animator>& balloon, const Ref<Node>& anchor, const Ref<Node>& parent);

private:
    void Feed();
    void ShowDisabled(bool interactable);

    Ref<FoodListInputHandler> foodListInputHandler;
    Ref<Q7Image> thumbnailIcon;
    Ref<Node> thumbnailFrame;
    Ref<Node> foodNoObjct;
    Ref<Node> foodStockFrame;
    Ref<Text> foodStock;
    Ref<Q7Button> detailButton;
    Ref<Q7Button> iconButton;
    Ref<Q7Button> feedButton;
    Ref<Text> feedButtonLabel;
    Ref<Node> disabledObject;
    Ref<Animator> balloonAnimator;
    Ref<Node> balloonParent;
    Ref<Node> balloonAnchor;
    Ref<Q7Button> infoDisableButton;
    Ref<Q7Button> feedingDisableButton;
    Ref<Q7Image> countDisableImg;
    Ref<Q7Button> thumbDisableButton;
    // The parts that the season recolours besides the texts above.
    Ref<Graphic> feedButtonImage;
    Ref<Graphic> feedCounterImage;
    Ref<Graphic> feedDetailButtonImage;
    Ref<Graphic> feedDetailButtonIcon;

    int itemStock = 0;
    std::string itemId;
    bool isPlumpEat = false;
    bool isMysteryFeed = false;
    bool infiniteStoke = false;
    bool feedInteractable = true;
    Ref<const ::item::FeedEffectData> effect;
    FeedAction onFeed;
};

} // namespace Verant::Pomlet
