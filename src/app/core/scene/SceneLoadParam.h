#pragma once

#include "app/core/LoadingDefine.h"

namespace Verant::Pomlet {

/// The shape in which the curtain comes or goes: an even fade, or a wipe inwards or outwards.
enum class FadeType { None, In, Out };

/// How one scene switch looks. Name what differs from the usual: `SceneLoadParam{.loadingLayer = false}`.
struct SceneLoadParam {
    static constexpr Color DefaultFadeColor = Color::FromBytes(248, 226, 159);
    static const SceneLoadParam DefaultLoadParam;
    /// Into the members' club, and into its hotel.
    static const SceneLoadParam DefaultVoxLoadParam;
    static const SceneLoadParam DefaultVoxHotelLoadParam;

    Color fadeColor = DefaultFadeColor;
    /// Seconds, each way.
    float fadeDuration = 0.25f;
    /// Whether the connecting indicator is shown on the curtain.
    bool loadingLayer = true;
    FadeType inType = FadeType::None;
    FadeType outType = FadeType::None;
    LoadingType loadingType = LoadingType::Normal;
};

inline constexpr SceneLoadParam SceneLoadParam::DefaultLoadParam{};
inline constexpr SceneLoadParam SceneLoadParam::DefaultVoxLoadParam{.fadeColor = LoadingDefine::LoadingVoxBgColor,
                                                                    .loadingType = LoadingType::Vox};
inline constexpr SceneLoadParam SceneLoadParam::DefaultVoxHotelLoadParam{
    .fadeColor = LoadingDefine::LoadingVoxHotelBgColor, .loadingType = LoadingType::Vox};

} // namespace Verant::Pomlet
