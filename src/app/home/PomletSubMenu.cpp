/*
 * Fills the footer's side menu card, passes its taps on as commands and lights its badges from the
 * notices. `Setup` gives the texts, pictures and colours, `SetDelegate` the callbacks and the
 * notice model, and `OnOpen` wires the buttons to those callbacks. The badge code and `OnOpen`
 * share one list of entries, searched for once. The gift box entry goes its own way, because its
 * badge also depends on the trade handler, which `Update` asks again and again.
 */
#include "app/home/PomletSubMenu.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <span>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletSubMenu);
REGISTER_COMPONENT_AS(MainMenuButtonEffect, "MainMenuButtonEffect");

using Pot::MainMenuType;

namespace {

/// The notices that light an entry's badge besides its own.
std::span<const NoticeType> JoinedNotices(NoticeType key)
{
    // Each list names its own key too, since `BadgeShown` asks only the list once there is one.
    // The arrays are static, so the returned span stays valid after the call.
    static constexpr NoticeType quest[] = {NoticeType::Quest, NoticeType::QuestClear, NoticeType::MissionClear};
    static constexpr NoticeType friends[] = {NoticeType::Friend, NoticeType::FriendAllowed};
    if (key == NoticeType::Quest)
        return quest;
    if (key == NoticeType::Friend)
        return friends;
    // Empty means that the entry follows its own notice alone.
    return {};
}

} // namespace

void PomletSubMenu::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(subMenuRoot, contentRoot, bg, mycodeLable, homName, pomletName, islandName, treeName, homImage, pomletImage,
           defaultPomletImage, birthIcon, birthYamiIcon, backButton, stainButton, wishListButton, moreButton,
           profileCardButton, informationButton, howToButton, refreshButton, returnTitleButton, informationBadgeObject);
    // The labels and the title may be null, which `SetColor` checks; the colour lists may be
    // empty.
    OPTIONAL_FIELDS(homNameLabel, pomletNameLabel, islandNameLabel, treeNameLabel, title, bgColorTargets,
                    baseColorTargets, captionColorTargets, textColorTargets, dotLines);
}

const std::vector<Ref<MainMenuButtonEffect>>& PomletSubMenu::ButtonEffects()
{
    // A flag and not a test for an empty list, so that a card without entries is not searched
    // again on every `Update`.
    if (!effectsFound) {
        effectsFound = true;
        // An entry that is inactive at this first search stays out of the list for good, and so
        // gets neither a tap handler nor badge changes.
        buttonEffects = contentRoot->GetAllInChildren<MainMenuButtonEffect>(Search::ActiveOnly);
    }
    return buttonEffects;
}

Task<> PomletSubMenu::OnOpen()
{
    // The handlers read the callbacks when they fire, so those given later by `SetDelegate` are the ones used.
    const auto act = [this](MainMenuType type) {
        return Callback<>(this, [this, type] {
            // The call runs on a local copy, so a `SetDelegate` made from inside the callback
            // cannot replace it while it runs.
            const auto action = buttonAction;
            action(type);
        });
    };
    backButton->SetOnClick(this, [this] {
        const auto close = onClose;
        close();
    });
    stainButton->SetOnClick(this, [this] {
        const auto tap = onTapStainButton;
        tap();
    });
    wishListButton->SetOnClick(act(MainMenuType::WishList));
    moreButton->SetOnClick(act(MainMenuType::Profile));
    informationButton->SetOnClick(act(MainMenuType::Information));
    howToButton->SetOnClick(act(MainMenuType::HowToPlay));
    refreshButton->SetOnClick(act(MainMenuType::Refresh));
    returnTitleButton->SetOnClick(act(MainMenuType::Title));
    profileCardButton->SetOnClick(act(MainMenuType::MyProfileCard));
    for (const Ref<MainMenuButtonEffect>& entry : ButtonEffects()) {
        // An entry of type `Unknown` has no command to name and gets no handler here.
        if (entry->Type() != MainMenuType::Unknown)
            entry->Button().SetOnClick(act(entry->Type()));
    }
    // The base opens last, with all the handlers already in place.
    co_await PomletMainFooterSubMenu::OnOpen();
}

void PomletSubMenu::Setup(const std::string& mycode, const std::string& hom, const std::string& island,
                          const std::string& pomlet, const std::string&, const std::string& homThumbUrl,
                          const std::string& pomletThumb, bool isBirthday, const std::string& treeText,
                          const std::string& pomletId, const Observable<bool>* thumbnailUpdated, bool isYamiPomlet,
                          const PomletSkinSetting* skin)
{
    // The pattern is looked up before the code goes in, so the lookup key is the same for every
    // player.
    mycodeLable->SetText(Format(LocalizeManager::Instance().GetFromPath("ID: {0}", "PomletSubMenu"), mycode));
    homName->SetText(OthersText(hom));
    islandName->SetText(OthersText(island));
    pomletName->SetText(OthersText(pomlet));
    treeName->SetText(treeText);
    homImage->SetTextureAsync(homThumbUrl, false, {}, false);
    // The default picture is asked for in any case. It gives way only when the thumbnail has
    // loaded, so an empty address leaves it in place.
    defaultPomletImage->SetPomletThumbnailAsync(pomletId, false, IconSize::S);
    if (!pomletThumb.empty())
        UpdatePomletThumbnail(pomletThumb, thumbnailUpdated);
    // At most one of the two icons shows: a birthday with `isYamiPomlet` set gives false here and
    // true below, and no birthday turns both off.
    birthIcon->SetActive(isBirthday && !isYamiPomlet);
    birthYamiIcon->SetActive(isBirthday && isYamiPomlet);
    if (skin)
        SetColor(*skin);
}

void PomletSubMenu::SetDelegate(const IUserNoticeModel* notices, Callback<void(MainMenuType)> action, Callback<> close,
                                Callback<> tapStain)
{
    onClose = std::move(close);
    buttonAction = std::move(action);
    onTapStainButton = std::move(tapStain);
    // Set before the loop below, because `BadgeShown` reads it. With null, no notice counts as
    // held, and only the trade handler can still light the gift box.
    noticeModel = notices;
    if (notices) {
        notices->AddSubject().Subscribe(this, [this](NoticeType key) { UpdateButtonBadge(true, key); });
        notices->RemoveSubject().Subscribe(this, [this](NoticeType key) { UpdateButtonBadge(false, key); });
    }
    // Reset first, so that the flag does not keep an old state when the list has no gift box
    // entry.
    isGiftboxNotice = false;
    for (const Ref<MainMenuButtonEffect>& entry : ButtonEffects()) {
        if (entry->BadgeKey() == NoticeType::Giftbox) {
            isGiftboxNotice = notices && notices->Exists(NoticeType::Giftbox);
            entry->SetBadgeActive(isGiftboxNotice || TradeHandler::IsNewBadge());
        } else {
            // `Unknown` with false stands for no change under way: every real kind is asked of the
            // model, and an entry without a badge key stays dark.
            entry->SetBadgeActive(BadgeShown(entry->BadgeKey(), NoticeType::Unknown, false));
        }
    }
}

bool PomletSubMenu::BadgeShown(NoticeType key, NoticeType changed, bool held) const
{
    // The kind that is changing is taken from the caller and not from the model, so the result
    // does not depend on whether the model has already made the change.
    const auto holds = [&](NoticeType notice) {
        return notice == changed ? held : noticeModel && noticeModel->Exists(notice);
    };
    const auto joined = JoinedNotices(key);
    if (joined.empty())
        return holds(key);
    // One held notice is enough. If QuestClear is withdrawn while Quest is still held, QuestClear
    // counts as false and Quest as true, so the quest badge stays lit.
    return std::ranges::any_of(joined, holds);
}

void PomletSubMenu::UpdateButtonBadge(bool show, NoticeType key)
{
    for (const Ref<MainMenuButtonEffect>& entry : ButtonEffects()) {
        const NoticeType badge = entry->BadgeKey();
        if (badge == NoticeType::Giftbox && key == NoticeType::Giftbox) {
            // Remembered for `Update`, which joins it with the trade handler's state without
            // asking the model.
            isGiftboxNotice = show;
            entry->SetBadgeActive(show || TradeHandler::IsNewBadge());
            continue;
        }
        // The joined badges follow every notice that feeds them, on each change and not only at the start.
        const auto joined = JoinedNotices(badge);
        // MissionClear, for example, differs from the quest entry's key but is in its joined list,
        // so it feeds that entry; an entry that the change does not concern is left as it is.
        const bool feeds = badge == key || std::ranges::find(joined, key) != joined.end();
        if (feeds)
            entry->SetBadgeActive(BadgeShown(badge, key, show));
    }
}

// Nothing here subscribes to the trade handler's badge, so it is polled. The loop ends at the
// first gift box entry.
void PomletSubMenu::Update()
{
    for (const Ref<MainMenuButtonEffect>& entry : ButtonEffects()) {
        if (entry->BadgeKey() == NoticeType::Giftbox) {
            entry->SetBadgeActive(isGiftboxNotice || TradeHandler::IsNewBadge());
            break;
        }
    }
}

void PomletSubMenu::UpdateInformationBadge(bool show)
{
    informationBadgeObject->SetActive(show);
}

void PomletSubMenu::ShowStainButton(bool show)
{
    stainButton->GetNode().SetActive(show);
}

void PomletSubMenu::UpdatePomletThumbnail(const std::string& url, const Observable<bool>* thumbnailUpdated)
{
    // Kept for `RefreshPomletImage`, which loads the same address again.
    pomletThumbUrl = url;
    // The default picture is swapped out only in the completion handler, so the card is not left
    // without a picture during the load. The handler also reads `thumbnailUpdated`, which must
    // therefore live until the load ends.
    pomletImage->SetTextureAsync(url, false,
                                 {this,
                                  [this, thumbnailUpdated] {
                                      pomletImage->SetActive(true);
                                      defaultPomletImage->SetActive(false);
                                      // One subscription serves all later loads. `Skip(1)` drops
                                      // the first value delivered, so only those after it cause a
                                      // reload.
                                      if (thumbnailUpdated && !thumbnailListener.IsActive())
                                          thumbnailListener = thumbnailUpdated->Skip(1).Subscribe(
                                              this, [this](bool) { RefreshPomletImage(); });
                                  }},
                                 false);
}

// Reloads the picture from the kept address, for when its content has changed but the address has
// not. It adds no listener, since it is itself what the listener calls.
void PomletSubMenu::RefreshPomletImage()
{
    pomletImage->SetTextureAsync(pomletThumbUrl, false,
                                 {this,
                                  [this] {
                                      pomletImage->SetActive(true);
                                      defaultPomletImage->SetActive(false);
                                  }},
                                 false);
}

void PomletSubMenu::SetColor(const PomletSkinSetting& skin)
{
    // The skin is painted part by part, each colour on its own list of targets. Only the title and
    // the four captions need a null check, as the other single fields are not optional in
    // `Describe`.
    bg->SetColor(skin.bgColor);
    for (const Ref<Graphic>& target : bgColorTargets)
        target->SetColor(skin.bgColor);
    for (const Ref<Graphic>& target : baseColorTargets)
        target->SetColor(skin.baseColor);
    if (title)
        title->SetColor(skin.baseColor);
    for (const Ref<Graphic>& target : captionColorTargets)
        target->SetColor(skin.captionColor);
    for (const Ref<Text>& label : {homNameLabel, pomletNameLabel, islandNameLabel, treeNameLabel}) {
        if (label)
            label->SetColor(skin.captionColor);
    }
    for (const Ref<Graphic>& target : textColorTargets)
        target->SetColor(skin.textColor);
    for (const Ref<Text>& label : {homName, pomletName, islandName, treeName})
        label->SetColor(skin.textColor);
    mycodeLable->SetColor(skin.idColor);
    for (const Ref<Graphic>& target : dotLines)
        target->SetColor(skin.dotLineColor);
}

} // namespace Verant::Pomlet
