#pragma once

#include "app/Prelude.h"
#include "app/board/BbsDefine.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class Animator;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class BbsCommentInfo;
class BbsCommentListInfo;
class Q7Button;

/// "12,345" as the board writes a count: up to 9,999 as it is, from 10,000 on in tens of thousands with one decimal
/// ("1.2万").
std::string BbsCountText(int count);

/// A comment's likes: its count, whether the player likes it, a tap to like or unlike and, while anyone does, a tap
/// on the count for the list of who does.
class BbsGoodButton final : public UiComponent {
public:
    using Action = Callback<void(const Ref<BbsCommentInfo>&, BbsDefine::BbsPageButtonType)>;

    void Setup(Ref<BbsCommentInfo> comment, Action action);
    void UpdateInfo(Ref<BbsCommentInfo> comment);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> likeButton;
    Ref<Q7Button> goodReactionConfirmButton;
    Ref<Node> goodIconOn;
    Ref<Node> goodIconOff;
    Ref<Text> goodCount;
    Ref<Node> goodCountUnderLine;
    Action buttonAction;
    Ref<BbsCommentInfo> bbsCommentInfo;
};

/// Whether a comment is bookmarked. A tap animates the change at once and hands it on; the next update settles on
/// what the server said, going back when the change failed or was refused. The owner calls `UpdateInfo` after every
/// tap, whatever came of it.
template<typename Data>
class BbsBookmarkToggle : public UiComponent {
public:
    using Action = Callback<void(const Ref<Data>&, BbsDefine::BbsPageButtonType)>;

    void Setup(Ref<Data> data, Action action);
    void UpdateInfo(Ref<Data> data);
    void OnSwichBookmark();
    Task<> UndoBookmark();

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    bool IsFavorite() const;
    void ShowIcons();

    Ref<Q7Button> bookmarkButton;
    Ref<Animator> animator;
    Ref<Node> onIcon;
    Ref<Node> offIcon;
    Action buttonAction;
    Ref<Data> data;
    bool tapped = false;
    bool isFavoriteWhenTapped = false;
};

/// The bookmark of a comment cell, the pinned comment and the reply page's head.
class BbsBookmarkButton final : public BbsBookmarkToggle<BbsCommentInfo> {};
/// The bookmark of a row of the lists of commented and bookmarked comments.
class BbsThreadListBookmarkButton final : public BbsBookmarkToggle<BbsCommentListInfo> {};

/// A comment's number of replies, which opens them.
class BbsChildButton final : public UiComponent {
public:
    using Action = Callback<void(const Ref<BbsCommentInfo>&, BbsDefine::BbsPageButtonType)>;

    void Setup(Ref<BbsCommentInfo> comment, Action action);
    void UpdateInfo(Ref<BbsCommentInfo> comment);
    void SetButtonInteractable(bool interactable);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> childButton;
    Ref<Text> childCount;
    Action buttonAction;
    Ref<BbsCommentInfo> bbsCommentInfo;
};

} // namespace Verant::Pomlet
