/*
 * Fills and wires a player's small card from one `ProfileData`. `OnOpen` attaches the buttons;
 * `Setup` stores the viewer flag and the callbacks, loads the pictures and badges, and then runs
 * `UpdateInfo` for the texts, marks and footer. `UpdateInfo` can be run again alone when the data
 * changes, but it builds the footer from `isMe` and reports through `callbacks`, so `Setup` has to
 * come first. The skin's colours go on last, over the filled card.
 */
#include "app/profile/MiniProfileLayer.h"

#include "app/core/Birthday.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/profile/ProfileData.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/friend_enum.pb.h"
#include "enum/pomlet_enum.pb.h"
#include "enum/profile_enum.pb.h"

#include <initializer_list>

namespace Verant::Pomlet {

REGISTER_COMPONENT(MiniProfileLayer);

namespace {

/// A picture's cache key: the last part of its address, without the extension.
std::string CacheKey(const std::string& url)
{
    // The order of the cuts matters: `thumb/ab12.png?v=1.5` becomes `ab12.png?v=1.5`, then
    // `ab12.png`, then `ab12`. Cutting at the last dot before the query is gone would leave
    // `ab12.png?v=1`. Without a slash the whole text is the name.
    const std::size_t slash = url.find_last_of('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    if (const std::size_t query = name.find('?'); query != std::string::npos)
        name.resize(query);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

// Null entries are passed over, since `SetSkin` hands in optional parts that a layout may lack.
void Paint(std::initializer_list<Graphic*> parts, const Color& color)
{
    for (Graphic* part : parts)
        if (part)
            part->SetColor(color);
}

} // namespace

void MiniProfileLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    // The code below relies on these parts being there; one that moves to the optional fields
    // needs a null check wherever it is used.
    FIELDS(titleText, background, homImage, pomletImage, defaultPomletImage, homNameText, pomletNameText,
           islandNameText, treeNameText, commentText, levelText, pomletLevelText, pomletLevelParentObject,
           voxImageObject, voxIcon, verificationIcon, verificationIconSpriteHolder, friendPointRankIcon,
           friendPointRankIconSpriteHolder, favoriteCategoryIconObj, favoriteCategoryIcon, birthdayIcon,
           birthdayYamiIcon, closeButton);
    OPTIONAL_FIELDS(npcCommentText, footer, seasonalManager, profileButton, levelButton, dressupButton, bgImage,
                    headerLine, closeButtonImage, closeButtonIcon, profileButtonImage, dressupButtonImage,
                    dressupButtonIcon, homeNameLabel, pomletNameLabel, islandNameLabel, treeNameLabel);
}

Task<> MiniProfileLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->SetOnClick(this, [this] { Close(); });
    // The handlers read `callbacks` at the tap instead of copying it here, so they report to
    // whatever the latest `Setup` gave, and a tap without a callback does nothing.
    if (profileButton)
        profileButton->SetOnClick(this, [this] {
            if (callbacks.onProfileOpen)
                callbacks.onProfileOpen();
        });
    if (levelButton)
        levelButton->SetOnClick(this, [this] {
            if (callbacks.onOpenLevelUpBonus)
                callbacks.onOpenLevelUpBonus();
        });
    if (dressupButton)
        dressupButton->SetOnClick(this, [this] {
            if (callbacks.onOpenDressup)
                callbacks.onOpenDressup();
        });
    co_await AbstractSubLayer::OnOpen();
}

void MiniProfileLayer::Setup(bool me, Ref<ProfileData> data, Callbacks given, bool enablePomletLevel,
                             const PomletSkinSetting* skin)
{
    isMe = me;
    titleText->SetText(Localize(isMe ? "MINI MY PROFILE" : "MINI PROFILE"));
    callbacks = std::move(given);
    pomletLevelParentObject->SetActive(enablePomletLevel);

    // `RemoveCache` calls through `callbacks`, which is why those are stored above. The old
    // picture is dropped before the load starts, so that the load cannot be answered with it.
    RemoveCache(data->HomThumbUrl());
    RemoveCache(data->HomSmallThumbUrl());
    if (!data->HomThumbUrl().empty())
        homImage->SetTextureAsync(data->HomThumbUrl());
    // A profile without creatures shows the empty place of one.
    const Ref<ProfilePomletData> main = data->MainPomlet();
    // The placeholder stands until the picture's callback swaps the two, so a load still under way
    // never leaves a gap. With a creature but no picture address, the placeholder keeps the
    // species thumbnail.
    pomletImage->SetActive(false);
    defaultPomletImage->SetActive(true);
    if (main) {
        defaultPomletImage->SetPomletThumbnailAsync(main->Id(), false, IconSize::S);
        if (!main->ThumbUrl().empty()) {
            RemoveCache(main->ThumbUrl());
            RemoveCache(main->SmallThumbUrl());
            pomletImage->SetTextureAsync(main->ThumbUrl(), 0, false, {this, [this] {
                                                                          pomletImage->SetActive(true);
                                                                          defaultPomletImage->SetActive(false);
                                                                      }});
        }
    }

    const Ref<Sprite> badge = verificationIconSpriteHolder->Get(data->VerificationIconType());
    verificationIcon->SetActive(static_cast<bool>(badge));
    if (badge)
        verificationIcon->SetSprite(badge);
    voxImageObject->SetActive(data->IsVoxNpc());

    UpdateInfo(data);

    if (levelButton)
        SetSwitchedOn(*levelButton, isMe);
    voxIcon->SetActive(data->IsVoxMember());
    if (dressupButton)
        dressupButton->SetActive(isMe);
    if (skin)
        SetSkin(*skin);
}

void MiniProfileLayer::RemoveCache(const std::string& url) const
{
    if (callbacks.removeThumbnailCacheFunc && !url.empty())
        callbacks.removeThumbnailCacheFunc(CacheKey(url));
}

// Leaves the title, the pictures, the verification badge and the switches of `Setup` as they are.
void MiniProfileLayer::UpdateInfo(Ref<ProfileData> data)
{
    currentData = std::move(data);
    const ProfileData& profile = *currentData;
    // Rank and category are shown for friends only: any other relation gives a null sprite, which
    // hides both marks even if the data carries a rank.
    const bool friends = profile.FriendStatus() == ::friend_enum::FRIEND;
    const Ref<Sprite> rank = friends ? friendPointRankIconSpriteHolder->Get(profile.FriendPointRank()) : nullptr;
    friendPointRankIcon->SetActive(static_cast<bool>(rank));
    friendPointRankIcon->SetSprite(rank);
    favoriteCategoryIconObj->SetActive(static_cast<bool>(rank));
    if (rank)
        favoriteCategoryIcon->SetIcon(profile.FriendTagId());

    const Ref<ProfilePomletData> main = profile.MainPomlet();
    const bool birthday = main && Birthday::IsBirthday(main->BirthTime(), main->TimeSpanToUTC());
    const bool yami = main && main->PomletCategory() == ::pomlet_enum::YAMI;
    // At most one of the two marks shows: a YAMI creature on its birthday gets the second, any
    // other creature the first, and a profile without creatures neither.
    birthdayIcon->SetActive(birthday && !yami);
    birthdayYamiIcon->SetActive(birthday && yami);

    homNameText->SetText(OthersText(profile.HomName()));
    // Written even without a creature, so that a card filled again does not keep the name of the
    // one before.
    pomletNameText->SetText(main ? OthersText(main->Name()) : std::string{});
    islandNameText->SetText(OthersText(profile.IslandName()));
    treeNameText->SetText(profile.TreeName());
    commentText->SetText(OthersText(profile.Comment()));
    levelText->SetText(std::to_string(profile.Level()));
    pomletLevelText->SetText(main ? std::to_string(main->Level()) : std::string{});
    if (npcCommentText)
        npcCommentText->SetText(OthersText(profile.Comment()));
    ShowFooter();
}

void MiniProfileLayer::ShowFooter()
{
    if (!footer)
        return;
    // The buttons are built anew on each update; without this the new set would be added to the
    // old.
    footer->DestroyButtons();
    std::vector<Type> types;
    if (isMe)
        types = {Type::HomCoordinate, Type::PomletCoordinate, Type::FriendList, Type::ViziriVote};
    else
        // By the relation alone: a friend is offered a request too, which the server answers in its own words, and
        // the card offers no present or trade.
        switch (currentData->FriendStatus()) {
        case ::friend_enum::NONE_FRIEND:
        case ::friend_enum::FRIEND:
            types = {Type::RequestFriend, Type::ViziriVote, Type::EquipmentList, Type::Other};
            break;
        case ::friend_enum::APPLYING:
            types = {Type::RequestCancelFriend, Type::ViziriVote, Type::EquipmentList, Type::Other};
            break;
        case ::friend_enum::ACCEPTING:
            types = {Type::ApproveFriend, Type::ViziriVote, Type::EquipmentList, Type::Other};
            break;
        // Any other relation loses only the friend button: ACCEPTING gives four buttons beginning
        // with `ApproveFriend`, this case the remaining three.
        default:
            types = {Type::ViziriVote, Type::EquipmentList, Type::Other};
            break;
        }
    for (const Type type : types)
        footer->AddButton(type, {this, [this](Type tapped) {
                                     if (callbacks.onFooterButtonTapped)
                                         callbacks.onFooterButtonTapped(tapped);
                                 }});
}

// The title takes the base colour with the header, not the text colour. The two level texts are
// not painted and keep the colours of the layout.
void MiniProfileLayer::SetSkin(const PomletSkinSetting& skin)
{
    Paint({bgImage.Get(), closeButtonIcon.Get(), dressupButtonIcon.Get()}, skin.bgColor);
    Paint(
        {headerLine.Get(), titleText.Get(), closeButtonImage.Get(), profileButtonImage.Get(), dressupButtonImage.Get()},
        skin.baseColor);
    Paint({homeNameLabel.Get(), pomletNameLabel.Get(), islandNameLabel.Get(), treeNameLabel.Get()}, skin.captionColor);
    Paint({homNameText.Get(), pomletNameText.Get(), islandNameText.Get(), treeNameText.Get(), commentText.Get(),
           npcCommentText.Get()},
          skin.textColor);
}

void MiniProfileLayer::ApplySeasonalSetting(const SeasonalCommands& commands)
{
    if (seasonalManager)
        seasonalManager->Apply(commands);
}

} // namespace Verant::Pomlet
