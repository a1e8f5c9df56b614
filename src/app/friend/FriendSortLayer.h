#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class Graphic;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7InputField;

/// The bar of a friend list's order: its label and direction, a mark while a filter is on, and the search among the
/// friends. Other lists of friends carry it too.
class FriendSortComponent final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Either may be empty; the filter mark hides.
    void Setup(Callback<void(const std::string&)> onSearch, Callback<> onSortTypeSelect);
    void SetupSortType(const std::string& text, bool isAsc, bool isFilterOn);
    /// Hides the search, for a list that has none.
    void HideSearch();

protected:
    void OnCreate() override;

private:
    void OnValueChanged(const std::string& text);
    void OnEndEdit();

    Ref<Q7Button> sortSelectButton;
    Ref<Text> sortTypeText;
    Ref<Node> sortAscIconObject;
    Ref<Node> sortDescIconObject;
    Ref<Q7InputField> searchInputField;
    Ref<Node> filterOn;
    Callback<void(const std::string&)> onSearch;
    Callback<> onSortTypeSelect;
    std::string validatedText;
};

/// The sort bar's screen over the friend lists, with the way to the favourite tags beside it, or, over the friends
/// whose shops are open, how many of them there are.
class FriendSortLayer final : public AbstractSubLayer {
public:
    /// How far the background moves down under a list without tabs.
    static constexpr float OFFSETY_NOTAB = 90;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<void(const std::string&)> onSearch, Callback<> onSortTypeSelect, bool isNoFooterTab);
    /// The open-shop form, without a search and with the count of shops.
    void Setup(Callback<> onSortTypeSelect);
    /// Shows the favourite tags' button exactly when there is an action for it.
    void SetOpenFriendFavorite(Callback<> action);
    void SetMyShopFriendCount(int viewCount, int maxCount);
    void SetupSortType(const std::string& text, bool isAsc, bool isFilterOn);
    void SetPositionY(float y);
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;

private:
    Ref<Graphic> bg;
    Ref<RectTransform> headerRectTransform;
    Ref<Q7Button> friendFavoriteButton;
    Ref<FriendSortComponent> friendSortComponent;
    Ref<Node> friendSearchParent;
    Ref<Text> myShopFriendCountText;
    Ref<Node> myShopLine;
    Callback<> onFriendFavorite;
};

} // namespace Verant::Pomlet
