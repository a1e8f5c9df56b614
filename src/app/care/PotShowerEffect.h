#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Verant::Pomlet {

/// The shower head and its water over a creature being washed: it fades in, and fades out and goes when the wash ends.
class PotShowerEffect : public Component {
public:
    void Play();
    /// Fades out, then the effect destroys itself.
    void Stop();

    void Describe(Fields& fields) override;

private:
    float fadeDuration = 0.3f;
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
};

} // namespace Verant::Pomlet
