#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/profile/ProfileFooter.h"
#include "app/ui/seasonal/SeasonalCommand.h"

#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class ProfileData;
class Q7Button;
class Q7Image;
class Q7RawImage;
class SeasonalTargetManager;
class VerificationIconSpriteHolder;
struct PomletSkinSetting;

/// A player's small profile over the park, or a non-player character's over the island: the avatar, the main
/// creature, the names, the comment, the level and a footer of actions, in the season's colours if given.
class MiniProfileLayer final : public AbstractSubLayer {
public:
    using Type = ProfileFooterButton::Type;

    /// What the buttons report; each may be absent.
    struct Callbacks {
        Callback<> onProfileOpen;
        Callback<void(Type)> onFooterButtonTapped;
        Callback<> onOpenLevelUpBonus;
        Callback<> onOpenDressup;
        /// Drops a remote picture from the cache by its key, so that it is fetched afresh.
        Callback<void(const std::string&)> removeThumbnailCacheFunc;
    };

    void Setup(bool isMe, Ref<ProfileData> data, Callbacks callbacks, bool enablePomletLevel,
               const PomletSkinSetting* skin);
    /// Fills the marks, texts and footer again, after a relation or a block changed.
    void UpdateInfo(Ref<ProfileData> data);
    void SetSkin(const PomletSkinSetting& skin);
    void ApplySeasonalSetting(const SeasonalCommands& commands);

    const Ref<ProfileData>& CurrentData() const { return currentData; }
    /// The footer of actions; none on the card of a non-player character.
    const ProfileFooter* Footer() const { return footer.Get(); }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color{0, 0, 0, 0}; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void RemoveCache(const std::string& url) const;
    void ShowFooter();

    Ref<Text> titleText;
    Ref<RectTransform> background;
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
    Ref<Q7Image> defaultPomletImage;
    Ref<Text> homNameText;
    Ref<Text> pomletNameText;
    Ref<Text> islandNameText;
    Ref<Text> treeNameText;
    Ref<Text> commentText;
    Ref<Text> npcCommentText;
    Ref<Text> levelText;
    Ref<Text> pomletLevelText;
    Ref<Node> pomletLevelParentObject;
    Ref<Node> voxImageObject;
    Ref<Node> voxIcon;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Q7Image> friendPointRankIcon;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    Ref<Node> favoriteCategoryIconObj;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Node> birthdayIcon;
    Ref<Node> birthdayYamiIcon;
    Ref<ProfileFooter> footer;
    Ref<SeasonalTargetManager> seasonalManager;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> profileButton;
    Ref<Q7Button> levelButton;
    Ref<Q7Button> dressupButton;
    Ref<Graphic> bgImage;
    Ref<Graphic> headerLine;
    Ref<Graphic> closeButtonImage;
    Ref<Graphic> closeButtonIcon;
    Ref<Graphic> profileButtonImage;
    Ref<Graphic> dressupButtonImage;
    Ref<Graphic> dressupButtonIcon;
    Ref<Graphic> homeNameLabel;
    Ref<Graphic> pomletNameLabel;
    Ref<Graphic> islandNameLabel;
    Ref<Graphic> treeNameLabel;

    bool isMe = false;
    Callbacks callbacks;
    Ref<ProfileData> currentData;
};

} // namespace Verant::Pomlet
