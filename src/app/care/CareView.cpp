#include "app/care/CareView.h"

#include "app/creatures/IslandPomlet.h"
#include "app/field/PotCameraHandler.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The record and the food list cover the screen up to about half its height, their care buttons a little more: a
/// creature fed, washed or taken to the potty is brought to stand at this share of the height from the bottom.
constexpr float CareViewHeight = 0.68f;
/// A creature whose feet stand higher than this share has its head under the header and the news ticker.
constexpr float CareViewTop = 0.74f;
constexpr float CareViewSeconds = 0.4f;

/// Moves the camera so that the creature stands above the record or the food list over the screen's lower half, and
/// under the header. Near the island's lower edge the view cannot slide down far enough while it shows the whole
/// island; it then closes in on the creature, as far as the zoom allows, until the creature can stand there. One in
/// view already stays put.
bool MoveAboveCareScreens(PotCameraHandler& cameraHandler, const Camera& camera, const IslandPomlet& pomlet)
{
    const Vec2 screen = camera.PixelSize();
    const Vec3 feet = pomlet.GetNode().WorldPosition();
    const float standing = camera.WorldToScreen(feet).y;
    if (standing >= screen.y * CareViewHeight && standing <= screen.y * CareViewTop)
        return false;
    const float rise = screen.y * CareViewHeight - standing;
    const Vec2 centre = screen / 2.0f;
    const Vec3 way = camera.ScreenToWorld(centre - Vec2(0, rise)) - camera.ScreenToWorld(centre);
    const Vec3 from = camera.GetNode().LocalPosition();
    const float size = cameraHandler.CurrentOrthographicSize();
    const Vec3 slid(from.x + way.x, from.y + way.y, from.z);
    if (rise < 0 || cameraHandler.WithinViewport(slid, size).y <= slid.y + 1e-3f) {
        cameraHandler.FocusCameraTo(slid, size, CareViewSeconds, {}, true);
        return true;
    }
    // Seen with half height h from a centre at c, the creature stands at the share k of the height when
    // c = y + h (1 - 2k); the view keeps inside the picture while c - h stays above its lower edge b: h <= (y - b) /
    // 2k.
    const Vec3 local = from + (feet - camera.GetNode().WorldPosition());
    const float closest = cameraHandler.ViewModeOrthographicSize() / cameraHandler.MaxZoomScale();
    const float fitting = (local.y - PotCameraHandler::ContentRect.y) / (2 * CareViewHeight);
    const float closer = std::clamp(fitting, std::min(closest, size), size);
    cameraHandler.FocusCameraTo({local.x, local.y + closer * (1 - 2 * CareViewHeight), from.z}, closer, CareViewSeconds,
                                {}, true);
    return true;
}

} // namespace

void CareView::BringAbove(Owner owner, const Ref<PotCameraHandler>& cameraHandler, const Camera& camera,
                          const IslandPomlet& pomlet, std::function<bool()> careScreensOpen)
{
    if (!cameraHandler)
        return;
    const std::pair<Vec3, float> before{camera.GetNode().LocalPosition(), cameraHandler->CurrentOrthographicSize()};
    if (!MoveAboveCareScreens(*cameraHandler, camera, pomlet) || viewBefore)
        return;
    viewBefore = before;
    watch = Streams::Watch(std::move(careScreensOpen))
                .Subscribe(owner, [this, handler = Weak<PotCameraHandler>(cameraHandler)](bool open) {
                    if (open)
                        return;
                    const Ref<PotCameraHandler> camera = handler.Lock();
                    if (const auto view = std::exchange(viewBefore, std::nullopt); view && camera)
                        camera->FocusCameraTo(view->first, view->second, CareViewSeconds, {}, true);
                    watch.Dispose();
                });
}

} // namespace Verant::Pomlet
