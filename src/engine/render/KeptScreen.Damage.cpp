// How a frame differs from the one before: its marks matched with the last frame's, and the boxes of what changed.

#include "engine/render/KeptScreen.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

/// Boxes that overlap are always merged; beyond this many, so are the two that waste the fewest pixels together.
constexpr std::size_t MostBoxes = 8;
/// Merging two boxes that waste fewer pixels than this costs less than drawing the calls in both once more.
constexpr std::int64_t NegligibleWaste = 4096;
/// With more boxes than these to sort out, before and after merging those that overlap, one around them all serves.
constexpr std::size_t MostRawBoxes = 1024;
constexpr std::size_t MostSortedBoxes = 48;
/// The largest table of the longest common run of two frames' marks.
constexpr std::size_t MostCommonCells = 1 << 16;
/// Beyond that, the most marks of the last frame that one match may pass over.
constexpr std::size_t FarthestSkip = 256;
/// Stretches of marks that changed in place up to this long are compared in full at once.
constexpr std::size_t ShortStretch = 64;
/// The most steps spent looking for covers over what changed.
constexpr std::size_t MostHidingSteps = std::size_t{1} << 22;

/// Replaces the boxes that overlap, one another or through others, by the box around them, until none overlap. Taken
/// from the left, a box joins the first box gathered so far that it overlaps, among those that reach past its left
/// edge, which in a crowd's hundreds of boxes are a few: a sweep costs a step or a few a box, where comparing each with
/// every box that began before it ended cost a step for most pairs of a crowd. A box that grew may overlap another
/// gathered beside it, so the sweep is made again until it joins none. What it gathers stays in order from the left.
void GatherOverlapping(std::vector<PixelBox>& boxes)
{
    std::vector<PixelBox> gathered;
    std::vector<std::size_t> reaching;
    std::ranges::stable_sort(boxes, {}, &PixelBox::x0);
    for (std::size_t before = 0; before != boxes.size();) {
        before = boxes.size();
        gathered.clear();
        reaching.clear();
        for (const PixelBox& box : boxes) {
            if (box.IsEmpty())
                continue;
            std::erase_if(reaching, [&](std::size_t place) { return gathered[place].x1 <= box.x0; });
            const auto into =
                std::ranges::find_if(reaching, [&](std::size_t place) { return gathered[place].Overlaps(box); });
            if (into != reaching.end()) {
                gathered[*into] = gathered[*into].Union(box);
            } else {
                reaching.push_back(gathered.size());
                gathered.push_back(box);
            }
        }
        boxes.swap(gathered);
    }
}

/// Cuts `hole` out of `box`: what is left, in up to four boxes that do not overlap, and how many there are.
std::size_t Subtract(const PixelBox& box, const PixelBox& hole, std::array<PixelBox, 4>& pieces)
{
    const PixelBox common = box.Intersection(hole);
    if (common.IsEmpty()) {
        pieces[0] = box;
        return 1;
    }
    std::size_t count = 0;
    const auto add = [&](const PixelBox& piece) {
        if (!piece.IsEmpty())
            pieces[count++] = piece;
    };
    add({box.x0, box.y0, box.x1, common.y0});
    add({box.x0, common.y1, box.x1, box.y1});
    add({box.x0, common.y0, common.x0, common.y1});
    add({common.x1, common.y0, box.x1, common.y1});
    return count;
}

} // namespace

void KeptScreen::Match(std::size_t old, std::size_t current)
{
    lastMatches[old] = current;
    matches[current] = old;
}

void KeptScreen::MatchBetween(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd)
{
    // A digest that comes once in each frame pairs its two marks for sure. Those pairs that keep their order split
    // the frames into short stretches, each compared in full: a frame in which a third of the marks change, between
    // others that stay, costs about as many steps as it has marks rather than their square.
    const auto sorted = [](std::span<const Mark> frame, std::size_t begin, std::size_t end,
                           std::vector<DigestAt>& order) {
        order.clear();
        for (std::size_t index = begin; index < end; ++index)
            order.emplace_back(frame[index].digest, index);
        std::ranges::sort(order);
    };
    sorted(lastMarks, oldBegin, oldEnd, lastOrder);
    sorted(marks, newBegin, newEnd, order);
    anchors.clear();
    for (std::size_t a = 0, b = 0; a < lastOrder.size() && b < order.size();) {
        const std::uint64_t digest = std::min(lastOrder[a].first, order[b].first);
        std::size_t aEnd = a;
        while (aEnd < lastOrder.size() && lastOrder[aEnd].first == digest)
            ++aEnd;
        std::size_t bEnd = b;
        while (bEnd < order.size() && order[bEnd].first == digest)
            ++bEnd;
        if (aEnd == a + 1 && bEnd == b + 1)
            anchors.emplace_back(lastOrder[a].second, order[b].second);
        a = aEnd;
        b = bEnd;
    }
    std::ranges::sort(anchors, {}, &std::pair<std::size_t, std::size_t>::second);

    // The longest run of them whose places in the last frame rise as well, by patience: `tails[length - 1]` is the
    // anchor that ends the best run of that length found so far, and each anchor remembers the one before it.
    tails.clear();
    previous.assign(anchors.size(), Unmatched);
    for (std::size_t index = 0; index < anchors.size(); ++index) {
        const auto place = std::ranges::lower_bound(tails, anchors[index].first, {},
                                                    [&](std::size_t tail) { return anchors[tail].first; });
        if (place != tails.begin())
            previous[index] = *(place - 1);
        if (place == tails.end())
            tails.push_back(index);
        else
            *place = index;
    }
    chosen.clear();
    for (std::size_t index = tails.empty() ? Unmatched : tails.back(); index != Unmatched; index = previous[index])
        chosen.push_back(index);

    std::size_t old = oldBegin;
    std::size_t current = newBegin;
    for (std::size_t place = chosen.size(); place-- > 0;) {
        const auto [anchorOld, anchorNew] = anchors[chosen[place]];
        MatchRange(old, anchorOld, current, anchorNew);
        Match(anchorOld, anchorNew);
        old = anchorOld + 1;
        current = anchorNew + 1;
    }
    MatchRange(old, oldEnd, current, newEnd);
}

bool KeptScreen::HaveOneInCommon(std::span<const Mark> before, std::span<const Mark> now)
{
    // Mostly they have none: each piece of a crowd that moves changes in place, and the table of the longest common
    // run of two such stretches would be filled for nothing.
    commonDigests.clear();
    for (const Mark& mark : before)
        commonDigests.push_back(mark.digest);
    std::ranges::sort(commonDigests);
    return std::ranges::any_of(
        now, [&](const Mark& mark) { return std::ranges::binary_search(commonDigests, mark.digest); });
}

void KeptScreen::MatchRange(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd)
{
    const std::span<const Mark> before = lastMarks;
    const std::span<const Mark> now = marks;
    for (; oldBegin < oldEnd && newBegin < newEnd && before[oldBegin].digest == now[newBegin].digest;
         ++oldBegin, ++newBegin)
        Match(oldBegin, newBegin);
    for (; oldBegin < oldEnd && newBegin < newEnd && before[oldEnd - 1].digest == now[newEnd - 1].digest;
         --oldEnd, --newEnd)
        Match(oldEnd - 1, newEnd - 1);
    const auto oldMiddle = before.subspan(oldBegin, oldEnd - oldBegin);
    const auto newMiddle = now.subspan(newBegin, newEnd - newBegin);
    const auto equal = [](const Mark& a, const Mark& b) { return a.digest == b.digest; };

    const std::size_t rows = oldMiddle.size() + 1;
    const std::size_t columns = newMiddle.size() + 1;
    if (oldMiddle.empty() || newMiddle.empty() || !HaveOneInCommon(oldMiddle, newMiddle)) {
        // Nothing more in common.
    } else if (rows * columns > MostCommonCells) {
        // Too long to compare in full: each mark is matched with the first equal one of the last frame after the
        // last match, unless that lies too far on. What is matched is common to both in order, though perhaps not
        // the longest such run.
        lastOrder.clear();
        for (std::size_t index = 0; index < oldMiddle.size(); ++index)
            lastOrder.emplace_back(oldMiddle[index].digest, index);
        std::ranges::sort(lastOrder);
        std::size_t next = 0;
        for (std::size_t column = 0; column < newMiddle.size(); ++column) {
            const auto equals = std::ranges::equal_range(lastOrder, newMiddle[column].digest, {}, &DigestAt::first);
            const auto found = std::ranges::lower_bound(equals, next, {}, &DigestAt::second);
            if (found == equals.end() || found->second - next > FarthestSkip)
                continue;
            Match(oldBegin + found->second, newBegin + column);
            next = found->second + 1;
        }
    } else {
        // The longest run of marks common to both, in order: what lies outside it changed.
        commonLengths.assign(rows * columns, 0);
        const auto length = [&](std::size_t row, std::size_t column) -> std::uint16_t& {
            return commonLengths[row * columns + column];
        };
        for (std::size_t row = oldMiddle.size(); row-- > 0;) {
            for (std::size_t column = newMiddle.size(); column-- > 0;) {
                length(row, column) = equal(oldMiddle[row], newMiddle[column])
                                          ? static_cast<std::uint16_t>(length(row + 1, column + 1) + 1)
                                          : std::max(length(row + 1, column), length(row, column + 1));
            }
        }
        std::size_t row = 0;
        std::size_t column = 0;
        while (row < oldMiddle.size() && column < newMiddle.size()) {
            if (equal(oldMiddle[row], newMiddle[column]))
                Match(oldBegin + row++, newBegin + column++);
            else if (length(row + 1, column) >= length(row, column + 1))
                ++row;
            else
                ++column;
        }
    }
}

void KeptScreen::FindDamage(const GlSurface& surface)
{
    const std::span<const Mark> before = lastMarks;
    const std::span<const Mark> now = marks;
    lastMatches.assign(before.size(), Unmatched);
    matches.assign(now.size(), Unmatched);
    MatchAll();
    const auto changed =
        static_cast<std::size_t>(std::ranges::count(lastMatches, Unmatched) + std::ranges::count(matches, Unmatched));
    FindCovers(surface, changed);
    const auto placesOfCovers = [](std::span<const Mark> frame, std::vector<std::size_t>& places) {
        places.clear();
        for (std::size_t index = 0; index < frame.size(); ++index) {
            if (!frame[index].cover.IsEmpty())
                places.push_back(index);
        }
    };
    placesOfCovers(before, lastCovering);
    placesOfCovers(now, covering);
    const bool mayHide = changed * (lastCovering.size() + covering.size()) <= MostHidingSteps;
    for (std::size_t index = 0; index < before.size(); ++index) {
        if (lastMatches[index] == Unmatched && !(mayHide && IsHidden(before, lastCovering, index)))
            AddDamage(before[index].box);
    }
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (matches[index] == Unmatched && !(mayHide && IsHidden(now, covering, index)))
            AddDamage(now[index].box);
    }
    MergeBoxes(damage);
}

void KeptScreen::MatchAll()
{
    const std::span<const Mark> before = lastMarks;
    const std::span<const Mark> now = marks;
    std::size_t begin = 0;
    std::size_t oldEnd = before.size();
    std::size_t newEnd = now.size();
    for (; begin < oldEnd && begin < newEnd && before[begin].digest == now[begin].digest; ++begin)
        Match(begin, begin);
    for (; oldEnd > begin && newEnd > begin && before[oldEnd - 1].digest == now[newEnd - 1].digest; --oldEnd, --newEnd)
        Match(oldEnd - 1, newEnd - 1);
    if (oldEnd != newEnd)
        return MatchBetween(begin, oldEnd, begin, newEnd);

    // As many marks in both: most frames change some pieces in place, among others that stay where they were. Equal
    // marks in the same place pair up, and only each stretch between them is searched, so a frame costs a step a mark.
    for (std::size_t index = begin; index < oldEnd;) {
        if (before[index].digest == now[index].digest) {
            Match(index, index);
            ++index;
            continue;
        }
        std::size_t end = index + 1;
        while (end < oldEnd && before[end].digest != now[end].digest)
            ++end;
        if (end - index > ShortStretch)
            MatchBetween(index, end, index, end);
        else if (end - index > 1)
            MatchRange(index, end, index, end);
        index = end;
    }
}

bool KeptScreen::IsHidden(std::span<const Mark> frame, std::span<const std::size_t> covering, std::size_t index)
{
    // Take a pixel that changed and the last mark of either frame that touches it and has no equal in the other. If a
    // mark over that one covered the pixel, it too would have no equal, being last; so it has one, and all that lies
    // over it, at that pixel, has one too, in the same order: the pixel could not have changed. So what changed shows
    // only in the boxes of marks that nothing covers.
    const PixelBox& box = frame[index].box;
    return box.IsEmpty() || std::any_of(std::ranges::upper_bound(covering, index), covering.end(),
                                        [&](std::size_t over) { return frame[over].cover.Contains(box); });
}

void KeptScreen::AddDamage(const PixelBox& box)
{
    if (!box.IsEmpty())
        damage.push_back(box);
}

void KeptScreen::MergeBoxes(std::vector<PixelBox>& boxes)
{
    const auto unionOfAll = [&] {
        PixelBox all;
        for (const PixelBox& box : boxes)
            all = all.Union(box);
        boxes.assign(1, all);
    };
    const auto remove = [&](std::size_t index, std::size_t& kept) {
        if (kept == boxes.size() - 1)
            kept = index;
        boxes[index] = boxes.back();
        boxes.pop_back();
    };
    // Cuts what overlaps a box out of the one of the two that falls into fewer pieces, so that no pixel is drawn
    // twice and none that did not change is drawn at all.
    const auto separate = [&](std::size_t from) {
        for (std::size_t other = 0; other < boxes.size();) {
            if (other == from || !boxes[from].Overlaps(boxes[other])) {
                ++other;
                continue;
            }
            std::array<PixelBox, 4> otherPieces;
            std::array<PixelBox, 4> fromPieces;
            const std::size_t otherCount = Subtract(boxes[other], boxes[from], otherPieces);
            const std::size_t fromCount = Subtract(boxes[from], boxes[other], fromPieces);
            const bool cutsFrom = fromCount < otherCount;
            const std::size_t cut = cutsFrom ? from : other;
            const std::span<const PixelBox> pieces =
                std::span(cutsFrom ? fromPieces : otherPieces).first(cutsFrom ? fromCount : otherCount);
            // A box cut away whole stays, empty, until all are apart.
            boxes[cut] = pieces.empty() ? PixelBox{} : pieces[0];
            if (pieces.size() > 1)
                boxes.insert(boxes.end(), pieces.begin() + 1, pieces.end());
            if (cutsFrom && pieces.empty())
                return;
            other = cutsFrom ? 0 : other + 1;
        }
    };
    // Takes into a box every box that overlaps it, so that no pixel is drawn twice.
    const auto absorb = [&](std::size_t into) {
        for (std::size_t other = 0; other < boxes.size();) {
            if (other == into || !boxes[into].Overlaps(boxes[other])) {
                ++other;
                continue;
            }
            boxes[into] = boxes[into].Union(boxes[other]);
            remove(other, into);
            other = 0;
        }
    };

    // Neighbours in the list that overlap, as the glyphs of a line of text do, are taken together first where that
    // wastes few pixels: it spares cutting each apart from the next.
    std::size_t count = 0;
    for (const PixelBox& box : boxes) {
        if (count > 0) {
            PixelBox& last = boxes[count - 1];
            const PixelBox both = last.Union(box);
            if (last.Overlaps(box) &&
                both.Area() - last.Area() - box.Area() + last.Intersection(box).Area() < NegligibleWaste) {
                last = both;
                continue;
            }
        }
        boxes[count++] = box;
    }
    boxes.resize(count);
    if (boxes.size() > MostRawBoxes)
        return unionOfAll();
    if (boxes.size() > MostSortedBoxes) {
        // Cutting so many apart would cost more than drawing the few pixels between those that overlap.
        GatherOverlapping(boxes);
    } else {
        for (std::size_t index = 0; index < boxes.size(); ++index)
            separate(index);
        std::erase_if(boxes, [](const PixelBox& box) { return box.IsEmpty(); });
    }
    if (boxes.size() > MostSortedBoxes)
        return unionOfAll();

    // Then the two that waste the fewest pixels together, while that is cheap or there are too many.
    for (;;) {
        std::size_t bestA = 0;
        std::size_t bestB = 0;
        std::int64_t bestWaste = -1;
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const std::int64_t waste = boxes[a].Union(boxes[b]).Area() - boxes[a].Area() - boxes[b].Area();
                if (bestWaste < 0 || waste < bestWaste) {
                    bestA = a;
                    bestB = b;
                    bestWaste = waste;
                }
            }
        }
        if (bestWaste < 0 || (boxes.size() <= MostBoxes && bestWaste >= NegligibleWaste))
            return;
        boxes[bestA] = boxes[bestA].Union(boxes[bestB]);
        remove(bestB, bestA);
        absorb(bestA);
    }
}

} // namespace Engine
