#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace announcement {
class AnnouncementDetailReply;
class AnnouncementList;
class AnnouncementListReply;
} // namespace announcement
namespace announcement_enum {
enum AnnouncementButtonSchemeType : int;
}
namespace Engine {
class ScrollView;
class Text;
class Toggle;
class WebView;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;
class UserPrefs;

/// The two tabs of the news list: everything but the notes on faults, and those notes.
enum class AnnounceCategory { NORMAL = 0, BUG = 1 };

/// One entry of the news list, and whether it began after the player last closed the list.
struct AnnouncementData {
    const ::announcement::AnnouncementList* announcement = nullptr;
    bool isNew = false;
};

/// What takes the height of a picture of the news once it has come: the picture itself, or the room that it fills,
/// which keeps its place while the picture loads.
enum class AnnounceImageFit { Picture, Room };

/// A picture of the news, which, or whose room, takes the height that its width and the picture's shape give it once
/// it has come, taller or shorter than before. Nothing changes and `onFinish` is not called when the download fails;
/// `onFailed` is, so that a caller waiting on the picture can go on without it.
class AnnounceImageLoader {
public:
    static void ImageLoadAsync(Q7RawImage& rawImage, const std::string& url, Callback<> onFinish = {},
                               Callback<> onFailed = {}, AnnounceImageFit fit = AnnounceImageFit::Picture);
};

/// The tabs over the news list, with the highlight that sits under the chosen one.
class AnnounceCategoryHeader final : public UiComponent {
public:
    void Setup(AnnounceCategory category, Callback<void(AnnounceCategory)> onChangeCategory);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Select(AnnounceCategory category);
    void MoveHighlight();

    Ref<Toggle> normalToggle;
    Ref<Toggle> bugToggle;
    Ref<Node> tabMore;
    AnnounceCategory currentCategory = AnnounceCategory::NORMAL;
    Callback<void(AnnounceCategory)> onChangeCategory;
    SubscriptionGroup toggles;
};

/// A row of the news list: the title, its label, its date and its banner, and the mark of a new one.
class AnnounceHeadline final : public UiComponent {
public:
    void Setup(const ::announcement::AnnouncementList& entry, Callback<void(int)> openAnnouncement, bool isNew);
    int AnnouncementId() const { return announcementId; }
    void SetNewBadge(bool isNew);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    Ref<Text> title;
    Ref<Text> announceTag;
    Ref<Node> tagFrame;
    Ref<Text> date;
    Ref<Q7RawImage> banner;
    Ref<Node> newIconBadgeObject;
    int announcementId = 0;
};

/// The body of a text or picture announcement.
class AnnounceItem final : public UiComponent {
public:
    /// `onFinish` runs once its picture has come; `onNoPicture` when it has none to wait for, since the announcement
    /// names none or it could not come.
    void Setup(const ::announcement::AnnouncementDetailReply& detail, Callback<> onFinish, Callback<> onNoPicture = {});

    void Describe(Fields& fields) override;

private:
    Ref<Text> title;
    Ref<Text> text;
    Ref<Text> date;
    Ref<Q7RawImage> image;
};

/// The game's news: the list on two tabs, and beside it the detail of one announcement (its text, its picture or a
/// web page) with its button. Opened once for each announcement, it also serves as a news popup.
class AnnounceLayer final : public AbstractSubLayer {
public:
    using OnSchemeCallback =
        Callback<void(::announcement_enum::AnnouncementButtonSchemeType, const std::string&, const std::string&)>;

    void SetupUser(std::string nickname, std::string mycode);
    /// The list; `prefs` keeps when the player last closed it.
    void Setup(Ref<const ::announcement::AnnouncementListReply> listReply, Callback<void(int)> openAnnouncement,
               UserPrefs& prefs);
    /// One announcement, as a popup or as the list's detail. `closePopup` also runs when the player closes it, by the
    /// close button or the back key.
    void SetupDetail(Ref<const ::announcement::AnnouncementDetailReply> detail, bool isPopup, OnSchemeCallback onScheme,
                     Callback<> closePopup = {});
    /// Whether the popups that follow stand under a page count, which takes the room at the top of the card; a lone
    /// popup of text or a picture starts at its title. Read by `SetupDetail`.
    void SetPaged(bool value) { paged = value; }
    void OnChangeCategory(AnnounceCategory category);
    /// Back from the detail to the list.
    void OnClickBackButton();

    bool IsPopup() const { return isPopup; }
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void SetTabNewBaedge();
    void CloseByPlayer();
    void CreateWebView(const std::string& url);
    void CloseWebView();
    Task<> OnFinishSetupItem();
    /// A body with no picture to wait for: a popup's card fits its words.
    Task<> OnBodyWithoutPicture();
    float PanelWidth() const;
    /// Fits a popup's card to its body, no taller than the whole page; says whether it changed.
    bool FitPopupToBody();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> webBackButton;
    Ref<Q7Button> submitButton;
    Ref<Text> submitText;
    Ref<Node> viewParent;
    Ref<Node> detailPanel;
    Ref<Node> detailHead;
    Ref<Node> headLineContent;
    Ref<ScrollView> headLineScroll;
    Ref<Node> itemContent;
    Ref<Node> webViewRect;
    /// The model of a page's view: each opening of a page makes a view of its own, which leaving it destroys, so that
    /// no page of an opening before lies behind it.
    Ref<WebView> webView;
    /// The view of the page that shows, if any.
    Ref<WebView> pageView;
    Ref<AnnounceHeadline> headLine;
    Ref<AnnounceItem> simpleText;
    Ref<AnnounceItem> bigImage;
    Ref<ScrollView> itemScroll;
    Ref<AnnounceCategoryHeader> categoryHeader;
    Ref<Node> normalNewBadgeObject;
    Ref<Node> bugNewBadgeObject;
    Ref<Node> bugMessageObjext;

    AnnounceCategory currentCategory = AnnounceCategory::NORMAL;
    Ref<const ::announcement::AnnouncementListReply> listReply;
    Ref<const ::announcement::AnnouncementDetailReply> shownDetail;
    Callback<void(int)> openAnnouncement;
    UserPrefs* prefs = nullptr;
    std::vector<Ref<AnnounceHeadline>> headLineList;
    /// Every entry of the list; none in a popup.
    std::optional<std::vector<AnnouncementData>> announcementDatas;
    std::string mycode;
    std::string nickname;
    OnSchemeCallback onScheme;
    /// The card's height as the whole news page, before a popup fits it.
    float pageHeight = 0;
    bool isPopup = false;
    bool paged = false;
    SubscriptionGroup webViewEvents;
    Callback<> onClosePopup;
};

/// "2/3" over a run of news popups.
class AnnouncePager final : public AbstractSubLayer {
public:
    /// Closes itself when there is nothing to count.
    void Setup(int start, int max);
    void Increment();
    int Current() const { return current; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }

private:
    void ShowPage();

    Ref<Text> pageText;
    int current = 0;
    int max = 0;
};

/// Takes the touches behind a run of news popups, over the whole display.
class AnnounceBlocker final : public AbstractSubLayer {
protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
};

} // namespace Verant::Pomlet
