#pragma once

#include "engine/core/Math.h"
#include "framework/Prelude.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Trellis {

class NativeText;
class NativeTextRect;

/// The one bridge to the native text plugin. It knows the live texts and their containers, sends their changes in
/// batches, and makes and caches the images of image texts. Registering and removing do nothing until `Init`.
class NativeTextService {
public:
    static bool Initialized();
    /// Starts the plugin, once.
    static void Init(Vec2 canvasSize);
    static void Dispose();
    /// Sends what has changed to the plugin. The layer handler calls it every second frame.
    static void Update();
    /// Removes every text and container; those that live on are not drawn again.
    static void Clear();

    /// A group is the texts of one screen, under that screen's id.
    static void SetActiveGroup(int groupId, bool active);
    static void DestroyGroup(int groupId);
    static void AddText(NativeText& text, int groupId);
    static void RemoveText(const NativeText& text);
    static void AddLayout(NativeTextRect& rectangle);
    static void RemoveLayout(const NativeTextRect& rectangle);

    static float GetNativeFontSize(const NativeText& text);
    /// The width of the text's content, or of another value in its style, on one line. Negative when unknown.
    static float GetDisplayWidth(NativeText& text);
    static float GetDisplayWidth(NativeText& text, const std::string& value);
    /// The height of the text's content, or of another value in its style, within its width. Negative when unknown.
    static float GetDisplayHeight(NativeText& text);
    static float GetDisplayHeight(NativeText& text, const std::string& value);
    /// The lines that its text takes in its width; negative when the plugin cannot tell.
    static int GetLineCount(NativeText& text);
    /// The rectangle in the screen's pixels, with y counted down from the top.
    static Rect GetNativeRect(RectTransform& rectangle);
    /// Canvas units for each pixel of the screen, by which fonts grow when the plugin works in canvas units.
    static float GetFontScale(const NativeText& text);
};

} // namespace Trellis
