#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "engine/core/Subscription.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace wishlist {
class ItemDetailInfo;
}
namespace Engine {
class Animator;
class RectTransform;
class ScrollSnap;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7RawImage;
class RecipeGesture;
struct ShopDetailInfo;

using GotoShop = Callback<void(const ShopDetailInfo&, Callback<void(const std::string&)>)>;
/// Asks for a resale of the item; the answer tells whether the request stands.
using ResaleRequest = Callback<void(const ::wishlist::ItemDetailInfo&, bool, Callback<void(bool)>)>;

/// A tree's page in the hint screen: its picture and its wish-list heart.
class HintTreeLayoutItem final : public UiComponent {
public:
    Ref<Q7Button> button;
    Ref<Q7Image> thumbnail;
    Ref<Q7Button> wishlistButton;
    Ref<Node> wishlistOnIcon;

    void Describe(Fields& fields) override;
};

/// One sale of a tree in the banner strip, with the balloon that explains its period and the resale request.
class RecipeHintGachaInfo final : public UiComponent {
public:
    void Setup(const ShopDetailInfo& shop, const GotoShop& onGotoShop, const ResaleRequest& onResale, bool requested,
               Callback<> onRequested, int index);
    void PlayBalloonAnimation(const std::string& text);

    void Describe(Fields& fields) override;

private:
    void ShowRequested();

    Ref<Q7RawImage> gachaBannerImage;
    Ref<Engine::RectTransform> gachaBannerImageRectTransform;
    Ref<Node> gachaBannerDefaultImage;
    Ref<Q7Button> gachaBannerButton;
    Ref<Q7Button> resaleButton;
    Ref<Node> resaleOn;
    Ref<Node> resaleDisable;
    Ref<Engine::Animator> overBalloon;
    Ref<Engine::Text> overBalloonText;
    bool requestedResale = false;
    Ref<const ::wishlist::ItemDetailInfo> detail;
};

/// The strip of a tree's sales, one banner a sale that has begun, with a dot for each when there are several.
class RecipeHintShopBunner final : public UiComponent {
public:
    void Setup(Ref<const ::wishlist::ItemDetailInfo> detail, const std::string& hiddenShopId,
               const GotoShop& onGotoShop, const ResaleRequest& onResale, bool requested, Callback<> onRequested);
    int BunnerCount() const { return bunnerCount; }

    void Describe(Fields& fields) override;

private:
    Ref<Engine::ScrollSnap> scrollSnap;
    Ref<Node> paginationToggle;
    Ref<RecipeHintGachaInfo> recipeHintGachaInfo;
    Ref<Node> shopContents;
    Ref<Node> defaultGachaImage;
    float toggleWidth = 0;
    int bunnerCount = 0;
};

/// A player recommended for a tree: their picture, name and code, and whether they are a friend and their tree can
/// be watered or harvested today.
class HintFriendLayoutItem final : public UiComponent {
public:
    void Initialize(Callback<void(const HintFriendLayoutData&)> onSelect);
    void UpdateData(const HintFriendLayoutData& player);
    /// The name as the cell shows it: seven UTF-16 units at most, or six and an ellipsis.
    static std::string ShortName(std::string_view nickname);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> thumbnail;
    Ref<Engine::Text> nickname;
    Ref<Engine::Text> mycode;
    Ref<Node> friendIcon;
    Ref<Node> waterIcon;
    Ref<Node> fruitIcon;
    std::optional<HintFriendLayoutData> currentData;
    Callback<void(const HintFriendLayoutData&)> onSelect;
    bool wired = false;
};

/// The recycling list of recommended players.
class HintFriendLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<HintFriendLayoutData> players, Callback<void(const HintFriendLayoutData&)> onSelect);
    void UpdateList(std::vector<HintFriendLayoutData> players);
    int Count() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

protected:
    /// The cell template is only copied.
    void OnCreate() override;

private:
    Ref<HintFriendLayoutItem> cellTemplate;
    std::vector<HintFriendLayoutData> source;
    Callback<void(const HintFriendLayoutData&)> onSelect;
};

/// Where a recipe's fruits grow: a page for each fruit's tree, the players who have that tree, and the tree's sales.
class RecipeHintLayer final : public AbstractSubLayer {
public:
    struct ShopActions {
        Callback<void(const ::wishlist::ItemDetailInfo&)> onShop;
        Callback<void(const std::string&, bool, Callback<void(bool)>)> onWish;
        ResaleRequest onResale;
    };
    static constexpr float PageOffset = 750;
    static constexpr float SlideSeconds = 0.2f;
    static constexpr float NameFadeSeconds = 0.4f;

    void Setup(Callback<void(const HintFriendLayoutData&)> onSelect);
    void SetTree(std::vector<RecipeMaterialData> fruits, int index, Callback<void(const std::string&)> onSelectTree,
                 GotoShop onGotoShop);
    void SetRecommendUser(std::vector<HintFriendLayoutData> players);
    void UpdateFriend(std::vector<HintFriendLayoutData> players);
    void SetShopDetailInfo(Ref<const ::wishlist::ItemDetailInfo> detail, const ShopActions& actions, bool gotoShop,
                           bool wished, bool requested, const std::string& hiddenShopId);
    int CurrentTreeIndex() const { return currentTreeIndex; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    bool SelectTree(int next, bool animate);
    void MoveForward();
    void MoveBack();
    void ShowWish();

    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> leftButton;
    Ref<Q7Button> rightButton;
    Ref<Engine::Text> treeName;
    Ref<Node> treeView;
    Ref<HintTreeLayoutItem> treeTemplate;
    Ref<RecipeGesture> treeGester;
    Ref<HintFriendLayout> friendLayout;
    Ref<Node> friendView;
    Ref<Node> noRecommendData;
    Ref<RecipeHintShopBunner> shopBunner;
    Ref<Node> bunnerContents;

    std::vector<RecipeMaterialData> recipeMaterialDatas;
    std::vector<Ref<HintTreeLayoutItem>> hintTreeLayoutItems;
    int currentTreeIndex = 0;
    bool registeredWishlist = false;
    bool requestedResale = false;
    Callback<void(const std::string&)> onSelectTree;
    GotoShop onGotoShop;
    SubscriptionGroup gestures;
};

} // namespace Verant::Pomlet
