#include "app/board/reply/BbsBalloonLayer.h"

#include "app/board/BbsCommentParts.h"
#include "app/board/BbsDefine.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Shared.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/FlowLayout.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MentionContents);
REGISTER_COMPONENT(BbsBalloonLayer);

namespace {

/// What the balloon takes beyond two more rows once its list scrolls: room for a part of the fourth row.
constexpr float ScrollingPeek = 60;
/// The height of the window of a list that scrolls. The row template is sized so that it shows three rows and a part
/// of the fourth, which tells the player that there are more.
constexpr float ScrollingViewportHeight = 230;

} // namespace

void MentionContents::Describe(Fields& fields)
{
    FIELDS(thumbnail1, thumbnail2, homName, friendIcon, favoriteCategoryIcon, officialIcon, mentionButton, line,
           friendPointRankIconSpriteHolder, verificationIconSpriteHolder);
}

void MentionContents::InitializeMention(const ::bbs::BbsUserInfo& user,
                                        Callback<void(const ::bbs::BbsUserInfo&)> onChoose)
{
    const auto chosen = Share(user);
    mentionButton->SetOnClick(this, [onChoose, chosen] {
        if (onChoose)
            onChoose(*chosen);
    });
    thumbnail1->SetTextureAsync(user.hom().thumb_url(), false, {}, false);
    thumbnail2->SetTextureAsync(user.pomlet().thumb_url(), false, {}, false);
    favoriteCategoryIcon->SetIcon(user.friend_tag_id());
    const Ref<Sprite> rank =
        user.is_friend() ? friendPointRankIconSpriteHolder->Get(user.friend_point_rank()) : nullptr;
    friendIcon->GetNode().SetActive(static_cast<bool>(rank));
    if (rank)
        friendIcon->SetSprite(rank);
    const Ref<Sprite> official = verificationIconSpriteHolder->Get(user.verification_icon_type());
    officialIcon->GetNode().SetActive(static_cast<bool>(official));
    if (official)
        officialIcon->SetSprite(official);
    homName->SetText(BbsPlayerName(user));
}

void MentionContents::HideLIne()
{
    line->SetActive(false);
}

void BbsBalloonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgButton, mentionBalloon, imageAttachBalloon, myListButton, partnerListButton, mentionContents, contens,
           mentionViewPort, scrollRect);
}

Task<> BbsBalloonLayer::OnOpen()
{
    bgButton->OnClick(this, [this] { CloseOutside(); });
    co_await AbstractSubLayer::OnOpen();
}

void BbsBalloonLayer::OnBack(BackReason)
{
    CloseOutside();
}

void BbsBalloonLayer::CloseOutside()
{
    if (onClose)
        onClose();
    Close();
}

void BbsBalloonLayer::SetupMention(const std::vector<::bbs::BbsUserInfo>& candidates,
                                   Callback<void(const ::bbs::BbsUserInfo&)> add, Callback<> close)
{
    addMention = std::move(add);
    onClose = std::move(close);
    mentionContents->GetNode().SetActive(false);
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const Ref<MentionContents> row = Instantiate(mentionContents, contens);
        row->InitializeMention(candidates[index], {this, [this](const ::bbs::BbsUserInfo& user) {
                                                       if (addMention)
                                                           addMention(user);
                                                       Close();
                                                   }});
        if (index + 1 == candidates.size())
            row->HideLIne();
        row->GetNode().SetActive(true);
    }
    ResizeMention(static_cast<int>(candidates.size()));
    mentionBalloon->SetActive(true);
    imageAttachBalloon->SetActive(false);
}

void BbsBalloonLayer::SetupItemLists(Callback<> close, Callback<> openMyItemList, Callback<> openPartnerItemList)
{
    onClose = std::move(close);
    myListButton->SetOnClick(this, [this, openMyItemList] {
        if (openMyItemList)
            openMyItemList();
        Close();
    });
    partnerListButton->SetOnClick(this, [this, openPartnerItemList] {
        if (openPartnerItemList)
            openPartnerItemList();
        Close();
    });
    imageAttachBalloon->SetActive(true);
    mentionBalloon->SetActive(false);
}

void BbsBalloonLayer::ResizeMention(int rows)
{
    // The template holds one row; each further row adds its height and the rows' gap, up to three. A longer list
    // scrolls in a window of a fixed height, and the balloon takes the room of two more rows and a peek at the next.
    const Ref<FlowLayout> list = contens->Get<FlowLayout>();
    const float row =
        mentionContents->Rectangle().PreferredHeight(mentionContents->Rectangle().Width()) + (list ? list->Gap().y : 0);
    const float further = row * static_cast<float>(std::max(rows - 1, 0));
    const bool scrolls = rows > BbsDefine::Define::mentionListResizeBase;
    scrollRect->SetEnabled(scrolls);
    RectTransform& balloon = *RectTransform::Of(*mentionBalloon);
    RectTransform& viewport = *RectTransform::Of(*mentionViewPort);
    if (scrolls) {
        balloon.SetHeight(balloon.Height() + row * 2 + ScrollingPeek);
        viewport.SetHeight(ScrollingViewportHeight);
        RectTransform& content = *RectTransform::Of(*contens);
        content.SetHeight(content.Height() + further);
        return;
    }
    balloon.SetHeight(balloon.Height() + further);
    viewport.SetHeight(viewport.Height() + further);
}

} // namespace Verant::Pomlet
