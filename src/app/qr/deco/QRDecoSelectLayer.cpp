/*
 * Shows the player's decorations in a list with one tab per category, and fetches their missing
 * art. The layer hands the decorations to a UI controller, which filters them by category and
 * feeds the list, and the list binds a cell to each index. A tap travels back from cell to list to
 * controller to the layout proxy; once that has finished, the list asks for the selected frame
 * again and re-marks its frame cells. Thumbnails load asynchronously into cells that are reused,
 * so a result is checked against what the cell shows by then. The downloader works apart from the
 * layer and keeps its own list between its two calls.
 */
#include "app/qr/deco/QRDecoSelectLayer.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/SpriteWaiter.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ProgressLayer.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/deco/QRDecoLayoutLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/assets/LoadException.h"

#include <exception>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRDecoItemCellView);
REGISTER_COMPONENT(QRDecoItemCell);
REGISTER_COMPONENT(QRDecoFrameItemCell);
REGISTER_COMPONENT(QRDecoItemListLayout);
REGISTER_COMPONENT(QRDecoStampTabSelectBlocker);
REGISTER_COMPONENT(QRDecoSelectLayerUiController);
REGISTER_COMPONENT(QRDecoSelectLayer);

namespace {
/// How long the locked stamps' balloon stays.
constexpr float BalloonSeconds = 2.5f;
} // namespace

void QRDecoItemCellView::Describe(Fields& fields)
{
    FIELDS(itemThumbnail);
    OPTIONAL_FIELDS(selectFrame);
}

void QRDecoItemCellView::UpdateCell(Ref<Sprite> thumbnail)
{
    itemThumbnail->SetSprite(thumbnail);
    // Without a sprite the image is switched off, which is also the state of a cell whose
    // thumbnail is still loading.
    itemThumbnail->SetEnabled(static_cast<bool>(thumbnail));
}

void QRDecoItemCellView::UpdateSelected(bool isSelected)
{
    // The mark is an optional field, so a cell without one ignores the call.
    if (selectFrame)
        selectFrame->SetActive(isSelected);
}

void QRDecoItemCell::Describe(Fields& fields)
{
    FIELDS(view, itemCellButton);
}

void QRDecoItemCell::Setup(Weak<QRDecoItemListLayout> list)
{
    observer = std::move(list);
    // The handler reads the decoration at the moment of the tap, so a reused cell reports what it
    // shows now. The list is held weakly and locked for each tap; once it is gone, a tap does
    // nothing.
    itemCellButton->SetOnClick(this, [this] {
        const Ref<QRDecoItemListLayout> list = observer.Lock();
        if (list && decoration)
            list->OnSelected(*decoration).Forget();
    });
}

void QRDecoItemCell::Apply(const QRDecoData& shown, const std::string& /*selectedFrameId*/)
{
    decoration = shown;
    // The old picture goes first, or a reused cell would show the previous decoration until the
    // new thumbnail arrives.
    view->UpdateCell(nullptr);
    LoadThumbnail(shown).Forget();
}

// Takes the decoration by value, because the coroutine can still be waiting after the reference
// given to Apply has ended.
Task<> QRDecoItemCell::LoadThumbnail(QRDecoData shown)
{
    const Ref<QRDecoItemListLayout> list = observer.Lock();
    if (!list)
        co_return;
    const Ref<Sprite> thumbnail = co_await list->GetThumbnail(shown);
    // The cell may show another decoration by now: a late picture of the one before is dropped.
    if (decoration && decoration->Id == shown.Id && decoration->Category == shown.Category)
        view->UpdateCell(thumbnail);
}

void QRDecoFrameItemCell::Apply(const QRDecoData& shown, const std::string& selectedFrameId)
{
    // The base call has to come first: it stores the decoration whose id UpdateSelected compares.
    QRDecoItemCell::Apply(shown, selectedFrameId);
    UpdateSelected(selectedFrameId);
}

void QRDecoFrameItemCell::UpdateSelected(const std::string& selectedFrameId)
{
    view->UpdateSelected(decoration && decoration->Id == selectedFrameId);
}

void QRDecoItemListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(stampCell, frameCell);
}

void QRDecoItemListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    // Both cells are only templates for the copies that Rebind has made, so they stay hidden
    // themselves.
    stampCell->GetNode().SetActive(false);
    frameCell->GetNode().SetActive(false);
}

void QRDecoItemListLayout::Setup(std::vector<QRDecoData> list, Callback<Task<>(QRDecoData)> select,
                                 Callback<std::string()> frameOnCard, AssetHandler& assets)
{
    source = std::move(list);
    onSelected = std::move(select);
    selectedFrame = std::move(frameOnCard);
    assetHandler = &assets;
    // The category is reset to frames whatever the list holds, so the caller must pass the frames
    // here, as the controller does with DefaultCategory.
    selectCategory = DecoCategory::FRAME;
    Rebind();
}

void QRDecoItemListLayout::UpdateSource(std::vector<QRDecoData> list, DecoCategory category)
{
    // Only the category is compared: a changed list for the tab already shown is ignored. The
    // controller's first tab change after Setup therefore ends here and merely places the
    // highlight.
    if (category == selectCategory)
        return;
    // Set before Rebind, which picks the cell type by it.
    selectCategory = category;
    source = std::move(list);
    Rebind();
    // The new tab starts from a fixed position instead of the offset at which the other tab was
    // left.
    ScrollRect().SetVerticalNormalizedPosition(1);
}

void QRDecoItemListLayout::Rebind()
{
    const auto show = [this](QRDecoItemCell& cell, int index) {
        // An index outside the source leaves the cell untouched: with 5 decorations, 0 to 4 are
        // applied and 5 is skipped.
        if (index < 0 || index >= static_cast<int>(source.size()))
            return;
        cell.Setup(Weak<QRDecoItemListLayout>(this));
        // The selected frame is asked for at each binding, so a cell that scrolls in later gets
        // the current mark.
        cell.Apply(source[index], selectedFrame ? selectedFrame() : std::string());
    };
    // Each tab has its own cell: copies of the other tab's are destroyed.
    if (selectCategory == DecoCategory::FRAME)
        List().Bind(frameCell, this, [show](QRDecoFrameItemCell& cell, int index) { show(cell, index); });
    else
        List().Bind(stampCell, this, show);
    List().ForceUpdate(static_cast<int>(source.size()));
}

Task<> QRDecoItemListLayout::OnSelected(QRDecoData decoration)
{
    if (onSelected)
        co_await onSelected(std::move(decoration));
    // Checked after the wait, since the player may have changed tabs while the decoration was
    // being placed. The mark is likewise read only now, when the proxy has finished.
    if (selectCategory == DecoCategory::FRAME)
        UpdateFrameCellSelected();
}

void QRDecoItemListLayout::UpdateFrameCellSelected()
{
    const std::string id = selectedFrame ? selectedFrame() : std::string();
    for (int index = 0; index < Count(); ++index) {
        // An index may have no cell at the moment; such a frame gets its mark from Apply when a
        // cell is bound to it.
        if (const Ref<Node> cell = List().CellAt(index)) {
            if (const Ref<QRDecoFrameItemCell> frame = cell->Get<QRDecoFrameItemCell>())
                frame->UpdateSelected(id);
        }
    }
}

Task<Ref<Sprite>> QRDecoItemListLayout::GetThumbnail(QRDecoData decoration)
{
    const Ref<AssetHandler> assets = assetHandler.Lock();
    const char* path = decoration.Category == DecoCategory::FRAME     ? FramePath
                       : decoration.Category == DecoCategory::STICKER ? StickerPath
                                                                      : nullptr;
    if (!assets || !path || decoration.Id.empty())
        co_return nullptr;
    // Bundle names are lower case and sprite names upper case. A frame with the id "Fr_a" gives
    // the bundle "deco/frame/thumbs/fr_a" and the sprite "FR_A".
    const std::string bundle = path + ToLower(decoration.Id);
    if (!assets->IsListed(bundle))
        co_return nullptr;
    try {
        co_return co_await assets->Sprite().LoadAsync(bundle, ToUpper(decoration.Id)).FirstAsync(Lifetime());
    } catch (const OperationCancelled&) {
        // Cancellation, for instance when the list's lifetime ends, counts as no picture; other
        // exceptions pass on to the awaiting caller.
        co_return nullptr;
    }
}

void QRDecoStampTabSelectBlocker::Describe(Fields& fields)
{
    FIELDS(stampTabText, stampTabToggle, balloonButton, announceBalloon);
}

void QRDecoStampTabSelectBlocker::Init(int stampCount)
{
    if (stampCount < 1)
        SetBlockedStamp();
    else
        SetAvailableStamp();
}

void QRDecoStampTabSelectBlocker::SetBlockedStamp()
{
    blocked = true;
    // The shut toggle takes no taps, so this button is active in its place and answers with the
    // balloon.
    balloonButton->GetNode().SetActive(true);
    stampTabToggle->SetInteractable(false);
    stampTabText->SetColor(TextColorForBlocked);
    balloonButton->SetOnClick(this, [this] { PlayBalloon(); });
}

void QRDecoStampTabSelectBlocker::SetAvailableStamp()
{
    blocked = false;
    balloonButton->GetNode().SetActive(false);
    stampTabToggle->SetInteractable(true);
    stampTabText->SetColor(TextColorForAvailable);
    announceBalloon->SetActive(false);
}

void QRDecoStampTabSelectBlocker::PlayBalloon()
{
    // From the start, also when it is already showing.
    balloonTween.Kill();
    announceBalloon->SetActive(true);
    announceBalloon->SetLocalScale(0.6f);
    // The balloon grows from 0.6 to full size in 0.2 seconds, stays for 2.5 and hides after about
    // 2.7. Without the Kill above, a second tap at 2 seconds would be cut short by the first
    // sequence's closing call.
    balloonTween = Tweens::NewSequence()
                       .Append(Tweens::Scale(*announceBalloon, 1.0f, 0.2f, Ease::OutBack))
                       .Wait(BalloonSeconds)
                       .Call(this, [this] { announceBalloon->SetActive(false); });
}

void QRDecoSelectLayerUiController::CategoryToggle::Describe(Fields& fields)
{
    FIELDS(toggle, category);
}

void QRDecoSelectLayerUiController::Describe(Fields& fields)
{
    FIELDS(categoryToggles, selectBgImage, decoItemListLayout, stampTabSelectBlocker);
}

void QRDecoSelectLayerUiController::Init(Ref<IGetQRHandlers> handlers, std::vector<QRDecoData> decorations,
                                         Ref<QRDecoLayoutProxy> proxy)
{
    // The proxy and the model have to be set before the list's Setup, which binds cells and
    // through them calls GetSelectedFrame.
    decoLayoutProxy = std::move(proxy);
    model.emplace(std::move(decorations));
    decoItemListLayout->Setup(model->CategoryFilteredList(DefaultCategory),
                              {this, [this](QRDecoData decoration) { return OnClickItem(std::move(decoration)); }},
                              {this, [this] { return GetSelectedFrame(); }}, handlers->GetAssetHandler());
    stampTabSelectBlocker->Init(static_cast<int>(model->CategoryFilteredList(DecoCategory::STICKER).size()));
    for (const CategoryToggle& entry : categoryToggles) {
        // Both toggles of a switch report; whichever it was, the tab of the toggle that is on is shown.
        entry.toggle->OnValueChanged(this, [this](bool) {
            // One switch can start the same change twice; the second run stops in UpdateSource,
            // because its category is already shown.
            for (const CategoryToggle& each : categoryToggles) {
                if (each.toggle->IsOn())
                    ChangeCategoryTab(each.category).Forget();
            }
        });
        // Set without notifying, so that the starting state does not run the handler; the single
        // call after the loop shows the first tab.
        entry.toggle->SetIsOnWithoutNotify(entry.category == DefaultCategory);
    }
    ChangeCategoryTab(DefaultCategory).Forget();
}

Task<> QRDecoSelectLayerUiController::ChangeCategoryTab(DecoCategory category)
{
    const auto found = std::ranges::find(categoryToggles, category, &CategoryToggle::category);
    if (found == categoryToggles.end())
        co_return;
    // The toggle is copied out before the wait, so nothing after it depends on the iterator.
    const Ref<Q7Toggle> toggle = found->toggle;
    // MoveBg measures the tab, so this waits a frame rather than reading its size and bounds in
    // the middle of Init.
    co_await DelayFrames(1, Lifetime());
    MoveBg(*toggle);
    decoItemListLayout->UpdateSource(model->CategoryFilteredList(category), category);
}

void QRDecoSelectLayerUiController::MoveBg(const Q7Toggle& toggle)
{
    // A tween still running on the highlight could overwrite the position set below.
    Tweens::Kill(selectBgImage->GetNode());
    RectTransform& tab = *RectTransform::Of(toggle.GetNode());
    selectBgImage->SetWidth(tab.Width());
    // The highlight sits where the tab is, across; it keeps its own height.
    const Rect bounds = tab.BoundsIn(*selectBgImage->Parent());
    // Measured after the width has changed, since resizing can shift the centre when the pivot is
    // not in the middle.
    const Rect own = selectBgImage->BoundsIn(*selectBgImage->Parent());
    // Moving by the distance between the centres works for any pivot or anchor: at x 20, with the
    // tab's centre at 150 and its own at 50, it goes to 120.
    selectBgImage->SetAnchoredX(selectBgImage->AnchoredPosition().x + bounds.Center().x - own.Center().x);
}

Task<> QRDecoSelectLayerUiController::OnClickItem(QRDecoData decoration)
{
    if (decoLayoutProxy)
        co_await decoLayoutProxy->Generate(std::move(decoration));
}

std::string QRDecoSelectLayerUiController::GetSelectedFrame() const
{
    if (!decoLayoutProxy)
        return {};
    const std::optional<QRDecoData> frame = decoLayoutProxy->GetSelectingFrame();
    return frame ? frame->Id : std::string();
}

void QRDecoSelectLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, uiController);
}

Task<Ref<QRDecoSelectLayer>> QRDecoSelectLayer::Open(Ref<IGetQRHandlers> handlers, std::vector<QRDecoData> decorations,
                                                     Ref<QRDecoLayoutProxy> proxy)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRDecoSelectLayer>(
        LayerType::Front, SubLayerType::QRDecoSelectLayer);
    layer->Init(handlers, std::move(decorations), std::move(proxy));
    // Hide acts only while this flag is set, so a newly opened layer has to be marked here.
    layer->visible = true;
    co_return layer;
}

void QRDecoSelectLayer::Init(Ref<IGetQRHandlers> handlers, std::vector<QRDecoData> decorations,
                             Ref<QRDecoLayoutProxy> proxy)
{
    uiController->Init(std::move(handlers), std::move(decorations), std::move(proxy));
    // The button hides the layer instead of closing it, so Show(true) can bring the same one back
    // with its tab and list.
    closeButton->SetOnClick(this, [this] { Hide(); });
}

void QRDecoSelectLayer::Show(bool active)
{
    visible = active;
    AbstractSubLayer::Show(active);
}

void QRDecoSelectLayer::Hide()
{
    if (visible)
        Show(false);
}

// Must run before DownloadStart, which works on the list stored here.
bool QRDecoItemDownLoader::GetDownloadIsNeeded(std::vector<QRDecoData> decorations)
{
    list = std::move(decorations);
    return !GetNonCacheAssetBundles(list).empty();
}

std::vector<std::string> QRDecoItemDownLoader::GetNonCacheAssetBundles(const std::vector<QRDecoData>& decorations) const
{
    std::vector<std::string> ids;
    ids.reserve(decorations.size());
    for (const QRDecoData& decoration : decorations)
        ids.push_back(ToLower(decoration.Id));
    return assets.GetNotCachedDecorationAssetBundles(ids);
}

Task<> QRDecoItemDownLoader::DownloadStart(bool isNeeded)
{
    if (!isNeeded)
        co_return;
    // The missing bundles are worked out again, so any cached since the first check are left out.
    const std::vector<std::string> bundles = GetNonCacheAssetBundles(list);
    if (bundles.empty())
        co_return;
    co_await DownloadAssetRequest(bundles);
}

Task<bool> QRDecoItemDownLoader::DownloadAssetRequest(std::vector<std::string> bundles)
{
    const auto failed = std::make_shared<bool>(false);
    Application::SetKeepAwake(true);
    // The guard lets the device sleep again on every way out, exceptions included.
    const ScopeGuard awake([] { Application::SetKeepAwake(false); });
    const Task<> download = assets.LoadAssetBundlesAsync(bundles);
    ScopedSubscription errors =
        assets.ErrorObservable().Subscribe(this, [failed](const Trellis::LoadException&) { *failed = true; });
    const Ref<ProgressLayer> progress =
        co_await layers.AddLayerAsync<ProgressLayer>(LayerType::Curtain, SubLayerType::Progress);
    progress->Setup(assets.GetProgress(), assets.CalcDownloadSize(bundles), true);
    // The exception is held back so that the subscription and the progress curtain are closed on
    // failure too, and is thrown again afterwards.
    std::exception_ptr error;
    try {
        co_await download;
    } catch (...) {
        error = std::current_exception();
    }
    errors.Dispose();
    progress->Close();
    if (error)
        std::rethrow_exception(error);
    co_return *failed;
}

} // namespace Verant::Pomlet
