/*
 * Adapts the footer's visit, creature and shop menus to the tutorial. The visit menu wires its own
 * buttons when it opens, each passing its visit type to the one callback stored by Setup, and
 * shows or hides the park by the chat setting. The other two only forward to the home footer's
 * menus with a null last argument.
 */
#include "app/tutorial/TutorialFooterMenus.h"

#include "app/core/TimeUtility.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include "master/setting_master.pb.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialVisitMenu);
REGISTER_COMPONENT(TutorialRecipeMenu);
REGISTER_COMPONENT(TutorialShopMenu);

namespace {

/// The chat setting's button states: the park hidden, and shown.
constexpr int ParkHidden = 0;
// Both this state and ParkOpen show the button; the menu makes no difference between them.
constexpr int ParkClosed = 99;
constexpr int ParkOpen = 100;

Vec2 WorldXY(const Ref<Q7Button>& button)
{
    return Vec2(button->GetNode().WorldPosition());
}

Ref<Node> NodeOf(const Ref<Q7Button>& button)
{
    return Ref<Node>(&button->GetNode());
}

} // namespace

// The visit menu

void TutorialVisitMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(randomButton, friendButton, friendListButton, returnButton, footprintButton, footprintBadgeObj,
           officialButton, parkButton, friendContainer, returnContainer);
}

std::vector<Ref<Node>> TutorialVisitMenu::GetButtonList() const
{
    // The friend and return entries are given as their containers, not as the buttons. The friend
    // list and footprint buttons have no entry of their own.
    return {NodeOf(randomButton), friendContainer, returnContainer, NodeOf(officialButton), NodeOf(parkButton)};
}

Task<> TutorialVisitMenu::OnOpen()
{
    using PomletDefine::FooterVisitType;
    // Each handler copies its type, as the loop variable is gone by the time of a tap. onSelect is
    // read only at the tap, so Setup has to have stored it by then, not necessarily before the
    // opening.
    for (const auto& [button, type] : {std::pair{randomButton, FooterVisitType::Random},
                                       {friendButton, FooterVisitType::Friend},
                                       {friendListButton, FooterVisitType::FriendList},
                                       {returnButton, FooterVisitType::Return},
                                       {footprintButton, FooterVisitType::Footprint},
                                       {officialButton, FooterVisitType::Official},
                                       {parkButton, FooterVisitType::Park}})
        OnButton(*button, {this, [this, type] { onSelect(type); }});
    co_await PomletMainFooterSubMenu::OnOpen();
}

void TutorialVisitMenu::Setup(Select select, Callback<> close, const ::master::ChatSetting* chatSetting,
                              bool hasVisitNotice)
{
    onSelect = std::move(select);
    onClose = std::move(close);
    footprintBadgeObj->SetActive(hasVisitNotice);
    // Without a setting the park button stays as the scene has it.
    if (chatSetting)
        SetParkButton(*chatSetting);
}

void TutorialVisitMenu::SetParkButton(const ::master::ChatSetting& chat)
{
    // The period is compared in milliseconds and excludes both its ends: with a start of 1000 and
    // an end of 2000, the setting counts from 1001 to 1999. A zero leaves that side open, so two
    // zeros mean that it always counts.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // Outside the setting's period the park is shown whatever the setting says.
    const bool outside =
        (chat.start_time() != 0 && now <= chat.start_time()) || (chat.end_time() != 0 && now >= chat.end_time());
    // Being outside the period is tested first, so ParkHidden hides the button only within it. A
    // status that is none of the three leaves the button unchanged there.
    if (outside || chat.btn_status() == ParkOpen || chat.btn_status() == ParkClosed)
        parkButton->GetNode().SetActive(true);
    else if (chat.btn_status() == ParkHidden)
        parkButton->GetNode().SetActive(false);
}

Vec2 TutorialVisitMenu::RandomButtonRectTransformPosition() const
{
    return WorldXY(randomButton);
}

// The creature and shop menus: the home footer's, without the season's colours.

void TutorialRecipeMenu::Setup(Select select, Callback<> close)
{
    PomletMainRecipeMenu::Setup(std::move(select), std::move(close), nullptr);
}

void TutorialShopMenu::Setup(Select select, Callback<> close, bool showItemShopBadge)
{
    // The badge flag is passed on as given; only the last argument is fixed, so callers of this
    // menu can't set it.
    PomletMainShopMenu::Setup(std::move(select), std::move(close), showItemShopBadge, nullptr);
}

} // namespace Verant::Pomlet::Tutorial
