/*
 * Shows a list of pictures by URL, one page at a time, each with its description, and lets the
 * player pan and zoom the current one. Setup stores the list and starts a delayed first page,
 * which also builds the row of arrows and dots. From then on the arrows go through Step and the
 * dots through Change, and both end in ChangeImage, which loads the picture. One page index
 * addresses the URLs, descriptions and dots alike, so the three lists must stay the same length
 * once the row is built.
 */
#include "app/shop/theme/ShopImageViewingLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopImageViewingLayer);

namespace {

/// A page is shown this long after it is asked for; the description changes at once.
constexpr std::int64_t PageDelayMilliseconds = 100;
/// The room kept below the picture for the row of arrows and dots.
constexpr float ToggleAreaHeight = 100;

} // namespace

void ShopImageViewingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, footer, imageBg, image, description, descriptionArea, closeButton, tapGesture, transformGesture,
           leftButton, rightButton, dot, toggleRect);
}

Task<> ShopImageViewingLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionTop(*imageBg);
    SafeAreaExpansionBottom(*footer);
    // Read before the pan subscription below, because MovePicture adds this resting position to
    // each clamped pan.
    imageInitialPosition = image->Rectangle().AnchoredPosition();
    // Zoom multiplies the fitted scale rather than replacing it: a base of 0.5 at zoom 2 draws the
    // picture at 1.0.
    zoom.scale.Subscribe(this, [this](float scale) {
        if (!PictureGone())
            image->GetNode().SetLocalScale(Vec3(imageBaseScale * scale, imageBaseScale * scale, 0));
    });
    zoom.position.Subscribe(this, [this](Vec3 pan) { MovePicture(pan); });
    closeButton->OnClick(this, [this] { Close(); });
    // Layer units per screen unit: a layer 540 wide on a screen 1080 wide gives 0.5, so a pan of
    // 100 moves the picture by 50.
    screenScale = Rectangle().Size() / Screen::Size();
    co_await AbstractSubLayer::OnOpen();
}

void ShopImageViewingLayer::OnEnable()
{
    AbstractSubLayer::OnEnable();
    zoom.Listen(this, *tapGesture, *transformGesture);
}

void ShopImageViewingLayer::OnDisable()
{
    zoom.Stop();
    AbstractSubLayer::OnDisable();
}

void ShopImageViewingLayer::Setup(int index, Callback<> close, std::vector<std::string> urls,
                                  std::vector<std::string> descriptions)
{
    urlLists = std::move(urls);
    descriptionList = std::move(descriptions);
    // Missing descriptions become empty and surplus ones are dropped, so a valid page index is
    // valid in both lists.
    descriptionList.resize(urlLists.size());
    onClose = std::move(close);
    // With three URLs an index of 7 becomes 2. The empty case is split off because std::clamp
    // needs an upper bound no lower than 0.
    currentPanelNumber = urlLists.empty() ? 0 : std::clamp(index, 0, static_cast<int>(urlLists.size()) - 1);
    description->SetText(urlLists.empty() ? std::string() : descriptionList[currentPanelNumber]);
    ShowFirstPage().Forget();
}

void ShopImageViewingLayer::SetDelegate(Callback<void(int)> change)
{
    changePanel = std::move(change);
}

// Asked after each wait and in the zoom and load callbacks, since OnClose destroys the picture's
// node while these may still be pending.
bool ShopImageViewingLayer::PictureGone() const
{
    return !image || image->IsDestroyed() || !imageBg || imageBg->IsDestroyed();
}

Task<> ShopImageViewingLayer::ShowFirstPage()
{
    co_await DelayMilliseconds(PageDelayMilliseconds, Lifetime());
    // A viewer closed meanwhile builds nothing and loads nothing.
    if (PictureGone() || urlLists.empty())
        co_return;
    SetImage(urlLists[currentPanelNumber]);

    Instantiate(leftButton, toggleRect)->OnClick(this, [this] { GoPrevious(); });
    for (int page = 0; page < std::ssize(urlLists); ++page) {
        const Ref<Toggle> copy = Instantiate(dot, toggleRect);
        // Change reads the page number back from this name, so it must stay a plain integer.
        copy->GetNode().SetName(std::to_string(page));
        copy->SetIsOnWithoutNotify(page == currentPanelNumber);
        copy->SetActive(true);
        toggleList.push_back(copy);
    }
    for (const Ref<Toggle>& each : toggleList)
        each->OnValueChanged(this, [this](bool on) { Change(on); });
    Instantiate(rightButton, toggleRect)->OnClick(this, [this] { GoNext(); });
    // This also wakes the template arrows and dot if they sit in the same row, so they are hidden
    // only afterwards.
    for (const Ref<Node>& child : toggleRect->Children())
        child->SetActive(true);
    leftButton->SetActive(false);
    rightButton->SetActive(false);
    dot->SetActive(false);
}

void ShopImageViewingLayer::GoPrevious()
{
    Step(-1);
}

void ShopImageViewingLayer::GoNext()
{
    Step(1);
}

// Does nothing until the dots are built. Adding the page count keeps the remainder from going
// negative: with three pages, back from 0 is (0 - 1 + 3) % 3 = 2. The dots are set without
// notifying, or Change would start a second load.
void ShopImageViewingLayer::Step(int direction)
{
    const int pages = static_cast<int>(toggleList.size());
    if (pages == 0)
        return;
    toggleList[currentPanelNumber]->SetIsOnWithoutNotify(false);
    currentPanelNumber = (currentPanelNumber + direction + pages) % pages;
    toggleList[currentPanelNumber]->SetIsOnWithoutNotify(true);
    ChangeImage(currentPanelNumber).Forget();
}

void ShopImageViewingLayer::Change(bool isOn)
{
    // A dot that is switched off reports too; only the one switched on may load a page.
    if (!isOn)
        return;
    for (const Ref<Toggle>& each : toggleList) {
        if (each->IsOn()) {
            const int page = std::stoi(each->GetNode().Name());
            currentPanelNumber = page;
            ChangeImage(page).Forget();
            return;
        }
    }
}

// Wraps a page outside the range to the other end. The delegate hears of the page only after the
// wait, once its picture has been requested; the page Setup opens on is not reported, as it
// bypasses this method.
Task<> ShopImageViewingLayer::ChangeImage(int page)
{
    const int pages = static_cast<int>(urlLists.size());
    if (pages == 0)
        co_return;
    if (page < 0)
        page = pages - 1;
    else if (page >= pages)
        page = 0;
    currentPanelNumber = page;
    description->SetText(descriptionList[page]);
    co_await DelayMilliseconds(PageDelayMilliseconds, Lifetime());
    if (PictureGone())
        co_return;
    SetImage(urlLists[page]);
    changePanel(page);
}

void ShopImageViewingLayer::SetImage(const std::string& url)
{
    Vec2 bottomLeft = imageBg->OffsetMin();
    // Worked out again for each picture because the description's height can change: a height of
    // 60 lifts the frame's lower edge to 160.
    bottomLeft.y = descriptionArea->Height() + ToggleAreaHeight;
    bottomLeft.x = 0;
    imageBg->SetOffsetMin(bottomLeft);
    image->SetTextureAsync(url, true, {this, &ShopImageViewingLayer::Fit}, false);
    zoom.Reset();
}

void ShopImageViewingLayer::Fit()
{
    if (PictureGone())
        return;
    // Fits by width alone: a frame 600 wide and a texture 1200 wide give 0.5. Without a usable
    // texture the previous scale stays, and the width check avoids dividing by zero.
    if (const auto& texture = image->GetTexture(); texture && texture->Width() > 0)
        imageBaseScale = imageBg->Size().x / static_cast<float>(texture->Width());
    image->GetNode().SetLocalScale(Vec3(imageBaseScale, imageBaseScale, 0));
}

void ShopImageViewingLayer::MovePicture(Vec3 pan)
{
    if (PictureGone())
        return;
    float x = pan.x * screenScale.x;
    float y = pan.y * screenScale.y;
    // Includes the current zoom, so the limits below change as the picture is scaled.
    const Vec2 picture = image->Rectangle().Size() * Vec2(image->GetNode().LocalScale());
    const Vec2 area = bg->Size();
    const float spareX = std::abs(area.x - picture.x);
    const float spareY = std::abs(area.y - picture.y);
    const float middle = (imageBg->OffsetMin().y + imageBg->OffsetMax().y) / 2;
    // The picture may go only as far as its larger side lets it, and a short one stays within the frame.
    x = std::clamp(x, -spareX / 2, spareX / 2);
    if (picture.y > area.y)
        y = std::clamp(y, -spareY / 2 - middle, spareY / 2 + middle);
    else
        y = std::clamp(y, std::min(middle - spareY / 2, spareY / 2 - middle),
                       std::max(middle - spareY / 2, spareY / 2 - middle));
    image->Rectangle().SetAnchoredPosition(Vec2(x, y) + imageInitialPosition);
}

Task<> ShopImageViewingLayer::OnClose(CloseMode mode)
{
    // The callback is taken out of the member before it runs, so the member is already empty if
    // the callback leads back here.
    std::exchange(onClose, {})();
    image->GetNode().Destroy();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
