/*
 * Builds a row of action buttons by copying a hidden template, one copy for each type. AddButton
 * shows and sets up the copy, then records it in buttonDictionary for lookup and in order for its
 * place in the row; DestroyButtons empties both together. The titles also decide which icons are
 * needed, as a type without a title is left out of NeededKeys.
 */
#include "app/profile/ProfileFooter.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileFooterButton);
REGISTER_COMPONENT(ProfileTypeSpriteHolder);
REGISTER_COMPONENT(ProfileFooter);

std::string ProfileFooterButton::TypeToTitle(Type type)
{
    // The Japanese titles are also the keys that Setup passes to Localize, so changing one here
    // changes the key that is looked up.
    switch (type) {
    case Type::Other:
        return "そのほか";
    case Type::Edit:
        return "プロフ編集";
    case Type::Visit:
        return "訪問";
    case Type::Gift:
        return "贈る";
    case Type::RequestFriend:
        return "フレンド申請";
    case Type::RequestCancelFriend:
        return "申請をやめる";
    case Type::ApproveFriend:
        return "確認";
    case Type::ViziriVote:
        return "掲示板";
    case Type::FriendList:
        return "フレンド\nリスト";
    case Type::WishList:
        return "ウィッシュ\nリスト";
    case Type::WishListWearing:
    case Type::EquipmentList:
        return "着用中\nアイテム";
    case Type::Storage:
        return "保管ケージ";
    case Type::Trade:
        return "交換";
    case Type::HomCoordinate:
        return "マイコーデ\n着替え";
    case Type::PomletCoordinate:
        return "ポムレット\n着替え";
    case Type::MyShopVisit:
    case Type::MyShopDisable:
        break;
    }
    return {};
}

std::vector<int> ProfileTypeSpriteHolder::NeededKeys() const
{
    using Type = ProfileFooterButton::Type;
    std::vector<int> shown;
    // The two shop types have no title, which leaves the 16 keys from 0 to 15. A type numbered
    // after MyShopDisable would need this range widened.
    for (const int key : KeysFrom(Type::Other, Type::MyShopDisable))
        if (!ProfileFooterButton::TypeToTitle(static_cast<Type>(key)).empty())
            shown.push_back(key);
    return shown;
}

void ProfileFooterButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(label, image, spriteHolder, button);
}

void ProfileFooterButton::Setup(Type shown, Callback<void(Type)> onTap)
{
    type = shown;
    label->SetText(Localize(TypeToTitle(type)));
    const Ref<Sprite> icon = spriteHolder->Get(type);
    // Without an icon the image is hidden, so the template's own picture does not show.
    image->GetNode().SetActive(static_cast<bool>(icon));
    // The icons are drawn from the icon font at the size that the template gives them.
    if (icon)
        image->SetSprite(icon);
    // The handler reads the type member at the tap, not the value it had when the handler was
    // made.
    button->SetOnClick(this, [this, onTap = std::move(onTap)] {
        if (onTap)
            onTap(type);
    });
}

void ProfileFooter::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(buttonParentTransform, footerButtonPrefab);
}

void ProfileFooter::OnCreate()
{
    UiComponent::OnCreate();
    footerButtonPrefab->GetNode().SetActive(false);
}

void ProfileFooter::AddButton(Type type, Callback<void(Type)> onTap)
{
    // A second call for a type keeps the first button with its callback and drops the new one.
    if (buttonDictionary.contains(type))
        return;
    const Ref<ProfileFooterButton> made =
        Instantiate(Ref<Node>(&footerButtonPrefab->GetNode()), buttonParentTransform)->Get<ProfileFooterButton>();
    made->GetNode().SetName("footer" + std::to_string(static_cast<int>(type)));
    // The copy comes from a template that OnCreate switched off, so it has to be switched on.
    made->GetNode().SetActive(true);
    made->Setup(type, std::move(onTap));
    buttonDictionary.emplace(type, made);
    order.push_back(type);
}

void ProfileFooter::DestroyButtons()
{
    // The nodes are destroyed while the map still refers to them; after the clearing, AddButton
    // can make the same types again.
    for (const auto& [type, button] : buttonDictionary)
        button->GetNode().Destroy();
    buttonDictionary.clear();
    order.clear();
}

Ref<ProfileFooterButton> ProfileFooter::GetButton(Type type) const
{
    const auto found = buttonDictionary.find(type);
    return found == buttonDictionary.end() ? nullptr : found->second;
}

std::vector<ProfileFooter::Type> ProfileFooter::ShownTypes() const
{
    // The map runs by enum value, so the sequence of adding is kept apart from it: Gift and then
    // Edit stays Gift, Edit here, while the map would put Edit first.
    return order;
}

} // namespace Verant::Pomlet
