#pragma once

#include "app/board/BbsCommentParts.h"
#include "app/core/layer/AbstractSubLayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bbs {
class BbsUserInfo;
class CommentInfo;
class ThreadReply;
} // namespace bbs

namespace Verant::Pomlet {

class BbsPageLayout;
class BbsPageLayoutPinnedItem;
class PomletScrollRefresh;
class Q7Button;
class Q7ScrollRect;

/// What the thread page is given: the first page of the thread and what its buttons and rows ask of the handler.
struct BbsPageSetup {
    Ref<const ::bbs::ThreadReply> threadReply;
    bool isMyBbs = false;
    /// The board's owner; none for a shared thread.
    Ref<const ::bbs::BbsUserInfo> info;
    Callback<void(std::string, BbsDefine::BbsPostTarget, Ref<const ::bbs::BbsUserInfo>)> onComment;
    Callback<Task<>(Ref<const ::bbs::ThreadReply>)> onMore;
    BbsButtonAction buttonAction;
    std::int64_t lastViewCreateTime = 0;
    Callback<void(std::int64_t)> onSetCreateTime;
    Callback<> onYamiShopButtonTapped;
    Callback<> onClose;
    std::string myHomThumbUrl;
    std::string myPomletThumbUrl;
    BbsTranslation onTranslation;
    BbsTranslation onTranslationPinnedItem;
    BbsReading reading;
};

/// One board thread: its title (and on a player's board the owner's pictures), the pinned comment above, the comments
/// newest at the bottom with the footer row under them, and the write button. It holds no server logic: the handler
/// feeds it pages and the results of what its rows asked for.
class BbsPageLayer final : public AbstractSubLayer {
public:
    /// Ends once the first page is laid out and scrolled to the newest comment.
    Task<> Setup(BbsPageSetup setup);
    /// Offers no writing on the board any more, as on the board of a player who blocks the reader.
    void StopPosting();
    /// An older page arrived.
    void AddMoreList(Ref<const ::bbs::ThreadReply> reply);
    /// The newest page arrived again.
    void AddList(Ref<const ::bbs::ThreadReply> reply);
    void UpdateLikeIcon(const Ref<BbsCommentInfo>& entry);
    void UpdateBookmarkIcon(const Ref<BbsCommentInfo>& entry);
    void UpdateChildNum(const Ref<BbsCommentInfo>& entry);
    void DeleteComment(const Ref<BbsCommentInfo>& entry);
    /// Moves a comment into the pinned area, or clears it; the entry holds the comment's new state.
    void UpdatePinComment(Ref<BbsCommentInfo> entry);
    void RemoveItem(const Ref<BbsCommentInfo>& entry);
    void SetYamiShopButtunActive(bool active);
    std::int64_t NewestCreateTime() const { return newestCreateTime; }
    struct ShownRow {
        Ref<BbsCommentInfo> entry;
        int index = -1;
        float offset = 0.01f;
    };
    ShownRow GetMinIndexActiveItemData() const;
    void ScrollToComment(const std::string& commentId, float offset);
    void Reloaded();
    void PostComment(Ref<const ::bbs::BbsUserInfo> mention);
    /// The comment entries in list order, oldest first, ending with the footer.
    const std::vector<Ref<BbsCommentInfo>>& Entries() const { return bbsCommentInfos; }
    const std::string& ThreadId() const;

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    /// Merges a page into the list, oldest first, dropping comments that the list has already. Tells how many new
    /// comments went below the ones that were there.
    int AddPage(::bbs::ThreadReply& page);
    /// Gives a shown comment the counts and marks of the server's copy.
    static void RefreshCounts(::bbs::CommentInfo& shown, const ::bbs::CommentInfo& now);
    void ShowHeader();
    void SetupPinned(Ref<BbsCommentInfo> entry, bool disableEmoji);
    Task<> FixedPinnedItemHeight();
    Task<> OnResizePinnedArea();
    Task<> PinFlow(Ref<BbsCommentInfo> entry);
    /// Rebuilds the rows after one changed, keeping what is read where it is.
    void KeepPositionUpdate();
    Ref<BbsCommentInfo> ListEntryOf(const std::string& commentId) const;

    Ref<Q7Button> closeButton;
    Ref<Q7Button> postButton;
    Ref<Q7Button> bottomButton;
    Ref<Q7Button> yamiShopButton;
    Ref<Q7Button> fontSizeChangeButton;
    Ref<Node> headerPersonal;
    Ref<Node> headerSocial;
    Ref<Text> headerPersonalSubject;
    Ref<Text> headerSocialSubject;
    Ref<Node> headerThumb;
    Ref<Q7RawImage> homThumb;
    Ref<Q7RawImage> pomletThumb;
    Ref<Q7Image> defaultPomletImage;
    Ref<Node> footer;
    Ref<Node> bg;
    Ref<BbsPageLayoutPinnedItem> bbsPageLayoutPinnedItem;
    Ref<Q7ScrollRect> scroll;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<BbsPageLayout> listLayout;
    Ref<Node> nodata;

    BbsPageSetup settings;
    Ref<::bbs::ThreadReply> threadReply;
    std::vector<Ref<BbsCommentInfo>> bbsCommentInfos;
    std::int64_t lastViewCreateTime = 0;
    std::int64_t newestCreateTime = 0;
    bool isNew = false;
};

} // namespace Verant::Pomlet
