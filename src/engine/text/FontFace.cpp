/*
 * HarfBuzz shapes text and answers what a face covers, while FreeType, opened only when something
 * is drawn, makes the images. An outline glyph is loaded, thickened and flattened, then rendered
 * and turned into a distance field; a colour glyph is copied from the font's own picture. FreeType
 * keeps one glyph slot per face, so each result is copied out before the next load overwrites it.
 * The const methods that draw still change that slot and the image cache without a lock, so one
 * face must not draw on two threads at once.
 */
#include "engine/text/FontFace.h"

#include "engine/core/Error.h"
#include "engine/text/GlyphField.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

namespace {

/// FreeType's lengths count 64ths of a pixel, its factors 65536ths.
constexpr float UnitsPerPixel = 64;
constexpr float FixedOne = 65536;

/// Releases a library's handle through its own function.
template<auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// Cuts the curves of an outline into straight pieces.
class OutlineFlattener {
public:
    static std::vector<OutlineSegment> Flatten(FT_Outline& outline)
    {
        using Point = const FT_Vector*;
        // FreeType hands the flattener back to each callback as the untyped pointer. A callback
        // that returned anything but FT_Err_Ok would stop the walk midway.
        static constexpr FT_Outline_Funcs steps{
            .move_to = [](Point to, void* self) { return From(self).MoveTo(Read(to)); },
            .line_to = [](Point to, void* self) { return From(self).LineTo(Read(to)); },
            .conic_to = [](Point via, Point to, void* self) { return From(self).ConicTo(Read(via), Read(to)); },
            .cubic_to = [](Point first, Point second, Point to,
                           void* self) { return From(self).CubicTo(Read(first), Read(second), Read(to)); },
            .shift = 0,
            .delta = 0,
        };
        OutlineFlattener flattener;
        // FreeType ends each contour back at its start, so the segments form closed loops without
        // further work.
        FT_Outline_Decompose(&outline, &steps, &flattener);
        return std::move(flattener.segments);
    }

private:
    struct Position {
        float x;
        float y;
    };

    /// How far a piece may stray from its curve, in pixels.
    static constexpr float Tolerance = 0.06f;

    static OutlineFlattener& From(void* self) { return *static_cast<OutlineFlattener*>(self); }

    // Turns 64ths into pixels and flips y, which FreeType counts upwards and the images downwards:
    // a y of 96 becomes -1.5.
    static Position Read(const FT_Vector* point)
    {
        return {static_cast<float>(point->x) / UnitsPerPixel, static_cast<float>(-point->y) / UnitsPerPixel};
    }

    static Position Mix(Position from, Position to, float share)
    {
        return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
    }

    // The length of the second difference: zero for evenly spaced points on a line, 2 for (0, 0),
    // (1, 1), (2, 0).
    static float Bend(Position before, Position at, Position after)
    {
        return std::hypot(before.x - 2 * at.x + after.x, before.y - 2 * at.y + after.y);
    }

    int MoveTo(Position to)
    {
        pen = to;
        return FT_Err_Ok;
    }

    int LineTo(Position to)
    {
        segments.push_back({pen.x, pen.y, to.x, to.y});
        return MoveTo(to);
    }

    // A quadratic curve is exactly the cubic whose control points lie two thirds of the way from
    // each end to its own, so one routine cuts both.
    int ConicTo(Position via, Position to) { return CubicTo(Mix(pen, via, 2.0f / 3), Mix(to, via, 2.0f / 3), to); }

    int CubicTo(Position first, Position second, Position to)
    {
        // Kept because LineTo moves the pen with each piece, while all pieces are measured from
        // the curve's start.
        const Position from = pen;
        const float bend = std::max(Bend(from, first, second), Bend(first, second, to));
        // A chord of one of n equal pieces strays at most 0.75 * bend / n² from the curve. A bend
        // of 1 gives a root of 3.5 and so 4 pieces; a straight curve gets one.
        const int pieces = 1 + static_cast<int>(std::sqrt(0.75f * bend / Tolerance));
        for (int piece = 1; piece <= pieces; ++piece) {
            const float share = static_cast<float>(piece) / static_cast<float>(pieces);
            const Position middle = Mix(first, second, share);
            // Repeated mixing of the control points gives the point of the curve at this share.
            LineTo(Mix(Mix(Mix(from, first, share), middle, share), Mix(middle, Mix(second, to, share), share), share));
        }
        return FT_Err_Ok;
    }

    Position pen{};
    std::vector<OutlineSegment> segments;
};

// The slot's bitmap must already be rendered and hold this many bytes per pixel. FreeType gives
// the top as a height above the baseline, so 30 becomes -30 here.
GlyphImage CopyBitmap(const FT_GlyphSlotRec& slot, float emSize, int bytesPerPixel)
{
    GlyphImage image{.width = static_cast<int>(slot.bitmap.width),
                     .height = static_cast<int>(slot.bitmap.rows),
                     .left = slot.bitmap_left,
                     .top = -slot.bitmap_top,
                     .emSize = emSize,
                     .pixels = {}};
    const int rowBytes = image.width * bytesPerPixel;
    image.pixels.resize(static_cast<std::size_t>(rowBytes * image.height));
    // FreeType's rows may be padded, so its pitch steps through the source while the copy is
    // packed tight.
    for (int row = 0; row < image.height; ++row)
        std::copy_n(slot.bitmap.buffer + row * slot.bitmap.pitch, rowBytes, image.pixels.data() + row * rowBytes);
    return image;
}

/// From FreeType's premultiplied BGRA to straight RGBA.
void StraightenColors(GlyphImage& image)
{
    std::uint8_t* const end = image.pixels.data() + image.pixels.size();
    for (std::uint8_t* pixel = image.pixels.data(); pixel != end; pixel += 4) {
        std::swap(pixel[0], pixel[2]);
        const int alpha = pixel[3];
        // Alpha 0 would divide by zero and 255 changes nothing, so both are passed over. A channel
        // of 100 at alpha 128 becomes 199; the cap holds a channel that exceeds its alpha.
        for (int channel = 0; channel < 3 && alpha > 0 && alpha < 255; ++channel)
            pixel[channel] = static_cast<std::uint8_t>(std::min(pixel[channel] * 255 / alpha, 255));
    }
}

} // namespace

struct FontFace::Handles {
    /// Opened with the first glyph drawn: a face that is only asked what it covers never needs it.
    FT_Face Rasterizer()
    {
        if (face)
            return face.get();
        FT_Library newLibrary = nullptr;
        FT_Init_FreeType(&newLibrary);
        // Owned before the face is opened, so the throw below does not leak it. A later call then
        // starts over with a new library.
        library.reset(newLibrary);
        FT_Face newFace = nullptr;
        if (FT_New_Face(newLibrary, source.path, source.index, &newFace) != FT_Err_Ok)
            throw Error("The font {0} cannot be read.", source.path);
        face.reset(newFace);
        return newFace;
    }

    /// Null for a glyph that has no outline.
    FT_GlyphSlot LoadOutline(GlyphId glyph, float emSize)
    {
        const FT_Face rasterizer = Rasterizer();
        // With no resolution given FreeType assumes 72 dpi, where a point is a pixel, so 48 pixels
        // are passed as 3072. A space has no points and ends here as null, as does a failed load.
        if (FT_Set_Char_Size(rasterizer, 0, std::lround(emSize * UnitsPerPixel), 0, 0) != FT_Err_Ok ||
            FT_Load_Glyph(rasterizer, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != FT_Err_Ok ||
            rasterizer->glyph->outline.n_points == 0)
            return nullptr;
        const FT_Pos growth = std::lround(source.thickening * emSize * UnitsPerPixel);
        FT_Outline_Embolden(&rasterizer->glyph->outline, growth);
        // Emboldening grows the outline to the right and upwards. Moving it back by half keeps the
        // strokes centred where they were.
        FT_Outline_Translate(&rasterizer->glyph->outline, -growth / 2, -growth / 2);
        return rasterizer->glyph;
    }

    GlyphImage MakeField(GlyphId glyph)
    {
        const auto emSize = static_cast<float>(source.fieldSize);
        const FT_GlyphSlot slot = LoadOutline(glyph, emSize);
        if (!slot)
            return {};
        // The outline is read before rendering, which turns the slot into a bitmap.
        const auto outline = OutlineFlattener::Flatten(slot->outline);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != FT_Err_Ok)
            return {};
        // At size 48 the field reaches 8 pixels, at 72 it reaches 12.
        const auto spread = static_cast<int>(std::lround(emSize * FieldReach));
        return MakeDistanceField(CopyBitmap(*slot, emSize, 1), outline, spread);
    }

    GlyphImage LoadPicture(GlyphId glyph)
    {
        const FT_Face rasterizer = Rasterizer();
        // Takes the font's first fixed picture size, whatever it is; the image carries its em size
        // so that users can scale it. The pixel mode is checked because the copy below counts on
        // four bytes per pixel.
        if (FT_Select_Size(rasterizer, 0) != FT_Err_Ok ||
            FT_Load_Glyph(rasterizer, glyph, FT_LOAD_COLOR) != FT_Err_Ok ||
            rasterizer->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
            return {};
        GlyphImage picture = CopyBitmap(*rasterizer->glyph, rasterizer->size->metrics.y_ppem, 4);
        StraightenColors(picture);
        return picture;
    }

    // Holds the caller's path pointer, not the text. The path is read again when FreeType opens,
    // so it must still be valid then.
    Source source;
    bool isColor = false;
    std::unique_ptr<hb_font_t, Releaser<hb_font_destroy>> shaper;
    // Declared before the face so that it is destroyed after it: FreeType's library takes its
    // faces down with it, and releasing one afterwards would touch freed memory.
    std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>> library;
    std::unique_ptr<FT_FaceRec, Releaser<FT_Done_Face>> face;
    // Growing this map leaves its elements in place, so the references that MasterImage gives out
    // stay valid.
    std::unordered_map<GlyphId, GlyphImage> masterImages;
};

FontFace::FontFace(const Source& source) : handles(std::make_unique<Handles>())
{
    const std::unique_ptr<hb_blob_t, Releaser<hb_blob_destroy>> file(hb_blob_create_from_file(source.path));
    const std::unique_ptr<hb_face_t, Releaser<hb_face_destroy>> face(
        hb_face_create(file.get(), static_cast<unsigned>(source.index)));
    // HarfBuzz reports no error for a file it cannot open but gives an empty face, which shows as
    // one without glyphs.
    if (hb_face_get_glyph_count(face.get()) == 0)
        throw Error("The font {0} is missing or damaged.", source.path);

    handles->source = source;
    handles->isColor = hb_ot_color_has_png(face.get());
    // The shaper keeps its own reference to the face, and the face to the file, so the local
    // handles may go.
    handles->shaper.reset(hb_font_create(face.get()));
}

// Defined here because Handles is complete only in this file.
FontFace::~FontFace() = default;

bool FontFace::IsColor() const
{
    return handles->isColor;
}

bool FontFace::HasGlyph(char32_t codePoint) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(handles->shaper.get(), codePoint, &glyph);
}

std::vector<ShapedGlyph> FontFace::Shape(std::string_view run) const
{
    const std::unique_ptr<hb_buffer_t, Releaser<hb_buffer_destroy>> buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), run.data(), static_cast<int>(run.size()), 0, -1);
    // Set before the guess below, which fills in only what is still unset: here the script.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    // A fixed language keeps the machine's locale from choosing other glyphs.
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer.get());
    // HarfBuzz applies these ligatures by default, so a value of 0 is needed to turn them off.
    const hb_feature_t ligatures{HB_TAG('l', 'i', 'g', 'a'), handles->source.ligatures, HB_FEATURE_GLOBAL_START,
                                 HB_FEATURE_GLOBAL_END};
    hb_shape(handles->shaper.get(), buffer.get(), &ligatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // A new HarfBuzz font is scaled to its units per em, so dividing by them gives shares of the
    // font size: 500 of 1000 is 0.5.
    const auto unitsPerEm = static_cast<float>(hb_face_get_upem(hb_font_get_face(handles->shaper.get())));

    std::vector<ShapedGlyph> glyphs(count);
    // Glyphs need not match characters one to one. A ligature carries the byte offset of its first
    // character.
    for (unsigned index = 0; index < count; ++index) {
        glyphs[index] = {.id = infos[index].codepoint,
                         .offset = infos[index].cluster,
                         .advance = static_cast<float>(positions[index].x_advance) / unitsPerEm,
                         .shiftX = static_cast<float>(positions[index].x_offset) / unitsPerEm,
                         .shiftY = static_cast<float>(-positions[index].y_offset) / unitsPerEm};
    }
    return glyphs;
}

const GlyphImage& FontFace::MasterImage(GlyphId glyph) const
{
    auto& images = handles->masterImages;
    if (const auto found = images.find(glyph); found != images.end())
        return found->second;
    // The right side runs first, so if opening the font throws, no empty entry stays behind. An
    // empty image is kept like any other, and its glyph is not tried again.
    return images[glyph] = MakeMasterImage(glyph);
}

GlyphImage FontFace::MakeMasterImage(GlyphId glyph) const
{
    return IsColor() ? handles->LoadPicture(glyph) : handles->MakeField(glyph);
}

GlyphImage FontFace::Rasterize(GlyphId glyph, float emSize, float slant, float subpixel) const
{
    const FT_GlyphSlot slot = handles->LoadOutline(glyph, emSize);
    if (!slot)
        return {};
    // Moves each point right by its height times the slant, leaving the baseline in place: at 0.2,
    // a point 10 pixels up moves by 2.
    const FT_Matrix lean{std::lround(FixedOne), std::lround(slant * FixedOne), 0, std::lround(FixedOne)};
    FT_Outline_Transform(&slot->outline, &lean);
    FT_Outline_Translate(&slot->outline, std::lround(subpixel * UnitsPerPixel), 0);
    return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == FT_Err_Ok ? CopyBitmap(*slot, emSize, 1) : GlyphImage{};
}

} // namespace Engine
