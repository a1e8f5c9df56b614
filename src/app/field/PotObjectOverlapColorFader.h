#pragma once

#include "app/Prelude.h"
#include "engine/animation/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Engine {
class SpriteMesh;
}

namespace Verant::Pomlet {

class PotObject;

/// Lays a colour over every sprite mesh of a placed object and fades it through a sequence: a flash of white, a
/// blush. The object makes it once, with `PotObject::SetupOverlapColorFader`.
class PotObjectOverlapColorFader {
public:
    PotObjectOverlapColorFader(PotObject& owner, std::vector<Ref<Engine::SpriteMesh>> meshes);

    /// Starts at `first` and goes through `colours`, each over its duration with its ease.
    void DoFadeSequence(Color first, std::vector<Color> colours, std::vector<float> durations,
                        std::vector<Engine::Ease> eases, Callback<> onFinish = {});
    void UpdateColor();
    void SetColor(Color colour);
    void SetDefaultBlendType();

private:
    struct ColorFader : Object {
        Color color;
    };

    std::vector<Ref<Engine::SpriteMesh>> meshes;
    Weak<PotObject> potObject;
    std::vector<Ref<ColorFader>> faders;
    Subscription disposable;
};

} // namespace Verant::Pomlet
