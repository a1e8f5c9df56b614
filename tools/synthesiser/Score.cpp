/*
 * Reads a description into a list of notes with absolute times in seconds. The text is split into
 * statements, which one ScoreReader runs in order while it keeps the tempo, meter, transposition
 * and chords. These affect only the statements after them, and they carry over into and out of
 * included files. Notes are written in beats and converted as they are added, so a later change of
 * tempo does not move them.
 */
#include "synthesiser/Score.h"

#include "engine/core/Error.h"
#include "synthesiser/Harmony.h"
#include "synthesiser/Instrument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <span>
#include <sstream>

namespace Synthesiser {
namespace {
using namespace Engine;
using Words = std::span<const std::string>;

// Absorbs rounding in sums of beats, such as repeated thirds.
constexpr double Tolerance = 1e-6;
constexpr double LongestSeconds = 300;
// Comes to 32 samples at SampleRate, so neither a note nor a loop rounds to nothing.
constexpr double ShortestSeconds = 0.001;

/// A decimal or a fraction such as 1/3.
double ParseNumber(std::string_view text)
{
    // The lower bound keeps a zero denominator from giving infinity: 1/0 becomes 1000000.
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos)
        return ParseNumber(text.substr(0, slash)) / std::max(ParseNumber(text.substr(slash + 1)), Tolerance);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "2x" fails. from_chars accepts "inf" and "nan", hence the
    // last test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw Error("\"{0}\" is not a number", text);
    return value;
}

/// Cuts `mark` and what follows it off the text, and returns what followed.
std::optional<std::string_view> CutSuffix(std::string_view& text, char mark)
{
    // The last mark counts, and without one the text stays as it is. Cutting '*' off "1:2*3"
    // returns "3" and leaves "1:2".
    const std::size_t position = text.rfind(mark);
    if (position == std::string_view::npos)
        return std::nullopt;
    const std::string_view suffix = text.substr(position + 1);
    text = text.substr(0, position);
    return suffix;
}

// The line is the one on which the statement starts, even for a mistake in a continuation. There
// is at least one word, which ReadFile relies on when it takes the first as the keyword.
struct Statement {
    int line = 0;
    std::vector<std::string> words;
};

/// One statement a line; an indented line continues the one before it.
std::vector<Statement> SplitIntoStatements(const std::string& text)
{
    std::vector<Statement> statements;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream stream(line);
        const std::vector<std::string> words(std::istream_iterator<std::string>(stream), {});
        // Blank lines and comments are counted but do not end a statement, so an indented line
        // after them still continues it. A '#' later in a line is an ordinary word.
        if (words.empty() || words.front().starts_with('#'))
            continue;
        if (!line.starts_with(' ') || statements.empty())
            statements.push_back({number, {}});
        std::ranges::copy(words, std::back_inserter(statements.back().words));
    }
    return statements;
}

/// How one line of notes is played, and how far it has come. Times are in beats.
struct Track {
    void SetOption(std::string_view option)
    {
        static const std::map<std::string_view, double Track::*> options = {
            {"at", &Track::beat},   {"step", &Track::step},   {"hold", &Track::hold},
            {"gain", &Track::gain}, {"swell", &Track::swell}, {"octave", &Track::octave},
        };
        // This also shortens `option` to its name, so it must come before the lookup: "hold=1/2"
        // leaves "hold" and gives 0.5. The caller makes sure that there is an equals sign.
        const double value = ParseNumber(*CutSuffix(option, '='));
        if (!options.contains(option))
            throw Error("There is no option \"{0}\"", option);
        this->*options.at(option) = value;
    }

    const Instrument* instrument = nullptr;
    double beat = 0;
    // The beats that a note of length 1 takes.
    double step = 1;
    // The part of its beats for which a note sounds; above 1 it overlaps the next.
    double hold = 0.9;
    double gain = 1;
    // The factor that the gain approaches towards the end of a phrase.
    double swell = 1;
    // Applies to chord tones only.
    double octave = 3;
};

class ScoreReader {
public:
    explicit ScoreReader(Score& score) : score(score) {}

    void ReadFile(const Files::Path& file)
    {
        // This also stops a file that includes itself, directly or through others. Paths are
        // compared as text, which is why both callers normalise them first.
        if (std::ranges::count(score.sources, file) > 0)
            throw Error("{0} is included twice", file.string());
        score.sources.push_back(file);
        for (const auto& [line, words] : SplitIntoStatements(Files::Read(file))) {
            try {
                Run(words.front(), Words(words).subspan(1), file.parent_path());
            } catch (const Error& error) {
                // A mistake in an included file collects a prefix at each level, so the message
                // shows the whole chain of includes.
                throw Error("{0}:{1}: {2}", file.string(), line, error.what());
            }
        }
    }

private:
    void Run(const std::string& keyword, Words arguments, const Files::Path& folder)
    {
        // The map points into this reader and its score, so it cannot be static. Room and peak
        // belong to the whole score, where the last value wins.
        const std::map<std::string_view, double*> settings = {
            {"tempo", &tempo},
            {"meter", &meter},
            {"transpose", &transposition},
            {"room", &score.room},
            {"peak", &score.peakDecibels},
        };
        if (settings.contains(keyword) && arguments.size() == 1)
            *settings.at(keyword) = ParseNumber(arguments[0]);
        else if (keyword == "include" && arguments.size() == 1)
            ReadFile((folder / arguments[0]).lexically_normal());
        else if (keyword == "loop" && arguments.size() == 2)
            SetLoop(ParseNumber(arguments[0]), ParseNumber(arguments[1]));
        else if (keyword == "chords")
            SetChords(arguments);
        else if (keyword == "play" && arguments.size() > 1)
            Play(arguments);
        else if (keyword == "repeat" && arguments.size() > 1)
            Repeat(arguments);
        else
            throw Error("\"{0}\" with {1} arguments is not a statement", keyword, arguments.size());
    }

    double Seconds(double beats) const
    {
        // At a tempo of 120, 3 beats last 1.5 seconds. The negated test below also rejects the NaN
        // that 0 beats at a tempo of 0 give.
        const double seconds = beats * 60 / tempo;
        if (!(seconds >= 0 && seconds <= LongestSeconds))
            throw Error("A sound lies between 0 and {0} seconds", LongestSeconds);
        return seconds;
    }

    void SetLoop(double firstBeat, double endBeat)
    {
        score.loop = {Seconds(firstBeat), Seconds(endBeat)};
        if (score.loop->end - score.loop->start < ShortestSeconds)
            throw Error("The loop is empty");
    }

    void SetChords(Words symbols)
    {
        chords = std::vector<Chord>(symbols.begin(), symbols.end());
        // Each chord lasts one bar, so four chords in a meter of 4 make a loop of 16 beats. The
        // meter must be set before.
        SetLoop(0, static_cast<double>(chords.size()) * meter);
    }

    /// Takes the instrument and its options off the front of the words.
    static Track StartTrack(Words& words)
    {
        Track track{.instrument = &Instrument::Named(words.front())};
        // Options end at the first word without an equals sign; what is left in `words` are the
        // notes.
        for (words = words.subspan(1); !words.empty() && words[0].find('=') != std::string::npos;
             words = words.subspan(1))
            track.SetOption(words.front());
        return track;
    }

    void Play(Words words)
    {
        Track track = StartTrack(words);
        AddPhrase(track, words);
    }

    void Repeat(Words words)
    {
        Track track = StartTrack(words);
        if (!score.loop)
            throw Error("\"repeat\" fills the loop, so \"loop\" or \"chords\" comes first");
        // The last round may run past the loop's end, where Render folds it back: a phrase of 6
        // beats in a loop of 16 starts at 0, 6 and 12 and ends at 18. AddPhrase throws unless the
        // beat moves on, so this ends. The tolerance prevents an extra round when rounding leaves
        // the beat just short of the end.
        while (Seconds(track.beat) < score.loop->end - Tolerance)
            AddPhrase(track, words);
    }

    void AddPhrase(Track& track, Words words)
    {
        const double firstBeat = track.beat;
        const std::size_t firstNote = score.notes.size();
        for (const std::string& word : words) {
            if (word == "|")
                CheckBarLine(track.beat);
            else
                AddWord(track, word);
        }
        // Bar lines alone do not move the beat, but rests do, so a phrase of rests is accepted.
        // The division by `length` below needs this too.
        if (track.beat <= firstBeat)
            throw Error("There are no notes");

        const double start = Seconds(firstBeat);
        const double length = Seconds(track.beat) - start;
        // The swell waits until the phrase's length is known. With a swell of 3, a note halfway
        // through has its gain doubled. Each round of a repeat swells anew.
        for (Score::Note& note : std::span(score.notes).subspan(firstNote))
            note.gain *= std::lerp(1.0, track.swell, (note.start - start) / length);
    }

    void CheckBarLine(double beat) const
    {
        // The remainder is the signed distance to the nearest bar, so both 3.9999999 and 4.0000001
        // pass in a meter of 4. Bars count from beat 0 of the score, not from the start of the
        // phrase.
        if (std::abs(std::remainder(beat, meter)) > Tolerance)
            throw Error("A bar line falls on beat {0}, which does not end a bar", beat);
    }

    /// TONES[:STEPS][*TIMES], where TONES is a rest or tones joined by plus signs.
    void AddWord(Track& track, std::string_view word)
    {
        // Suffixes come off from the end, so '*' has to go before ':'. With a step of 0.5,
        // "1+3:2*4" is four chords of one beat each.
        const double times = ParseNumber(CutSuffix(word, '*').value_or("1"));
        const double beats = ParseNumber(CutSuffix(word, ':').value_or("1")) * track.step;
        // Checks the shorter of the note's beats and its sounding time.
        if (Seconds(beats * std::min(track.hold, 1.0)) < ShortestSeconds)
            throw Error("The note {0} has no length", word);
        // Called only for its check: a huge repeat count fails here, before its notes fill the
        // memory.
        Seconds(track.beat + beats * times);

        for (int time = 0; time < times; ++time, track.beat += beats) {
            std::string_view tones = word;
            // Tones come off from the back: "1+3+5" adds 5 and 3 here and leaves 1 for below. The
            // beat stays put meanwhile, so they start together.
            while (const auto tone = CutSuffix(tones, '+'))
                AddTone(track, *tone, beats);
            if (tones != "-")
                AddTone(track, tones, beats);
        }
    }

    void AddTone(const Track& track, std::string_view tone, double beats)
    {
        // "1>5" slides from 1 to 5. Without a target both pitches are the same, and the note stays
        // level.
        const auto slideTarget = CutSuffix(tone, '>');
        score.notes.push_back({
            .instrument = track.instrument,
            .start = Seconds(track.beat),
            .length = Seconds(beats * track.hold),
            .pitch = PitchOf(tone, track),
            .endPitch = PitchOf(slideTarget.value_or(tone), track),
            .gain = track.gain,
        });
    }

    double PitchOf(std::string_view tone, const Track& track) const
    {
        // A single digit from 1 to 9 is a chord tone; everything else is left to ParsePitch.
        const bool isChordTone = tone.size() == 1 && tone.front() >= '1' && tone.front() <= '9';
        if (!isChordTone)
            return ParsePitch(tone) + transposition;
        if (chords.empty())
            throw Error("The chord tone {0} needs \"chords\" before it", tone);
        // The chords repeat bar by bar: with four of them in a meter of 4, beat 20 is in bar 5 and
        // takes the second. The tolerance lifts a beat just short of a bar line into the next bar.
        // A slide's target uses the chord at the note's start.
        const Chord& chord = chords[static_cast<std::size_t>(track.beat / meter + Tolerance) % chords.size()];
        return chord.Tone(tone.front() - '0', static_cast<int>(track.octave)) + transposition;
    }

    Score& score;
    double tempo = 60;
    double meter = 4;
    double transposition = 0;
    std::vector<Chord> chords;
};
} // namespace

Score Score::Read(const Files::Path& file)
{
    Score score;
    ScoreReader(score).ReadFile(file.lexically_normal());
    // Tested on the finished score, so an included file may hold settings alone.
    if (score.notes.empty())
        throw Error("{0}: there are no notes", file.string());
    return score;
}
} // namespace Synthesiser
