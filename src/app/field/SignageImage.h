#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet {

class RawImageLoader;

/// A board of the world that shows a slideshow of downloaded pictures over its own picture: each stays `waitTime`
/// seconds, then cross-fades into the next, for as long as the board lives. A picture that cannot be fetched is left
/// out; with none the board keeps its own picture.
class SignageImage final : public Component {
public:
    static constexpr int waitTime = 5;
    static constexpr float changeSlideTime = 0.5f;

    /// Fetches the pictures one after another, in order, then shows them over `parentObject`'s sprite.
    void SetupImageUrl(std::vector<std::string> urls, Ref<Node> parentObject, RawImageLoader& loader);
    /// Shows pictures already at hand.
    void Setup(std::vector<Ref<Sprite>> images, Ref<Node> parentObject);
    void SetupSprite(std::vector<Ref<Sprite>> images, Ref<Node> parentObject)
    {
        Setup(std::move(images), parentObject);
    }

    /// The number, in the list of addresses, of the picture on show; during a cross-fade, of the one going. A picture
    /// left out keeps its number from the others.
    int GetCurrentImageIndex() const;
    int ImageCount() const { return static_cast<int>(images.size()); }
    /// The pictures' renderers, once set up: the one shown and the one that fades in next.
    SpriteRenderer* CurrentImage() const { return currentImage.Get(); }
    SpriteRenderer* NextImage() const { return nextImage.Get(); }

private:
    Task<> Download(std::vector<std::string> urls, Ref<Node> parent, Ref<RawImageLoader> loader);
    void Show(std::vector<Ref<Sprite>> pictures, std::vector<int> numbers, Ref<Node> parent);
    Task<> Slideshow();
    void FitToBoard();

    std::vector<Ref<Sprite>> images;
    /// Each picture's number in the list it was fetched from.
    std::vector<int> imageNumbers;
    Weak<Node> parentObject;
    Ref<Sprite> parentSprite;
    Ref<SpriteRenderer> currentImage;
    Ref<SpriteRenderer> nextImage;
    bool isSizeSet = false;
    int imageIndex = 0;
};

} // namespace Verant::Pomlet
