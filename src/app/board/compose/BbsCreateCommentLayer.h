#pragma once

#include "app/board/BbsCommentParts.h"
#include "app/board/BbsHandler.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Color.h"
#include "engine/core/Shared.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class Q7Button;
class Q7InputField;
class Q7ScrollRect;

/// What the composer is opened with: where the post goes, what it starts with and what its buttons ask of the handler.
struct BbsComposerSetup {
    /// A thread's id for a comment; the parent comment's id for a reply.
    std::string threadId;
    Callback<void(std::string, std::string, std::string, BbsItemList)> onPostComment;
    Callback<void(std::string, std::string, bool, BbsItemList)> onClose;
    Callback<> onMention;
    Callback<void(std::string, BbsItemList)> onAddItem;
    /// Tells the player why the post button sent nothing, such as words past the limit.
    Callback<void(std::string)> onRefused;
    std::string defaultText;
    bool isOfficial = false;
    std::string headerText;
    std::string bbsName;
    std::string buttonText;
    /// Whether the mention button shows: a reply with someone to name.
    bool bbsGuest = false;
    Ref<const ::bbs::BbsUserInfo> mentionInfo;
    Callback<> mentionError;
    Callback<void(const std::string&)> OnTapItemThumb;
    std::optional<BbsItemList> attachItem;
    BbsItemSetting itemSetting;
    bool isAttachVertical = false;
};

/// Where a comment or a reply is written: the text, the post button, the attached items and, for a reply, the player
/// it names. Every screen that opens over it parks its text first, and whoever closes that screen puts it back.
class BbsCreateCommentLayer final : public AbstractSubLayer {
public:
    Task<> Setup(BbsComposerSetup setup);
    /// The close button and the back key: asks first when something was written.
    void OnClose();
    void HideNativeText();
    void RevertNativeText();
    /// An overlay opened from here has closed.
    void CloseBaloon();
    void AttachItem(Ref<BbsItemList> items);
    void DeleteItem(const std::string& itemId);
    void DeleteAllItems();
    void CheckEntry();
    void EnablePostButton();
    /// What the field reports after an edit.
    void OnDescriptionChanged(const std::string& text);
    void AddMention(const ::bbs::BbsUserInfo& user);
    void DeleteMention();
    /// The text as the field holds it.
    const std::string& Text() const;
    const Ref<BbsItemList>& Items() const { return attachItems; }
    const std::string& MentionedMycode() const { return userInfo; }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    void OnItemChange();
    void AddItem();
    void OpenMention();
    Task<> CloseBaloonLater();
    void ShowStrip(bool shown);

    /// The sheet's paper, which reaches down through the safe area at the bottom as every bottom sheet's does.
    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> postButton;
    Ref<Q7Button> mentionButton;
    /// The plus on the mention button.
    Ref<Node> addMentionButton;
    Ref<Q7Button> addItemButton;
    Ref<Q7Button> mentionDeleteButton;
    Ref<Q7InputField> inputDescription;
    Ref<Engine::Text> title;
    Ref<Engine::Text> buttonText;
    Ref<Node> placeHolder;
    Ref<Node> disablePostButton;
    Ref<Graphic> mentionIcon;
    Ref<Node> mentionLayer;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Engine::Text> homName;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Q7Image> friendIcon;
    Ref<Q7Image> officialIcon;
    Ref<class AttachItem> itemCell;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    std::vector<Color> ButtonColorList;
    Ref<Node> attachItemLayerHorizontal;
    Ref<Q7ScrollRect> itemScrollRectHorizontal;
    Ref<Node> attachItemLayerVertical;
    Ref<Q7ScrollRect> itemScrollRectVertical;
    Ref<Q7Button> deleteAllButton;

    BbsComposerSetup settings;
    Ref<BbsItemList> attachItems = MakeShared<BbsItemList>();
    Ref<Node> attachItemLayer;
    Ref<Q7ScrollRect> itemScrollRect;
    std::string userInfo;
    std::string validatedDescription;
    std::size_t valdateItem = 0;
    std::string tmpComment;
};

/// The comment that was saved unsent, offered before a new one is written: resumed, or thrown away.
class BbsTempCommentLayer final : public AbstractSubLayer {
public:
    void Setup(const std::string& titleText, const std::string& commentText, bool isOfficial, Callback<> ok,
               Callback<> cancel, const BbsItemList& items, const BbsItemSetting& itemSetting, bool disableEmoji);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<Engine::Text> title;
    Ref<Engine::Text> comment;
    Ref<Engine::Text> plainComment;
    Ref<Q7Image> threadTypeIcon;
    Ref<class BbsThreadTypeSpriteHolder> bbsThreadTypeSpriteHolder;
    Ref<class AttachItem> attachItem;
    Ref<Node> attachItemContent;
    Ref<Node> attachItemArea;
    Callback<> onOk;
    Callback<> onCancel;
};

} // namespace Verant::Pomlet
