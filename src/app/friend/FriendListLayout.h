#pragma once

#include "app/friend/FriendListLayoutData.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace friend_enum {
enum FriendPointRank : int;
}
namespace profile_enum {
enum ScreenSrcCode : int;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;
class Q7Toggle;
class VerificationIconSpriteHolder;

/// What every row of the friend lists is handed by its list.
struct FriendListRowContext {
    using Row = Ref<FriendListLayoutData>;

    /// The row at an index of the list; empty past its end.
    std::function<Row(int)> getElement;
    Callback<void(Row, FriendListButtonType)> buttonAction;
    /// The rows picked for returning presents.
    std::function<const std::vector<Row>*()> getSendList;
    int canSendCount = 0;
    Callback<void(const std::string&, ::profile_enum::ScreenSrcCode, Row)> showFriendPoint;
    ::profile_enum::ScreenSrcCode screenSrcCode{};
};

/// One row of a friend list: the player's avatar and creature, their name and second line, their marks, and the
/// buttons of the list's kind. Rows are reused for other players as the list scrolls, so each binding starts afresh.
class FriendListLayoutItem : public UiComponent, public Trellis::IListItem {
public:
    using Row = FriendListRowContext::Row;

    void Initilize(FriendListRowContext context);
    bool UpdateData(int index) override;
    /// The rank's picture in `image`, which shows only when the rank has one.
    void SetFriendRankIcon(Q7Image& image, ::friend_enum::FriendPointRank rank) const;
    /// "Today", "Yesterday" or the day as "3.12 (Tue)", in the device's time zone.
    static std::string DateFormatVisitorHeader(std::int64_t time, std::int64_t now);

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;
    /// A button that asks the handler for that action on the row bound.
    void Wire(Q7Button& button, FriendListButtonType type);
    void Send(FriendListButtonType type);
    /// The row's own height, for rows of several forms.
    void SetRowHeight(float height);
    static float HeightOf(Node& node);
    /// Whether the face opens the profile: shown, and able to be pressed.
    void OfferProfile(bool shown, bool interactable);

    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Text> nickname;
    Ref<Text> othertext;
    Ref<Q7Button> profileButton;
    Ref<Node> viziriv;
    Ref<Node> dotline;
    Ref<FriendPointRankIconSpriteHolder> friendRankSpriteHolder;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Q7Button> friendPointButton;
    /// The mark of the favourite tag the player gave this friend, where the row has one.
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Node> defaultTexture;

    Row friendInfoData;
    FriendListRowContext context;
};

class FriendListLayoutItemFriend final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> visitButton;
    Ref<Q7Button> sendButton;
    Ref<Q7Button> returnButton;
    Ref<Node> grayoutObject;
    Ref<Node> grayoutCheckObject;
    Ref<Node> friendHarvest;
    Ref<Node> friendWater;
    Ref<Q7Image> friendIcon;
};

class FriendListLayoutItemApplying final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> cancelButton;
};

class FriendListLayoutItemAccepting final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> acceptingButton;
    Ref<Text> requestTime;
};

class FriendListLayoutItemSearch final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Node> searchLayout;
    Ref<Q7Button> requestButton;
    Ref<Node> headerLayout;
    Ref<Text> headerText;
    float searchItemHeight = 157;
};

class FriendListLayoutItemBlock final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> unBlockButton;
};

class FriendListLayoutItemVisitor final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    Ref<Node> visitorLayout;
    Ref<Q7Image> visitorIcon;
    Ref<Text> visitTime;
    Ref<Q7Button> visitButton;
    Ref<Node> visitorHarvest;
    Ref<Node> visitorWater;
    Ref<Node> visitorFood;
    Ref<Node> newBadge;
    Ref<Q7Button> noProfileToasterButton;
    Ref<Node> visitorHeaderLayout;
    Ref<Text> visitorHeaderText;
};

class FriendListLayoutItemSelect final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> friendIcon;
    Ref<Q7Button> selectButton;
    Ref<Node> presentIcon;
    Ref<Node> tradeIcon;
};

class FriendListLayoutItemRecieveCoin final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> recieveButton;
    Ref<Q7Button> sendButton;
    Ref<Node> recieveGrayoutObject;
    Ref<Node> sendGrayoutObject;
    Ref<Q7Image> friendIcon;
};

class FriendListLayoutItemRecieveCoinHistory final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Node> contentLayout;
    Ref<Q7Image> friendRankIcon;
    Ref<Node> headerLayout;
    Ref<Text> headerText;
};

class FriendListLayoutItemOfficial final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Node> layout;
    Ref<Q7Button> officialButton;
    Ref<Node> headerLayout;
};

class FriendListLayoutItemReturnCoin final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    bool IsPicked() const;

    Ref<Q7Image> friendRankIcon;
    Ref<Q7Toggle> returnCheck;
    Ref<Q7Button> returnButton;
};

class FriendListLayoutItemMyShop final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> visitButton;
    Ref<Q7Image> friendIcon;
    Ref<Text> shopName;
};

class FriendListLayoutItemFavorite final : public FriendListLayoutItem {
public:
    bool UpdateData(int index) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> friendIcon;
    Ref<Q7Button> checkButton;
    Ref<Node> checkMark;
};

/// The recycling list of the friend screens: it copies the row template of the kind of list shown and binds only the
/// rows in sight. The rows are the list screen's own, shared.
class FriendListLayout : public Trellis::LayoutGroupScrollRect {
public:
    using ListType = FriendListLayoutData::ListType;
    using Row = FriendListRowContext::Row;

    /// Empties the rows it held and keeps the values handed to every row.
    void Setup(std::vector<Row> rows, FriendListRowContext context);
    void UpdateSource(std::vector<Row> rows, ListType kind);
    ListType KindInUse() const { return friendDataType; }

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<FriendListLayoutItem> GetPrefab() const;
    Ref<UiComponent> Create();
    void InitializeLayout(bool clear);
    Row Element(int index) const;

    Ref<FriendListLayoutItemFriend> friendTemplate;
    Ref<FriendListLayoutItemApplying> applyingTemplate;
    Ref<FriendListLayoutItemAccepting> acceptingTemplate;
    Ref<FriendListLayoutItemSearch> searchTemplate;
    Ref<FriendListLayoutItemBlock> blockTemplate;
    Ref<FriendListLayoutItemVisitor> visitorTemplate;
    Ref<FriendListLayoutItemSelect> selectTemplate;
    Ref<FriendListLayoutItemRecieveCoin> recieveCoinTemplate;
    Ref<FriendListLayoutItemRecieveCoinHistory> historyTemplate;
    Ref<FriendListLayoutItemOfficial> officialTemplate;
    Ref<FriendListLayoutItemReturnCoin> returnCoinTemplate;
    Ref<FriendListLayoutItemMyShop> myShopTemplate;
    Ref<FriendListLayoutItemFavorite> favoriteTemplate;

    std::vector<Row> source;
    FriendListRowContext context;
    ListType friendDataType = ListType::Friend;
    bool initialized = false;
};

} // namespace Verant::Pomlet
