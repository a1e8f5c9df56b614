#pragma once

#include "engine/core/Ref.h"
#include "engine/device/DeviceService.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {

class Keyboard;

/// The device's own text engine, which measures texts, draws them into images, and keeps live views of them over the
/// game. On Android it is the Java class "com.verant.NativeTextHandler". A record is a JSON object; a batch is a JSON
/// array of the texts of records.
class NativeTextPlugin : public DeviceService<NativeTextPlugin> {
public:
    /// The quality that asks for a PNG image.
    static constexpr int Lossless = -1;
    /// The "gravity" of a text record for each `TextAlign`.
    static constexpr std::array GravityCodes{51, 65, 53, 19, 11, 21, 83, 97, 85};

    static NativeTextPlugin& Desktop();

    /// Called once before the views are used.
    virtual void Init() = 0;
    /// Removes all views.
    virtual void DestroyViews() = 0;
    /// Removes views, places views and their containers, and creates or restyles views, in that order.
    virtual void Update(const std::string& removeBatch, const std::string& layoutBatch,
                        const std::string& textBatch) = 0;

    /// The width that a text needs on one line, in canvas units; negative when there is no answer.
    virtual float GetDisplayWidth(const std::string& textRecord) = 0;
    /// The height that a text needs within a width, in canvas units; negative when there is no answer.
    virtual float GetDisplayHeight(const std::string& textRecord, float width, float height) = 0;
    /// The lines that a text takes within a width; negative when there is no answer.
    virtual int GetLineCount(const std::string& /*textRecord*/, float /*width*/) { return -1; }
    /// A JPEG or PNG file of the text, one pixel for each canvas unit; nothing when it cannot be drawn.
    virtual std::optional<std::string> CreateViewImage(const std::string& textRecord, float width, float height,
                                                       int quality) = 0;

    /// Says which keyboard types into a view; an empty one ends that. A phone's keyboard shows its caret and
    /// composition in a box of its own, but a desktop has none, so there the view shows them.
    virtual void ShowKeyboardIn(int viewId, const Ref<Keyboard>& keyboard) = 0;
};

} // namespace Engine
