#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class Q7RawImage;
}

namespace Verant::Pomlet::Park {

/// The full-screen show of the members' club as a room loads: entering the club, a place's first-visit movie of three
/// pictures (scrolling or still) and the card with the area's name. It covers nothing that a tap needs, and closes
/// itself once its clips have played.
class ParkVoxAnimationLayer final : public AbstractSubLayer {
public:
    static constexpr const char* EntryCastleScroll = "EntryCastleScroll";
    static constexpr const char* EntryCastleNonScroll = "EntryCastleNonScroll";
    static constexpr const char* EntryCastle = "EntryCastle";
    static constexpr const char* NewEntryScroll = "NewEntryScroll";
    static constexpr const char* NewEntryNonScroll = "NewEntryNonScroll";
    static constexpr const char* NormalEntry = "NormalEntry";

    void Describe(Fields& fields) override;

    /// Loads the pictures of one movie, each reporting to `onFinish` once its picture has come, or to `onFailed` when
    /// none will, and scales the strip to the screen.
    void SetScrollImages(const std::vector<std::string>& imageUrls, Vec2 canvasResolution, Callback<> onFinish,
                         Callback<> onFailed = {});
    void SetNonScrollImages(const std::vector<std::string>& imageUrls, Vec2 canvasResolution, Callback<> onFinish,
                            Callback<> onFailed = {});
    void SetName(const std::string& areaName, const std::string& roomName, const std::string& roomSubName);
    /// Plays the clips asked for in their order, then runs `onFinish` and closes.
    Task<> PlayAnimations(bool showEntry, bool showMovieScroll, bool showMovieNonScroll, bool showAreaName,
                          Callback<> onFinish);

    /// The clips that those flags play, in order.
    static std::vector<std::string> ClipsOf(bool showEntry, bool showMovieScroll, bool showMovieNonScroll,
                                            bool showAreaName);
    /// How much the scrolling and the still strip grow on a screen of that size for that canvas.
    static float ScrollScale(Vec2 screen, Vec2 canvas);
    static float NonScrollScale(Vec2 screen, Vec2 canvas);

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return false; }

private:
    Task<> PlayAnimation(std::string animationName);
    static void LoadImages(const std::vector<Ref<Q7RawImage>>& images, const std::vector<std::string>& imageUrls,
                           const Callback<>& onFinish, const Callback<>& onFailed);

    Ref<Animator> entryAnimation;
    std::vector<Ref<Q7RawImage>> scrollImages;
    Ref<Node> scrollTransform;
    std::vector<Ref<Q7RawImage>> nonScrollImages;
    Ref<Node> nonScrollTransform;
    Ref<Text> areaNameText;
    Ref<Text> roomNameText;
    Ref<Text> roomSubNameText;
    Ref<Node> entry;
};

} // namespace Verant::Pomlet::Park
