/*
 * Keeps a label in step with the image or live view that the plugin draws for it. Changes of text,
 * colour or width mark it dirty and clear its hash; the service then asks what is dirty, takes the
 * JSON records and hands back a texture through UpdateTexture. Sizes flow the other way: Refit
 * writes the plugin's measures into the rectangle. Until OnStart has run, neither text nor layout
 * is reported as changed, apart from a lost image.
 */
#include "framework/text/NativeText.h"

#include "engine/core/Crypto.h"
#include "engine/core/Unicode.h"
#include "engine/device/NativeTextPlugin.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RawImage.h"
#include "framework/layer/ISubLayer.h"
#include "framework/text/NativeTextImages.h"
#include "framework/text/NativeTextRect.h"
#include "framework/text/NativeTextService.h"
#include "framework/ui/RectTransformExtension.h"

namespace Trellis {

REGISTER_COMPONENT(NativeText);

namespace {

constexpr int QualityPerTenth = 10;

std::int32_t PackColor(const Color& color)
{
    // Clamping keeps a channel above 1 from spilling into its neighbour, and the unsigned type
    // makes the shift by 24 well defined. Opaque red gives 0xFFFF0000.
    const auto byte = [](float channel) { return static_cast<std::uint32_t>(RoundToInt(Clamp01(channel) * 255)); };
    return static_cast<std::int32_t>(byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b));
}

} // namespace

int NativeText::GetLengthTextElement(std::string_view text)
{
    return GraphemeCount(text);
}

std::string NativeText::NativeSubString(std::string_view text, int start, int end)
{
    // The end is exclusive: 2 and 5 give three characters. An empty or reversed range gives an
    // empty string.
    return start < end ? GraphemeSubstring(text, start, end - start) : "";
}

NativeText::NativeText() : noticedColor(GetColor()) {}

void NativeText::SetRealTime(bool isRealTime)
{
    renderType = isRealTime ? RenderType::RealTime : RenderType::Jpeg;
    // The render type is part of the hash, so the old key no longer fits.
    hash.clear();
    if (isRealTime)
        DestroyImage();
}

int NativeText::ImageQuality() const
{
    return renderType == RenderType::Jpeg ? jpegQuality * QualityPerTenth : NativeTextPlugin::Lossless;
}

void NativeText::SetDisplayEnable(bool enable)
{
    // ShowImage reaches only the image; a live view learns of this through the active flag in the
    // next text record.
    isTextDirty = true;
    displayEnable = enable;
    ShowImage(enable);
}

void NativeText::Describe(Fields& fields)
{
    Text::Describe(fields);
    FIELDS(renderType, backgroundColor, jpegQuality, maximumWidth, notAdjust);
    OPTIONAL_FIELDS(parentRect);
}

bool NativeText::IsTextDirty()
{
    NoticeColor();
    // An image that UpdateTexture hid for want of a valid entry is disabled and doesn't count as
    // lost. ResetChange doesn't clear this state; a texture does.
    const bool hasLostImage = !IsRealTime() && rawImage && rawImage->IsEnabled() && !rawImage->GetTexture();
    return (initialized && isTextDirty) || hasLostImage;
}

bool NativeText::IsLayoutDirty()
{
    if (!initialized || !displayEnable)
        return false;
    // Must come before Poll, which overwrites the old size that Refit compares with to decide
    // whether the image still fits.
    if (Rectangle().Width() != layout.OldSize().x)
        Refit();
    return layout.Poll(Rectangle());
}

std::string NativeText::GetLayoutJson() const
{
    return NativeLayout::GetLayoutJson(TextRecordType, Id(), parentRect ? parentRect->Id() : 0, Rectangle(),
                                       !notAdjust && Style().wrap);
}

std::string NativeText::GetTextJson(const std::string& value, float fontScale)
{
    textParam.id = Id();
    textParam.active = IsActiveAndEnabled() && displayEnable;
    textParam.text = value;
    textParam.fontSize = NativeTextService::GetNativeFontSize(*this) * fontScale;
    textParam.lineSpacing = Style().lineSpacing;
    textParam.singleLine = !Style().wrap;
    // The alignment's value is the index, so the table has to keep the order of TextAlign.
    textParam.gravity = NativeTextPlugin::GravityCodes.at(static_cast<std::size_t>(Style().align));
    textParam.color = PackColor(GetColor());
    // A PNG gets 0, which is fully transparent. For a live view the record keeps the background it
    // had.
    if (!IsRealTime())
        textParam.backgroundColor = renderType == RenderType::Jpeg ? PackColor(backgroundColor) : 0;
    textParam.truncateHeight = !IsRealTime() && Style().wrap && Style().overflow != TextOverflow::Visible;
    return textParam.ToJson();
}

const std::string& NativeText::Hash()
{
    // Comes first because a new colour clears the hash, which is otherwise kept until DropImage or
    // SetRealTime empties it.
    NoticeColor();
    if (hash.empty() && !IsRealTime() && !GetText().empty()) {
        hash = Crypto::ToHex(Crypto::Md5(Format("{0}|{1}|{2}|{3}|{4}", EnumName(renderType), Rectangle().Width(),
                                                GetText(), FontSize(), GetColor().ToHexRgba())));
    }
    return hash;
}

void NativeText::UpdateTexture(const TextureCache& entry)
{
    if (IsRealTime())
        return DestroyImage();
    if (!entry.IsValid()) {
        if (rawImage)
            rawImage->SetTexture(nullptr);
        return ShowImage(false);
    }

    if (!rawImage) {
        rawImage = Node::Create("label", GetNode())->Add<RawImage>();
        rawImage->SetRaycastTarget(false);
        RectTransformExtension::SetAlignment(
            rawImage->Rectangle(), Style().align == TextAlign::Center ? TextAlign::Center : TextAlign::TopLeft);
    }
    ShowImage(GetNode().IsActiveInHierarchy() && displayEnable);
    rawImage->SetTexture(entry.Texture);
    const Vec2 size = entry.Texture->Size();
    // Only shrinks, keeping the proportions: 800 by 100 with a maximum of 400 becomes 400 by 50.
    rawImage->Rectangle().SetSize(maximumWidth >= 1 && size.x > maximumWidth ? size * maximumWidth / size.x : size);
}

bool NativeText::EqualTexture(const TextureCache& entry) const
{
    return rawImage && rawImage->GetTexture() == entry.Texture;
}

void NativeText::OnTextChanged()
{
    // Needed even if the width stays the same, when Refit would keep the old image.
    DropImage();
    Refit();
}

void NativeText::OnStart()
{
    // The parent comes first, since the text's layout record refers to it by id.
    if (parentRect)
        parentRect->Create();
    if (const Ref<ISubLayer> screen = GetNode().GetInParents<ISubLayer>())
        NativeTextService::AddText(*this, screen->GetId());
    initialized = true;
    Refit();
}

void NativeText::OnEnable()
{
    Text::OnEnable();
    isTextDirty = true;
    // The size that it comes with is measured as it starts: only a width that changes afterwards is measured again.
    layout.SetOldSize(Rectangle().Size());
    ShowImage(true);
}

void NativeText::OnDisable()
{
    Text::OnDisable();
    isTextDirty = true;
    ShowImage(false);
}

void NativeText::OnDestroy()
{
    // A text outside any screen is initialized too, so RemoveText is also called for texts that
    // were never added.
    if (initialized)
        NativeTextService::RemoveText(*this);
}

/// Tweens and clips change the colour without a word, so it is looked at when it matters.
void NativeText::NoticeColor()
{
    // The exchange returns the colour noticed before, so each change drops the image once.
    if (std::exchange(noticedColor, GetColor()) != GetColor())
        DropImage();
}

void NativeText::DropImage()
{
    // The image's node stays for the next texture; DestroyImage removes it as well.
    isTextDirty = true;
    hash.clear();
    if (rawImage)
        rawImage->SetTexture(nullptr);
}

void NativeText::DestroyImage()
{
    if (rawImage)
        std::exchange(rawImage, nullptr)->GetNode().Destroy();
}

void NativeText::ShowImage(bool shown)
{
    if (rawImage)
        rawImage->SetEnabled(shown);
}

void NativeText::Refit()
{
    // Width goes before height, so that the height is measured with the new width in place. Live
    // views and wrapped texts keep their width.
    if (!IsRealTime() && !Style().wrap)
        RefitWidth();
    RefitHeight();
    InvalidateLayout();

    // An image is made for one width.
    if (!IsRealTime() && Rectangle().Width() != layout.OldSize().x)
        DropImage();
}

void NativeText::RefitWidth()
{
    const float width = NativeTextService::GetDisplayWidth(*this);
    preferredWidth = maximumWidth > 0 ? std::min(width, maximumWidth) : width;
    // A negative measure leaves the rectangle as it is, and PreferredWidth reports 0.
    if (notAdjust || preferredWidth < 0)
        return;
    // Read once, before SetMinWidth below overwrites it; otherwise the text could grow but never
    // shrink. With an own minimum of 50, measures of 120 and then 80 give widths of 120 and 80.
    if (!minimumWidth)
        minimumWidth = Rectangle().MinSize().x;
    // The minimum is applied last and so wins over maximumWidth.
    preferredWidth = std::max(preferredWidth, *minimumWidth);
    if (Rectangle().FixedSize(AxisX) == preferredWidth)
        return;
    Rectangle().SetMinWidth(preferredWidth);
    Rectangle().SetWidth(preferredWidth);
    isTextDirty = true;
}

void NativeText::RefitHeight()
{
    preferredHeight = NativeTextService::GetDisplayHeight(*this);
    // An unchanged height returns early, so that a refit without effect doesn't mark the text
    // dirty.
    if (notAdjust || preferredHeight < 0 || Rectangle().FixedSize(AxisY) == preferredHeight)
        return;
    Rectangle().SetMinHeight(preferredHeight);
    Rectangle().SetHeight(preferredHeight);
    isTextDirty = true;
}

} // namespace Trellis
