/*
 * Shows a player's full profile and passes the taps on it to the callbacks given in Setup. OnOpen
 * wires the fixed buttons, and their handlers look up the callbacks and the current profile at the
 * moment of the tap, so a later Setup or UpdateInfo needs no new wiring. Setup stores the viewer's
 * flags and callbacks and then calls UpdateInfo, which can also be called alone to repaint. Each
 * repaint rebuilds the creature panels and the footer from the current profile and those stored
 * flags.
 */
#include "app/profile/ProfileLayer.h"

#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfilePomletLayout.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Scrollbar.h"

#include "enum/friend_enum.pb.h"
#include "enum/profile_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileLayer);

void ProfileLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, titleText, mycodeLable, levelLabel, homName, islandName, treeName, homComment, backButton, levelButton,
           voxButton, buttonVisit, myShopVisitButton, myShopDisableButton, editButton, copyButton, yamiShopButton,
           homImage, islandImage, verificationIcon, verificationIconSpriteHolder, friendPointRankIcon,
           friendPointRankIconSpriteHolder, favoriteCategoryIconObj, favoriteCategoryIcon, voxImageObject, voxIcon,
           pomletProfilePrefab, pomletProfileRoot, footerRect, footer, translationButtonParent, translationButton,
           scrollView, scrollbar, scrollHandle);
    // A layout may lack these two, so every use of them tests for null first.
    OPTIONAL_FIELDS(friendPointRankButton, levelInfoIcon);
}

Task<> ProfileLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionBottom(*footerRect);
    // This panel is only the template that ShowPomlets copies; left on, it would show as a panel
    // with no creature in it.
    pomletProfilePrefab->SetActive(false);
    backButton->SetOnClick(this, [this] { Close(); });
    // Makes the handler for one choice. The inner lambda keeps the type by value, as the parameter
    // is gone by the time of a tap, but reads currentData through the layer, so it sends the
    // profile then on show.
    const auto select = [this](Type type) {
        return [this, type] {
            if (callbacks.onSelect)
                callbacks.onSelect(type, currentData);
        };
    };
    buttonVisit->SetOnClick(this, select(Type::Visit));
    myShopVisitButton->SetOnClick(this, select(Type::MyShopVisit));
    myShopDisableButton->SetOnClick(this, select(Type::MyShopDisable));
    editButton->SetOnClick(this, [this] {
        if (callbacks.onHomEditButtonTapped)
            callbacks.onHomEditButtonTapped(currentData);
    });
    copyButton->SetOnClick(this, [this] {
        if (callbacks.onCopyButtonTapped)
            callbacks.onCopyButtonTapped(currentData);
    });
    yamiShopButton->SetOnClick(this, [this] {
        if (callbacks.onYamiShopButtonTapped)
            callbacks.onYamiShopButtonTapped();
    });
    levelButton->SetOnClick(this, [this] {
        if (callbacks.onOpenLevelUpBonusIndo)
            callbacks.onOpenLevelUpBonusIndo();
    });
    voxButton->SetOnClick(this, [this] {
        // Ownership is tested again at the tap, though UpdateInfo already hides the button on
        // other players' profiles.
        if (isMe && callbacks.onOpenVoxMemberInfo)
            callbacks.onOpenVoxMemberInfo(currentData);
    });
    if (friendPointRankButton)
        friendPointRankButton->SetOnClick(this, [this] {
            if (callbacks.onFriendPointRequest)
                callbacks.onFriendPointRequest(currentData);
        });
    WatchScrollHandle();
    co_await AbstractSubLayer::OnOpen();
}

// Lets the scroll handle appear while the page moves and fade once it rests. Each move restarts
// the wait: with moves at 0 s and 1.5 s, the fade starts at 3.5 s and ends at 4 s.
void ProfileLayer::WatchScrollHandle()
{
    constexpr float FadeSeconds = 0.5f;
    constexpr double RestSeconds = 2;
    scrollHandle->SetAlpha(0);
    scrollWatch.Add(scrollbar->OnValueChanged(this, [this](float) {
        Tweens::Fade(scrollHandle, 1, FadeSeconds);
        scrolled.OnNext(Unit{});
    }));
    scrollWatch.Add(
        scrolled.Debounce(RestSeconds).Subscribe(this, [this](Unit) { Tweens::Fade(scrollHandle, 0, FadeSeconds); }));
}

Task<> ProfileLayer::OnClose(CloseMode mode)
{
    // The callback waits until the base class has finished closing, so its receiver does not act
    // in the middle of that.
    co_await AbstractSubLayer::OnClose(mode);
    if (callbacks.onClose)
        callbacks.onClose();
}

void ProfileLayer::OnBack(BackReason reason)
{
    // Turning the back button off also shuts this other way out: a back request is dropped until
    // EnableBackButton(true).
    if (!backButton->IsInteractable())
        return;
    AbstractSubLayer::OnBack(reason);
}

void ProfileLayer::Setup(Ref<ProfileData> data, bool me, bool forceUnvisibleVisit, bool forceUnvisibleStorage,
                         bool presentSettingOn, bool pomletLevel, Callbacks given)
{
    isMe = me;
    forceUnvisibleVisitButton = forceUnvisibleVisit;
    forceUnvisibleStorageButton = forceUnvisibleStorage;
    isPresentSettingOn = presentSettingOn;
    enablePomletLevel = pomletLevel;
    callbacks = std::move(given);
    // The flags and callbacks have to be stored before this call, because the buttons, the
    // creature panels and the footer are all chosen from them.
    UpdateInfo(data);
    // A screen reused for another player starts at the top of the new page, not where the last one was left.
    scrollView->StopMovement();
    scrollView->ScrollToTop();
    levelButton->SetInteractable(isMe);
    // The mark beside the level promises the level's bonus, which only the own profile opened with the way to it has.
    if (levelInfoIcon)
        levelInfoIcon->SetActive(isMe && static_cast<bool>(callbacks.onOpenLevelUpBonusIndo));
    titleText->SetText(Localize(isMe ? "MY PROFILE" : "PROFILE"));
    treeName->SetText(data->TreeName());
    if (!data->HomThumbUrl().empty())
        homImage->SetTextureAsync(data->HomThumbUrl());
    if (!data->IslandThumbUrl().empty())
        islandImage->SetTextureAsync(data->IslandThumbUrl());
    // The first action asks for a translation of the original comment, whatever is on show; the
    // translated text is put in through SetHomTranslationText. The second action brings the
    // original back without asking anyone.
    translationButton->Setup({this,
                              [this] {
                                  if (callbacks.onHomTranslation)
                                      callbacks.onHomTranslation(defaultTranslationText);
                              }},
                             {this, [this] { SetHomTranslationText(false, {}); }});
}

// Repaints what may change while the screen stays open, such as names, comment, friend status and
// footer. The title, the tree name and the two pictures are set in Setup alone, so calling this by
// itself leaves them as they are.
void ProfileLayer::UpdateInfo(Ref<ProfileData> data)
{
    // Replaced before anything else, since the Show methods below take the profile from this
    // member and not from a parameter.
    currentData = std::move(data);
    const ProfileData& profile = *currentData;
    // A type without a sprite yields null, and the icon is then hidden instead of drawn empty.
    const Ref<Sprite> badge = verificationIconSpriteHolder->Get(profile.VerificationIconType());
    verificationIcon->SetActive(static_cast<bool>(badge));
    if (badge)
        verificationIcon->SetSprite(badge);
    voxImageObject->SetActive(profile.IsVoxNpc());

    mycodeLable->SetText(Localize("ID: {0}", profile.Mycode()));
    levelLabel->SetText(std::to_string(profile.Level()));
    homName->SetText(OthersText(profile.HomName()));
    islandName->SetText(OthersText(profile.IslandName()));

    // Kept apart from the label so that the original can be restored after a translation has
    // overwritten it there.
    defaultTranslationText = profile.Comment();
    translationButtonParent->SetActive(LocalizeManager::Instance().CheckTextTranslation(defaultTranslationText));
    // A repaint goes back to the original, as a translation still on show might belong to an older
    // comment.
    SetHomTranslationText(false, {});

    editButton->SetActive(isMe);
    voxButton->SetActive(profile.IsVoxMember() && isMe);
    voxIcon->SetActive(profile.IsVoxMember());

    // Nothing offers a visit to a profile without an island, or to the island of a player one blocks, which the
    // server could only refuse.
    const bool visitShown = !isMe && !forceUnvisibleVisitButton && profile.HasIsland() && !profile.IsBlocking();
    buttonVisit->SetActive(visitShown);
    // The shop lies on the island, so its button needs all that the visit button needs, and a
    // state other than Hide as well.
    myShopVisitButton->SetActive(visitShown && profile.MyShopButtonState() != MyShopDefines::ButtonState::Hide);
    // Its cover lies over it only where it shows: a hidden one leaves no clear button taking taps in its place.
    const MyShopDefines::ButtonState shop = profile.MyShopButtonState();
    // While visits are shown, Interactive passes false and no cover, NotInteractive passes true
    // with the node of the disable button, and Hide passes true with no cover.
    myShopOff.Set(*myShopVisitButton, MyShopClosed, shop != MyShopDefines::ButtonState::Interactive, OffTap::Refused,
                  visitShown && shop == MyShopDefines::ButtonState::NotInteractive ? &myShopDisableButton->GetNode()
                                                                                   : nullptr);

    ShowFriendRank();
    ShowPomlets();
    ShowFooter();
}

void ProfileLayer::ShowFriendRank()
{
    const bool friends = currentData->FriendStatus() == ::friend_enum::FRIEND;
    // Only friends have a rank to show. For anyone else the sprite stays null, and that one null
    // hides the rank and category icons and turns the rank button off.
    const Ref<Sprite> rank = friends ? friendPointRankIconSpriteHolder->Get(currentData->FriendPointRank()) : nullptr;
    friendPointRankIcon->SetActive(static_cast<bool>(rank));
    friendPointRankIcon->SetSprite(rank);
    favoriteCategoryIconObj->SetActive(static_cast<bool>(rank));
    if (rank)
        favoriteCategoryIcon->SetIcon(currentData->FriendTagId());
    if (friendPointRankButton)
        friendPointRankButton->SetInteractable(static_cast<bool>(rank));
}

void ProfileLayer::ShowPomlets()
{
    // The panels are destroyed through this list, so it can be cleared only afterwards. Starting
    // afresh also discards any translation that a panel was showing.
    for (const Ref<ProfilePomletLayout>& panel : pomletProfileList)
        panel->GetNode().Destroy();
    pomletProfileList.clear();
    for (const Ref<ProfilePomletData>& pomlet : currentData->PomletDataList()) {
        const Ref<ProfilePomletLayout> panel =
            Instantiate(Ref<Node>(&pomletProfilePrefab->GetNode()), pomletProfileRoot)->Get<ProfilePomletLayout>();
        pomletProfileList.push_back(panel);
        // The template was switched off in OnOpen, so its copy is switched on here.
        panel->SetActive(true);
        // Each panel's actions hold their own creature, so an edit or a translation goes to the
        // creature of the panel tapped.
        panel->Setup(isMe, pomlet,
                     {this,
                      [this, pomlet] {
                          if (callbacks.onPomletEditButtonTapped)
                              callbacks.onPomletEditButtonTapped(pomlet);
                      }},
                     callbacks.onPomletThumbnailTapped,
                     {this,
                      [this, pomlet] {
                          if (callbacks.onPomletTranslation)
                              callbacks.onPomletTranslation(pomlet);
                      }},
                     enablePomletLevel);
    }
}

// Chooses the footer's buttons in the order in which ShowFooter adds them. For a friend, with the
// present setting on, that gives Gift, Trade, ViziriVote, WishListWearing, WishList and Other; for
// a blocked player who is no friend, only the last four.
std::vector<ProfileLayer::Type> ProfileLayer::FooterTypes() const
{
    const ProfileData& profile = *currentData;
    // Tested before ownership, so a profile with a verification type gets just these three, even
    // when it is the viewer's own.
    if (profile.VerificationIconType() != ::profile_enum::NONE)
        return {Type::ViziriVote, Type::WishListWearing, Type::WishList};
    if (isMe) {
        std::vector<Type> own{Type::FriendList, Type::ViziriVote, Type::WishListWearing, Type::WishList};
        if (!forceUnvisibleStorageButton)
            own.push_back(Type::Storage);
        return own;
    }
    std::vector<Type> types;
    switch (profile.FriendStatus()) {
    case ::friend_enum::NONE_FRIEND:
        // A blocked player cannot be asked until the block is lifted.
        if (!profile.IsBlocking())
            types = {Type::RequestFriend};
        break;
    case ::friend_enum::FRIEND:
        if (isPresentSettingOn)
            types = {Type::Gift, Type::Trade};
        break;
    case ::friend_enum::APPLYING:
        types = {Type::RequestCancelFriend};
        break;
    case ::friend_enum::ACCEPTING:
        types = {Type::ApproveFriend};
        break;
    // A status outside the four above offers the friend list and no request.
    default:
        types = {Type::FriendList};
        break;
    }
    // Added after the switch, so other players' profiles keep these four whatever the friend
    // status, even when it gave no button of its own.
    types.insert(types.end(), {Type::ViziriVote, Type::WishListWearing, Type::WishList, Type::Other});
    return types;
}

void ProfileLayer::ShowFooter()
{
    // Without this, every repaint would add a second row of buttons to the first.
    footer->DestroyButtons();
    for (const Type type : FooterTypes())
        footer->AddButton(type, {this, [this](Type tapped) {
                                     if (callbacks.onSelect)
                                         callbacks.onSelect(tapped, currentData);
                                 }});
}

// When isTranslation is false the text is ignored and the stored original is shown, which is why
// callers pass an empty one.
void ProfileLayer::SetHomTranslationText(bool isTranslation, const std::string& text)
{
    homComment->SetText(OthersText(isTranslation ? text : defaultTranslationText));
    translationButton->SetTranslationState(isTranslation);
}

void ProfileLayer::SetPomletTranslationText(const std::string& pomletUid, const std::string& text)
{
    // When no panel has this id, nothing happens; a translation that arrives after the screen has
    // moved on to another player is dropped that way.
    for (const Ref<ProfilePomletLayout>& panel : pomletProfileList)
        if (panel->GetpomletUid() == pomletUid) {
            panel->SetTranslationText(true, text);
            return;
        }
}

void ProfileLayer::SetYamiShopButtunActive(bool active)
{
    yamiShopButton->SetActive(active);
}

void ProfileLayer::EnableBackButton(bool enable)
{
    backButton->SetInteractable(enable);
}

Vec3 ProfileLayer::BackButtonPosition() const
{
    return backButton->GetNode().WorldPosition();
}

Vec3 ProfileLayer::RequestFriendButtonPosition() const
{
    // The footer has this button only for a player who is neither a friend nor blocked and with
    // whom no request is pending. In other cases the result is the zero vector, not a place on the
    // screen.
    const Ref<ProfileFooterButton> request = footer->GetButton(Type::RequestFriend);
    return request ? request->GetNode().WorldPosition() : Vec3{};
}

} // namespace Verant::Pomlet
