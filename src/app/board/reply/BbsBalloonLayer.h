#pragma once

#include "app/Prelude.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace bbs {
class BbsUserInfo;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;
class VerificationIconSpriteHolder;

/// One player whom a reply may name.
class MentionContents final : public UiComponent {
public:
    void InitializeMention(const ::bbs::BbsUserInfo& user, Callback<void(const ::bbs::BbsUserInfo&)> onChoose);
    void HideLIne();

    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Engine::Text> homName;
    Ref<Q7Image> friendIcon;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Q7Image> officialIcon;
    Ref<Q7Button> mentionButton;
    Ref<Node> line;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
};

/// The balloon over the composer: the players a reply may name, or the choice between the player's own list of items
/// and the named player's. A tap beside it closes it.
class BbsBalloonLayer final : public AbstractSubLayer {
public:
    void SetupMention(const std::vector<::bbs::BbsUserInfo>& candidates,
                      Callback<void(const ::bbs::BbsUserInfo&)> addMention, Callback<> onClose);
    void SetupItemLists(Callback<> onClose, Callback<> openMyItemList, Callback<> openPartnerItemList);
    /// Grows the balloon with its rows, up to three, and scrolls beyond.
    void ResizeMention(int rows);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void CloseOutside();

    Ref<Q7Button> bgButton;
    Ref<Node> mentionBalloon;
    Ref<Node> imageAttachBalloon;
    Ref<Q7Button> myListButton;
    Ref<Q7Button> partnerListButton;
    Ref<MentionContents> mentionContents;
    Ref<Node> contens;
    Ref<Node> mentionViewPort;
    Ref<class Q7ScrollRect> scrollRect;
    Callback<> onClose;
    Callback<void(const ::bbs::BbsUserInfo&)> addMention;
};

} // namespace Verant::Pomlet
