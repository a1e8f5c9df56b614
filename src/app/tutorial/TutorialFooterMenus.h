#pragma once

#include "app/ui/footer/PomletMainFooterSubMenu.h"

namespace master {
class ChatSetting;
}

namespace Verant::Pomlet::Tutorial {

/// The visit menu that the visit lesson opens above the footer: the home island's ways off it, of which the lesson
/// leads to the random visit. Each button reports its entry and closes the menu.
class TutorialVisitMenu : public PomletMainFooterSubMenu {
public:
    using Select = Callback<void(PomletDefine::FooterVisitType)>;

    /// `chatSetting` may be null, which leaves the park button as the template has it.
    void Setup(Select select, Callback<> close, const ::master::ChatSetting* chatSetting, bool hasVisitNotice);
    Vec2 RandomButtonRectTransformPosition() const;
    void Describe(Fields& fields) override;

protected:
    std::vector<Ref<Node>> GetButtonList() const override;
    Task<> OnOpen() override;

private:
    void SetParkButton(const ::master::ChatSetting& chat);

    Ref<Q7Button> randomButton, friendButton, friendListButton, returnButton, footprintButton, officialButton,
        parkButton;
    Ref<Node> footprintBadgeObj, friendContainer, returnContainer;
    Select onSelect;
};

/// The creature menu that the medicine guide opens: the medicine, the storage and the bio record.
class TutorialRecipeMenu : public PomletMainRecipeMenu {
public:
    void Setup(Select select, Callback<> close);
    Vec2 RecipeButtonRectTransformosition() const { return RecipeButtonPosition(); }
};

/// The shop menu of the shop lesson: the food shop and the item shop, where the tutorial's draw waits.
class TutorialShopMenu : public PomletMainShopMenu {
public:
    void Setup(Select select, Callback<> close, bool showItemShopBadge);
    Vec2 ItemShopButtonRectTransformPosition() const { return ItemShopButtonPosition(); }
};

} // namespace Verant::Pomlet::Tutorial
