#pragma once

#include "app/ui/items/SpriteHolder.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ProfileData;
class ProfileTypeSpriteHolder;
class Q7Button;
class Q7Image;

/// One action button of a profile's footer; it tells its type when tapped.
class ProfileFooterButton final : public UiComponent {
public:
    /// What a profile screen reports to the profile handler.
    enum class Type {
        Other = 0,
        Edit = 1,
        Visit = 2,
        Gift = 3,
        RequestFriend = 4,
        RequestCancelFriend = 5,
        ApproveFriend = 6,
        ViziriVote = 7,
        FriendList = 8,
        WishList = 9,
        WishListWearing = 10,
        Storage = 11,
        Trade = 12,
        HomCoordinate = 13,
        PomletCoordinate = 14,
        EquipmentList = 15,
        MyShopVisit = 16,
        MyShopDisable = 17,
    };

    /// The label of a type, untranslated; empty for the two that no footer shows.
    static std::string TypeToTitle(Type type);

    void Setup(Type type, Callback<void(Type)> onTap);
    Type GetType() const { return type; }

    void Describe(Fields& fields) override;

private:
    Ref<Text> label;
    Ref<Q7Image> image;
    Ref<ProfileTypeSpriteHolder> spriteHolder;
    Ref<Q7Button> button;
    Type type = Type::Other;
};

/// The icon of each footer type, one for every type that a footer shows.
class ProfileTypeSpriteHolder final : public SpriteHolder<ProfileFooterButton::Type> {
public:
    std::vector<int> NeededKeys() const override;
};

/// The row of action buttons under a profile. A type shows at most once.
class ProfileFooter final : public UiComponent {
public:
    using Type = ProfileFooterButton::Type;

    /// Makes a button of that type at the end of the row.
    void AddButton(Type type, Callback<void(Type)> onTap);
    void DestroyButtons();
    /// The shown button of that type, or none.
    Ref<ProfileFooterButton> GetButton(Type type) const;
    /// The shown types, left to right.
    std::vector<Type> ShownTypes() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> buttonParentTransform;
    Ref<ProfileFooterButton> footerButtonPrefab;
    std::map<Type, Ref<ProfileFooterButton>> buttonDictionary;
    std::vector<Type> order;
};

} // namespace Verant::Pomlet
