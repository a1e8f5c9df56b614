#include "app/creatorshop/CreatorShopProfileLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/ui/OthersText.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/device/Browser.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "streetstore/streetstore.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopProfileIndicatorToggle);
REGISTER_COMPONENT(CreatorShopGachaListItem);
REGISTER_COMPONENT(CreatorShopProfileLayer);

void CreatorShopProfileIndicatorToggle::Setup(CreatorShopProfileLayer& page, int position)
{
    handler = &page;
    index = position;
}

void CreatorShopProfileIndicatorToggle::OnPointerClick(PointerEvent& /*event*/)
{
    if (const Ref<CreatorShopProfileLayer> page = handler)
        page->OnActiveChanged(index);
}

void CreatorShopGachaListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image, endObject, button);
}

void CreatorShopGachaListItem::Init(CreatorShopGachaListItemModel item, CreatorShopHandler& shop)
{
    model = std::move(item);
    handler = &shop;
    image->SetTextureAsync(model.ImageUrl);
    endObject->SetActive(model.IsEnd);
    button->SetOnClick(this, [this] {
        const Ref<CreatorShopHandler> owner = handler;
        if (!owner)
            return;
        // The gacha shop opens on the theme and its gacha, and comes back here when it closes.
        owner->TemporaryData().Add(TemporaryKey::SchemeParameter, model.Scheme);
        owner->SceneHandler().LoadScene(SceneType::Shop, {{"creatorshop", std::string()}});
    });
}

void CreatorShopProfileLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, images, prevButton, nextButton, previewInput, comment, commentBg, commentRoot, dotParent, dotTemplate,
           profile, closeButton, homepageButton, instagramButton, twitterButton, gachaContainer, gachaTemplate,
           gachaEmpty);
}

Task<Ref<CreatorShopProfileLayer>> CreatorShopProfileLayer::Open(CreatorShopHandler& handler)
{
    const Ref<CreatorShopProfileLayer> layer = co_await handler.LayerHandler().AddLayerAsync<CreatorShopProfileLayer>(
        LayerType::Middle, SubLayerType::CreatorShopProfileLayer);
    layer->Init(handler);
    co_return layer;
}

void CreatorShopProfileLayer::Init(CreatorShopHandler& shop)
{
    handler = &shop;
    const CreatorShopDetail& detail = *shop.GetShopDetail();
    // The creator's words, as written.
    profile->SetText(OthersText(detail.Owner().profile()));
    closeButton->SetOnClick(this, [this] { Close(); });
    InitPreview();
    InitLinks();
    InitGachaList();
}

Q7RawImage& CreatorShopProfileLayer::FrontImage() const
{
    // The later of the two draws on top.
    return images[0]->GetNode().SiblingIndex() > images[1]->GetNode().SiblingIndex() ? *images[0] : *images[1];
}

Q7RawImage& CreatorShopProfileLayer::BackImage() const
{
    return &FrontImage() == images[0].Get() ? *images[1] : *images[0];
}

void CreatorShopProfileLayer::InitPreview()
{
    const Ref<CreatorShopHandler> shop = handler;
    std::vector<const ::streetstore::DetailImageInfo*> details;
    for (const auto& info : shop->GetShopDetail()->ShopItemDetails())
        details.push_back(&info);
    model = CreatorShopDetailPopupPreviewModel(std::move(details));
    const auto& balloon = shop->GetShopDetail()->ColorSettings().Balloon();
    comment->SetColor(balloon.Text);
    commentBg->SetColor(balloon.Background.WithAlpha(commentBg->GetColor().a));
    nextButton->SetOnClick(this, [this] { OnClickNext(); });
    prevButton->SetOnClick(this, [this] { OnClickPrev(); });
    dotTemplate->GetNode().SetActive(false);
    for (int index = 0; index < model.Count(); ++index) {
        const Ref<Node> node = Instantiate(Ref<Node>(dotTemplate->GetNode()), dotParent);
        node->SetActive(true);
        const Ref<CreatorShopProfileIndicatorToggle> dot = node->Get<CreatorShopProfileIndicatorToggle>();
        dot->Setup(*this, index);
        dots.push_back(dot);
    }
    prevButton->GetNode().SetActive(model.CanSwap());
    nextButton->GetNode().SetActive(model.CanSwap());
    if (!model.CurrentInfo()) {
        for (const Ref<Q7RawImage>& image : images)
            image->GetNode().SetActive(false);
        CommentGroup().SetAlpha(0);
        return;
    }
    SelectDot();
    ShowComment();
    BackImage().SetColor(Color::White());
    const int serial = ++loadSerial;
    FrontImage().SetTextureAsync(model.CurrentInfo()->image_url(), false,
                                 {this,
                                  [this, serial] {
                                      if (serial != loadSerial || !model.CanSwap())
                                          return;
                                      model.IsSwapNext = true;
                                      model.IsUpdateIndex = true;
                                      LoadBack(model.NextInfo(), false);
                                  }},
                                 Callback<>{});
}

void CreatorShopProfileLayer::LoadBack(const ::streetstore::DetailImageInfo* info, bool immediate)
{
    if (swapTween)
        swapTween->Kill();
    swapTween.reset();
    if (!info)
        return;
    const int serial = ++loadSerial;
    BackImage().SetTextureAsync(info->image_url(), false,
                                {this,
                                 [this, serial, immediate] {
                                     if (serial == loadSerial)
                                         ReserveSwap(immediate);
                                 }},
                                // A picture that does not come leaves the player free to go on.
                                {this, [this, serial] {
                                     if (serial != loadSerial)
                                         return;
                                     SetPreviewInput(true);
                                     ReserveSwap(false);
                                 }});
}

void CreatorShopProfileLayer::ReserveSwap(bool immediate)
{
    Q7RawImage& front = FrontImage();
    Engine::Tween fade = Tweens::Fade(Ref<Q7RawImage>(&front), 0.0f, SwapDuration, Ease::Linear);
    if (!immediate)
        fade = fade.Delayed(SwapInterval);
    swapTween = fade.OnStart(this, [this] { OnStartSwap(); }).OnComplete(this, [this] {
        // The faded picture goes below, and the other is the front now.
        Q7RawImage& faded = FrontImage();
        faded.GetNode().SetSiblingIndex(BackImage().GetNode().SiblingIndex());
        faded.SetColor(Color::White());
        OnCompleteSwap();
    });
}

void CreatorShopProfileLayer::OnStartSwap()
{
    if (model.IsUpdateIndex) {
        if (model.IsSwapNext)
            model.ToNext();
        else
            model.ToPrev();
    }
    SetPreviewInput(false);
    Tweens::Kill(&CommentGroup());
    CommentGroup().SetAlpha(0);
    SelectDot();
}

void CreatorShopProfileLayer::OnCompleteSwap()
{
    swapTween.reset();
    SetPreviewInput(true);
    ShowComment();
    model.IsSwapNext = true;
    model.IsUpdateIndex = true;
    LoadBack(model.NextInfo(), false);
}

void CreatorShopProfileLayer::OnClickNext()
{
    if (!model.CanSwap() || !IsPreviewInputEnabled())
        return;
    SetPreviewInput(false);
    model.IsSwapNext = true;
    model.IsUpdateIndex = true;
    LoadBack(model.NextInfo(), true);
}

void CreatorShopProfileLayer::OnClickPrev()
{
    if (!model.CanSwap() || !IsPreviewInputEnabled())
        return;
    SetPreviewInput(false);
    model.IsSwapNext = false;
    model.IsUpdateIndex = true;
    LoadBack(model.PrevInfo(), true);
}

void CreatorShopProfileLayer::OnActiveChanged(int index)
{
    if (index == model.Index() || !IsPreviewInputEnabled())
        return;
    SetPreviewInput(false);
    model.SetIndex(index);
    model.IsUpdateIndex = false;
    LoadBack(model.CurrentInfo(), true);
}

void CreatorShopProfileLayer::ShowComment()
{
    Tweens::Kill(&CommentGroup());
    if (!model.IsShowComment()) {
        CommentGroup().SetAlpha(0);
        return;
    }
    comment->SetText(OthersText(model.CurrentInfo()->description()));
    Tweens::Fade(Ref<Engine::CanvasGroup>(&CommentGroup()), 1.0f, CommentFadeDuration, Ease::Linear);
}

void CreatorShopProfileLayer::SetPreviewInput(bool enabled)
{
    InputGroup().SetInteractable(enabled);
}

bool CreatorShopProfileLayer::IsPreviewInputEnabled() const
{
    return InputGroup().IsInteractable();
}

void CreatorShopProfileLayer::SelectDot()
{
    for (std::size_t index = 0; index < dots.size(); ++index)
        dots[index]->SetIsOnWithoutNotify(static_cast<int>(index) == model.Index());
}

Engine::CanvasGroup& CreatorShopProfileLayer::CommentGroup() const
{
    return *Engine::CanvasGroup::Of(*commentRoot);
}

Engine::CanvasGroup& CreatorShopProfileLayer::InputGroup() const
{
    return *Engine::CanvasGroup::Of(*previewInput);
}

std::string CreatorShopProfileLayer::AppSitePrefix()
{
    // Every configured page lies at "<site><language>/<page>".
    std::string address = ExternalUrl::GetURL(ExternalUrlPage::HelpOfficial);
    for (int parts = 0; parts < 2 && !address.empty(); ++parts) {
        const std::size_t slash = address.rfind('/', address.size() - 2);
        if (slash == std::string::npos)
            return {};
        address.resize(slash + 1);
    }
    return address.starts_with("https://") ? address : std::string();
}

void CreatorShopProfileLayer::InitLinks()
{
    const Ref<CreatorShopHandler> shop = handler;
    std::vector<std::string> urls;
    for (const auto& icon : shop->GetShopDetail()->Icons())
        urls.push_back(icon.url());
    links = CreatorShopDetailPopupSnsModel::Create(urls, AppSitePrefix());
    homepageButton->GetNode().SetActive(links.IsShowHomepage);
    instagramButton->GetNode().SetActive(links.IsShowInstagram);
    twitterButton->GetNode().SetActive(links.IsShowTwitter);
    homepageButton->SetOnClick(this, [this] { OpenLink(links.HomepageUrl, links.IsAppHomepage); });
    instagramButton->SetOnClick(this, [this] { OpenLink(links.InstagramUrl, false); });
    twitterButton->SetOnClick(this, [this] { OpenLink(links.TwitterUrl, false); });
}

void CreatorShopProfileLayer::OpenLink(const std::string& url, bool inGame)
{
    if (!inGame) {
        Engine::Browser::Get().Open(url);
        return;
    }
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return;
    OpenWebView(url).Forget();
}

Task<> CreatorShopProfileLayer::OpenWebView(std::string url)
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        co_return;
    const auto page =
        co_await shop->LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(url, std::string(), false, std::string(), Callback<>{});
}

void CreatorShopProfileLayer::InitGachaList()
{
    const Ref<CreatorShopHandler> shop = handler;
    gachaTemplate->GetNode().SetActive(false);
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const auto& gachas = shop->GetShopDetail()->GachaInfos();
    for (const auto& gacha : gachas) {
        const Ref<Node> node = Instantiate(Ref<Node>(gachaTemplate->GetNode()), gachaContainer);
        node->SetActive(true);
        node->Get<CreatorShopGachaListItem>()->Init(CreatorShopGachaListItemModel::Create(gacha, now), *shop);
    }
    gachaEmpty->SetActive(gachas.empty());
}

Task<> CreatorShopProfileLayer::OnOpen()
{
    SafeAreaExpansion(*bg, ExpansionDirection::Bottom);
    co_await AbstractSubLayer::OnOpen();
}

Task<> CreatorShopProfileLayer::OnClose(CloseMode mode)
{
    ++loadSerial;
    if (swapTween)
        swapTween->Kill();
    swapTween.reset();
    Tweens::Kill(&CommentGroup());
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
