/*
 * Loads the pictures of an entry show, scales their strips to the screen and plays the chosen
 * clips one after another. Two sets of images, scrolling and still, share one loader but use
 * different scale rules. Four flags are first turned into a list of clip names, and a coroutine
 * then plays that list, reports the end and closes the layer. Playing doesn't wait for the
 * downloads, so a caller that wants the pictures in place has to start the clips after the loading
 * callbacks.
 */
#include "app/park/vox/ParkVoxAnimationLayer.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

namespace {

/// A screen whose height is less than this many times its width shows a little more of the scrolling strip.
constexpr float TallScreenRatio = 1.77f;
constexpr float ShortScreenScrollScale = 1.2f;
constexpr double ClipStartSeconds = 0.1;

Vec2 ScreenSize()
{
    return Screen::Size();
}

} // namespace

REGISTER_COMPONENT(ParkVoxAnimationLayer);

void ParkVoxAnimationLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(entryAnimation, scrollImages, scrollTransform, nonScrollImages, nonScrollTransform, areaNameText,
           roomNameText, roomSubNameText, entry);
}

Task<> ParkVoxAnimationLayer::OnOpen()
{
    SafeAreaExpansionTop(*RectTransform::Of(*entry));
    SafeAreaExpansionBottom(*RectTransform::Of(*entry));
    co_await AbstractSubLayer::OnOpen();
}

// Compares the proportions of canvas and screen; every side must be above zero, since each is a
// divisor. A canvas that is relatively wider grows by the ratio of the two proportions: screen
// 1000 x 2000 and canvas 1000 x 1500 give 1 > 0.75, so 1 * 2000 / 1500, about 1.33.
float ParkVoxAnimationLayer::ScrollScale(Vec2 screen, Vec2 canvas)
{
    if (canvas.x / screen.x > canvas.y / screen.y)
        return canvas.x / screen.x * screen.y / canvas.y;
    // Here the canvas is as tall as the screen in proportion, or taller. With a canvas of 1000 x
    // 2000, a screen of 1000 x 1700 has the ratio 1.7 and gets 1.2, while one of 1000 x 2000 has
    // 2.0 and stays at 1.
    return screen.y / screen.x < TallScreenRatio ? ShortScreenScrollScale : 1.0f;
}

// Divides the larger of the two side ratios by the smaller, so the result is 1 for equal
// proportions and above 1 otherwise. Screen 1000 x 1500 and canvas 1000 x 2000 take the second
// branch: 2000 / 1500 * 1000 / 1000, about 1.33.
float ParkVoxAnimationLayer::NonScrollScale(Vec2 screen, Vec2 canvas)
{
    if (canvas.x / screen.x > canvas.y / screen.y)
        return canvas.x / screen.x * screen.y / canvas.y;
    return canvas.y / screen.y * screen.x / canvas.x;
}

void ParkVoxAnimationLayer::LoadImages(const std::vector<Ref<Q7RawImage>>& images,
                                       const std::vector<std::string>& imageUrls, const Callback<>& onFinish,
                                       const Callback<>& onFailed)
{
    // Slots and addresses are paired by index. Three slots with two addresses make the third slot
    // report failure, while addresses beyond the last slot are ignored.
    for (std::size_t index = 0; index < images.size(); ++index) {
        // An unset slot calls neither callback, so a caller that counts reports must expect fewer
        // than the number of slots.
        if (!images[index])
            continue;
        // A picture with no address, or whose download fails, says so at once, so that nobody waits for it.
        if (index < imageUrls.size() && !imageUrls[index].empty())
            images[index]->SetTextureAsync(imageUrls[index], false, onFinish, onFailed);
        else if (onFailed)
            onFailed();
    }
}

void ParkVoxAnimationLayer::SetScrollImages(const std::vector<std::string>& imageUrls, Vec2 canvasResolution,
                                            Callback<> onFinish, Callback<> onFailed)
{
    // The failure callback can run inside this call, before the strip has been scaled.
    LoadImages(scrollImages, imageUrls, onFinish, onFailed);
    const float scale = ScrollScale(ScreenSize(), canvasResolution);
    scrollTransform->SetLocalScale(Vec3(scale, scale, 1));
}

void ParkVoxAnimationLayer::SetNonScrollImages(const std::vector<std::string>& imageUrls, Vec2 canvasResolution,
                                               Callback<> onFinish, Callback<> onFailed)
{
    LoadImages(nonScrollImages, imageUrls, onFinish, onFailed);
    const float scale = NonScrollScale(ScreenSize(), canvasResolution);
    nonScrollTransform->SetLocalScale(Vec3(scale, scale, 1));
}

void ParkVoxAnimationLayer::SetName(const std::string& areaName, const std::string& roomName,
                                    const std::string& roomSubName)
{
    areaNameText->SetText(areaName);
    roomNameText->SetText(roomName);
    roomSubNameText->SetText(roomSubName);
}

std::vector<std::string> ParkVoxAnimationLayer::ClipsOf(bool showEntry, bool showMovieScroll, bool showMovieNonScroll,
                                                        bool showAreaName)
{
    std::vector<std::string> clips;
    // The entry clip depends on which movie follows it, and scrolling wins if both movie flags are
    // set. Entry, scrolling movie and area name together give EntryCastleScroll, NewEntryScroll,
    // NormalEntry.
    if (showEntry)
        clips.emplace_back(showMovieScroll      ? EntryCastleScroll
                           : showMovieNonScroll ? EntryCastleNonScroll
                                                : EntryCastle);
    if (showMovieScroll)
        clips.emplace_back(NewEntryScroll);
    if (showMovieNonScroll)
        clips.emplace_back(NewEntryNonScroll);
    if (showAreaName)
        clips.emplace_back(NormalEntry);
    return clips;
}

Task<> ParkVoxAnimationLayer::PlayAnimations(bool showEntry, bool showMovieScroll, bool showMovieNonScroll,
                                             bool showAreaName, Callback<> onFinish)
{
    // With no flag set the list is empty, so the callback and the closing follow without any wait.
    for (const std::string& clip : ClipsOf(showEntry, showMovieScroll, showMovieNonScroll, showAreaName))
        co_await PlayAnimation(clip);
    // Runs before Close, so the callback still finds the layer open.
    if (onFinish)
        onFinish();
    Close();
}

Task<> ParkVoxAnimationLayer::PlayAnimation(std::string animationName)
{
    entryAnimation->Play(animationName);
    // The length is read only after this short wait, which gives the animator time to enter the
    // new clip. The two waits add up: a clip of 2 seconds holds the sequence for 2.1 seconds.
    co_await Delay(ClipStartSeconds, Lifetime());
    co_await Delay(entryAnimation->CurrentState().length, Lifetime());
}

} // namespace Verant::Pomlet::Park
