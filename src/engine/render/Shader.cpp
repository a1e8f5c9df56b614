/*
 * Holds the GLSL text of the shaders and joins it into whole programs; nothing is compiled here. A
 * fragment program is the version header, the defines of its form, the shared prelude, one body
 * that defines `Shade`, and the shared main that calls it. The prelude changes with the defines,
 * so one body serves the different meanings of alpha, distance fields and soft clips. Bodies work
 * on colours premultiplied by alpha, which is why several of them limit the colour to the alpha.
 * Names are looked up in a fixed table first, then among the aliases added at run time.
 */
#include "engine/render/Shader.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Engine {

namespace {

// GLSL ES wants the version line before everything else, so defines are appended after this text.
constexpr std::string_view Header = "#version 300 es\nprecision highp float;\n";

// Positions are in the target's pixels: on a target 750 wide, x = 375 gives 375 / 750 * 2 - 1 = 0,
// the middle. The vertex colour is premultiplied here, so the bodies can simply multiply by it. A
// `vertexSlot` of 5 means the second picture (lowest bit 1) and key set 2, which starts at 5 * (2
// - 1) = 5 in `keySets`. Slots 0 and 1 have no keys; the `max` keeps their index at 0, and the
// fragment stage ignores what they read.
constexpr std::string_view VertexSource = R"glsl(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec3 vertexField;
#ifdef BATCHED
// Which of the draw's two pictures the vertex takes, in its lowest bit, and above it which of its key colours, 0 for
// none: each set is three targets, the factor, and the addend with the stone look.
layout(location = 4) in uint vertexSlot;
uniform vec4 keySets[5 * KEY_SETS];
flat out uint slot;
flat out vec4 firstKey, secondKey, thirdKey, keyFactor, keyAddend;
#endif
uniform vec2 targetSize;
uniform vec4 canvasFromPixels;
// What a unit of the texture coordinates is worth: packed vertices count them in steps of 1/32768.
uniform float uvStep;
// What the coordinates of the draw's first and second picture are multiplied by to read what is stored of them: a
// page of pictures stores only the rows that they fill, while the coordinates run over all of its rows.
uniform vec2 mainScale;
#ifdef BATCHED
uniform vec2 secondScale;
#endif
out vec2 uv;
out vec4 color;
out vec2 canvasPosition;
flat out vec3 field;

void main()
{
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
#ifdef BATCHED
    uv = vertexUv * uvStep * ((vertexSlot & 1u) != 0u ? secondScale : mainScale);
#else
    uv = vertexUv * uvStep * mainScale;
#endif
    color = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    canvasPosition = position * canvasFromPixels.xy + canvasFromPixels.zw;
    // The edge, the softness, and the change of alpha from one texel to the next.
    field = vec3(vertexField.xy, 0.5 / max(vertexField.z * 255.0, 1.0));
#ifdef BATCHED
    slot = vertexSlot;
    int set = 5 * max(int(vertexSlot >> 1u) - 1, 0);
    firstKey = keySets[set];
    secondKey = keySets[set + 1];
    thirdKey = keySets[set + 2];
    keyFactor = keySets[set + 3];
    keyAddend = keySets[set + 4];
#endif
}
)glsl";

// `Sample` gives the texel as stored, while `Picture` also turns its alpha into coverage, so only
// bodies that use `Picture` follow the alpha defines. With distance fields, a texel whose alpha
// equals `field.x` gets a coverage of 0.5, and the slope around it widens with the softness and
// with how many texels a pixel spans. An edge of 0 marks an ordinary picture, which passes through
// unchanged, so both kinds can share a draw.
constexpr std::string_view FragmentPrelude = R"glsl(
uniform sampler2D _MainTex;
#ifdef BATCHED
flat in uint slot;
#endif
#ifdef SECOND_PAGE
uniform sampler2D secondPage;
#endif
uniform vec2 targetSize;
in vec2 uv;
// White vertices need no colour interpolated for every fragment, which is much of the cost of small sprites.
#ifdef WHITE_VERTICES
const vec4 color = vec4(1.0);
#else
in vec4 color;
#endif
in vec2 canvasPosition;
flat in vec3 field;
out vec4 fragment;

// A reduction is used only once the picture is drawn at half its size, not from 0.7 on, which would blur it. A picture
// bound without its reductions is read the same with the bias or without, and the renderer works out no level for it
// (its filters are the same whichever way it is drawn), so one program serves both.
vec4 Read(sampler2D picture, vec2 place) { return texture(picture, place, -0.5); }
#ifdef SECOND_PAGE
// A draw of several calls reads from two pictures, each vertex from its own.
bool OnSecondPage() { return (slot & 1u) != 0u; }
vec4 Sample(vec2 place) { return OnSecondPage() ? Read(secondPage, place) : Read(_MainTex, place); }
vec2 PictureSize() { return vec2(OnSecondPage() ? textureSize(secondPage, 0) : textureSize(_MainTex, 0)); }
#else
vec4 Sample(vec2 place) { return Read(_MainTex, place); }
vec2 PictureSize() { return vec2(textureSize(_MainTex, 0)); }
#endif
// Coverage from a texel's alpha.
#if defined(ALPHA_TRANSPARENCY)
float Coverage(float alpha) { return 1.0 - alpha; }
#elif defined(ALPHA_IGNORED)
float Coverage(float alpha) { return 1.0; }
#else
float Coverage(float alpha) { return alpha; }
#endif
float Luminance(vec3 rgb) { return dot(rgb, vec3(0.299, 0.587, 0.114)); }

// The picture's colour from a texel read at `uv`.
vec4 PictureOf(vec4 texel)
{
    texel.a = Coverage(texel.a);
#ifdef DISTANCE_FIELDS
    float texelsPerPixel = length(dFdx(uv) * PictureSize());
    float shape = clamp((texel.a - field.x) / (texelsPerPixel * field.z + field.y + 0.0001) + 0.5, 0.0, 1.0);
    texel = field.x > 0.0 ? vec4(shape) : texel;
#endif
    return texel;
}
vec4 Picture() { return PictureOf(Sample(uv)); }
)glsl";

// Only the calls within a soft clip take the program that fades towards its edges: the software renderer would work the
// fade out for every fragment of every call, even where a uniform says there is none.
constexpr std::string_view FragmentMain = R"glsl(
#ifdef SOFT_CLIP
// A soft clip, in the framebuffer's pixels, and how far in from its edges the picture fades in, along each axis.
uniform vec4 softClip;
uniform vec2 clipSoftness;
float SoftClip()
{
    vec2 inside = min(gl_FragCoord.xy - softClip.xy, softClip.zw - gl_FragCoord.xy);
    vec2 fade = mix(vec2(1.0), clamp(inside / max(clipSoftness, vec2(0.0001)), 0.0, 1.0), step(0.0001, clipSoftness));
    return fade.x * fade.y;
}
void main() { fragment = Shade() * SoftClip(); }
#else
void main() { fragment = Shade(); }
#endif
)glsl";

// Both factors are premultiplied, so one product applies the vertex's colour and its opacity
// together.
constexpr std::string_view Plain = "vec4 Shade() { return Picture() * color; }\n";

// A tint of 0.5 in every channel is neutral: 2 * 0.5 - 1 = 0 adds nothing, and min(2 * 0.5, 1) = 1
// keeps the opacity. A channel at 1 lifts the art to full light, one at 0 takes it to black, and a
// tint alpha above 0.5 has no further effect.
constexpr std::string_view Flash = R"glsl(
uniform vec4 _TintColor;
vec4 Shade()
{
    vec4 art = Picture() * color;
    return vec4(clamp(art.rgb + (2.0 * _TintColor.rgb - 1.0) * art.a, 0.0, art.a), art.a) * min(2.0 * _TintColor.a, 1.0);
}
)glsl";

// The left half of a keyed page holds the art with its keys in black, the right half each key's share in one channel.
// Both are linear in the colours, so recolouring the filtered texels equals filtering recoloured ones.
constexpr std::string_view KeyColor = R"glsl(
uniform vec3 firstTarget, secondTarget, thirdTarget, tintAddend;
uniform vec4 tintFactor, effectTransform;
uniform float stone, effectStrength;
uniform sampler2D _MultiTexE;
// The light is laid over the picture's coordinates as they run over its whole page, and the shares lie half the page
// across, as it is stored.
uniform vec2 mainScale;
vec4 Shade()
{
    vec4 art = Sample(uv);
    art.rgb += mat3(firstTarget, secondTarget, thirdTarget) * Sample(uv + vec2(0.5 * mainScale.x, 0.0)).rgb;
    if (effectStrength > 0.0) {
        vec4 light = texture(_MultiTexE, fract(uv / mainScale * effectTransform.xy + effectTransform.zw));
        art.rgb = min(art.rgb + light.rgb * effectStrength * art.a, art.a);
    }
    art.rgb = min(art.rgb * tintFactor.rgb + tintAddend * art.a, art.a);
    art.rgb = mix(art.rgb, vec3(0.6 * Luminance(art.rgb) + 0.15 * art.a), stone);
    return art * tintFactor.a * color;
}
)glsl";

// Plain calls and calls with key colours of their own, drawn at once: each vertex says which of the two it is, and the
// same sums as theirs follow.
constexpr std::string_view Batched = R"glsl(
flat in vec4 firstKey, secondKey, thirdKey, keyFactor, keyAddend;
#ifdef KEY_COLOURS
// The one of the two pictures that holds every key colour's shares of the draw, and how far across from the art they
// lie there: half its page, as it is stored.
uniform sampler2D keyPage;
uniform float sharesOffset;
#endif
vec4 Shade()
{
    // Both ways are taken for every fragment, so the texel at `uv` is read once for both.
    vec4 art = Sample(uv);
#ifndef KEY_COLOURS
    return PictureOf(art) * color;
#else
    if (slot < 2u)
        return PictureOf(art) * color;
    art.rgb += mat3(firstKey.xyz, secondKey.xyz, thirdKey.xyz) * Read(keyPage, uv + vec2(sharesOffset, 0.0)).rgb;
    art.rgb = min(art.rgb * keyFactor.rgb + keyAddend.xyz * art.a, art.a);
    art.rgb = mix(art.rgb, vec3(0.6 * Luminance(art.rgb) + 0.15 * art.a), keyAddend.w);
    return art * keyFactor.a * color;
#endif
}
)glsl";

// Splits the colour into its part along the grey axis, which stays, and the rest, which turns
// around it. Hue 0, saturation 1 and value 1 change nothing, since cos 0 = 1 and sin 0 = 0.
// Saturation 0 leaves only the luminance. The last clamp is needed because a turned colour can
// leave the range from 0 to the alpha.
constexpr std::string_view Hsv = R"glsl(
uniform float _Hue, _Sat, _Val;
vec4 Shade()
{
    vec4 art = Picture() * color;
    // The hue is the angle around the grey axis of the colour cube.
    const vec3 axis = vec3(0.57735027);
    vec3 grey = axis * dot(axis, art.rgb);
    vec3 turned = grey + (art.rgb - grey) * cos(radians(_Hue)) + cross(axis, art.rgb) * sin(radians(_Hue));
    return vec4(clamp(mix(vec3(Luminance(turned)), turned, _Sat) * _Val, 0.0, art.a), art.a);
}
)glsl";

// Darker parts of the picture are covered first. Stretching `_Alpha` by the softness lets the wipe
// finish: at 1, even a white texel gives (1.05 - 1) / 0.05 = 1, and at 0 every texel is clamped to
// 0. With `hasPicture` at 0 the wipe becomes an even fade by `_Alpha`.
constexpr std::string_view Wipe = R"glsl(
uniform vec4 _Color;
uniform float _Alpha, hasPicture;
vec4 Shade()
{
    const float softness = 0.05;
    float wiped = clamp((_Alpha * (1.0 + softness) - Picture().r) / softness, 0.0, 1.0);
    return vec4(_Color.rgb, 1.0) * _Color.a * mix(_Alpha, wiped, hasPicture) * color;
}
)glsl";

// `place` runs from -1 to 1 across the mask and is then moved to 0 to 1 for the lookup. Beyond
// that square `inside` is 0, so the art vanishes there whatever the mask's edge texels hold. With
// the default range of zeros every fragment reads the middle of the mask.
constexpr std::string_view TextureMask = R"glsl(
uniform sampler2D _ClipTex;
uniform vec4 _ClipRange;
vec4 Shade()
{
    vec2 place = canvasPosition * _ClipRange.zw + _ClipRange.xy;
    float inside = step(max(abs(place.x), abs(place.y)), 1.0);
    return Picture() * color * inside * texture(_ClipTex, place * 0.5 + 0.5).a;
}
)glsl";

// Takes the stored texel and ignores the vertex colour, so the alpha passes through as it was,
// without being read as coverage.
constexpr std::string_view Grayscale = R"glsl(
uniform float _Offset;
vec4 Shade()
{
    vec4 image = Sample(uv);
    return vec4(vec3(Luminance(image.rgb) + _Offset), image.a);
}
)glsl";

constexpr std::string_view Pixelate = R"glsl(
uniform float _PixelSize, _Mode;
vec4 Shade()
{
    vec2 block = max(_PixelSize, 1.0) / targetSize;
    vec2 centre = (floor(uv / block) + 0.5) * block;
    vec2 reach = _Mode < 0.5 ? block * 0.25 : vec2(0.0);
    vec2 across = vec2(reach.x, -reach.y);
    return (Sample(centre + reach) + Sample(centre - reach) + Sample(centre + across) + Sample(centre - across)) * 0.25;
}
)glsl";

// Averages samples on the way from the fragment's place to the middle of the picture. Four samples
// at strength 0.2 lie 0, 0.05, 0.1 and 0.15 of the way. The clamp bounds the cost at 16 reads and
// keeps a count of 0 from dividing by zero.
constexpr std::string_view RadialBlur = R"glsl(
uniform float _SampleCount, _Strength;
vec4 Shade()
{
    float count = clamp(floor(_SampleCount), 1.0, 16.0);
    vec4 sum = vec4(0.0);
    for (float index = 0.0; index < count; ++index)
        sum += Sample(mix(uv, vec2(0.5), _Strength * index / count));
    return sum / count;
}
)glsl";

// The alpha factors Zero and One leave the target's stored alpha as it was, so light drawn into a
// render texture does not count as coverage.
constexpr Blend Light{BlendFactor::SourceAlpha, BlendFactor::One, BlendFactor::Zero, BlendFactor::One};
constexpr Blend Shadow{.sourceColor = BlendFactor::DestinationColor};
// Source times one plus target times zero: an image effect writes the whole picture, and nothing
// of the target's old content may show through.
constexpr Blend Replace{BlendFactor::One, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero};

// Built at the first call and constant from then on. Aliases keep pointers to its elements, so the
// vector must not grow or be reordered afterwards.
const std::vector<Shader>& AllShaders()
{
    // Each row gives a name, a body, a blend and the starting values of its properties. An empty
    // blend is the ordinary one, and a property that the body reads as a single float is still
    // given as a Vec4.
    static const std::vector<Shader> shaders{
        {Shader::DefaultName, Plain, {}, {}},
        {"Sprites/Additive", Flash, {}, {{"_TintColor", Vec4(0.5f)}}},
        {"Sprites/Glow", Plain, Light, {}},
        {"Sprites/Multiply", Plain, Shadow, {}},
        // The forms for pictures with a transparent background, which a multiplying blend would leave black: the
        // shadow lays its own darkness over what is behind it.
        {"Sprites/MultiplyRT", Plain, {}, {}},
        {"Mobile/Particles/Alpha Blended", Plain, {}, {}},
        {"Mobile/Particles/Alpha-BlendedRT", Plain, {}, {}},
        {Shader::KeyColorName, KeyColor, {}, {}},
        {"UI/Hsv", Hsv, {}, {{"_Hue", Vec4(0)}, {"_Sat", Vec4(1)}, {"_Val", Vec4(1)}}},
        {"UI/Wipe", Wipe, {}, {{"_Alpha", Vec4(0)}, {"_Color", Vec4(1)}}},
        {"UI/TextureMask", TextureMask, {}, {{"_ClipRange", Vec4(0)}}},
        {"Image/Grayscale", Grayscale, Replace, {{"_Offset", Vec4(0)}}},
        {"Image/Pixelate", Pixelate, Replace, {{"_PixelSize", Vec4(1)}, {"_Mode", Vec4(1)}}},
        {"Image/RadialBlur", RadialBlur, Replace, {{"_SampleCount", Vec4(1)}, {"_Strength", Vec4(0)}}},
    };
    return shaders;
}

// Both batched stages need these same lines: the slot and key outputs of the vertex stage and the
// matching fragment inputs depend on them.
std::string BatchedDefines()
{
    return fmt::format("#define BATCHED\n#define KEY_SETS {}\n", Shader::MostKeySets);
}

// Defines only what departs from the prelude's plain path. Vertex colours work the other way round
// from the rest: their absence is what adds a define.
std::string FormDefines(const ProgramForm& form)
{
    std::string defines;
    defines.append(form.withDistanceFields ? "#define DISTANCE_FIELDS\n" : "")
        .append(form.withVertexColors ? "" : "#define WHITE_VERTICES\n")
        .append(form.withSoftClip ? "#define SOFT_CLIP\n" : "");
    switch (form.alpha) {
    case TextureAlpha::Transparency:
        return defines.append("#define ALPHA_TRANSPARENCY\n");
    case TextureAlpha::Ignored:
        return defines.append("#define ALPHA_IGNORED\n");
    // Needs no define, because the prelude falls back to taking the alpha itself as coverage.
    case TextureAlpha::Coverage:
        break;
    }
    return defines;
}

// The transparent comparison lets `Find` search with a string_view without building a string.
std::map<std::string, const Shader*, std::less<>>& Aliases()
{
    static std::map<std::string, const Shader*, std::less<>> aliases;
    return aliases;
}

} // namespace

// The table comes before the aliases, so an alias that repeats a shader's own name is never
// reached. An unknown name throws instead of falling back to the default shader.
const Shader& Shader::Find(std::string_view name)
{
    if (const auto shader = std::ranges::find(AllShaders(), name, &Shader::name); shader != AllShaders().end())
        return *shader;
    if (const auto alias = Aliases().find(name); alias != Aliases().end())
        return *alias->second;
    throw Error("There is no shader \"{0}\"", name);
}

// The name is resolved at once, so it must already be known, or `Find` throws and no alias is
// added. An alias of an alias stores the shader itself and does not follow later changes. Adding
// the same alias again replaces its shader.
void Shader::AddAlias(std::string alias, std::string_view name)
{
    Aliases().insert_or_assign(std::move(alias), &Find(name));
}

// Takes no form, because the vertex source tests no define but BATCHED. One vertex stage therefore
// serves every unbatched fragment program.
std::string Shader::VertexProgram()
{
    return std::string(Header).append(VertexSource);
}

std::string Shader::BatchedVertexProgram()
{
    return std::string(Header).append(BatchedDefines()).append(VertexSource);
}

// Uses the shared batched body and no shader's own source, which is why it needs no instance. The
// defines must precede the prelude and the body that test them.
std::string Shader::BatchedFragmentProgram(const BatchedForm& batched)
{
    return std::string(Header)
        .append(BatchedDefines())
        .append(batched.withKeyColors ? "#define KEY_COLOURS\n" : "")
        .append(batched.withSecondPage ? "#define SECOND_PAGE\n" : "")
        .append(FormDefines(batched.form))
        .append(FragmentPrelude)
        .append(Batched)
        .append(FragmentMain);
}

// The shader's source stands between the two shared parts because it calls the prelude's helpers
// and must define `Shade` before main uses it.
std::string Shader::FragmentProgram(const ProgramForm& form) const
{
    return std::string(Header).append(FormDefines(form)).append(FragmentPrelude).append(source).append(FragmentMain);
}

} // namespace Engine
