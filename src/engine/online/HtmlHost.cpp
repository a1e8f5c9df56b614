/*
 * Answers litehtml's callbacks: it measures and splits text, hands out style sheets and pictures,
 * and paints. Sheets and pictures come from the resources given at construction; web addresses not
 * found there are collected as missing. Fonts are handles into a list. Painting starts with
 * `BeginPainting`, after which each clip adds a painter to a stack whose last entry does the
 * drawing. litehtml works in CSS pixels, which `ToPixels` scales to those of the bitmap.
 */
#include "engine/online/HtmlHost.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/TextBoundaries.h"
#include "engine/core/Unicode.h"
#include "engine/online/Addresses.h"
#include "engine/text/TextLanguage.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int DefaultFontSize = 16;
constexpr int LargestFontSize = 256;
constexpr int LightestBoldWeight = 600;
constexpr int PixelsPerInch = 96;
constexpr int PointsPerInch = 72;
constexpr int BitsPerChannel = 8;
constexpr std::string_view HtmlSpaces = " \t\n\r\f";

/// Shares of the font size above the baseline.
constexpr float XHeight = 0.52f;
// Negative, so below the baseline: 12 pixels under it at a font size of 100.
constexpr float UnderlineHeight = -0.12f;
constexpr float StrikeHeight = 0.36f;

Color ToColor(const litehtml::web_color& color)
{
    return Rgba8{color.red, color.green, color.blue, color.alpha}.ToColor();
}

Bitmap DecodePicture(const std::string& url, std::string_view contents)
{
    // A broken picture costs only itself: it is logged and becomes an empty bitmap, and the page
    // goes on.
    try {
        const bool isSvg = contents.starts_with('<');
        return isSvg ? Bitmap::FromSvg(contents) : Bitmap::Decode(contents);
    } catch (const Error& error) {
        Log::Warning("The picture {0} cannot be shown: {1}", url, error.what());
        return {};
    }
}

/// Where the first tile starts and where tiling stops, along one axis.
std::pair<int, int> TileRange(int start, int tile, bool repeats, float clipStart, float clipLength)
{
    // A range one pixel long makes the caller's loop run exactly once, whatever the tile's size.
    if (!repeats)
        return {start, start + 1};
    // Rounding down, also below zero, puts the first tile at or before the clip's edge. With a
    // start of 50, tiles of 20 and a clip from 0, -2.5 becomes -3 and tiling starts at -10;
    // cutting off the fraction would start it at 10 and leave a gap.
    const int tilesBefore = FloorToInt((clipStart - static_cast<float>(start)) / static_cast<float>(tile));
    return {start + tilesBefore * tile, RoundToInt(clipStart + clipLength)};
}

} // namespace

HtmlHost::HtmlHost(std::string url, WebResources resources, Vec2 viewport)
    : baseUrl(std::move(url)), resources(std::move(resources)), viewport(viewport)
{}

std::optional<std::string> HtmlHost::Resolve(const char* link, const char* base) const
{
    // Without a base of its own, a link is resolved against the page's address, or what
    // `set_base_url` made of it.
    return Addresses::Resolve(base && *base ? base : baseUrl, link);
}

void HtmlHost::BeginPainting(Bitmap& target, float pixelsPerCssPixel)
{
    // Replacing the whole stack also drops any clip left from an earlier strip.
    painters = {BitmapPainter(target)};
    scale = pixelsPerCssPixel;
}

litehtml::uint_ptr HtmlHost::create_font(const char*, int size, int weight, litehtml::font_style style,
                                         unsigned decoration, litehtml::font_metrics* metrics)
{
    // The requested family is ignored; fonts differ only in size, weight, slant and decoration.
    const auto fontSize = static_cast<float>(std::clamp(size, 0, LargestFontSize));
    fonts.push_back({.style = {.fontSize = fontSize,
                               .bold = weight >= LightestBoldWeight,
                               .italic = style == litehtml::fontStyleItalic,
                               .richText = false},
                     .decoration = decoration});
    metrics->ascent = RoundToInt(fontSize * TextLayout::Ascent);
    metrics->descent = RoundToInt(fontSize * TextLayout::Descent);
    // The sum of the rounded parts, so that ascent and descent always fill the line exactly.
    metrics->height = metrics->ascent + metrics->descent;
    metrics->x_height = RoundToInt(fontSize * XHeight);
    // Spaces need drawing only when decorated, so that an underline runs on between the words.
    metrics->draw_spaces = decoration != litehtml::font_decoration_none;
    // The library takes 0 for no font, so the handles count from 1.
    return fonts.size();
}

int HtmlHost::text_width(const char* text, litehtml::uint_ptr font)
{
    return RoundToInt(TextLayout(text, fonts.at(font - 1).style).Lines().front().right);
}

void HtmlHost::split_text(const char* text, const std::function<void(const char*)>& onWord,
                          const std::function<void(const char*)>& onSpace)
{
    const std::string_view whole = text;
    // A page's words stay whole as a label's do, and its lines end between phrases, as a label's do where one fits:
    // the page fills each line with as many pieces as it holds, so a phrase is one piece but where it is longer than
    // a narrow page holds; a word too, but where it is longer still, such as a long compound.
    const std::vector<std::size_t> boundaries = FindWholePieces(whole);
    // Each pair of neighbouring boundaries encloses one piece, which is then divided further at
    // its spaces.
    for (std::size_t index = 1; index < boundaries.size(); ++index) {
        std::string_view piece = whole.substr(boundaries[index - 1], boundaries[index] - boundaries[index - 1]);
        while (!piece.empty()) {
            const std::size_t wordLength = std::min(piece.find_first_of(HtmlSpaces), piece.size());
            // A length of 0 means that the piece starts with a space, which is then handed over
            // alone: "a  b" gives "a", " ", " " and "b". Taking at least one character also makes
            // sure that the loop ends. The copy supplies the terminating zero that the callbacks
            // need.
            const std::string part(piece.substr(0, std::max<std::size_t>(wordLength, 1)));
            (wordLength > 0 ? onWord : onSpace)(part.c_str());
            piece.remove_prefix(part.size());
        }
    }
}

void HtmlHost::transform_text(std::string& text, litehtml::text_transform transform)
{
    if (transform == litehtml::text_transform_uppercase)
        text = ToUpperCase(text);
    else if (transform == litehtml::text_transform_lowercase)
        text = ToLowerCase(text);
    else if (transform == litehtml::text_transform_capitalize)
        text = ToUpperCase(Utf16Substring(text, 0, 1)) + Utf16Substring(text, 1);
}

int HtmlHost::pt_to_px(int points) const
{
    // 12 points make 16 pixels, and 10 make 13, as the fraction is cut off. The product is taken
    // in 64 bits so that a huge size cannot overflow it.
    return static_cast<int>(std::int64_t{points} * PixelsPerInch / PointsPerInch);
}

int HtmlHost::get_default_font_size() const
{
    return DefaultFontSize;
}

void HtmlHost::draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                         const litehtml::position& place)
{
    const auto& [style, decoration] = fonts.at(font - 1);
    const Rect box = ToPixels(place);
    const TextLayout layout(text, style);
    // The number of a list item comes in a box as high as its whole line.
    const float top = box.Center().y - layout.Size().y * scale / 2;
    painters.back().PaintText(layout, ToColor(color), {box.x, top}, scale);

    const float em = style.fontSize * scale;
    const auto rule = [&](float height) {
        // `top` plus the ascent is the baseline, and `height` counts upwards from there. At an em
        // of 50 pixels, the strike line lies 18 above it and the underline 6 below. Both are one
        // CSS pixel thick.
        const float y = top + (TextLayout::Ascent - height) * em;
        painters.back().PaintBox({box.x, y, box.width, scale}, ToColor(color));
    };
    if (decoration & litehtml::font_decoration_underline)
        rule(UnderlineHeight);
    if (decoration & litehtml::font_decoration_linethrough)
        rule(StrikeHeight);
}

void HtmlHost::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker)
{
    const Rect box = ToPixels(marker.pos);
    // A square marker keeps its corners; the others are rounded by the full width of their box. A
    // circle is drawn as an outline one CSS pixel thick.
    const float radius = marker.marker_type == litehtml::list_style_type_square ? 0 : box.width;
    const bool isRing = marker.marker_type == litehtml::list_style_type_circle;
    painters.back().PaintBox(box, ToColor(marker.color), radius, isRing ? scale : TextLayout::Unbounded);
}

void HtmlHost::draw_background(litehtml::uint_ptr, const litehtml::background_paint& background)
{
    // The root's background fills the whole clip, so a page shorter than the strip is still
    // coloured to its end.
    const Rect box = background.is_root ? painters.back().Clip() : ToPixels(background.clip_box);
    // The top left corner's horizontal radius stands for all four corners.
    const float radius = static_cast<float>(background.border_radius.top_left_x) * scale;
    painters.back().PaintBox(box, ToColor(background.color), radius);
    if (!background.image.empty())
        PaintBackgroundPicture(background);
}

void HtmlHost::PaintBackgroundPicture(const litehtml::background_paint& background)
{
    const Bitmap& picture = Picture(background.image.c_str(), background.baseurl.c_str());
    const Rect first = ToPixels(
        {background.position_x, background.position_y, background.image_size.width, background.image_size.height});
    // A tile under one pixel could round to a size of 0, by which `TileRange` would divide and
    // with which the loops below would never advance. The upper limit is checked before a bitmap
    // of that size is made.
    if (picture.IsEmpty() || std::min(first.width, first.height) < 1 ||
        std::max(first.width, first.height) > Bitmap::MaxSide)
        return;

    BitmapPainter painter = painters.back().Within(ToPixels(background.clip_box));
    const Rect& clip = painter.Clip();
    // Scaled once and then painted for every tile. The loops step by this rounded size, so that
    // neighbouring tiles meet without gaps.
    const Bitmap tile = picture.Resized(RoundToInt(first.width), RoundToInt(first.height));
    const auto repeats = [&](litehtml::background_repeat alongAxis) {
        return background.repeat == litehtml::background_repeat_repeat || background.repeat == alongAxis;
    };
    const auto [left, right] =
        TileRange(RoundToInt(first.x), tile.Width(), repeats(litehtml::background_repeat_repeat_x), clip.x, clip.width);
    const auto [top, bottom] = TileRange(RoundToInt(first.y), tile.Height(),
                                         repeats(litehtml::background_repeat_repeat_y), clip.y, clip.height);
    for (int y = top; y < bottom; y += tile.Height()) {
        for (int x = left; x < right; x += tile.Width())
            painter.PaintPicture(tile, x, y);
    }
}

void HtmlHost::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& place, bool)
{
    const auto thickness = [&](const litehtml::border& side) {
        // litehtml lists the styles `none` and `hidden` before the visible ones, so the comparison
        // leaves those two without thickness.
        return side.style > litehtml::border_style_hidden ? static_cast<float>(side.width) * scale : 0;
    };
    const float left = thickness(borders.left);
    const float top = thickness(borders.top);
    const float right = thickness(borders.right);
    const float bottom = thickness(borders.bottom);
    const Rect box = ToPixels(place);
    BitmapPainter& painter = painters.back();

    const float radius = static_cast<float>(borders.radius.top_left_x) * scale;
    // One rounded outline can stand for the four sides only when they are equally thick; it takes
    // the top side's colour. Otherwise each side is a straight bar, and the top and bottom bars,
    // painted last, cover the corners.
    if (radius > 0 && top > 0 && left == top && right == top && bottom == top)
        return painter.PaintBox(box, ToColor(borders.top.color), radius, top);
    painter.PaintBox({box.x, box.y, left, box.height}, ToColor(borders.left.color));
    painter.PaintBox({box.x + box.width - right, box.y, right, box.height}, ToColor(borders.right.color));
    painter.PaintBox({box.x, box.y, box.width, top}, ToColor(borders.top.color));
    painter.PaintBox({box.x, box.y + box.height - bottom, box.width, bottom}, ToColor(borders.bottom.color));
}

void HtmlHost::set_clip(const litehtml::position& place, const litehtml::border_radiuses&, bool clipsX, bool clipsY)
{
    const Rect wanted = ToPixels(place);
    // An axis that is not clipped keeps the extent of the current clip, so that content may still
    // overflow that way.
    const Rect& across = clipsX ? wanted : painters.back().Clip();
    const Rect& down = clipsY ? wanted : painters.back().Clip();
    // Each clip is built from the one before it, and `del_clip` returns to that one by dropping
    // the last painter.
    painters.push_back(painters.back().Within({across.x, down.y, across.width, down.height}));
}

void HtmlHost::del_clip()
{
    // The first painter covers the whole strip and must stay, since every drawing callback uses
    // the last entry.
    if (painters.size() > 1)
        painters.pop_back();
}

void HtmlHost::load_image(const char* link, const char* base, bool)
{
    // Only the side effects matter here: the picture is decoded and kept for later, or its address
    // is noted as missing.
    Picture(link, base);
}

void HtmlHost::get_image_size(const char* link, const char* base, litehtml::size& size)
{
    const Bitmap& picture = Picture(link, base);
    size.width = picture.Width();
    size.height = picture.Height();
}

void HtmlHost::import_css(std::string& text, const std::string& link, std::string& base)
{
    // `base` comes in as the address of the importing sheet and leaves as that of the imported
    // one, against which litehtml resolves the links inside it.
    base = Resolve(link.c_str(), base.c_str()).value_or("");
    // Each sheet is handed out once, so that sheets which import each other come to an end.
    text = Contents(base);
    // The text was copied out above, so clearing cannot harm it. The entry itself stays, so a
    // second request finds an empty sheet and does not report the address as missing.
    if (const auto sheet = resources.find(base); sheet != resources.end())
        sheet->second.clear();
}

void HtmlHost::set_base_url(const char* link)
{
    // The link may itself be relative. If it cannot be resolved, the former base stays.
    if (link)
        baseUrl = Resolve(link).value_or(baseUrl);
}

void HtmlHost::get_client_rect(litehtml::position& client) const
{
    client = {0, 0, RoundToInt(viewport.x), RoundToInt(viewport.y)};
}

void HtmlHost::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    // The device is reported as large as the viewport, so media queries on either size give the
    // same answer. The resolution below stays the same whatever the painting scale.
    media.width = media.device_width = RoundToInt(viewport.x);
    media.height = media.device_height = RoundToInt(viewport.y);
    media.color = BitsPerChannel;
    media.resolution = PixelsPerInch;
}

void HtmlHost::get_language(std::string& language, std::string& culture) const
{
    const std::string& code = TextLanguage::Code();
    const std::size_t dash = code.find('-');
    // "pt-BR" gives "pt" and "BR"; a code without a dash is all language, with no culture.
    language = code.substr(0, dash);
    culture = dash == code.npos ? "" : code.substr(dash + 1);
}

std::string_view HtmlHost::Contents(const std::string& url)
{
    // The result is a view into the stored text, so it must be used or copied before that entry is
    // changed, as `import_css` does.
    if (const auto found = resources.find(url); found != resources.end())
        return found->second;
    if (Addresses::IsWeb(url))
        missing.insert(url);
    return {};
}

const Bitmap& HtmlHost::Picture(const char* link, const char* base)
{
    const std::string url = link && *link ? Resolve(link, base).value_or("") : "";
    // Only the first request for an address looks it up and decodes it. A failure is kept as well,
    // as an empty picture, so it is neither tried nor logged again.
    const auto [entry, isNew] = pictures.try_emplace(url);
    if (const std::string_view contents = isNew ? Contents(url) : ""; !contents.empty())
        entry->second = DecodePicture(url, contents);
    return entry->second;
}

Rect HtmlHost::ToPixels(const litehtml::position& place) const
{
    const Vec4 box = Vec4(place.x, place.y, place.width, place.height) * scale;
    return {box.x, box.y, box.z, box.w};
}

} // namespace Engine
