#include "app/announce/AnnounceLayer.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeExtention.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/WebViewDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/web/WebView.h"

#include "announcement/announcement.pb.h"
#include "billing/billing.pb.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Verant::Pomlet {

REGISTER_COMPONENT(AnnounceCategoryHeader);
REGISTER_COMPONENT(AnnounceHeadline);
REGISTER_COMPONENT(AnnounceItem);
REGISTER_COMPONENT(AnnounceLayer);
REGISTER_COMPONENT(AnnouncePager);
REGISTER_COMPONENT(AnnounceBlocker);

namespace {

using ::announcement_enum::AnnouncementTag;

/// How long the list and the detail take to slide into view, and back.
constexpr float DetailSlideSeconds = 0.2f;
constexpr float ListSlideSeconds = 0.15f;

struct TagLook {
    AnnouncementTag tag;
    const char* label;
    Color color;
};

constexpr Color Rgb(int red, int green, int blue)
{
    return {red / 255.0f, green / 255.0f, blue / 255.0f, 1};
}

const TagLook TagLooks[] = {
    {::announcement_enum::NEWARRIVAL, "新作入荷", Rgb(16, 179, 9)},
    {::announcement_enum::SALE, "お得情報", Rgb(16, 179, 9)},
    {::announcement_enum::NEWFEATURE, "新機能", Rgb(16, 179, 9)},
    {::announcement_enum::IMPORTANT, "重要", Rgb(254, 55, 55)},
    {::announcement_enum::TAG_BUG, "不具合", Rgb(246, 102, 244)},
    {::announcement_enum::INQUIRY, "アンケート", Rgb(94, 161, 229)},
    {::announcement_enum::ETC, "その他", Rgb(94, 161, 229)},
    {::announcement_enum::EVENT, "イベント", Rgb(255, 127, 0)},
    {::announcement_enum::CAMPAIGN, "キャンペーン", Rgb(255, 127, 0)},
    {::announcement_enum::REPORT, "研究報告", Rgb(127, 0, 255)},
    {::announcement_enum::NOTICE, "事前告知", Rgb(127, 0, 255)},
};

AnnounceCategory CategoryOf(AnnouncementTag tag)
{
    return tag == ::announcement_enum::TAG_BUG ? AnnounceCategory::BUG : AnnounceCategory::NORMAL;
}

/// A server time in the device's zone, as the news list writes it.
std::string HeadlineDate(std::int64_t serverTime)
{
    return TimeUtility::ServerTimeToUtcDateTime(serverTime).ToLocal().Format(Localize("yyyy/MM/dd HH:mm"));
}

/// The step of a step-up sale that shows now: the one after those bought, from 1 to 4.
std::optional<int> StepShown(const google::protobuf::RepeatedPtrField<::billing::UserStepUpData>& steps)
{
    if (steps.empty())
        return std::nullopt;
    return std::clamp(steps[0].gp_step_up_consecutive_buy_cnt() + 1, 1, 4);
}

} // namespace

void AnnounceImageLoader::ImageLoadAsync(Q7RawImage& rawImage, const std::string& url, Callback<> onFinish,
                                         Callback<> onFailed, AnnounceImageFit fit)
{
    const Ref<Q7RawImage> image(&rawImage);
    rawImage.SetTextureAsync(
        url, false,
        {&rawImage,
         [image, onFinish, fit] {
             const Ref<Texture> texture = image->GetTexture();
             const Ref<Node> room = image->GetNode().Parent();
             if (!texture || texture->Width() <= 0 || texture->Height() <= 0 ||
                 (fit == AnnounceImageFit::Room && !room)) {
                 onFinish();
                 return;
             }
             // It keeps the width that the layout gives it, and before its first layout the template's height.
             RectTransform& fitted = fit == AnnounceImageFit::Room ? *RectTransform::Of(*room) : image->Rectangle();
             const float width = fitted.Width();
             const float height = width * static_cast<float>(texture->Height()) / static_cast<float>(texture->Width());
             if (width > 0)
                 fitted.SetHeight(height);
             onFinish();
         }},
        std::move(onFailed));
}

void AnnounceCategoryHeader::Describe(Fields& fields)
{
    FIELDS(normalToggle, bugToggle, tabMore);
}

void AnnounceCategoryHeader::OnCreate()
{
    UiComponent::OnCreate();
    for (const auto& [toggle, category] :
         {std::pair{normalToggle, AnnounceCategory::NORMAL}, std::pair{bugToggle, AnnounceCategory::BUG}}) {
        toggles.Add(toggle->OnValueChanged(this, [this, category](bool on) {
            if (!on || category == currentCategory)
                return;
            Select(category);
            onChangeCategory(category);
        }));
    }
}

void AnnounceCategoryHeader::Setup(AnnounceCategory category, Callback<void(AnnounceCategory)> onChange)
{
    onChangeCategory = std::move(onChange);
    Select(category);
    (category == AnnounceCategory::BUG ? bugToggle : normalToggle)->SetIsOnWithoutNotify(true);
}

void AnnounceCategoryHeader::Select(AnnounceCategory category)
{
    currentCategory = category;
    MoveHighlight();
}

void AnnounceCategoryHeader::MoveHighlight()
{
    const Ref<Toggle> tab = currentCategory == AnnounceCategory::BUG ? bugToggle : normalToggle;
    // The bar slides until its middle stands under the chosen tab's, measured once the tabs have been laid out.
    const Ref<RectTransform> space = RectTransform::Of(*tabMore->Parent());
    const Ref<RectTransform> bar = RectTransform::Of(*tabMore);
    const Rect toggle = RectTransform::Of(tab->GetNode())->BoundsIn(*space);
    const Rect highlight = bar->BoundsIn(*space);
    Tweens::SlideX(
        tabMore, bar->AnchoredPosition().x + (toggle.x + toggle.width / 2) - (highlight.x + highlight.width / 2), 0.1f);
}

void AnnounceHeadline::Describe(Fields& fields)
{
    FIELDS(button, title, announceTag, tagFrame, date, banner, newIconBadgeObject);
}

void AnnounceHeadline::Setup(const ::announcement::AnnouncementList& entry, Callback<void(int)> openAnnouncement,
                             bool isNew)
{
    announcementId = entry.announcement_id();
    title->SetText(entry.title());
    date->SetText(HeadlineDate(entry.start_date()));
    if (entry.tag() == ::announcement_enum::NONE) {
        announceTag->SetText({});
        tagFrame->SetActive(false);
    } else if (const auto look = std::ranges::find(TagLooks, entry.tag(), &TagLook::tag); look != std::end(TagLooks)) {
        tagFrame->SetActive(true);
        announceTag->SetText(Localize(look->label));
        announceTag->SetColor(look->color);
    }
    // The banner fills a room of its own, which goes with it.
    if (const Ref<Node> room = banner->GetNode().Parent())
        room->SetActive(!entry.banner_url().empty());
    if (!entry.banner_url().empty())
        AnnounceImageLoader::ImageLoadAsync(*banner,
                                            Format("{0}?rnd={1}_{2}", entry.banner_url(),
                                                   TimeUtility::GetCurrentUnixTimestampMillis(),
                                                   entry.announcement_id()),
                                            {}, {}, AnnounceImageFit::Room);
    const int id = entry.announcement_id();
    button->SetOnClick(this, [openAnnouncement, id] { openAnnouncement(id); });
    SetNewBadge(isNew);
}

void AnnounceHeadline::SetNewBadge(bool isNew)
{
    newIconBadgeObject->SetActive(isNew);
}

void AnnounceItem::Describe(Fields& fields)
{
    FIELDS(title, text, date, image);
}

void AnnounceItem::Setup(const ::announcement::AnnouncementDetailReply& detail, Callback<> onFinish,
                         Callback<> onNoPicture)
{
    title->SetText(detail.title());
    if (const Ref<Node> frame = title->GetNode().Parent())
        frame->SetActive(detail.is_view_detail_title());
    const bool isText = detail.view_type() == ::announcement_enum::TEXT;
    // The picture fills a room of its own, which goes with it.
    const Ref<Node> pictureRoom = image->GetNode().Parent();
    const std::string& url = isText ? detail.banner_url() : detail.image_url();
    if (isText) {
        text->SetText(ReplaceAll(detail.text(), "\\n", "\n"));
    } else {
        date->SetText(TimeExtention::FormatTimeUntil(detail.end_date(), FormatTimeFlag::OmitUnderMessage |
                                                                            FormatTimeFlag::ShowDateOverDay));
        if (const Ref<Node> frame = date->GetNode().Parent())
            frame->SetActive(detail.is_view_detail_date());
    }
    if (pictureRoom)
        pictureRoom->SetActive(!url.empty());
    if (url.empty()) {
        onNoPicture();
        return;
    }
    // A picture that cannot come leaves the template's image in its room.
    AnnounceImageLoader::ImageLoadAsync(*image, url, std::move(onFinish), std::move(onNoPicture),
                                        AnnounceImageFit::Room);
}

void AnnounceLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, backButton, webBackButton, submitButton, submitText, viewParent, detailPanel, detailHead,
           headLineContent, headLineScroll, itemContent, webViewRect, webView, headLine, simpleText, bigImage,
           itemScroll, categoryHeader, normalNewBadgeObject, bugNewBadgeObject, bugMessageObjext);
}

float AnnounceLayer::PanelWidth() const
{
    // Before its first layout the panel is as wide as the card.
    const float width = RectTransform::Of(*viewParent)->Width();
    return width > 0 ? width : Rectangle().Width();
}

Task<> AnnounceLayer::OnOpen()
{
    for (const Ref<Node>& hidden :
         {Ref<Node>(&closeButton->GetNode()), Ref<Node>(&backButton->GetNode()), Ref<Node>(&webBackButton->GetNode()),
          Ref<Node>(&submitButton->GetNode()), Ref<Node>(&headLine->GetNode()), Ref<Node>(&simpleText->GetNode()),
          Ref<Node>(&bigImage->GetNode()), webViewRect, detailPanel})
        hidden->SetActive(false);
    RectTransform::Of(*viewParent)->SetAnchoredPosition({0, 0});
    pageHeight = Rectangle().Size().y;
    closeButton->OnClick(this, [this] { CloseByPlayer(); });
    backButton->OnClick(this, [this] { OnClickBackButton(); });
    webBackButton->OnClick(this, [this] {
        if (pageView)
            pageView->GoBack();
    });
    webView->SetActive(false);
    co_await AbstractSubLayer::OnOpen();
}

void AnnounceLayer::SetupUser(std::string name, std::string code)
{
    nickname = std::move(name);
    mycode = std::move(code);
}

void AnnounceLayer::Setup(Ref<const ::announcement::AnnouncementListReply> reply, Callback<void(int)> open,
                          UserPrefs& localData)
{
    listReply = std::move(reply);
    openAnnouncement = std::move(open);
    prefs = &localData;
    const std::optional<int> step = StepShown(listReply->step_up_data_list());
    headLineList.clear();
    closeButton->SetActive(true);
    // The detail waits off the list's right edge and comes in only with an announcement of its own.
    detailPanel->SetActive(false);
    const auto lastOpen = prefs->GetValue<std::int64_t>(LocalSaveKey::AnnounceLastOpenTime, 0);
    announcementDatas.emplace();
    // The entries are the reply's own and live as long as the screen keeps it.
    for (const ::announcement::AnnouncementList& entry : listReply->announcement_list()) {
        std::int64_t start = entry.start_date();
        if (entry.is_step_up_event_data()) {
            if (!step || entry.consecutive_buy_cnt() != *step)
                continue;
            start = listReply->step_up_data_list(0).start_at();
        }
        announcementDatas->push_back({&entry, lastOpen < start});
    }
    SetTabNewBaedge();
    OnChangeCategory(AnnounceCategory::NORMAL);
    categoryHeader->Setup(currentCategory, {this, [this](AnnounceCategory category) { OnChangeCategory(category); }});
}

void AnnounceLayer::SetTabNewBaedge()
{
    if (!announcementDatas)
        return;
    const auto anyNew = [this](AnnounceCategory category) {
        return std::ranges::any_of(*announcementDatas, [category](const AnnouncementData& data) {
            return data.isNew && CategoryOf(data.announcement->tag()) == category;
        });
    };
    normalNewBadgeObject->SetActive(anyNew(AnnounceCategory::NORMAL));
    bugNewBadgeObject->SetActive(anyNew(AnnounceCategory::BUG));
}

void AnnounceLayer::OnChangeCategory(AnnounceCategory category)
{
    currentCategory = category;
    headLineScroll->ScrollToTop();
    std::size_t shown = 0;
    if (announcementDatas) {
        for (const AnnouncementData& data : *announcementDatas) {
            if (CategoryOf(data.announcement->tag()) != category)
                continue;
            if (shown == headLineList.size())
                headLineList.push_back(Instantiate(headLine, headLineContent));
            const Ref<AnnounceHeadline>& row = headLineList[shown++];
            // The start shown is the step-up sale's for its entry.
            ::announcement::AnnouncementList entry = *data.announcement;
            if (entry.is_step_up_event_data() && listReply && !listReply->step_up_data_list().empty())
                entry.set_start_date(listReply->step_up_data_list(0).start_at());
            row->Setup(entry, openAnnouncement, data.isNew);
            row->SetActive(true);
        }
    }
    for (std::size_t index = shown; index < headLineList.size(); ++index)
        headLineList[index]->SetActive(false);
    bugMessageObjext->SetActive(category == AnnounceCategory::BUG && shown == 0);
}

void AnnounceLayer::SetupDetail(Ref<const ::announcement::AnnouncementDetailReply> detail, bool popup,
                                OnSchemeCallback scheme, Callback<> closePopup)
{
    shownDetail = detail;
    isPopup = popup;
    onScheme = std::move(scheme);
    if (announcementDatas) {
        for (AnnouncementData& data : *announcementDatas)
            if (data.announcement->announcement_id() == detail->announcement_id())
                data.isNew = false;
        for (const Ref<AnnounceHeadline>& row : headLineList)
            if (row->AnnouncementId() == detail->announcement_id())
                row->SetNewBadge(false);
        SetTabNewBaedge();
    }
    onClosePopup = std::move(closePopup);

    for (const Ref<Node>& child : itemContent->Children())
        if (child != Ref<Node>(&simpleText->GetNode()) && child != Ref<Node>(&bigImage->GetNode()))
            child->Destroy();
    const auto viewType = detail->view_type();
    const bool pageBody = viewType != ::announcement_enum::TEXT && viewType != ::announcement_enum::IMAGE;
    // A lone popup has no way back and no page count; a web page keeps the room for its own way back.
    detailHead->SetActive(!isPopup || paged || pageBody);
    if (!pageBody) {
        const Ref<AnnounceItem> body =
            Instantiate(viewType == ::announcement_enum::TEXT ? simpleText : bigImage, itemContent);
        body->SetActive(true);
        // Until its picture has come and shows how tall the body is, it scrolls as any body does.
        itemScroll->SetEnabled(true);
        body->Setup(*detail, {this, [this] { OnFinishSetupItem().Forget(); }},
                    {this, [this] { OnBodyWithoutPicture().Forget(); }});
        itemScroll->SetActive(true);
        webViewRect->SetActive(false);
    } else {
        itemScroll->SetActive(false);
        webViewRect->SetActive(true);
    }
    submitButton->SetActive(!detail->button_label().empty());
    if (!detail->button_label().empty()) {
        submitText->SetText(detail->button_label());
        submitButton->SetOnClick(this, [this, detail] {
            onScheme(detail->button_scheme_type(), detail->button_scheme_param(), detail->button_reward());
            Close();
        });
    }
    CreateWebView(detail->web_url());

    const float width = PanelWidth();
    // A slide back to the list still on its way would hide this detail at its end.
    Tweens::Kill(*viewParent);
    detailPanel->SetActive(true);
    RectTransform::Of(*detailPanel)->SetAnchoredX(width);
    if (isPopup) {
        RectTransform::Of(*viewParent)->SetAnchoredX(-width);
        closeButton->SetActive(true);
        backButton->SetActive(false);
        return;
    }
    Tweens::SlideX(viewParent, -width, DetailSlideSeconds);
    closeButton->SetActive(false);
    backButton->SetActive(true);
}

Task<> AnnounceLayer::OnFinishSetupItem()
{
    // The picture's new height is laid out in the next frame; a body shorter than the view does not move.
    co_await NextFrame(Lifetime());
    if (isPopup && FitPopupToBody())
        co_await NextFrame(Lifetime());
    itemScroll->ScrollToTop();
    itemScroll->SetEnabled(itemScroll->Range().y > 0);
}

Task<> AnnounceLayer::OnBodyWithoutPicture()
{
    // Its words are laid out in the next frame.
    co_await NextFrame(Lifetime());
    if (isPopup)
        FitPopupToBody();
}

bool AnnounceLayer::FitPopupToBody()
{
    // A popup shows one announcement alone: its card ends below the body with the button, with no empty band between
    // them, and keeps its top under the pager.
    // A body that grew after the card had fitted it, as one whose picture came late, takes room back up to the page's.
    RectTransform& content = *RectTransform::Of(*itemContent);
    const float spare = RectTransform::Of(itemScroll->GetNode())->Size().y - content.PreferredHeight(content.Size().x);
    const float height = Rectangle().Size().y;
    const float fitted = std::min(height - spare, pageHeight);
    if (std::abs(fitted - height) <= 1)
        return false;
    Rectangle().SetHeight(fitted);
    Rectangle().SetAnchoredY(Rectangle().AnchoredPosition().y + (height - fitted) / 2);
    return true;
}

void AnnounceLayer::CreateWebView(const std::string& url)
{
    if (!webViewRect->IsActiveSelf() || pageView || url.empty())
        return;
    pageView = Instantiate(webView, webViewRect);
    pageView->SetActive(true);
    const auto updateBack = [this] { webBackButton->SetActive(pageView->CanGoBack()); };
    webViewEvents.Add(pageView->onPageStarted.Connect(this, [updateBack](const std::string&) { updateBack(); }));
    webViewEvents.Add(pageView->onPageFinished.Connect(this, [this, updateBack](int, const std::string&) {
        updateBack();
        // Forms of the game's site fill in the player's code and name; the page may have no such form.
        pageView->RunScript(WebViewDefine::GetSetFormValText(mycode, nickname)).Forget();
    }));
    webViewEvents.Add(pageView->onMessage.Connect(this, [this](const WebMessage& message) {
        WebViewDefine::ParseWebViewMessage(message, mycode, nickname,
                                           {this, [this](const std::string& scheme) {
                                                onScheme(::announcement_enum::BUTTON_SCHEME_TYPE_NONE, scheme, {});
                                            }});
    }));
    // A page that closes itself leaves the detail, whatever pages lie behind it.
    webViewEvents.Add(pageView->onCloseRequested.Connect(this, [this] {
        if (backButton->GetNode().IsActiveInHierarchy())
            OnClickBackButton();
        else
            CloseByPlayer();
    }));
    WebView::ClearCache();
    pageView->Load(url);
    pageView->Show();
}

void AnnounceLayer::CloseWebView()
{
    closeButton->SetActive(true);
    for (const Ref<Q7Button>& button : {backButton, submitButton, webBackButton})
        button->SetActive(false);
    webViewRect->SetActive(false);
    webViewEvents.Clear();
    if (pageView) {
        pageView->Stop();
        std::exchange(pageView, nullptr)->GetNode().Destroy();
    }
}

void AnnounceLayer::OnClickBackButton()
{
    CloseWebView();
    // The detail leaves the list's touches alone once it has slid away.
    Tweens::SlideX(viewParent, 0, ListSlideSeconds).OnComplete(this, [this] { detailPanel->SetActive(false); });
}

void AnnounceLayer::OnBack(BackReason reason)
{
    if (reason == BackReason::Curtain)
        return;
    if (webBackButton->GetNode().IsActiveInHierarchy() && pageView)
        pageView->GoBack();
    else if (backButton->GetNode().IsActiveInHierarchy())
        OnClickBackButton();
    else
        CloseByPlayer();
}

void AnnounceLayer::CloseByPlayer()
{
    Close();
    // A popup of a run hands on to the next one, or ends the run, however the player closed it, and only once.
    if (const Callback<> closed = std::exchange(onClosePopup, {}))
        closed();
}

Task<> AnnounceLayer::OnClose(CloseMode mode)
{
    webViewEvents.Clear();
    if (pageView)
        pageView->Stop();
    // The next list marks as new only what began after this.
    if (announcementDatas && prefs)
        prefs->SetValue(LocalSaveKey::AnnounceLastOpenTime, TimeUtility::GetCurrentUnixTimestampMillis());
    co_await AbstractSubLayer::OnClose(mode);
}

void AnnouncePager::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(pageText);
}

void AnnouncePager::Setup(int start, int count)
{
    if (count == 0) {
        Close(CloseMode::Force);
        return;
    }
    current = start;
    max = count;
    ShowPage();
}

void AnnouncePager::Increment()
{
    current = std::clamp(current + 1, 1, std::max(max, 1));
    ShowPage();
}

void AnnouncePager::ShowPage()
{
    pageText->SetText(Format("{0}/{1}", current, max));
}

Task<> AnnounceBlocker::OnOpen()
{
    SafeAreaExpansionTop(*this);
    SafeAreaExpansionBottom(*this);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
