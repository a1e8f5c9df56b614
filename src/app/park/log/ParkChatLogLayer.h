#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/park/log/ParkChatLogModel.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace Engine {
class FlickGesture;
}

namespace Verant::Pomlet {
class PomletScrollRefresh;
class Q7Button;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ILogLayerController;
class ParkChatLogLayoutItemCell;

/// What every row of one room's log shares.
struct ParkLogCommentItemDefaultParams {
    std::string SelfMycode;
    std::string RoomId;
    ILogLayerController* LogLayerController = nullptr;
};

/// One row of the log: its comment, shared with the log's cache, and the translation it shows, if any.
struct ParkLogCommentItemUniqueParams {
    ChatLogComment CommentInfo;
    std::string TranslatedComment;
    bool IsTranslatedState = false;
};

/// What the rows of the log ask of their list: the row at an index, and a row that changed its own state.
class ILogListUpdateObserver {
public:
    virtual void OnUpdateIndex(ParkChatLogLayoutItemCell& row, int index) = 0;
    virtual void OnUpdateItem(ParkChatLogLayoutItemCell& row, ParkLogCommentItemUniqueParams params, int index) = 0;

protected:
    ~ILogListUpdateObserver() = default;
};

/// The log's list: the room's comments, the newest at the bottom and older ones stacked above, each row as tall as its
/// comment. Comments of players whom the player blocks, or who block the player, are left out.
class ParkChatLogListController final : public Trellis::LayoutGroupScrollRect, public ILogListUpdateObserver {
public:
    void Init(const ChatLogCommentList& comments, ParkLogCommentItemDefaultParams params, Ref<Node> parentOfMenus);
    void AddOldList(const ChatLogCommentList& comments);
    void AddNewList(const ChatLogCommentList& comments);
    /// Marks the row of that comment deleted and draws it again.
    void DeleteComment(const std::string& commentId);
    /// Takes out the rows of comments whose authors have come to be blocked since they were shown.
    void LeaveOutBlocked();
    void ResetScrollPosition();
    void Refresh();

    int RowCount() const { return static_cast<int>(items.size()); }
    const ParkLogCommentItemUniqueParams& Row(int index) const { return items.at(index); }

    void OnUpdateIndex(ParkChatLogLayoutItemCell& row, int index) override;
    void OnUpdateItem(ParkChatLogLayoutItemCell& row, ParkLogCommentItemUniqueParams params, int index) override;

    void Describe(Fields& fields) override;

private:
    static bool IsBlocked(const ::chatlog::CommentInfo& comment);
    std::vector<ParkLogCommentItemUniqueParams> Wrap(const ChatLogCommentList& comments) const;
    /// Lays out every row anew, measuring each.
    void LayOutRows();
    Ref<UiComponent> CreateCell();
    void UpdateScrollMask();

    Ref<ParkChatLogLayoutItemCell> cellTemplate;
    /// Clips the list; its top and bottom edges fade while the list can scroll.
    Ref<RectTransform> rectMask;
    /// Row 0 is the newest comment.
    std::vector<ParkLogCommentItemUniqueParams> items;
    ParkLogCommentItemDefaultParams itemParams;
    Ref<Node> menuParent;
    bool initialized = false;
};

/// The room's chat log under the park header: a bar that opens, by its button or a flick down, onto the comments of
/// the room. Drawing the list past its oldest comment asks for older ones. The back key passes it by.
class ParkChatLogLayer final : public AbstractSubLayer {
public:
    /// Seconds that opening and closing take.
    static constexpr float Duration = 0.1f;
    /// How much the log grows while the global header peeps over it.
    static constexpr float HeaderHeight = 137;

    void Setup(ParkLogCommentItemDefaultParams params, ILogLayerController& controller);
    bool IsCommentShown() const { return isCommentShown; }
    bool IsHeaderOpen() const { return isHeaderOpen; }
    /// Opens or closes the comments, when they are not so already.
    void ShowCommentArea(bool show);
    /// Makes room for the global header as it peeps, or gives the room back.
    void ExpandWhenHeaderAppear(bool open, float duration);
    /// Scrolls to the newest comment.
    void ResetScrollPosition();
    void InitChatLog(const ChatLogCommentList& comments);
    void AddOldList(const ChatLogCommentList& comments);
    void AddNewList(const ChatLogCommentList& comments);
    void DeleteComment(const std::string& commentId);
    void LeaveOutBlocked();
    /// Arms the pull for older comments again.
    void Reloaded();

    ParkChatLogListController& ListController() const { return *listController; }
    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }

private:
    void Toggle();
    void OnFlick(Vec2 way);
    void TweenExpandHeight(float height, float seconds, Callback<> onComplete = {});

    Ref<RectTransform> safeAreaBg;
    Ref<RectTransform> chatArea;
    Ref<RectTransform> expandArea;
    Ref<Q7Button> expandButton;
    Ref<FlickGesture> flickGesture;
    Ref<RectTransform> arrowImage;
    Ref<ParkChatLogListController> listController;
    Ref<PomletScrollRefresh> scrollRefresh;

    bool isCommentShown = false;
    float originalExpandAreaHeight = 0;
    bool isHeaderOpen = false;
    ParkLogCommentItemDefaultParams itemParams;
    ILogLayerController* layerController = nullptr;
};

} // namespace Verant::Pomlet::Park
