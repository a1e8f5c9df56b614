#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/device/NativeTextPlugin.h"

#include <map>

namespace Engine {

class Canvas;
class RectTransform;
class Text;
struct NativeTextRecord;
struct PointerInput;

/// The desktop's native text: the engine's own fonts, with the live views on a canvas above all others.
class DesktopNativeText final : public NativeTextPlugin, public Object {
public:
    void Init() override;
    void DestroyViews() override;
    void Update(const std::string& removeBatch, const std::string& layoutBatch, const std::string& textBatch) override;
    float GetDisplayWidth(const std::string& textRecord) override;
    float GetDisplayHeight(const std::string& textRecord, float width, float height) override;
    int GetLineCount(const std::string& textRecord, float width) override;
    std::optional<std::string> CreateViewImage(const std::string& textRecord, float width, float height,
                                               int quality) override;
    void ShowKeyboardIn(int viewId, const Ref<Keyboard>& keyboard) override;

private:
    /// Where a view or a container is, in pixels from the screen's top left.
    struct Place {
        Rect area;
        int parentId = 0;
    };

    struct View {
        /// Clips the label to its containers.
        Ref<RectTransform> frame;
        Ref<Text> label;
        std::string markup;
        Ref<Keyboard> keyboard;
        ScopedSubscription presses;
    };

    void Remove(int id, bool isText);
    View& ViewOf(int id);
    void Restyle(const NativeTextRecord& record);
    void Arrange(const View& view, const Place& place) const;
    static void ShowContent(const View& view);
    static void MoveCaret(const View& view, const PointerInput& pointer);

    Ref<Canvas> canvas;
    std::map<int, View> views;
    std::map<int, Place> viewPlaces;
    std::map<int, Place> containers;
};

} // namespace Engine
