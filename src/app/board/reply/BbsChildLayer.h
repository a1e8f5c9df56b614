#pragma once

#include "app/board/BbsCommentParts.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bbs {
class BbsUserInfo;
class CommentDetailReply;
} // namespace bbs

namespace Verant::Pomlet {

class BbsChildHeaderItem;
class BbsChildLayoutItem;
class PomletScrollRefresh;
class Q7Button;
class Q7ScrollRect;

/// The reply page's list: the replies oldest first, then the reload row. It stays scrollable while its rows fit.
class BbsChildLayout final : public Trellis::LayoutGroupScrollRect {
public:
    struct Rows {
        BbsButtonAction buttonAction;
        BbsTranslation onTranslation;
        Callback<void(const std::string&)> onOpenProfile;
        std::string mycode;
        Callback<void(Ref<const ::bbs::BbsUserInfo>)> onMention;
        BbsItemSetting itemSetting;
        Callback<void(const std::string&)> OnTapItemThumb;
        int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
        bool disableEmoji = false;
        /// Whether the page still takes replies, asked as each row is drawn.
        Callback<bool()> takesReplies;
    };

    void Setup(Rows rows);
    void UpdateSource(const std::vector<Ref<BbsCommentInfo>>& entries, std::vector<int> inserted = {});
    std::vector<Ref<BbsChildLayoutItem>> ShownRows() const;

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();

    Ref<BbsChildLayoutItem> cellTemplate;
    std::vector<Ref<BbsCommentInfo>> source;
    Rows rows;
};

/// What the reply page is given: the first replies with the answered comment, and what its rows ask of the handler.
struct BbsChildSetup {
    Ref<const ::bbs::CommentDetailReply> commentDetailReply;
    Callback<void(std::string, BbsDefine::BbsPostTarget, Ref<const ::bbs::BbsUserInfo>)> onComment;
    Callback<void(Ref<const ::bbs::CommentDetailReply>)> onMore;
    BbsButtonAction buttonAction;
    BbsButtonAction headerButtonAction;
    std::string threadId;
    std::int64_t lastAccessTime = -1;
    Callback<> onClose;
    BbsTranslation onContentTranslation;
    BbsTranslation onReplyTranslation;
    Callback<void(const std::string&)> onOpenProfile;
    std::string mycode;
    BbsReading reading;
};

/// One comment with its replies: whose comment is answered, the comment folded at the top, the replies below with the
/// reload row, and the button that writes a reply.
class BbsChildLayer final : public AbstractSubLayer {
public:
    Task<> Setup(BbsChildSetup setup);
    void AddMoreList(std::string threadId, Ref<const ::bbs::CommentDetailReply> reply);
    void AddList(const std::string& threadId, Ref<const ::bbs::CommentDetailReply> reply);
    void UpdateHeader(Ref<BbsCommentInfo> entry);
    void UpdateHeaderLikeIcon(const Ref<BbsCommentInfo>& entry);
    void UpdateHeaderBookmarkIcon(const Ref<BbsCommentInfo>& entry);
    void UpdateLikeIcon(const Ref<BbsCommentInfo>& entry);
    void DeleteComment(const Ref<BbsCommentInfo>& entry);
    void Reloaded();
    void PostComment(Ref<const ::bbs::BbsUserInfo> mention);
    /// Offers no reply any more, neither the button that writes one nor a row's answer to its writer, as on the board
    /// of a player who blocks the reader or under a comment of such a player.
    void StopReplies();
    const std::vector<Ref<BbsCommentInfo>>& Entries() const { return bbsCommentInfos; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void AddPage(const std::string& threadId, ::bbs::CommentDetailReply& page);
    Task<> AddMoreListFlow(std::string threadId, Ref<const ::bbs::CommentDetailReply> reply);
    Task<> OnResizeChildHeader();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> postButton;
    Ref<Q7Button> bottomButton;
    Ref<Q7Button> fontSizeChangeButton;
    Ref<Text> headerSubject;
    Ref<BbsChildHeaderItem> bbsChildHeaderItem;
    Ref<Q7ScrollRect> scroll;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<BbsChildLayout> listLayout;
    /// The papers of the header and of the footer, which reach on out behind a phone's notch and bar.
    Ref<Node> header;
    Ref<Node> footer;
    Ref<Node> footerButtons;
    Ref<Node> bg;
    Ref<Node> nodata;

    BbsChildSetup settings;
    Ref<::bbs::CommentDetailReply> commentDetailReply;
    std::vector<Ref<BbsCommentInfo>> bbsCommentInfos;
    bool isNew = false;
    bool takesReplies = true;
};

} // namespace Verant::Pomlet
