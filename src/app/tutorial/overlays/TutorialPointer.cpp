#include "app/tutorial/overlays/TutorialPointer.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialPointer);

void TutorialPointer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, icon, caption);
}

Task<> TutorialPointer::OnOpen()
{
    SafeAreaExpansion(*bg);
    if (const Vec2 screen = Screen::Size(); screen.x > 0 && screen.y > 0)
        screenScale = bg->Size() / screen;
    co_await AbstractSubLayer::OnOpen();
}

void TutorialPointer::Setup(Vec3 worldPosition, Vec3 offset, std::string text)
{
    caption->SetText(std::move(text));
    if (const Ref<Camera> camera = Camera::Main())
        icon->SetAnchoredPosition(Vec2(camera->WorldToScreen(worldPosition + offset)) * screenScale);
}

} // namespace Verant::Pomlet::Tutorial
