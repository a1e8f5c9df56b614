#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/footer/FooterDefine.h"
#include "engine/core/Color.h"

#include <utility>
#include <vector>

namespace Verant::Pomlet {

class CategoryNotificationBadge;
class Q7Button;
struct PomletSkinSetting;

/// A small menu that rises above the home footer: a column of buttons over a backdrop that closes it. Its items
/// appear one after another from the bottom up and leave in reverse.
class PomletMainFooterSubMenu : public AbstractSubLayer {
public:
    /// The season's colours for every recolourable button.
    void SetColor(Color bgColor, Color iconColor, Color textColor);
    float TotalAnimationTime() const { return totalAnimationTime; }

protected:
    /// The animated items, the one nearest the footer first.
    virtual std::vector<Ref<Node>> GetButtonList() const { return {}; }

    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;
    /// What every plain menu's setup does besides its badges.
    void SetupBase(Callback<> close, const PomletSkinSetting* skin);
    /// A tap on the button reports `report` and closes the menu.
    void OnButton(Q7Button& button, Callback<> report);
    /// Where the button stands in the menu, in world units, also while it still rises into its place as the menu
    /// opens.
    Vec2 PlaceOf(const Q7Button& button) const;

    void Describe(Fields& fields) override;

    Ref<Q7Button> bgButton;
    Callback<> onClose;

private:
    void PlayOpenAnimation();
    Task<> PlayCloseAnimation();

    float totalAnimationTime = 0;
    bool closeStarted = false;
    /// The items that rise as the menu opens, each with the height it rises to.
    std::vector<std::pair<Weak<Node>, float>> risingItems;
};

/// Dressing up: the island, the player, the creature, and items.
class PomletMainCoordMenu : public PomletMainFooterSubMenu {
public:
    using Select = Callback<void(PomletDefine::FooterCoordType)>;
    /// `existsNew` tells whether there are new items of a category.
    void Setup(Select select, Callback<> close, Callback<bool(int)> existsNew, bool tutorialCompleted,
               bool showNewItemBadge, const PomletSkinSetting* skin);
    void SetNewBadge(bool tutorialCompleted, bool showNewItemBadge);
    Vec2 IslandButtonPosition() const;
    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override;
    Task<> OnOpen() override;

private:
    Ref<Q7Button> itemButton, pomletFashionButton, fashionButton, islandButton;
    Select onSelect;
    Callback<bool(int)> existsNew;
};

/// The bulletin board: threads, the player's own posts and everyone's.
class PomletMainBbsMenu : public PomletMainFooterSubMenu {
public:
    using Select = Callback<void(PomletDefine::FooterBbsType)>;
    void Setup(Select select, Callback<> close, bool bbsMyThreadNotice, bool bbsReplyNotice,
               const PomletSkinSetting* skin);
    Vec2 EveryOneButtonPosition() const;
    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override;
    Task<> OnOpen() override;

private:
    Ref<Q7Button> threadButton, myselfButton, everyOneButton;
    Ref<Node> myThreadBadge, replyBadge;
    Select onSelect;
};

/// Cooking: recipes, the storage, the bio record and, but in the tutorial's menu, the aroma.
class PomletMainRecipeMenu : public PomletMainFooterSubMenu {
public:
    using Select = Callback<void(PomletDefine::FooterRecipeType)>;
    void Setup(Select select, Callback<> close, const PomletSkinSetting* skin);
    Vec2 BioRecordButtonPosition() const;
    Vec2 RecipeButtonPosition() const;
    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override;
    Task<> OnOpen() override;

private:
    Ref<Q7Button> recipeButton, storageButton, bioRecordButton, aromaButton;
    Select onSelect;
};

/// The shops: food and items.
class PomletMainShopMenu : public PomletMainFooterSubMenu {
public:
    using Select = Callback<void(PomletDefine::FooterShopType)>;
    void Setup(Select select, Callback<> close, bool showItemShopBadge, const PomletSkinSetting* skin);
    Vec2 ItemShopButtonPosition() const;
    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override;
    Task<> OnOpen() override;

private:
    Ref<Q7Button> foodShopButton, itemShopButton;
    Ref<Node> itemShopBadge;
    Select onSelect;
};

} // namespace Verant::Pomlet
