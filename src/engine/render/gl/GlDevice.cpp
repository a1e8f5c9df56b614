#include "engine/render/gl/GlDevice.h"

#include "engine/core/Time.h"
#include "engine/device/Window.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/VertexBatches.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace Engine {

namespace {

/// In the order of `BlendFactor`.
constexpr std::array<GLenum, 11> GlBlendFactors{GL_ZERO,
                                                GL_ONE,
                                                GL_DST_COLOR,
                                                GL_SRC_COLOR,
                                                GL_ONE_MINUS_DST_COLOR,
                                                GL_SRC_ALPHA,
                                                GL_ONE_MINUS_SRC_COLOR,
                                                GL_DST_ALPHA,
                                                GL_ONE_MINUS_DST_ALPHA,
                                                GL_SRC_ALPHA_SATURATE,
                                                GL_ONE_MINUS_SRC_ALPHA};

void SetBlend(const Blend& blend)
{
    const auto factor = [](BlendFactor value) { return GlBlendFactors[static_cast<std::size_t>(value)]; };
    // The shaders' colours are already multiplied by their alpha.
    const GLenum sourceColor = blend.sourceColor == BlendFactor::SourceAlpha ? GL_ONE : factor(blend.sourceColor);
    glBlendFuncSeparate(sourceColor, factor(blend.destinationColor), factor(blend.sourceAlpha),
                        factor(blend.destinationAlpha));
}

void Scissor(const PixelBox& box)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

void SetClip(const std::optional<Rect>& clip, Vec2 targetSize, const GlSurface& surface)
{
    if (!clip)
        return glDisable(GL_SCISSOR_TEST);
    Scissor(ClipPixels(*clip, targetSize, surface));
}

/// A soft clip fades what is drawn towards its edges, in the framebuffer's pixels; a hard one leaves it to the scissor.
bool HasSoftClip(const DrawList::Call& call)
{
    return call.clip && call.clipSoftness != Vec2(0);
}

/// For a program with a soft clip.
void SetClipSoftness(GlProgram& program, const DrawList::Call& call, Vec2 targetSize, const GlSurface& surface)
{
    if (!HasSoftClip(call))
        return;
    const PixelBox box = ClipPixels(*call.clip, targetSize, surface);
    program.Set("softClip", Vec4(box.x0, box.y0, box.x1, box.y1));
    program.Set("clipSoftness", Vec4(call.clipSoftness, 0, 0));
}

void SetRecolor(GlProgram& program, const DrawList::RecolorValues& values)
{
    program.Set("firstTarget", Vec4(values.targets[0], 0));
    program.Set("secondTarget", Vec4(values.targets[1], 0));
    program.Set("thirdTarget", Vec4(values.targets[2], 0));
    program.Set("tintFactor", values.factor);
    program.Set("tintAddend", Vec4(values.addend, 0));
    program.Set("stone", Vec4(values.stone));
    program.Set("effectStrength", Vec4(values.effect ? values.effectStrength : 0));
    if (!values.effect)
        return;
    constexpr int EffectUnit = 1;
    values.effect->Resident().Bind(EffectUnit);
    program.Set("_MultiTexE", Vec4(EffectUnit));
    program.Set("effectTransform", values.effectTransform);
}

/// One input of the vertex program, as a form of vertex holds it.
struct Attribute {
    GLint count;
    GLenum type;
    std::size_t offset;
};

/// The position, the texture coordinates, the colour and, for the whole form only, the distance field.
constexpr std::array<Attribute, 3> PackedAttributes{{{2, GL_FLOAT, offsetof(PackedVertex, position)},
                                                     {2, GL_UNSIGNED_SHORT, offsetof(PackedVertex, u)},
                                                     {4, GL_UNSIGNED_BYTE, offsetof(PackedVertex, color)}}};
constexpr std::array<Attribute, 4> WholeAttributes{{{2, GL_FLOAT, offsetof(WholeVertex, position)},
                                                    {2, GL_FLOAT, offsetof(WholeVertex, uv)},
                                                    {4, GL_UNSIGNED_BYTE, offsetof(WholeVertex, color)},
                                                    {3, GL_UNSIGNED_BYTE, offsetof(WholeVertex, field)}}};
constexpr GLuint FieldLocation = 3;
/// Where a whole vertex says which picture and key colours of a batched draw it takes.
constexpr GLuint SlotLocation = 4;

/// Points the vertex program's inputs at the vertices of a form, from the `firstVertex`-th on.
void DescribeVertices(bool packed, std::uint32_t firstVertex, unsigned packedBuffer, unsigned wholeBuffer)
{
    const std::span<const Attribute> attributes =
        packed ? std::span<const Attribute>(PackedAttributes) : std::span<const Attribute>(WholeAttributes);
    const std::size_t stride = packed ? sizeof(PackedVertex) : sizeof(WholeVertex);
    glBindBuffer(GL_ARRAY_BUFFER, packed ? packedBuffer : wholeBuffer);
    for (GLuint location = 0; location < attributes.size(); ++location) {
        const Attribute& attribute = attributes[location];
        // Texture coordinates are packed as whole steps, which the vertex program scales; colours are normalised.
        const GLboolean normalised = attribute.type == GL_UNSIGNED_BYTE;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.count, attribute.type, normalised, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(firstVertex * stride + attribute.offset));
    }
    // Without a distance field, the input reads as zeros. Only programs that batch calls read the slot, and only
    // from whole vertices.
    if (packed) {
        glDisableVertexAttribArray(FieldLocation);
        return glDisableVertexAttribArray(SlotLocation);
    }
    glEnableVertexAttribArray(SlotLocation);
    glVertexAttribIPointer(SlotLocation, 1, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                           reinterpret_cast<void*>(firstVertex * stride + offsetof(WholeVertex, slot)));
}

/// Whether a call can be drawn at once with its neighbours through the batched program: one of a plain picture or of
/// key colours alone.
bool IsBatchable(const DrawList::Call& call)
{
    return !call.material && (!call.recolor || !call.recolor->effect);
}

/// A set of key colours as the batched program reads it: three targets, the factor, the addend with the stone look.
void AppendKeySet(std::vector<Vec4>& sets, const DrawList::RecolorValues& values)
{
    sets.insert(sets.end(), {Vec4(values.targets[0], 0), Vec4(values.targets[1], 0), Vec4(values.targets[2], 0),
                             values.factor, Vec4(values.addend, values.stone)});
}

void Target(const GlSurface& surface)
{
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(surface.x, surface.y, surface.width, surface.height);
}

void MakeTexturesResident(const Material& material)
{
    for (const Material::Property& property : material.Properties()) {
        if (property.texture)
            property.texture->Resident();
    }
}

/// Uploading a texture, or catching up on a camera's target, uses the device too, so it cannot wait for the draw call.
void MakeTexturesResident(const RenderPass& pass)
{
    for (const DrawList::Call& call : pass.list.Calls()) {
        call.texture->Resident();
        if (call.recolor && call.recolor->effect)
            call.recolor->effect->Resident();
        if (call.material)
            MakeTexturesResident(*call.material);
    }
    for (const Ref<Material>& effect : pass.effects)
        MakeTexturesResident(*effect);
}

/// Covers the viewport with two triangles, from the vertices' numbers alone.
constexpr const char* CopyVertexProgram = R"(#version 300 es
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// Each pixel takes its texel as it is, from a picture of the surface's size whose bottom left is at `corner`.
constexpr const char* CopyFragmentProgram = R"(#version 300 es
precision highp float;
uniform highp sampler2D picture;
uniform vec2 corner;
out vec4 color;
void main()
{
    color = texelFetch(picture, ivec2(gl_FragCoord.xy - corner), 0);
}
)";

} // namespace

PixelBox PixelBox::Union(const PixelBox& other) const
{
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

PixelBox ClipPixels(const Rect& clip, Vec2 targetSize, const GlSurface& surface)
{
    const Vec2 scale = Vec2(surface.width, surface.height) / targetSize;
    const glm::ivec2 first(glm::round(clip.Min() * scale));
    const glm::ivec2 last(glm::round(clip.Max() * scale));
    return {surface.x + first.x, surface.y + first.y, surface.x + last.x, surface.y + last.y};
}

float TexelsPerPixel(const DrawList& list, const DrawList::Call& call, const GlSurface& surface)
{
    return std::sqrt(call.squaredShrink) * list.TargetSize().y / static_cast<float>(surface.height);
}

std::string GlDevice::Version() const
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "";
}

GlDevice& GlDevice::Get()
{
    // Never destroyed: at exit the driver may be gone first, and it frees everything with the process anyway.
    static GlDevice& device = *new GlDevice;
    return device;
}

GlDevice::GlDevice()
{
    Window::RequireGraphics();
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &packedBuffer);
    glGenBuffers(1, &wholeBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    hasBaseVertex = epoxy_is_desktop_gl()
                        ? epoxy_gl_version() >= 32
                        : epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_OES_draw_elements_base_vertex") ||
                              epoxy_has_gl_extension("GL_EXT_draw_elements_base_vertex");
}

void GlDevice::Clear(const GlSurface& surface, const Color& color)
{
    Target(surface);
    glEnable(GL_SCISSOR_TEST);
    glScissor(surface.x, surface.y, surface.width, surface.height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::Clear(const GlSurface& surface, const Color& color, std::span<const PixelBox> boxes)
{
    Target(surface);
    glClearColor(color.r, color.g, color.b, color.a);
    for (const PixelBox& box : boxes) {
        Scissor(box);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::BeginDrawing()
{
    const std::int64_t frame = Time::FrameCount();
    if (frame == drawingFrame)
        return;
    drawingFrame = frame;
    ++drawingFrames;
    const auto isIdle = [&](const auto& entry) { return drawingFrames - entry.second.lastDrawn > IdleDrawingFrames; };
    std::erase_if(programs, isIdle);
    std::erase_if(batchedPrograms, isIdle);
}

void GlDevice::LetIdleProgramsGo()
{
    const auto isIdle = [&](const auto& entry) { return entry.second.lastDrawn != drawingFrames; };
    std::erase_if(programs, isIdle);
    std::erase_if(batchedPrograms, isIdle);
}

void GlDevice::Execute(const RenderPass& pass, const GlSurface& surface, const PartialDraw* partial)
{
    BeginDrawing();
    Prepare(pass);
    if (pass.background) {
        if (partial)
            Clear(surface, *pass.background, partial->cleared);
        else
            Clear(surface, *pass.background);
    }
    if (!pass.list.Calls().empty())
        DrawCalls(pass.list, surface, partial);
    // An effect reads its neighbourhood, so a partial draw of a pass that has one would be wrong at the edges.
    for (const Ref<Material>& effect : partial ? std::span<const Ref<Material>>() : std::span(pass.effects))
        ApplyEffect(*effect, pass.list.TargetSize(), surface);
}

void GlDevice::Prepare(const RenderPass& pass)
{
    MakeTexturesResident(pass);
}

void GlDevice::Show(GlTexture& picture, const GlSurface& surface, std::span<const PixelBox> boxes)
{
    // A copy drawn with a program of ours rather than blitted: the software renderer compiles its blitter anew on
    // every start, which took longer than all else of the first frame, while it keeps our programs on the disk.
    if (!copyProgram) {
        copyProgram = std::make_unique<GlProgram>(CopyVertexProgram, CopyFragmentProgram);
        glGenVertexArrays(1, &copyVertexArray);
    }
    Target(surface);
    copyProgram->Use();
    copyProgram->Set("corner", Vec4(surface.x, surface.y, 0, 0));
    picture.Bind(0);
    glBindVertexArray(copyVertexArray);
    glDisable(GL_BLEND);
    for (const PixelBox& box : boxes) {
        Scissor({surface.x + box.x0, surface.y + box.y0, surface.x + box.x1, surface.y + box.y1});
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(vertexArray);
}

void GlDevice::Show(GlTexture& picture, const GlSurface& surface)
{
    const PixelBox whole{0, 0, picture.Width(), picture.Height()};
    Show(picture, surface, std::span(&whole, 1));
}

void GlDevice::Upload()
{
    const auto upload = [](GLenum target, unsigned buffer, auto values) {
        if (values.empty())
            return;
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(values.size_bytes()), values.data(), GL_STREAM_DRAW);
    };
    glBindVertexArray(vertexArray);
    upload(GL_ARRAY_BUFFER, packedBuffer, batches.Packed());
    upload(GL_ARRAY_BUFFER, wholeBuffer, batches.Whole());
    upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, batches.Indices());
    describedForm.reset();
}

void GlDevice::DrawBatches(GlProgram& program, VertexBatches::Span span)
{
    for (const VertexBatches::Batch& batch : batches.Batches().subspan(span.first, span.end - span.first)) {
        program.Set("uvStep", Vec4(batch.packed ? 1 / VertexBatches::UvSteps : 1));
        const auto firstIndex = reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint16_t));
        const auto indexCount = static_cast<GLsizei>(batch.indexCount);
        // Told the range of the indices, the driver need not read them all first to find which vertices to fetch,
        // and the software renderer fetches and shades only those: a few triangles of a long stretch, as a partial
        // draw makes of a crowd's call, cost their own vertices and not the whole stretch's.
        const GLuint firstVertex = batch.lowest;
        const GLuint lastVertex = batch.highest;
        // Pointing the inputs elsewhere makes the driver set its vertex fetching up again, so where it can, the
        // batch says where its vertices start instead.
        if (hasBaseVertex) {
            if (describedForm != batch.packed) {
                DescribeVertices(batch.packed, 0, packedBuffer, wholeBuffer);
                describedForm = batch.packed;
            }
            glDrawRangeElementsBaseVertex(GL_TRIANGLES, firstVertex, lastVertex, indexCount, GL_UNSIGNED_SHORT,
                                          firstIndex, static_cast<GLint>(batch.firstVertex));
        } else {
            DescribeVertices(batch.packed, batch.firstVertex, packedBuffer, wholeBuffer);
            glDrawRangeElements(GL_TRIANGLES, firstVertex, lastVertex, indexCount, GL_UNSIGNED_SHORT, firstIndex);
        }
    }
}

void GlDevice::DrawCalls(const DrawList& list, const GlSurface& surface, const PartialDraw* partial)
{
    Target(surface);
    const std::span<const DrawList::Call> calls = list.Calls();
    // What is drawn: every call whole, or the runs of a partial draw.
    const std::size_t itemCount = partial ? partial->runs.size() : calls.size();
    const auto callOf = [&](std::size_t item) { return partial ? partial->runs[item].call : item; };
    const auto trianglesOf = [&](std::size_t item) {
        if (partial) {
            const DrawRun& run = partial->runs[item];
            return partial->indices.subspan(run.firstIndex, run.indexCount);
        }
        return list.Indices().subspan(calls[item].firstIndex, calls[item].indexCount);
    };
    FormGroups(list, surface, partial, itemCount);
    batches.Begin(list.Vertices(), calls.size());
    for (Group& group : groups) {
        if (group.endItem - group.firstItem == 1) {
            group.span = batches.Add(callOf(group.firstItem), trianglesOf(group.firstItem));
            continue;
        }
        for (std::size_t item = group.firstItem; item < group.endItem; ++item) {
            const VertexBatches::Span span =
                batches.AddSlotted(callOf(item), trianglesOf(item), itemSlots[item], item != group.firstItem);
            group.span = item == group.firstItem ? span : VertexBatches::Span{group.span.first, span.end};
        }
    }
    Upload();

    // Runs of a call that hold no distance field, such as a plain piece among text, leave them out.
    const DrawList::Call* current = nullptr;
    bool currentFields = false;
    GlProgram* program = nullptr;
    std::optional<PixelBox> scissor;
    for (const Group& group : groups) {
        const DrawList::Call& call = calls[callOf(group.firstItem)];
        const bool withFields = batches.HasDistanceFields(group.span);
        if (group.endItem - group.firstItem > 1) {
            program = &SetUpGroup(list, group, call, surface, withFields);
            current = nullptr;
        } else if (&call != current || withFields != currentFields || !partial) {
            program = &SetUp(list, call, surface, withFields);
            current = &call;
            currentFields = withFields;
        }
        if (!partial) {
            SetClip(call.clip, list.TargetSize(), surface);
        } else if (const PixelBox& box = partial->runs[group.firstItem].box; box != scissor) {
            // Its box lies within its call's clip already. Neighbours within one damaged box share it.
            Scissor(box);
            scissor = box;
        }
        DrawBatches(*program, group.span);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::FormGroups(const DrawList& list, const GlSurface& surface, const PartialDraw* partial,
                          std::size_t itemCount)
{
    const std::span<const DrawList::Call> calls = list.Calls();
    const auto callOf = [&](std::size_t item) -> const DrawList::Call& {
        return calls[partial ? partial->runs[item].call : item];
    };
    groups.clear();
    keySets.clear();
    itemSlots.assign(itemCount, 0);
    std::vector<DrawList::RecolorValues>& sets = groupSets;
    for (std::size_t first = 0; first < itemCount;) {
        Group& group = groups.emplace_back(Group{.firstItem = first, .endItem = first + 1});
        const DrawList::Call& opening = callOf(first);
        if (!batching || itemCount < FewestBatchedItems || !IsBatchable(opening)) {
            first = group.endItem;
            continue;
        }
        sets.clear();
        group.firstSet = keySets.size() / KeySetVectors;
        std::size_t pageCount = 0;
        // Takes an item in, or leaves the group as it was and says no.
        const auto take = [&](std::size_t item) {
            const DrawList::Call& call = callOf(item);
            if (!IsBatchable(call) || !(call.blend == opening.blend) || call.clip != opening.clip ||
                call.clipSoftness != opening.clipSoftness ||
                (partial && partial->runs[item].box != partial->runs[first].box))
                return false;
            // Each picture is read with or without its reductions for all of the group.
            const float shrink = TexelsPerPixel(list, call, surface);
            const bool levels = call.texture->Resident().UsesLevelsFor(shrink);
            std::size_t page = 0;
            while (page < pageCount && group.pages[page] != call.texture.Get())
                ++page;
            if (page == pageCount && pageCount == group.pages.size())
                return false;
            // The program knows what the pictures' alpha means when it is compiled.
            if (page == pageCount && pageCount > 0 && call.texture->Alpha() != group.pages[0]->Alpha())
                return false;
            if (page < pageCount && group.pageLevels[page] != levels)
                return false;
            // The key colours' shares are read from one picture, so that each fragment reads them once.
            if (call.recolor && group.keyPage && *group.keyPage != page)
                return false;
            std::size_t set = 0;
            if (call.recolor) {
                set = std::ranges::find(sets, *call.recolor) - sets.begin();
                if (set == sets.size() && sets.size() == Shader::MostKeySets)
                    return false;
                if (set == sets.size())
                    sets.push_back(*call.recolor);
                ++set;
            }
            if (page == pageCount) {
                group.pages[page] = call.texture.Get();
                group.pageLevels[page] = levels;
                group.pageShrinks[page] = shrink;
                ++pageCount;
            }
            group.hasVertexColors |= call.hasVertexColors;
            if (call.recolor)
                group.keyPage = page;
            itemSlots[item] = static_cast<std::uint8_t>(page | set << 1);
            return true;
        };
        take(first);
        while (group.endItem < itemCount && take(group.endItem))
            ++group.endItem;
        for (const DrawList::RecolorValues& values : sets)
            AppendKeySet(keySets, values);
        group.setCount = sets.size();
        first = group.endItem;
    }
}

GlProgram& GlDevice::SetUpGroup(const DrawList& list, const Group& group, const DrawList::Call& opening,
                                const GlSurface& surface, bool withDistanceFields)
{
    Texture& firstPage = *group.pages[0];
    Texture& secondPage = group.pages[1] ? *group.pages[1] : firstPage;
    // A group of plain calls of one picture is what the plain program draws: its vertices' slots all name that picture
    // and no key colours, which the plain program leaves unread, and the sums are the same to the bit. So it takes no
    // batched program of its own, and the renderer compiles one program fewer for each such form.
    if (!group.pages[1] && group.setCount == 0) {
        static const Shader& plain = Shader::Find(Shader::DefaultName);
        GlProgram& program = UseProgram(plain,
                                        {.withDistanceFields = withDistanceFields,
                                         .withVertexColors = group.hasVertexColors,
                                         .withSoftClip = HasSoftClip(opening),
                                         .alpha = firstPage.Alpha()},
                                        list.TargetSize());
        SetClipSoftness(program, opening, list.TargetSize(), surface);
        GlTexture& resident = firstPage.Resident();
        resident.BindForShrink(group.pageShrinks[0], 0);
        program.Set("mainScale", Vec4(resident.UvScale(), 0, 0));
        SetBlend(opening.blend);
        return program;
    }
    // The calls of a group share their clip, and the meaning of their pictures' alpha.
    const BatchedForm key{.withKeyColors = group.setCount > 0,
                          .withSecondPage = group.pages[1] != nullptr,
                          .form = Drawn({.withDistanceFields = withDistanceFields,
                                         .withVertexColors = group.hasVertexColors,
                                         .withSoftClip = HasSoftClip(opening),
                                         .alpha = firstPage.Alpha()})};
    auto found = batchedPrograms.find(key);
    if (found == batchedPrograms.end())
        found =
            batchedPrograms.try_emplace(key, Shader::BatchedVertexProgram(), Shader::BatchedFragmentProgram(key)).first;
    found->second.lastDrawn = drawingFrames;
    GlProgram& program = found->second.program;
    program.Use();
    program.Set("targetSize", Vec4(list.TargetSize(), 0, 0));
    program.Set("secondPage", Vec4(1));
    SetClipSoftness(program, opening, list.TargetSize(), surface);
    if (group.keyPage)
        program.Set("keyPage", Vec4(static_cast<float>(*group.keyPage)));
    if (group.setCount > 0) {
        program.SetArray("keySets[0]",
                         std::span(keySets).subspan(group.firstSet * KeySetVectors, group.setCount * KeySetVectors));
    }
    GlTexture& secondResident = secondPage.Resident();
    GlTexture& firstResident = firstPage.Resident();
    secondResident.BindForShrink(group.pages[1] ? group.pageShrinks[1] : group.pageShrinks[0], 1);
    firstResident.BindForShrink(group.pageShrinks[0], 0);
    program.Set("mainScale", Vec4(firstResident.UvScale(), 0, 0));
    program.Set("secondScale", Vec4(secondResident.UvScale(), 0, 0));
    if (group.keyPage) {
        const GlTexture& keyResident = *group.keyPage == 0 ? firstResident : secondResident;
        program.Set("sharesOffset", Vec4(0.5f * keyResident.UvScale().x));
    }
    SetBlend(opening.blend);
    return program;
}

GlProgram& GlDevice::SetUp(const DrawList& list, const DrawList::Call& call, const GlSurface& surface,
                           bool withDistanceFields)
{
    static const Shader& plain = Shader::Find(Shader::DefaultName);
    static const Shader& keyColor = Shader::Find(Shader::KeyColorName);

    const Shader& shader = call.recolor ? keyColor : call.material ? call.material->GetShader() : plain;
    const float shrink = TexelsPerPixel(list, call, surface);
    GlProgram& program = UseProgram(shader,
                                    {.withDistanceFields = withDistanceFields,
                                     .withVertexColors = call.hasVertexColors,
                                     .withSoftClip = HasSoftClip(call),
                                     .alpha = call.texture->Alpha()},
                                    list.TargetSize());
    SetClipSoftness(program, call, list.TargetSize(), surface);
    // A material may ask for the key-colour shader without keys of its own: it then draws plainly, rather than in
    // the keys that the program's last recoloured call left in it.
    static const DrawList::RecolorValues Unkeyed{.factor = Vec4(1)};
    if (&shader == &keyColor)
        SetRecolor(program, call.recolor ? *call.recolor : Unkeyed);
    if (call.material) {
        program.Set("hasPicture", Vec4(call.hasPicture));
        program.Set("canvasFromPixels", call.canvasFromPixels);
        SetProperties(program, *call.material);
    }
    GlTexture& resident = call.texture->Resident();
    resident.BindForShrink(shrink);
    program.Set("mainScale", Vec4(resident.UvScale(), 0, 0));
    SetBlend(call.blend);
    return program;
}

void GlDevice::ApplyEffect(const Material& effect, Vec2 targetSize, const GlSurface& surface)
{
    if (!effectSource || effectSource->Width() != surface.width || effectSource->Height() != surface.height)
        effectSource = std::make_unique<GlTexture>(surface.width, surface.height, 1);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, effectSource->Surface().framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.framebuffer);
    glBlitFramebuffer(surface.x, surface.y, surface.x + surface.width, surface.y + surface.height, 0, 0, surface.width,
                      surface.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    // One triangle of twice the size covers the target without a seam.
    const std::array<Vertex, 3> corners{
        {{{0, 0}, {0, 0}}, {{2 * targetSize.x, 0}, {2, 0}}, {{0, 2 * targetSize.y}, {0, 2}}}};
    constexpr std::array<std::uint32_t, 3> Triangle{0, 1, 2};
    Target(surface);
    batches.Begin(corners, 1);
    const VertexBatches::Span span = batches.Add(0, Triangle);
    Upload();
    GlProgram& program =
        UseProgram(effect.GetShader(), {.withVertexColors = false, .alpha = TextureAlpha::Ignored}, targetSize);
    SetProperties(program, effect);
    effectSource->Bind(0);
    program.Set("mainScale", Vec4(effectSource->UvScale(), 0, 0));
    SetBlend(effect.GetShader().blend);
    DrawBatches(program, span);
}

GlProgram& GlDevice::UseProgram(const Shader& shader, const ProgramForm& form, Vec2 targetSize)
{
    const std::pair key(&shader, Drawn(form));
    auto found = programs.find(key);
    if (found == programs.end())
        found = programs.try_emplace(key, Shader::VertexProgram(), shader.FragmentProgram(key.second)).first;
    found->second.lastDrawn = drawingFrames;
    GlProgram& program = found->second.program;
    program.Use();
    program.Set("targetSize", Vec4(targetSize, 0, 0));
    return program;
}

ProgramForm GlDevice::Drawn(ProgramForm form) const
{
    // A plain picture's vertices are white and hold no distance field, so that it reads the same in either form.
    if (oneInputLayout || drawingFrames == 1) {
        form.withDistanceFields = true;
        form.withVertexColors = true;
    }
    return form;
}

void GlDevice::SetProperties(GlProgram& program, const Material& material)
{
    int nextUnit = 1;
    for (const Material::Property& property : material.Properties()) {
        if (property.texture) {
            property.texture->Resident().Bind(nextUnit);
            program.Set(property.name, Vec4(nextUnit++));
        } else {
            program.Set(property.name, property.value);
        }
    }
}

} // namespace Engine
