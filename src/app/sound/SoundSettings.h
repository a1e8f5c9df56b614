#pragma once

#include "app/Prelude.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

// The data templates of the sound system; read one with `Template::Root`.
namespace Verant::Pomlet {

/// The part of one clip that repeats when it is played as a loop sound, in samples.
struct LoopPoint {
    void Describe(Fields& fields);

    std::string fileName;
    int startPoint = 0;
    int endPoint = 0;
};

/// The loop points of all clips that have any.
class LoopPoints final : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<LoopPoint> points;
};

/// The clips that ship inside the application, which the title plays before anything can be downloaded.
class IncludeSoundAssets final : public Component {
public:
    static constexpr std::string_view ResourcePath = "Config/IncludeSoundAssets";

    void Describe(Fields& fields) override;

    std::vector<Ref<AudioClip>> bgmAssets;
    std::vector<Ref<AudioClip>> seAssets;
};

/// A marker that screen templates may carry.
class SkipCompressComponent final : public Component {};

} // namespace Verant::Pomlet
