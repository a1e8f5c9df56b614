/*
 * Fills the creator's page from the shop's detail and runs its slideshow. Opening adds the layer,
 * then hands each controller its share: pictures, links, profile text and gachas. The slideshow is
 * a loop: a picture loads behind the shown one, a fade reveals it, and the end of the fade loads
 * the next. A tap goes through the same loop but skips the wait. The model's index and two flags
 * say where the next fade leads, and the interactable state of one canvas group tells whether taps
 * count. Closing must stop the loop first.
 */
#include "app/creatorshop/CreatorShopProfileLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "streetstore/streetstore.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopProfileIndicatorToggle);
REGISTER_COMPONENT(CreatorShopProfileIndicatorController);
REGISTER_COMPONENT(CreatorShopDetailPopupPreviewSwapController);
REGISTER_COMPONENT(CreatorShopDetailPopupPreviewController);
REGISTER_COMPONENT(CreatorShopDetailPopupSnsController);
REGISTER_COMPONENT(CreatorShopDetailPopupUIController);
REGISTER_COMPONENT(CreatorShopGachaListItemView);
REGISTER_COMPONENT(CreatorShopGachaListItemController);
REGISTER_COMPONENT(CreatorShopGachaListController);
REGISTER_COMPONENT(CreatorShopProfileLayer);

// The dots.

void CreatorShopProfileIndicatorToggle::Setup(Weak<ICreatorShopProfileIndicatorClickHandler> clickHandler, int position)
{
    handler = std::move(clickHandler);
    index = position;
}

// The base toggle's handling is left out on purpose of the row: a dot lights only when the row
// sets its index. A tap after the row is gone does nothing.
void CreatorShopProfileIndicatorToggle::OnPointerClick(PointerEvent& /*event*/)
{
    if (const Ref<ICreatorShopProfileIndicatorClickHandler> row = handler)
        row->OnClick(index);
}

void CreatorShopProfileIndicatorController::Init(int count, int index)
{
    SwipeImageViewerIndicatorController::Init(count, index);
    // Each dot learns its place in the row, which is the picture index it reports on a tap. An
    // indicator without the toggle component is passed over.
    for (int position = 0; position < static_cast<int>(Indicators().size()); ++position)
        if (const auto dot = Indicators()[position]->GetNode().Get<CreatorShopProfileIndicatorToggle>())
            dot->Setup(Weak<ICreatorShopProfileIndicatorClickHandler>(this), position);
}

void CreatorShopProfileIndicatorController::OnClick(int index)
{
    // The dot lights before the slideshow is asked. If the slideshow refuses, its OnActiveChanged
    // sets the row back to the picture really shown.
    SetIndex(index);
    if (const Ref<ICreatorShopProfileIndicatorActiveChangeHandler> handler = activeChangeHandler)
        handler->OnActiveChanged(index);
}

void CreatorShopProfileIndicatorController::SetEventHandler(
    Weak<ICreatorShopProfileIndicatorActiveChangeHandler> handler)
{
    activeChangeHandler = std::move(handler);
}

// The two pictures.

void CreatorShopDetailPopupPreviewSwapController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // Needs two entries with the same parent: FrontImage and BackImage read both without a size
    // check and compare their sibling indices.
    FIELDS(images);
    OPTIONAL_FIELDS(duration, interval);
}

void CreatorShopDetailPopupPreviewSwapController::Init(Callback<> start, Callback<> complete)
{
    onStart = std::move(start);
    onComplete = std::move(complete);
    // White gives the lower picture full opacity and no tint, so it shows unchanged as the front
    // one fades off it.
    BackImage().SetColor(Color::White());
}

// The front is worked out from the draw order at each call, not stored. With images[0] at sibling
// 0 and images[1] at 1, images[1] is the front; once the order changes, the same call returns
// images[0].
Q7RawImage& CreatorShopDetailPopupPreviewSwapController::FrontImage() const
{
    // The later of the two draws on top.
    return images[0]->GetNode().SiblingIndex() > images[1]->GetNode().SiblingIndex() ? *images[0] : *images[1];
}

Q7RawImage& CreatorShopDetailPopupPreviewSwapController::BackImage() const
{
    return &FrontImage() == images[0].Get() ? *images[1] : *images[0];
}

void CreatorShopDetailPopupPreviewSwapController::LoadFront(const std::string& url, Callback<> onLoaded)
{
    // Each load takes a new number, and its callback counts only while that number is the latest.
    // If this load is 1 and a later call raises the counter, the late answer to 1 is ignored.
    const int serial = ++loadSerial;
    FrontImage().SetTextureAsync(url, false,
                                 {this,
                                  [this, serial, loaded = std::move(onLoaded)] {
                                      if (serial == loadSerial && loaded)
                                          loaded();
                                  }},
                                 Callback<>{});
}

void CreatorShopDetailPopupPreviewSwapController::LoadBack(const std::string& url, Callback<> onLoaded,
                                                           Callback<> onFailed)
{
    // Must come before the number is taken, because Cancel raises the counter too: from 1 it goes
    // to 2 here and to 3 below. The other way round, this load would be outdated at once and its
    // callbacks would never run.
    Cancel();
    const int serial = ++loadSerial;
    BackImage().SetTextureAsync(url, false,
                                {this,
                                 [this, serial, loaded = std::move(onLoaded)] {
                                     if (serial == loadSerial && loaded)
                                         loaded();
                                 }},
                                {this, [this, serial, failed = std::move(onFailed)] {
                                     if (serial == loadSerial && failed)
                                         failed();
                                 }});
}

void CreatorShopDetailPopupPreviewSwapController::ReserveSwap()
{
    StartFade(true);
}

void CreatorShopDetailPopupPreviewSwapController::Swap()
{
    StartFade(false);
}

void CreatorShopDetailPopupPreviewSwapController::StartFade(bool afterInterval)
{
    // A fade still waiting must go first, or two fades would work on the same picture and each
    // would swap the order.
    if (tween)
        tween->Kill();
    // Only the front picture's opacity changes. With the default values, a reserved fade waits 5
    // and then runs for 0.5, while Swap starts the 0.5 at once.
    Engine::Tween fade = Tweens::Fade(Ref<Q7RawImage>(&FrontImage()), 0.0f, duration, Ease::Linear);
    if (afterInterval)
        fade = fade.Delayed(interval);
    tween = fade.BoundTo(this)
                .OnStart(this,
                         [this] {
                             if (onStart)
                                 onStart();
                         })
                .OnComplete(this, [this] {
                    // Cleared before onComplete, which leads to LoadBack and its Cancel. Clearing
                    // it afterwards could drop a new fade that the callback had just stored.
                    tween.reset();
                    // The faded picture goes below, and the other is the front now.
                    Q7RawImage& faded = FrontImage();
                    // From here FrontImage returns the other picture, which is why the faded one
                    // is held by reference. With the faded one at 1 and the other at 0, it moves
                    // to 0 and the other ends up on top.
                    faded.GetNode().SetSiblingIndex(BackImage().GetNode().SiblingIndex());
                    // Opacity comes back only once the picture lies below; restored earlier, the
                    // old picture would flash over the new one.
                    faded.SetColor(Color::White());
                    if (onComplete)
                        onComplete();
                });
}

void CreatorShopDetailPopupPreviewSwapController::Cancel()
{
    // Outdates the loads under way: their callbacks find a different number and do nothing.
    ++loadSerial;
    if (tween)
        tween->Kill();
    tween.reset();
}

void CreatorShopDetailPopupPreviewSwapController::Hide()
{
    for (const Ref<Q7RawImage>& image : images)
        image->GetNode().SetActive(false);
}

// The slideshow.

void CreatorShopDetailPopupPreviewController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(swapController, indicatorController, prevButton, nextButton, inputController, comment, commentBg,
           commentGroup);
    OPTIONAL_FIELDS(commentFadeDuration);
}

void CreatorShopDetailPopupPreviewController::Init(std::vector<const ::streetstore::DetailImageInfo*> details,
                                                   const CreatorShopColorSettings::BalloonColor& colors)
{
    // The model holds pointers to the picture entries, so their owner must keep them in place
    // while the slideshow is in use. It is set first because the buttons, dots and first picture
    // below all read it.
    model = CreatorShopDetailPopupPreviewModel(std::move(details));
    swapController->Init({this, [this] { OnStartSwap(); }}, {this, [this] { OnCompleteSwap(); }});
    nextButton->SetOnClick(this, [this] { OnClickNext(); });
    prevButton->SetOnClick(this, [this] { OnClickPrev(); });
    prevButton->GetNode().SetActive(model.CanSwap());
    nextButton->GetNode().SetActive(model.CanSwap());
    // The comment in the balloon's colours; its background keeps its own opacity.
    comment->SetColor(colors.Text);
    commentBg->SetColor(colors.Background.WithAlpha(commentBg->GetColor().a));
    indicatorController->Init(model.Count(), 0);
    indicatorController->SetEventHandler(Weak<ICreatorShopProfileIndicatorActiveChangeHandler>(this));
    // Without pictures the slideshow stays empty; the rest of the page is as usual.
    if (!model.CurrentInfo()) {
        swapController->Hide();
        CommentGroup().SetAlpha(0);
        return;
    }
    ShowComment();
    // The first comment does not wait for its picture, but the automatic show does: it starts from
    // this callback.
    swapController->LoadFront(model.CurrentInfo()->image_url(), {this, [this] { OnFirstLoadComplete(); }});
}

// A single picture ends here: nothing is loaded behind it and no fade is ever reserved.
void CreatorShopDetailPopupPreviewController::OnFirstLoadComplete()
{
    if (!model.CanSwap())
        return;
    model.IsSwapNext = true;
    model.IsUpdateIndex = true;
    LoadBack(model.NextInfo(), false);
}

// The caller sets the model's flags beforehand, since OnStartSwap reads them when the fade begins.
// With `immediate` the fade follows the load directly; otherwise the shown picture first stands
// its interval.
void CreatorShopDetailPopupPreviewController::LoadBack(const ::streetstore::DetailImageInfo* info, bool immediate)
{
    if (!info)
        return;
    swapController->LoadBack(info->image_url(),
                             {this,
                              [this, immediate] {
                                  if (immediate)
                                      swapController->Swap();
                                  else
                                      swapController->ReserveSwap();
                              }},
                             // A picture that does not come leaves the player free to go on, and the show with it.
                             {this, [this] {
                                  // A tap turned the controls off, and they would otherwise stay
                                  // off until the reserved fade is over. That fade still moves the
                                  // show along: if picture 1 of 0, 1, 2 fails, the index goes to 1
                                  // and the next load asks for 2.
                                  SetInput(true);
                                  swapController->ReserveSwap();
                              }});
}

void CreatorShopDetailPopupPreviewController::OnStartSwap()
{
    // The index moves only now, not when the load starts, because a tap may still drop a waiting
    // fade. With picture 2 shown and 3 waiting, a tap on the previous button must lead to 1, not
    // back to 2.
    if (model.IsUpdateIndex) {
        if (model.IsSwapNext)
            model.ToNext();
        else
            model.ToPrev();
    }
    // Already off after a tap, but still on when the show turns by itself. Taps during the fade
    // would replace the picture being revealed.
    SetInput(false);
    // A comment still fading in would raise the opacity again after it is set to 0.
    Tweens::Kill(&CommentGroup());
    CommentGroup().SetAlpha(0);
    indicatorController->SetIndex(model.Index());
}

void CreatorShopDetailPopupPreviewController::OnCompleteSwap()
{
    SetInput(true);
    ShowComment();
    // A previous or dot tap leaves other values in these flags. Resetting them makes the show go
    // forward again, whichever way the player went.
    model.IsSwapNext = true;
    model.IsUpdateIndex = true;
    LoadBack(model.NextInfo(), false);
}

void CreatorShopDetailPopupPreviewController::OnClickNext()
{
    if (!model.CanSwap() || !IsInputEnabled())
        return;
    // Stays off until the fade completes or the load fails, so a second quick tap is ignored and
    // cannot skip a picture.
    SetInput(false);
    model.IsSwapNext = true;
    model.IsUpdateIndex = true;
    LoadBack(model.NextInfo(), true);
}

void CreatorShopDetailPopupPreviewController::OnClickPrev()
{
    if (!model.CanSwap() || !IsInputEnabled())
        return;
    SetInput(false);
    // Read in OnStartSwap, where it picks ToPrev instead of ToNext. LoadBack also drops the
    // automatic fade to the next picture that may be waiting.
    model.IsSwapNext = false;
    model.IsUpdateIndex = true;
    LoadBack(model.PrevInfo(), true);
}

void CreatorShopDetailPopupPreviewController::OnActiveChanged(int index)
{
    // The tapped dot is already lit by the row, so a refused tap has to light the shown picture's
    // dot again.
    if (index == model.Index() || !IsInputEnabled()) {
        indicatorController->SetIndex(model.Index());
        return;
    }
    SetInput(false);
    model.SetIndex(index);
    // The index already names the chosen picture, so the fade must not move it further. From 0, a
    // tap on dot 2 sets 2; with the flag left true, the fade would go on to the picture after it.
    model.IsUpdateIndex = false;
    LoadBack(model.CurrentInfo(), true);
}

void CreatorShopDetailPopupPreviewController::Stop()
{
    swapController->Cancel();
    Tweens::Kill(&CommentGroup());
}

void CreatorShopDetailPopupPreviewController::ShowComment()
{
    // Tweens are dropped by their target, the group itself, so an earlier fade of the comment
    // cannot run beside the new one.
    Tweens::Kill(&CommentGroup());
    if (!model.IsShowComment()) {
        CommentGroup().SetAlpha(0);
        return;
    }
    // The creator's words, as written.
    comment->SetText(OthersText(model.CurrentInfo()->description()));
    Tweens::Fade(Ref<Engine::CanvasGroup>(&CommentGroup()), 1.0f, commentFadeDuration, Ease::Linear);
}

void CreatorShopDetailPopupPreviewController::SetInput(bool enabled)
{
    Engine::CanvasGroup::Of(*inputController)->SetInteractable(enabled);
}

// This doubles as the slideshow's busy mark; no separate flag exists. The handlers ask it
// themselves, as a dot passes its tap on without looking at it.
bool CreatorShopDetailPopupPreviewController::IsInputEnabled() const
{
    return Engine::CanvasGroup::Of(*inputController)->IsInteractable();
}

Engine::CanvasGroup& CreatorShopDetailPopupPreviewController::CommentGroup() const
{
    return *Engine::CanvasGroup::Of(*commentGroup);
}

// The links.

void CreatorShopDetailPopupSnsController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(homepageButton, instagramButton, twitterButton);
}

void CreatorShopDetailPopupSnsController::Init(Weak<ILayerHandler> layers, const std::vector<std::string>& urls,
                                               std::string_view appSitePrefix)
{
    layerHandler = std::move(layers);
    // Sorts the addresses by kind and keeps one of each, the last in the list: of two homepages,
    // the second is opened. Addresses that fit no kind are dropped, and a button without an
    // address is hidden below.
    model = CreatorShopDetailPopupSnsModel::Create(urls, appSitePrefix);
    homepageButton->GetNode().SetActive(model.IsShowHomepage);
    instagramButton->GetNode().SetActive(model.IsShowInstagram);
    twitterButton->GetNode().SetActive(model.IsShowTwitter);
    homepageButton->SetOnClick(this, [this] { Open(model.HomepageUrl, model.IsAppHomepage); });
    instagramButton->SetOnClick(this, [this] { Open(model.InstagramUrl, false); });
    twitterButton->SetOnClick(this, [this] { Open(model.TwitterUrl, false); });
}

void CreatorShopDetailPopupSnsController::Open(const std::string& url, bool inGame)
{
    // A button's callback cannot wait for a task, so the web view's opening is left to run by
    // itself.
    if (inGame)
        OpenWebView(url).Forget();
    else
        OpenInBrowser(url);
}

// The address is taken by value because the coroutine goes on after its caller has returned, when
// a reference might no longer hold.
Task<> CreatorShopDetailPopupSnsController::OpenWebView(std::string url)
{
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers)
        co_return;
    const auto page = co_await layers->AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(url, std::string(), false, std::string(), Callback<>{});
}

// The words and the way out.

void CreatorShopDetailPopupUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(profile, closeButton);
}

void CreatorShopDetailPopupUIController::Init(const std::string& profileText, Weak<AbstractSubLayer> layer)
{
    layerVisible = std::move(layer);
    // The creator's words, as written.
    profile->SetText(OthersText(profileText));
    closeButton->SetOnClick(this, [this] {
        // The weak reference keeps the button from holding its own page alive; a tap after the
        // page is gone does nothing.
        if (const Ref<AbstractSubLayer> page = layerVisible)
            page->Close();
    });
}

// The gachas.

void CreatorShopGachaListItemView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image, endObject);
}

void CreatorShopGachaListItemView::SetView(const CreatorShopGachaListItemModel& model)
{
    image->SetTextureAsync(model.ImageUrl);
    // Settled when the item is made: a gacha that ends while the page is open gets its mark only
    // when the list is built again.
    endObject->SetActive(model.IsEnd);
}

void CreatorShopGachaListItemController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view, button);
}

void CreatorShopGachaListItemController::Init(CreatorShopGachaListItemModel item, Weak<CreatorShopHandler> scene)
{
    model = std::move(item);
    sceneHandler = std::move(scene);
    view->SetView(model);
    // An ended gacha still opens its page.
    button->SetOnClick(this, [this] {
        const Ref<CreatorShopHandler> owner = sceneHandler;
        if (!owner)
            return;
        // The gacha shop opens on the theme and its gacha, and comes back here when it closes.
        owner->TemporaryData().Add(TemporaryKey::SchemeParameter, model.Scheme);
        // The parameter must be stored before the scene is asked for. For theme 120 it reads
        // "theme_id=120,gacha_id=1201".
        owner->SceneHandler().LoadScene(SceneType::Shop, {{"creatorshop", std::string()}});
    });
}

void CreatorShopGachaListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemTemplate, container);
}

void CreatorShopGachaListController::Init(const std::vector<::streetstore::RelatedGachaThemeInfo>& gachas,
                                          Weak<CreatorShopHandler> scene)
{
    // The template serves only as a pattern and stays hidden, so each copy has to be switched on
    // after it is made.
    itemTemplate->GetNode().SetActive(false);
    // Read once, so that all items are judged at the same moment. A term ending at 1000 is still
    // open at 1000 and ended at 1001. Items are made in the order given; nothing is sorted here.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto& gacha : gachas) {
        const Ref<Node> node = Instantiate(Ref<Node>(itemTemplate->GetNode()), container);
        node->SetActive(true);
        node->Get<CreatorShopGachaListItemController>()->Init(CreatorShopGachaListItemModel::Create(gacha, now), scene);
    }
}

// The page.

void CreatorShopProfileLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, previewController, snsController, uiController, gachaListController, gachaEmpty);
}

// The handler is used again after the wait, so the caller must keep it alive until the task ends.
Task<Ref<CreatorShopProfileLayer>> CreatorShopProfileLayer::Open(CreatorShopHandler& handler)
{
    const Ref<CreatorShopProfileLayer> layer = co_await handler.LayerHandler().AddLayerAsync<CreatorShopProfileLayer>(
        LayerType::Middle, SubLayerType::CreatorShopProfileLayer);
    layer->Init(handler);
    co_return layer;
}

void CreatorShopProfileLayer::Init(CreatorShopHandler& shop)
{
    const CreatorShopDetail& detail = shop.GetShopDetail();
    // These are pointers into the shop's detail, not copies, and the slideshow reads them until
    // the page closes.
    std::vector<const ::streetstore::DetailImageInfo*> details;
    for (const auto& info : detail.ShopItemDetails())
        details.push_back(&info);
    previewController->Init(std::move(details), detail.ColorSettings().Balloon());
    std::vector<std::string> urls;
    for (const auto& icon : detail.Icons())
        urls.push_back(icon.url());
    snsController->Init(Weak<ILayerHandler>(&shop.LayerHandler()), urls, AppSitePrefix());
    uiController->Init(detail.Owner().profile(), Weak<AbstractSubLayer>(this));
    gachaListController->Init(detail.GachaInfos(), Weak<CreatorShopHandler>(&shop));
    gachaEmpty->SetActive(detail.GachaInfos().empty());
}

std::string CreatorShopProfileLayer::AppSitePrefix()
{
    // Every configured page lies at "<site><language>/<page>".
    std::string address = ExternalUrl::GetURL(ExternalUrlPage::HelpOfficial);
    // Each pass cuts the last part and keeps the slash before it: "<site>en/help" becomes
    // "<site>en/", then "<site>". The search starts one before the last character, or the second
    // pass would find the slash that the first one kept.
    for (int parts = 0; parts < 2 && !address.empty(); ++parts) {
        const std::size_t slash = address.rfind('/', address.size() - 2);
        if (slash == std::string::npos)
            return {};
        address.resize(slash + 1);
    }
    // An empty result means no site is known; CheckAppHomepage then matches nothing, and every
    // homepage opens in the browser.
    return address.starts_with("https://") ? address : std::string();
}

Task<> CreatorShopProfileLayer::OnOpen()
{
    SafeAreaExpansion(*bg, ExpansionDirection::Bottom);
    co_await AbstractSubLayer::OnOpen();
}

Task<> CreatorShopProfileLayer::OnClose(CloseMode mode)
{
    // Comes before the base's closing, which is awaited: a fade or a late picture would otherwise
    // go on changing the page meanwhile.
    previewController->Stop();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
