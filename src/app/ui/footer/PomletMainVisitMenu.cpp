/*
 * Opens the visit menu and sets it up from one bundle of parameters, with the park button
 * following the chat setting. `Open` starts the layer and `SetupOpened` waits for it before
 * calling `Setup`, which wires the buttons itself instead of in an `OnOpen` of its own. The rise,
 * the leaving and the close callback come from the shared base. A closed park answers with a
 * balloon instead of a choice, and a hidden one sends the tutorial to the official button.
 */
#include "app/ui/footer/PomletMainVisitMenu.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletMainVisitMenu);

using PomletDefine::FooterVisitType;

namespace {

/// The park button's states in the chat setting.
constexpr int ParkOpen = 100;
constexpr int ParkClosed = 99;
constexpr int ParkHidden = 0;
constexpr float BalloonFadeSeconds = 0.3f;
constexpr float BalloonStaySeconds = 3;

// The present position, without the correction `PlaceOf` makes, so a button still rising is given
// below its resting place.
Vec2 WorldXY(const Node& node)
{
    const Vec3 position = node.WorldPosition();
    return {position.x, position.y};
}

} // namespace

void PomletMainVisitMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(randomButton, friendButton, friendListButton, returnButton, footprintButton, officialButton, parkButton,
           streetSelectButton, footprintBadgeObj, streetSelectBadge, parkButtonDisableImage, streetSelectDisableImage,
           parkBalloonObjectCanvasGroup, noticeBalloon, noticeBalloonText, friendContainer, returnContainer,
           parkContainer);
}

Task<Ref<PomletMainVisitMenu>> PomletMainVisitMenu::Open(ILayerHandler& layers, PomletMainVisitMenuParams params)
{
    return SetupOpened(layers.AddLayerAsync<PomletMainVisitMenu>(LayerType::Back, SubLayerType::PomletMainVisitMenu),
                       std::move(params));
}

// `params` is taken by value, since the coroutine uses it after waiting. If the layer did not
// open, null is returned and nothing is set up.
Task<Ref<PomletMainVisitMenu>> PomletMainVisitMenu::SetupOpened(Task<Ref<PomletMainVisitMenu>> opening,
                                                                PomletMainVisitMenuParams params)
{
    const Ref<PomletMainVisitMenu> menu = co_await std::move(opening);
    if (menu)
        menu->Setup(params);
    co_return menu;
}

// Five items animate for eight buttons, as a container moves with all it holds. A hidden park
// still counts, so the last rise ends at 4 * 0.1 + 0.35 + 0.1 = 0.85 s either way.
std::vector<Ref<Node>> PomletMainVisitMenu::GetButtonList() const
{
    return {Ref<Node>(&randomButton->GetNode()), friendContainer, returnContainer,
            Ref<Node>(&officialButton->GetNode()), parkContainer};
}

void PomletMainVisitMenu::Setup(const PomletMainVisitMenuParams& params)
{
    onSelect = params.OnSelect;
    onClose = params.OnClose;
    moveStreet = params.MoveStreet;
    footprintBadgeObj->SetActive(params.HasVisitNotice);
    streetSelectBadge->SetActive(params.HasStreetSelectNotice);
    pointAtOfficial = false;
    const std::pair<Q7Button*, FooterVisitType> buttons[] = {
        {randomButton.Get(), FooterVisitType::Random},
        {friendButton.Get(), FooterVisitType::Friend},
        {friendListButton.Get(), FooterVisitType::FriendList},
        {returnButton.Get(), FooterVisitType::Return},
        {footprintButton.Get(), FooterVisitType::Footprint},
        {officialButton.Get(), FooterVisitType::Official},
        {parkButton.Get(), FooterVisitType::Park},
        {streetSelectButton.Get(), FooterVisitType::StreetSelect},
    };
    for (const auto& [button, type] : buttons)
        button->SetOnClick(this, [this, type] { OnClickButton(type); });
    // Must follow the wiring and the badges above: a closed park replaces the park's tap, clears
    // the street button's and hides its badge.
    SetupParkButton(params.ChatSetting());
    if (params.IsShowNoticeBalloon)
        ShowNoticeBalloon(params.NoticeBalloonText).Forget();
    if (params.Skin)
        SetColor(params.Skin->bgColor, params.Skin->selectedColor, params.Skin->selectedColor);
}

// The setting counts strictly between its times, in milliseconds, and a time of 0 sets no bound.
// From 1000 to 2000, a clock at 1500 is inside, while 1000 and 2000 are both outside and return
// before the park is touched. No setting at all hides the park.
void PomletMainVisitMenu::SetupParkButton(const ::master::ChatSetting* chat)
{
    if (chat) {
        const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
        if (chat->start_time() != 0 && now <= chat->start_time())
            return;
        if (chat->end_time() != 0 && now >= chat->end_time())
            return;
        if (chat->btn_status() == ParkOpen || chat->btn_status() == ParkClosed) {
            const bool open = chat->btn_status() == ParkOpen;
            parkButton->GetNode().SetActive(true);
            // A closed park still answers a tap with its balloon, and its streets are closed with it.
            SetSwitchedOn(*parkButton, open, OffTap::TellsWhy, parkButtonDisableImage.Get());
            SetSwitchedOn(*streetSelectButton, open, OffTap::Refused, streetSelectDisableImage.Get());
            if (!open) {
                // Takes the place of the handler from `Setup`, so a tap shows the balloon and the
                // menu stays open.
                parkButton->SetOnClick(this, &PomletMainVisitMenu::ShowBalloon);
                streetSelectButton->onClick.Clear();
                streetSelectBadge->SetActive(false);
            }
            return;
        }
        // A status other than the three known ones leaves the park as it stands.
        if (chat->btn_status() != ParkHidden)
            return;
    }
    parkContainer->SetActive(false);
    pointAtOfficial = true;
}

Vec2 PomletMainVisitMenu::TutorialPosition() const
{
    // Read when asked: the buttons settle once the hidden park has left the column.
    return WorldXY((pointAtOfficial ? officialButton : parkButton)->GetNode());
}

Vec2 PomletMainVisitMenu::OfficialButtonPosition() const
{
    return WorldXY(officialButton->GetNode());
}

// Taps during the 3.6 s of fade, stay and fade are ignored, so a second sequence never runs over
// the first.
void PomletMainVisitMenu::ShowBalloon()
{
    if (playingBalloonAnimation)
        return;
    const Ref<CanvasGroup> balloon = parkBalloonObjectCanvasGroup;
    balloon->SetActive(true);
    balloon->SetAlpha(0);
    playingBalloonAnimation = true;
    Tweens::NewSequence()
        .Append(Tweens::Fade(balloon, 1, BalloonFadeSeconds))
        .Wait(BalloonStaySeconds)
        .Append(Tweens::Fade(balloon, 0, BalloonFadeSeconds))
        .OnComplete(this, [this] {
            parkBalloonObjectCanvasGroup->SetActive(false);
            playingBalloonAnimation = false;
        });
}

// Waits out the rise, about 850 ms for five items, counted from this call. The time is 0 until the
// opening animation has been set up, so the menu should be opened first.
Task<> PomletMainVisitMenu::ShowNoticeBalloon(std::string text)
{
    co_await DelayMilliseconds(static_cast<std::int64_t>(TotalAnimationTime() * 1000), Lifetime());
    // The server's own words, shown as they are.
    noticeBalloonText->SetText(text);
    noticeBalloon->SetActive(true);
}

void PomletMainVisitMenu::OnClickButton(FooterVisitType type)
{
    if (HasBegunClosing())
        return;
    // The copy keeps the callback alive through the call, even if `onSelect` is replaced
    // meanwhile.
    const auto select = onSelect;
    select(type);
    Close();
}

} // namespace Verant::Pomlet
