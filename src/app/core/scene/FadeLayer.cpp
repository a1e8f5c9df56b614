#include "app/core/scene/FadeLayer.h"

#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FadeLayer);

void FadeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(panel, wipe);
    OPTIONAL_FIELDS(transitionSprites);
}

int FadeLayer::TypeToIndex(FadeType type)
{
    switch (type) {
    case FadeType::In:
        return 0;
    case FadeType::Out:
        return 1;
    case FadeType::None:
        break;
    }
    return -1;
}

Task<> FadeLayer::OnOpen()
{
    // A copy of its own, so that fading never touches the shared material.
    mat = panel->GetMaterial()->Copy();
    for (Graphic* graphic : {panel.Get(), static_cast<Graphic*>(wipe.Get())}) {
        graphic->SetMaterial(mat);
        graphic->SetColor(Color::White());
    }
    SafeAreaExpansion(Rectangle());
    co_await AbstractSubLayer::OnOpen();
}

Task<> FadeLayer::OnClose(CloseMode mode)
{
    if (tweener.IsActive())
        tweener.Complete();
    mat = nullptr;
    co_await AbstractSubLayer::OnClose(mode);
}

Task<> FadeLayer::FadeIn(Color color, FadeType type, float time)
{
    co_await Fade(time, 0, 1, TypeToIndex(type), color);
}

Task<> FadeLayer::FadeOut(Color color, FadeType type, float time)
{
    co_await Fade(time, 1, 0, TypeToIndex(type), color);
    co_await CloseWait();
}

Task<> FadeLayer::Fade(float time, float from, float to, int transitionIndex, Color color)
{
    const bool wipes = transitionIndex >= 0 && transitionIndex < static_cast<int>(transitionSprites.size());
    wipe->SetSprite(wipes ? transitionSprites[transitionIndex] : nullptr);
    wipe->SetActive(wipes);
    panel->SetActive(!wipes);
    if (!mat)
        co_return;

    // One fade at a time: the one that runs jumps to its end, and whoever waits for it goes on.
    if (tweener.IsActive())
        std::exchange(tweener, {}).Complete();

    mat->SetColor(ColorParam, color);
    if (time <= 0) {
        // A fade of no length shows its end at once, and like every fade ends on the next frame, so that what waits
        // for it never runs within the frame that asked for it.
        mat->SetFloat(AlphaParam, to);
        co_await NextFrame();
        co_return;
    }
    bool finished = false;
    tweener = Tweens::Value(this, from, to, time, [this](float alpha) {
                  if (mat)
                      mat->SetFloat(AlphaParam, alpha);
              }).OnEnd(this, [this, &finished] {
        finished = true;
        tweener = {};
    });
    while (!finished && !IsDestroyed())
        co_await NextFrame();
}

float FadeLayer::Coverage() const
{
    return mat ? mat->GetFloat(AlphaParam) : 0;
}

void FadeLayer::SetStretchRect(float left, float top, float right, float bottom)
{
    Rectangle().SetOffsetMin({left, bottom});
    Rectangle().SetOffsetMax({-right, -top});
}

} // namespace Verant::Pomlet
