/*
 * Reads keyed curves from text and samples them at a moment. Parse collects the keys as written,
 * then gives times to those without one, and only then checks their order. Sampling relies on the
 * result: at least one key, and times that never fall. Both ways of sampling start from a binary
 * search for the first key later than the moment asked for.
 */
#include "engine/animation/Curve.h"

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

namespace {

// Can mark a key without a time because ParseClipTime refuses negative ones.
constexpr float Untimed = -1;
constexpr int MaxWidth = 4;

// Tells an easing from a value by its first letter: "OutBack" is an easing, while "true", "0.5"
// and "#ff0000" are values. The word must not be empty.
bool NamesEase(std::string_view word)
{
    return std::isalpha(static_cast<unsigned char>(word.front())) && !ParseBool(word);
}

std::vector<float> ParseNumbers(const std::vector<std::string>& words)
{
    std::vector<float> numbers;
    for (const std::string& word : words) {
        if (word.starts_with('#')) {
            Color color;
            ParseField(word, color);
            // A colour takes all four places, so AddKey refuses a key that has another number
            // beside it.
            numbers.insert(numbers.end(), {color.r, color.g, color.b, color.a});
        } else if (const auto flag = ParseBool(word)) {
            numbers.push_back(*flag ? 1.0f : 0.0f);
        } else {
            ParseField(word, numbers.emplace_back());
        }
    }
    return numbers;
}

} // namespace

void ParseField(std::string_view text, Curve& curve)
{
    curve = Curve::Parse(text);
}

float ParseClipTime(std::string_view text, float length)
{
    text = Trim(text);
    const bool isShare = text.ends_with('%');
    // The flag counts as 1 and cuts off the percent sign: "50%" of a length of 2 gives 50 / 100 *
    // 2 = 1.
    const auto number = ParseFloat(text.substr(0, text.size() - isShare));
    if (!number || *number < 0)
        throw Error("\"{0}\" is not a time.", text);
    return isShare ? *number / 100 * length : *number;
}

Curve::Curve(Vec4 value) : keys{{.value = value}} {}

Curve Curve::Parse(std::string_view text, float length, Ease ease)
{
    Curve curve;
    // A new curve already holds one key, which would otherwise stay in front of those read.
    curve.keys.clear();
    for (const std::string& key : Split(text, ";")) {
        if (!Trim(key).empty())
            curve.AddKey(key, length, ease);
    }
    if (curve.keys.empty())
        throw Error("A curve needs a key.");
    curve.SpreadUntimedKeys(length);
    // Equal times pass, and make the curve jump at that moment.
    if (!std::ranges::is_sorted(curve.keys, {}, &Key::time))
        throw Error("The keys of \"{0}\" are not in order of time.", text);
    return curve;
}

Vec4 Curve::At(float time) const
{
    const auto next = KeyAfter(time);
    if (next == keys.begin())
        return next->value;
    const Key& previous = *std::prev(next);
    if (next == keys.end())
        return previous.value;
    // The next key is strictly later than `time` and the previous one is not, so the divisor is
    // above 0 even where keys share a time. From 0 at 0 s to 10 at 2 s, a linear curve gives 2.5
    // at 0.5 s.
    return Lerp(previous.value, next->value, Eased(next->ease, (time - previous.time) / (next->time - previous.time)));
}

Vec4 Curve::SteppedAt(float time) const
{
    const auto next = KeyAfter(time);
    return (next == keys.begin() ? next : std::prev(next))->value;
}

void Curve::AddKey(std::string_view text, float length, Ease ease)
{
    Key key{.time = Untimed, .ease = ease};
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos)
        key.time = ParseClipTime(text.substr(0, colon), length);

    // Without a colon, npos + 1 wraps round to 0 and the whole text is read as the value.
    std::vector<std::string> words = SplitWords(text.substr(colon + 1));
    if (words.size() > 1 && NamesEase(words.back())) {
        key.ease = static_cast<Ease>(Detail::ParseEnumField(words.back(), EnumTableOf<Ease>()));
        words.pop_back();
    }

    const std::vector<float> numbers = ParseNumbers(words);
    const int count = static_cast<int>(numbers.size());
    // Single numbers mix with one wider count: keys of 1, 2 and 1 numbers pass, keys of 2 and 3 do
    // not.
    if (count == 0 || count > MaxWidth || (count > 1 && width > 1 && count != width))
        throw Error("The key \"{0}\" has the wrong number of values.", Trim(text));
    width = std::max(width, count);
    // The first number fills every place before the others overwrite theirs: "2 3" becomes 2 3 2
    // 2.
    key.value = Vec4(numbers.front());
    for (int axis = 1; axis < count; ++axis)
        key.value[axis] = numbers[axis];
    keys.push_back(key);
}

void Curve::SpreadUntimedKeys(float length)
{
    // A lone key is both first and last; as this test comes first, it gets time 0 and not
    // `length`.
    if (keys.front().time == Untimed)
        keys.front().time = 0;
    if (keys.back().time == Untimed)
        keys.back().time = length;

    // Both ends have times by now, so each run of untimed keys lies between two timed ones.
    // Between 0 and 3, two untimed keys get 1 and 2.
    for (auto from = keys.begin(), to = from + 1; to != keys.end(); ++to) {
        if (to->time == Untimed)
            continue;
        for (auto key = from + 1; key != to; ++key)
            key->time = Lerp(from->time, to->time, static_cast<float>(key - from) / static_cast<float>(to - from));
        from = to;
    }
}

std::vector<Curve::Key>::const_iterator Curve::KeyAfter(float time) const
{
    return std::ranges::upper_bound(keys, time, {}, &Key::time);
}

} // namespace Engine
