/*
 * Turns children, a width and perhaps a height into frames measured from the top left. Arrange
 * picks a routine by the layout kind, and each settles the widths before the heights, because the
 * height of a child depends on its width. Lengths that share an axis pass through Shrink, Grow and
 * LineUp, while a child that has an axis to itself goes through FitInto or ScrollIn. Rows, grids,
 * stacks and pages collect their lines in a Placement through AddLine; a column builds its frames
 * directly.
 */
#include "engine/ui/layout/Arrangement.h"

#include "engine/ui/RectTransform.h"

#include <numeric>

// Every length here includes the child's margins.
namespace Engine {

namespace {

/// Rounding must not push the last child of a line that fits exactly into the next one.
constexpr float Tolerance = 0.01f;

/// A stretch of one axis.
struct Extent {
    float start = 0;
    float length = 0;
};

Rect FrameOf(Extent horizontal, Extent vertical)
{
    return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}

float WidthOf(RectTransform& child)
{
    return child.PreferredWidth() + child.Margin().Total().x;
}

// The child is asked without its margins: at a width of 100 with 10 on either side it answers for
// 80. The clamp keeps margins wider than the room from asking for a negative width.
float HeightOf(RectTransform& child, float width)
{
    const Vec2 margins = child.Margin().Total();
    return child.PreferredHeight(std::max(0.0f, width - margins.x)) + margins.y;
}

// The limits hold for the child without its margins, so these come off first and are put back
// afterwards.
float Constrained(const RectTransform& child, Axis axis, float length)
{
    const float margins = child.Margin().Total()[axis];
    return child.Constrain(axis, length - margins) + margins;
}

// A fixed size beats a grow weight, so such a child counts with those that keep their length.
float GrowOf(const RectTransform& child, Axis axis)
{
    return child.FixedSize(axis) ? 0 : child.Grow();
}

float WidestOf(Rectangles children)
{
    float widest = 0;
    for (const auto& child : children)
        widest = std::max(widest, WidthOf(*child));
    return widest;
}

// The check for more than one also keeps the unsigned `count - 1` from wrapping around at zero.
float GapsBetween(std::size_t count, float gap)
{
    return count > 1 ? gap * static_cast<float>(count - 1) : 0;
}

float Sum(const std::vector<float>& lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), 0.0f);
}

/// Fits a child that asks for `natural` into room that it has to itself on this axis.
Extent FitInto(Extent room, RectTransform& child, Axis axis, float natural, Align parentAlign)
{
    // The child's own alignment wins over that of the parent.
    const Align align = child.AlignSelf().value_or(parentAlign);
    const bool resists = child.ResistsStretching(axis);
    // Without stretching, a child of flexible size is cut down to the room horizontally, but
    // vertically only if it resists stretching or yields. Others keep their natural length, even
    // where it sticks out of the room.
    float length = natural;
    if (align == Align::Stretch && !resists)
        length = Constrained(child, axis, room.length);
    else if (!child.FixedSize(axis) && (axis == AxisX || resists || child.Yields(axis)))
        length = Constrained(child, axis, std::min(natural, room.length));

    // A child that is to stretch but stays shorter is centred. With a room of 100 from 20 and a
    // length of 60, the start is 20, 40 or 60 for start, centre and end.
    const float share = align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
    return {room.start + (room.length - length) * share, length};
}

/// The same in a window that scrolls along the axis: the child starts at the start and is as long as it likes.
Extent ScrollIn(Extent room, RectTransform& child, Axis axis, float natural)
{
    // A child that does not resist still fills at least the visible room, so a short one leaves no
    // gap at the end.
    return {room.start, child.ResistsStretching(axis) ? natural : std::max(natural, room.length)};
}

/// Takes what is too much from the longest of the children that can give way, so that short labels stay whole.
void Shrink(Rectangles children, Axis axis, float room, std::vector<float>& lengths)
{
    // Children that cannot give way keep their lengths, which come off the room first. Vertically
    // only those that grow or yield give way; horizontally also those that do not resist
    // stretching.
    std::vector<std::size_t> flexible;
    for (std::size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[index];
        if (GrowOf(child, axis) > 0 || child.Yields(axis) || (axis == AxisX && !child.ResistsStretching(axis)))
            flexible.push_back(index);
        else
            room -= lengths[index];
    }
    // Find the longest length that they may all keep. Limits make that awkward to solve, and easy to search for.
    const auto cut = [&](std::size_t index, float cap) {
        // The limits have the last word, so a child may stay longer than the cap.
        return Constrained(*children[index], axis, std::min(lengths[index], cap));
    };
    // With a room of 100 and lengths of 80, 40 and 20, a cap of 50 gives 110 and is too long, 25
    // gives 70 and fits, and the search closes in on 40, where only the longest has lost anything.
    float fits = 0;
    float tooLong = room;
    // Every step halves the interval, so as many steps as a float has binary digits narrow it to
    // about the precision of the type.
    for (int step = 0; step < std::numeric_limits<float>::digits; ++step) {
        const float cap = std::midpoint(fits, tooLong);
        float total = 0;
        for (const std::size_t index : flexible)
            total += cut(index, cap);
        (total <= room ? fits : tooLong) = cap;
    }
    // The lower bound is the one to use, as the upper one is a cap that was found too long.
    for (const std::size_t index : flexible)
        lengths[index] = cut(index, fits);
}

/// Shares what the others leave among the children that grow.
void Grow(Rectangles children, Axis axis, float room, std::vector<float>& lengths)
{
    // The lengths that growing children came with are replaced, not added to; only those of the
    // others reduce the room.
    std::vector<std::size_t> growing;
    float weights = 0;
    for (std::size_t index = 0; index < children.size(); ++index) {
        if (const float weight = GrowOf(*children[index], axis); weight > 0) {
            growing.push_back(index);
            weights += weight;
        } else {
            room -= lengths[index];
        }
    }
    // Room and weights are captured by reference, so the shares change as children are settled
    // below.
    const auto shareOf = [&](std::size_t index) { return room * children[index]->Grow() / weights; };
    const auto isAtALimit = [&](std::size_t index) {
        return std::abs(Constrained(*children[index], axis, shareOf(index)) - shareOf(index)) > Tolerance;
    };
    while (!growing.empty()) {
        // Children whose limits change their share go first, one at a time, because each alters
        // what is left for the rest. With a room of 300 and three equal weights, one limited to 60
        // leaves 240, and the other two get 120 each instead of 100. Once no limit interferes,
        // settling any child leaves the shares of the others as they were.
        const auto limited = std::ranges::find_if(growing, isAtALimit);
        const auto next = limited != growing.end() ? limited : growing.end() - 1;
        lengths[*next] = Constrained(*children[*next], axis, shareOf(*next));
        room -= lengths[*next];
        weights -= children[*next]->Grow();
        growing.erase(next);
    }
}

/// Puts lengths one after the other.
std::vector<Extent> LineUp(const std::vector<float>& lengths, float room, float gap, Justify justify)
{
    // This is negative when the children overflow. Centring then lets them stick out on both sides
    // and `End` at the start, while the other modes pack them from the start.
    const float spare = room - Sum(lengths) - GapsBetween(lengths.size(), gap);
    const auto count = static_cast<float>(lengths.size());
    float start = 0;
    if (justify == Justify::Center || justify == Justify::End) {
        start = justify == Justify::Center ? spare / 2 : spare;
    } else if (justify == Justify::Between && spare > 0 && count > 1) {
        gap += spare / (count - 1);
    } else if (justify == Justify::Evenly && spare > 0) {
        // The extra room is split into one part more than there are children. Two lengths of 20 in
        // a room of 100 without a gap leave 60, so they start at 20 and 60 with 20 free after the
        // last.
        start = spare / (count + 1);
        gap += start;
    }
    std::vector<Extent> extents;
    for (const float length : lengths) {
        extents.push_back({start, length});
        start += length + gap;
    }
    return extents;
}

/// Shares the length of a row or column out among children that ask for `lengths`.
std::vector<Extent> Distribute(const Arrangement& arrangement, Rectangles children, Axis axis, float room,
                               std::vector<float> lengths)
{
    const float gap = arrangement.gap[axis];
    const float usable = room - GapsBetween(children.size(), gap);
    if (Sum(lengths) > usable + Tolerance)
        Shrink(children, axis, usable, lengths);
    // This must follow the shrinking, since growing children divide what the final lengths of the
    // others leave.
    Grow(children, axis, usable, lengths);
    return LineUp(lengths, room, gap, arrangement.justify);
}

/// Adds a line of children, whose horizontal extents are settled, below what is placed so far.
void AddLine(Placement& placement, const Arrangement& arrangement, Rectangles children,
             const std::vector<Extent>& columns, std::optional<float> height, Align align)
{
    // The gap goes only between lines, so the first one starts at the top. Whether frames exist
    // already tells which case it is.
    Extent line{placement.frames.empty() ? 0 : placement.height + arrangement.gap.y, height.value_or(0)};
    // Without a given height the line is as tall as its tallest child at its settled width.
    for (std::size_t index = 0; index < children.size() && !height; ++index)
        line.length = std::max(line.length, HeightOf(*children[index], columns[index].length));

    for (std::size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[index];
        const float natural = HeightOf(child, columns[index].length);
        const Extent vertical =
            arrangement.scrolls.y ? ScrollIn(line, child, AxisY, natural) : FitInto(line, child, AxisY, natural, align);
        placement.frames.push_back(FrameOf(columns[index], vertical));
    }
    // The next line follows the height of this one, even if a child sticks out of it.
    placement.height = line.start + line.length;
}

/// How many of the children go into one line; at least one.
std::size_t CountThatFit(Rectangles children, float width, float gap)
{
    // The first child counts even if it is too wide, otherwise the loop in ArrangeRow would never
    // advance. With a width of 100, a gap of 10 and children of 40, 40 and 30, the sums are 40, 90
    // and 130, so two fit.
    std::size_t count = 1;
    for (float used = WidthOf(*children.front()); count < children.size(); ++count) {
        used += gap + WidthOf(*children[count]);
        if (used > width + Tolerance)
            break;
    }
    return count;
}

// A row that wraps ignores the given height: each line takes what its tallest child needs.
Placement ArrangeRow(const Arrangement& arrangement, Rectangles children, float width, std::optional<float> height)
{
    Placement placement;
    while (!children.empty()) {
        const Rectangles line =
            arrangement.wrap ? children.first(CountThatFit(children, width, arrangement.gap.x)) : children;
        std::vector<float> widths;
        for (const auto& child : line)
            widths.push_back(WidthOf(*child));
        AddLine(placement, arrangement, line, Distribute(arrangement, line, AxisX, width, std::move(widths)),
                arrangement.wrap ? std::nullopt : height, arrangement.align.value_or(Align::Center));
        children = children.subspan(line.size());
    }
    return placement;
}

Placement ArrangeColumn(const Arrangement& arrangement, Rectangles children, float width, std::optional<float> height)
{
    std::vector<Extent> across;
    std::vector<float> heights;
    for (const auto& child : children) {
        across.push_back(
            FitInto({0, width}, *child, AxisX, WidthOf(*child), arrangement.align.value_or(Align::Stretch)));
        heights.push_back(HeightOf(*child, across.back().length));
    }
    Placement placement;
    // Without a height there is nothing to share out, so growing children keep their natural
    // heights and `justify` has no effect.
    placement.height = height.value_or(Sum(heights) + GapsBetween(heights.size(), arrangement.gap.y));
    const std::vector<Extent> along = height ? Distribute(arrangement, children, AxisY, *height, heights)
                                             : LineUp(heights, placement.height, arrangement.gap.y, Justify::Start);
    for (std::size_t index = 0; index < children.size(); ++index)
        placement.frames.push_back(FrameOf(across[index], along[index]));
    return placement;
}

/// Adds a line of children, each in a cell of its own.
void AddCells(Placement& placement, const Arrangement& arrangement, Rectangles children, std::vector<Extent> cells,
              std::optional<float> height)
{
    const Align align = arrangement.align.value_or(Align::Stretch);
    // Only a stack lets its children be wider than their cells when it scrolls sideways; pages and
    // grid cells still fit them in.
    const bool scrollsFreely = arrangement.scrolls.x && arrangement.kind == LayoutKind::Stack;
    for (std::size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[index];
        cells[index] = scrollsFreely ? ScrollIn(cells[index], child, AxisX, WidthOf(child))
                                     : FitInto(cells[index], child, AxisX, WidthOf(child), align);
    }
    AddLine(placement, arrangement, children, cells, height, align);
}

std::vector<Extent> GridColumns(const Arrangement& arrangement, Rectangles children, float width)
{
    const float gap = arrangement.gap.x;
    float cell = arrangement.cell.x;
    int count = arrangement.columns;
    if (count <= 0) {
        cell = cell > 0 ? cell : WidestOf(children);
        // A number n of cells needs n cells and n - 1 gaps, hence the extra gap on top: a width of
        // 320 with cells of 100 and gaps of 10 gives 330 / 110, which is 3. The lower bound of the
        // divisor prevents a division by zero.
        count = std::max(1, FloorToInt((width + gap + Tolerance) / std::max(cell + gap, 1.0f)));
    } else if (cell <= 0) {
        // The columns share what the gaps leave: three in 320 with gaps of 10 get 100 each.
        cell = std::max(0.0f, width - GapsBetween(count, gap)) / static_cast<float>(count);
    }
    return LineUp(std::vector(count, cell), width, gap, arrangement.justify);
}

Placement ArrangeGrid(const Arrangement& arrangement, Rectangles children, float width)
{
    const std::vector<Extent> columns = GridColumns(arrangement, children, width);
    const auto height = arrangement.cell.y > 0 ? std::optional(arrangement.cell.y) : std::nullopt;
    Placement placement;
    while (!children.empty()) {
        // The last line may have fewer children than there are columns. As there is at least one
        // column, every round takes some children away.
        const Rectangles line = children.first(std::min(columns.size(), children.size()));
        AddCells(placement, arrangement, line, columns, height);
        children = children.subspan(line.size());
    }
    return placement;
}

/// A stack is a line whose cells coincide; pages are a line whose cells lie mostly out of view.
Placement ArrangeLayers(const Arrangement& arrangement, Rectangles children, float width, std::optional<float> height)
{
    std::vector<Extent> cells(children.size(), {0, width});
    if (arrangement.kind == LayoutKind::Pages) {
        const float page = arrangement.cell.x > 0 ? arrangement.cell.x : width;
        for (std::size_t index = 0; index < cells.size(); ++index) {
            // The page in view is centred and the others follow from their distance to it. With a
            // width of 400, pages of 300, a gap of 20 and page 1 in view, pages 0, 1 and 2 start
            // at -270, 50 and 370.
            const float distance = static_cast<float>(index) - arrangement.page;
            cells[index] = {(width - page) / 2 + distance * (page + arrangement.gap.x), page};
        }
    }
    Placement placement;
    AddCells(placement, arrangement, children, std::move(cells), height);
    return placement;
}

/// Children that grow end up in proportion, so the row must be wide enough for the one that needs most.
float NaturalRowWidth(const Arrangement& arrangement, Rectangles children)
{
    float width = GapsBetween(children.size(), arrangement.gap.x);
    float weights = 0;
    float widthPerWeight = 0;
    for (const auto& child : children) {
        if (const float weight = GrowOf(*child, AxisX); weight > 0) {
            weights += weight;
            // Weights of 1 and 2 with widths of 50 and 60 need 50 and 30 per unit. The larger
            // counts, so the row asks for 150 and Grow hands out 50 and 100.
            widthPerWeight = std::max(widthPerWeight, WidthOf(*child) / weight);
        } else {
            width += WidthOf(*child);
        }
    }
    return width + weights * widthPerWeight;
}

float NaturalGridWidth(const Arrangement& arrangement, Rectangles children)
{
    // Without a number of columns, the most room a grid could want is all children side by side.
    const std::size_t count = arrangement.columns > 0 ? arrangement.columns : children.size();
    const float cell = arrangement.cell.x > 0 ? arrangement.cell.x : WidestOf(children);
    return cell * static_cast<float>(count) + GapsBetween(count, arrangement.gap.x);
}

} // namespace

float NaturalWidth(const Arrangement& arrangement, Rectangles children)
{
    if (arrangement.kind == LayoutKind::Row)
        return NaturalRowWidth(arrangement, children);
    if (arrangement.kind == LayoutKind::Grid)
        return NaturalGridWidth(arrangement, children);
    // Columns, stacks and pages give their children the same horizontal room, so the widest one
    // decides.
    return WidestOf(children);
}

Placement Arrange(const Arrangement& arrangement, Rectangles children, float width, std::optional<float> height)
{
    // Without children the height is 0, even if one was given.
    if (children.empty())
        return {};
    switch (arrangement.kind) {
    case LayoutKind::Row:
        return ArrangeRow(arrangement, children, width, height);
    case LayoutKind::Column:
        return ArrangeColumn(arrangement, children, width, height);
    case LayoutKind::Grid:
        // A grid takes no height; its lines follow from the cell height or from the children.
        return ArrangeGrid(arrangement, children, width);
    case LayoutKind::Stack:
    case LayoutKind::Pages:
        break;
    }
    return ArrangeLayers(arrangement, children, width, height);
}

} // namespace Engine
