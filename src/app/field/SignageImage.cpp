/*
 * Turns a list of picture addresses, or sprites already at hand, into an endless cross-fading
 * slideshow laid over a board's sprite. Both ways in end in Show, which stores the pictures,
 * builds two renderers as children of this node and starts Slideshow. That loop runs on its own,
 * sets the sprites, has FitToBoard size them in its first round, then waits, fades and moves on.
 * The coroutines are started without being awaited, so they check for destruction after a wait
 * before they touch members again.
 */
#include "app/field/SignageImage.h"

#include "app/assets/RawImageLoader.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <numeric>

namespace Verant::Pomlet {

REGISTER_COMPONENT(SignageImage);

namespace {

constexpr Color Visible{1, 1, 1, 1};
constexpr Color Invisible{1, 1, 1, 0};
/// The pictures stand this much nearer than the board, so that they draw over it.
constexpr float PictureDepth = -0.1f;

} // namespace

void SignageImage::SetupImageUrl(std::vector<std::string> urls, Ref<Node> parent, RawImageLoader& loader)
{
    Download(std::move(urls), std::move(parent), Ref<RawImageLoader>(&loader)).Forget();
}

Task<> SignageImage::Download(std::vector<std::string> urls, Ref<Node> parent, Ref<RawImageLoader> loader)
{
    // These two lists grow in step, so sprites[i] came from urls[numbers[i]]. With three addresses
    // of which the second fails, numbers ends as {0, 2}.
    std::vector<Ref<Sprite>> sprites;
    std::vector<int> numbers;
    for (int number = 0; number < std::ssize(urls); ++number) {
        // Waiting for one picture before asking for the next keeps the show in the order of the
        // addresses, and nothing is shown until the last one has been answered.
        const Ref<Texture> picture = co_await loader->LoadAsync(urls[number]).FirstAsync(Lifetime());
        if (IsDestroyed())
            co_return;
        // A picture that did not come is left out rather than cost the board its whole show.
        if (!picture || picture->Width() <= 0)
            continue;
        // FitToBoard puts the node at the board's corner, which lines the picture up because its
        // pivot is its own corner.
        sprites.push_back(Sprite::FromTexture(picture, {.pivot = {0, 0}}));
        numbers.push_back(number);
    }
    Show(std::move(sprites), std::move(numbers), std::move(parent));
}

void SignageImage::Setup(std::vector<Ref<Sprite>> pictures, Ref<Node> parent)
{
    // Nothing was left out here, so each picture's number is simply its index.
    std::vector<int> numbers(pictures.size());
    std::iota(numbers.begin(), numbers.end(), 0);
    Show(std::move(pictures), std::move(numbers), std::move(parent));
}

// Maps the position among the shown pictures back to the list: with imageNumbers {0, 2} and
// imageIndex 1 the answer is 2. With no pictures it gives imageIndex itself, which is 0.
int SignageImage::GetCurrentImageIndex() const
{
    return imageIndex < std::ssize(imageNumbers) ? imageNumbers[imageIndex] : imageIndex;
}

void SignageImage::Show(std::vector<Ref<Sprite>> pictures, std::vector<int> numbers, Ref<Node> parent)
{
    images = std::move(pictures);
    imageNumbers = std::move(numbers);
    parentObject = parent;
    // Without a parent, or a sprite renderer on it, the pictures stand at this node, keep their
    // default sorting order and are not resized.
    const Ref<SpriteRenderer> board = parent ? parent->Get<SpriteRenderer>() : nullptr;
    parentSprite = board ? board->GetSprite() : nullptr;
    GetNode().SetName("signageObject");
    const auto makeRenderer = [&](const char* name, Color colour) {
        const Ref<Node> node = Node::Create(name, Ref<Node>(&GetNode()));
        const Ref<SpriteRenderer> renderer = node->Add<SpriteRenderer>();
        renderer->SetSortingLayer("Pot");
        if (board)
            renderer->SetSortingOrder(board->SortingOrder());
        const Vec3 at = parent ? parent->WorldPosition() : GetNode().WorldPosition();
        node->SetWorldPosition({at.x, at.y, at.z + PictureDepth});
        renderer->SetColor(colour);
        return renderer;
    };
    currentImage = makeRenderer("currentImage", Visible);
    nextImage = makeRenderer("nextImage", Invisible);
    Slideshow().Forget();
}

// Stretches both renderers to the board, each axis by itself: a board 6 wide and a picture 3 wide
// give an x scale of 2. It runs after the sprites are set because it reads their bounds, and once
// only, so later pictures reuse these scales.
void SignageImage::FitToBoard()
{
    if (isSizeSet || !parentSprite)
        return;
    isSizeSet = true;
    const Rect bounds = parentSprite->Bounds();
    const Vec2 board = bounds.Size();
    for (const Ref<SpriteRenderer>& renderer : {currentImage, nextImage}) {
        const Ref<Sprite>& sprite = renderer->GetSprite();
        const Vec2 picture = sprite ? sprite->Bounds().Size() : Vec2(0);
        if (picture.x <= 0 || picture.y <= 0)
            continue;
        renderer->GetNode().SetLocalScale(Vec3(board.x / picture.x, board.y / picture.y, 0));
        // The pictures' corner at the board's, wherever the board's own pivot lies.
        renderer->GetNode().SetLocalPosition(Vec3(bounds.x, bounds.y, PictureDepth));
    }
}

Task<> SignageImage::Slideshow()
{
    // With one picture the next index is (0 + 1) % 1 = 0, so it fades into itself; with none the
    // loop never starts.
    const int count = static_cast<int>(images.size());
    imageIndex = 0;
    while (count > 0 && !IsDestroyed()) {
        currentImage->SetSprite(images[imageIndex]);
        nextImage->SetSprite(images[(imageIndex + 1) % count]);
        FitToBoard();
        co_await Delay(waitTime, Lifetime());
        if (IsDestroyed())
            co_return;
        // Both fades start here and run side by side, so awaiting them in turn takes one
        // changeSlideTime, not two.
        const Tween fadeOut = Tweens::Fade(currentImage, 0.0f, changeSlideTime);
        const Tween fadeIn = Tweens::Fade(nextImage, 1.0f, changeSlideTime);
        co_await fadeOut;
        co_await fadeIn;
        if (IsDestroyed())
            co_return;
        // The front renderer takes over the picture that has just faded in, so the swap back to
        // full and zero alpha shows no change, and the next round can replace the hidden
        // renderer's sprite unseen.
        currentImage->SetSprite(nextImage->GetSprite());
        currentImage->SetColor(Visible);
        nextImage->SetColor(Invisible);
        imageIndex = (imageIndex + 1) % count;
    }
}

} // namespace Verant::Pomlet
