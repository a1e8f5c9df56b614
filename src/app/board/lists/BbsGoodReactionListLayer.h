#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace bbs {
class BbsUserInfo;
}
namespace Engine {
class Text;
}
namespace friend_enum {
enum FriendPointRank : int;
enum FriendTagId : int;
} // namespace friend_enum
namespace profile_enum {
enum VerificationIconType : int;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7RawImage;
class VerificationIconSpriteHolder;

/// One player who likes a comment or a reply, as the list shows them.
class BbsGoodReactionListLayoutData final : public Object {
public:
    explicit BbsGoodReactionListLayoutData(const ::bbs::BbsUserInfo& user);

    std::string HomName;
    /// The name as the row shows it: as typed, or that the player has left the game.
    std::string ShownName;
    std::string HomThumbnailUrl;
    std::string PomletThumbnailUrl;
    std::string PomletId;
    std::string MyCode;
    bool IsMine = false;
    /// The player has left the game: there is no profile or island to go to.
    bool HasLeft = false;
    bool IsFriend = false;
    ::friend_enum::FriendTagId FriendTagId{};
    ::profile_enum::VerificationIconType VerificationIconType{};
    ::friend_enum::FriendPointRank FriendPointRank{};
};

using BbsGoodReactionRows = std::vector<Ref<BbsGoodReactionListLayoutData>>;
using BbsGoodReactionRowAction = Callback<void(const Ref<BbsGoodReactionListLayoutData>&)>;

/// A row of the list of who likes: the player's pictures, name and marks, and buttons to their profile and island.
class BbsGoodReactionListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = Callback<Ref<BbsGoodReactionListLayoutData>(int)>;

    void Initialize(GetElement getElement, BbsGoodReactionRowAction onProfileButtonTapped,
                    BbsGoodReactionRowAction onIslandButtonTapped);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Report(const BbsGoodReactionRowAction& action);

    Ref<Q7Button> profileButton;
    Ref<Q7Button> islandButton;
    Ref<Text> nameText;
    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<Q7Image> friendIcon;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Q7Image> verificationIcon;
    /// The row of the marks beside the name, left out when it holds none.
    Ref<Node> marks;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;

    GetElement getElement;
    BbsGoodReactionRowAction onProfileButtonTapped;
    BbsGoodReactionRowAction onIslandButtonTapped;
    Ref<BbsGoodReactionListLayoutData> currentData;
};

/// The list of who likes, fifty at a time.
class BbsGoodReactionListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(const BbsGoodReactionRows* rows, BbsGoodReactionRowAction onProfileButtonTapped,
               BbsGoodReactionRowAction onIslandButtonTapped);
    void UpdateList(const BbsGoodReactionRows* rows);

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();

    Ref<BbsGoodReactionListLayoutItem> cellTemplate;
    const BbsGoodReactionRows* source = nullptr;
    BbsGoodReactionRowAction onProfileButtonTapped;
    BbsGoodReactionRowAction onIslandButtonTapped;
};

/// The players who like a comment or a reply, with how many they are; scrolled to its end it loads the next ones.
class BbsGoodReactionListLayer final : public AbstractSubLayer {
public:
    /// `rows` is the handler's list, which it fills page by page; the screen shows it as it stands.
    void Setup(const BbsGoodReactionRows* rows, int goodCountValue, BbsGoodReactionRowAction onProfile,
               BbsGoodReactionRowAction onIsland, Callback<> onMore);
    /// Shows the rows again and waits for the list's end once more.
    void UpdateDataList(const BbsGoodReactionRows* rows);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<BbsGoodReactionListLayout> layout;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<Text> goodCount;
};

} // namespace Verant::Pomlet
