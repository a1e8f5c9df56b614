#pragma once

#include "engine/ui/Text.h"
#include "framework/text/NativeLayout.h"
#include "framework/text/NativeTextRecords.h"

namespace Engine {
class RawImage;
}

namespace Trellis {

class NativeTextRect;
struct TextureCache;

enum class RenderType {
    RealTime, ///< A live view of the plugin's, above everything else on the screen.
    Jpeg,     ///< An opaque image on the background colour.
    Png,      ///< An image on a transparent background.
};

/// A label that the native text plugin draws. It takes its height, and as an image on one line also its width, from
/// the plugin's measures. It shows only inside a screen, and only if the service was running when it started.
class NativeText : public Text {
public:
    /// The number of characters that a reader sees.
    static int GetLengthTextElement(std::string_view text);
    /// The characters from `start` up to `end`.
    static std::string NativeSubString(std::string_view text, int start, int end);

    NativeText();

    int Id() const { return Rectangle().InstanceId(); }
    RenderType GetRenderType() const { return renderType; }
    bool IsRealTime() const { return renderType == RenderType::RealTime; }
    /// Chooses between a live view and a JPEG image. The new form shows with the next change.
    void SetRealTime(bool isRealTime);
    /// What the plugin is asked for: 0 to 100, or lossless.
    int ImageQuality() const;
    bool DisplayEnable() const { return displayEnable; }
    void SetDisplayEnable(bool enable);
    /// Whether it keeps the size it was given.
    void SetNotAdjust(bool value) { notAdjust = value; }
    const Weak<NativeTextRect>& ParentRect() const { return parentRect; }
    void SetParentRect(Weak<NativeTextRect> value) { parentRect = std::move(value); }

    float PreferredWidth() override { return std::max(preferredWidth, 0.0f); }
    float PreferredHeight(float) override { return std::max(preferredHeight, 0.0f); }
    void Describe(Fields& fields) override;

    // For the service

    /// Whether its content or look has changed since `ResetChange`, or its image has gone.
    bool IsTextDirty();
    void ResetChange() { isTextDirty = false; }
    /// Whether the plugin is to be told its place. Fits it again if its width has changed.
    bool IsLayoutDirty();
    std::string GetLayoutJson() const;
    std::string GetTextJson(const std::string& value, float fontScale = 1);
    /// The key under which its image is cached; empty for a live view and for no content.
    const std::string& Hash();
    /// Shows the entry's image, or none if that is not valid.
    void UpdateTexture(const TextureCache& entry);
    bool EqualTexture(const TextureCache& entry) const;

protected:
    void OnTextChanged() override;
    void BuildMesh(UiMesh&) override {}
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void NoticeColor();
    void DropImage();
    void DestroyImage();
    void ShowImage(bool shown);
    void Refit();
    void RefitWidth();
    void RefitHeight();

    RenderType renderType = RenderType::RealTime;
    Color backgroundColor = Color::White();
    /// In tenths.
    int jpegQuality = 8;
    /// When above 0, the widest that the text and its image become.
    float maximumWidth = 0;
    bool notAdjust = false;
    Weak<NativeTextRect> parentRect;

    bool isTextDirty = true;
    bool displayEnable = true;
    bool initialized = false;
    std::string hash;
    Color noticedColor;
    Ref<RawImage> rawImage;
    /// The rectangle's own least width, before the text wrote its measure there.
    std::optional<float> minimumWidth;
    float preferredWidth = 0;
    float preferredHeight = 0;
    AndroidTextParam textParam;
    NativeLayout layout;
};

} // namespace Trellis
