/*
 * Parses a line-based note text into a Song, and turns a Song into the bytes of a Standard MIDI
 * File. ParseNoteList hands track lines to ParseTrackLine and note lines to ParseNotes, whose
 * words go on to Duration and Key; a mistake found at any depth throws NoteListError with its
 * line. A track's length doubles as the position of its next note, and the current velocity
 * carries over from line to line. WriteMidi checks nothing itself and relies on the ranges the
 * parser enforces; it gathers timed events in a TrackWriter per track, which sorts them and writes
 * the chunk.
 */
#include "tools/midigen/NoteList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace midigen {

namespace {

// 480 ticks divide evenly into every value Duration accepts, down to the sixteenth triplet: 480 /
// 4 * 2 / 3 = 80. Another resolution could bring rounding, and tracks would then differ in length.
constexpr int kQuarter = Song::kTicksPerQuarter;

// Keeps empty parts, so "a++b" gives three and an empty text gives one. Callers can thus read the
// first part unasked and reject empty ones themselves.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (true) {
        auto end = text.find(separator, begin);
        // On the last part end is npos; the huge count that results is clipped by substr to the
        // rest of the text.
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) return parts;
        begin = end + 1;
    }
}

// A whole decimal number within [low, high], or an error naming what it is.
int Number(const std::string& text, int low, int high, const std::string& what, int line) {
    bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    // Six digits at most keep std::stoi from overflowing; signs fail the digit test, so a negative
    // number is refused here and not by the range check.
    if (!digits || text.size() > 6)
        throw NoteListError(line, what + " must be a number, not \"" + text + "\"");
    int value = std::stoi(text);
    if (value < low || value > high)
        throw NoteListError(line, what + " must lie between " + std::to_string(low) + " and " +
                                      std::to_string(high) + ", not " + text);
    return value;
}

// Sums the tied parts: "h+e" is 960 + 240 = 1200 ticks. An empty part, as in "q+" or "", reaches
// the default case and throws, so a returned duration is above zero.
long Duration(const std::string& text, int line) {
    long total = 0;
    for (const std::string& part : Split(text, '+')) {
        long ticks = 0;
        switch (part.empty() ? '\0' : part[0]) {
        case 'w': ticks = 4 * kQuarter; break;
        case 'h': ticks = 2 * kQuarter; break;
        case 'q': ticks = kQuarter; break;
        case 'e': ticks = kQuarter / 2; break;
        case 's': ticks = kQuarter / 4; break;
        default: throw NoteListError(line, "unknown duration \"" + part + "\"");
        }
        // Multiplies before dividing to stay exact in whole ticks: "q." is 480 * 3 / 2 = 720 and
        // "et" is 240 * 2 / 3 = 160.
        if (part.size() == 2 && part[1] == '.') ticks = ticks * 3 / 2;
        else if (part.size() == 2 && part[1] == 't') ticks = ticks * 2 / 3;
        else if (part.size() != 1) throw NoteListError(line, "unknown duration \"" + part + "\"");
        total += ticks;
    }
    return total;
}

// Adds the semitone of the letter, the accidental and twelve per octave, where octave -1 starts at
// key 0. "F#5" gives 5 + 1 + 12 * 6 = 78.
int Key(const std::string& text, int line) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    auto bad = [&] { return NoteListError(line, "unknown pitch \"" + text + "\""); };
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') throw bad();
    int key = kSteps[text[0] - 'A'];
    std::string::size_type i = 1;
    // An accidental may cross the octave border, since the octave is added separately: "Cb4" is
    // 59, one below C4.
    if (text[i] == '#' || text[i] == 'b') key += text[i++] == '#' ? 1 : -1;
    std::string octave = text.substr(i);
    if (octave != "-1" && (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0]))))
        throw bad();
    key += 12 * (std::stoi(octave) + 1);
    // The octave check alone isn't enough: "Cb-1" comes to -1 and "G#9" to 128.
    if (key < 0 || key > 127) throw NoteListError(line, "pitch \"" + text + "\" lies outside the MIDI keys");
    return key;
}

// Adds the track; returns the velocity its notes start with.
int ParseTrackLine(std::istringstream& words, Song& song, int line) {
    Track track;
    if (!(words >> track.name)) throw NoteListError(line, "a track needs a name");
    // Counted before this track is added, so the first track gets channel 0 and the seventeenth
    // wraps back to 0.
    track.channel = static_cast<int>(song.tracks.size()) % 16;
    int velocity = 80;
    std::string setting;
    while (words >> setting) {
        auto equals = setting.find('=');
        if (equals == std::string::npos)
            throw NoteListError(line, "expected name=value, not \"" + setting + "\"");
        std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
        // Channel and program are written from 1 in the text but stored from 0, the form WriteMidi
        // puts into its bytes.
        if (name == "channel") track.channel = Number(value, 1, 16, name, line) - 1;
        else if (name == "program") track.program = Number(value, 1, 128, name, line) - 1;
        else if (name == "volume") track.volume = Number(value, 0, 127, name, line);
        else if (name == "pan") track.pan = Number(value, 0, 127, name, line);
        else if (name == "reverb") track.reverb = Number(value, 0, 127, name, line);
        else if (name == "chorus") track.chorus = Number(value, 0, 127, name, line);
        else if (name == "velocity") velocity = Number(value, 1, 127, name, line);
        else throw NoteListError(line, "unknown track setting \"" + name + "\"");
    }
    song.tracks.push_back(std::move(track));
    return velocity;
}

// Appends one line of notes at the track's current end. Both track.length and velocity outlive the
// call, so a bar or a "v70" may carry on over the next line.
void ParseNotes(std::istringstream& words, Track& track, int& velocity, long barTicks, int line) {
    std::string word;
    while (words >> word) {
        if (word == "|") {
            // Only the position is tested, so a bar line after two full bars passes too. In 3/4 a
            // bar has 1440 ticks, and a line at tick 1200 is refused.
            if (track.length % barTicks != 0)
                throw NoteListError(line, "bar line " + std::to_string(track.length % barTicks) +
                                              " ticks after the start of a bar");
        } else if (word[0] == 'v' && word.size() > 1 && std::isdigit(static_cast<unsigned char>(word[1]))) {
            velocity = Number(word.substr(1), 1, 127, "velocity", line);
        } else {
            auto colon = word.find(':');
            if (colon == std::string::npos)
                throw NoteListError(line, "expected pitch:duration, not \"" + word + "\"");
            long length = Duration(word.substr(colon + 1), line);
            std::string pitches = word.substr(0, colon);
            // Every pitch of a chord gets the same start, as the track moves on only after the
            // loop. A rest adds no note but still moves it on.
            if (pitches != "r")
                for (const std::string& pitch : Split(pitches, '+'))
                    track.notes.push_back({track.length, length, Key(pitch, line), velocity});
            track.length += length;
        }
    }
}

// A "#" that begins a word starts a comment; elsewhere it is a sharp.
std::string WithoutComment(const std::string& line) {
    for (std::string::size_type i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

// Writes seven bits per byte, highest group first, with the top bit set on all but the last byte.
// 480 becomes 0x83 0x60; zero still takes one byte, which is why the loop tests at its end.
void WriteVariable(std::vector<std::uint8_t>& out, unsigned long value) {
    std::uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = value & 0x7f;
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(bytes[--n] | 0x80);
    out.push_back(bytes[0]);
}

// Highest byte first, as MIDI files require: 480 in two bytes is 0x01 0xe0. Bits beyond the given
// number of bytes are dropped.
void WriteBig(std::vector<std::uint8_t>& out, unsigned long value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back((value >> (8 * i)) & 0xff);
}

// Events of one track at their ticks; written in order of tick, and in the order they were added.
class TrackWriter {
public:
    void Add(long tick, std::vector<std::uint8_t> bytes) {
        events_.push_back({tick, order_++, std::move(bytes)});
    }
    void AddText(long tick, std::uint8_t type, const std::string& text) {
        std::vector<std::uint8_t> bytes{0xff, type};
        WriteVariable(bytes, text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        Add(tick, std::move(bytes));
    }
    // Call once, after all events are added, because it adds the end marker to the same list. No
    // event may lie after end, or it would be sorted behind that marker; one exactly at end comes
    // before it thanks to its lower order.
    void WriteTo(std::vector<std::uint8_t>& out, long end) {
        Add(end, {0xff, 0x2f, 0x00});
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
        });
        // Collected apart from out, since the chunk's byte count has to precede its data.
        std::vector<std::uint8_t> data;
        long now = 0;
        for (const Event& e : events_) {
            // The file stores the distance from the previous event and not the tick itself.
            // Sorting first keeps the distance from going negative.
            WriteVariable(data, static_cast<unsigned long>(e.tick - now));
            data.insert(data.end(), e.bytes.begin(), e.bytes.end());
            now = e.tick;
        }
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        WriteBig(out, data.size(), 4);
        out.insert(out.end(), data.begin(), data.end());
    }

private:
    struct Event {
        long tick;
        long order;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Event> events_;
    long order_ = 0;
};

} // namespace

// One tempo holds for the whole song, so 1920 ticks at 500000 microseconds a quarter last 2
// seconds.
double Song::LengthSeconds() const {
    return static_cast<double>(LengthTicks()) / kTicksPerQuarter * microsPerQuarter / 1e6;
}

Song ParseNoteList(const std::string& text) {
    Song song;
    bool tempoGiven = false;
    std::vector<int> trackLines;
    int velocity = 0; // of the next note of the last track
    std::vector<std::string> lines = Split(text, '\n');
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back(); // after the last line's end
    int lineNumber = 0;
    for (std::string line : lines) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = WithoutComment(line);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        // Whole for every denominator allowed below, since the powers of two up to 32 all divide
        // 1920. It can't change within the tracks, as a "time" line is read only before the first
        // one.
        long barTicks = 4L * kQuarter * song.timeNumerator / song.timeDenominator;
        if (first == "track") {
            velocity = ParseTrackLine(words, song, lineNumber);
            trackLines.push_back(lineNumber);
        } else if (!song.tracks.empty()) {
            // Starts over on the line, because reading first already took a word that belongs to
            // the notes.
            std::istringstream all(line);
            ParseNotes(all, song.tracks.back(), velocity, barTicks, lineNumber);
        } else if (first == "title") {
            std::getline(words >> std::ws, song.title);
            while (!song.title.empty() && std::isspace(static_cast<unsigned char>(song.title.back())))
                song.title.pop_back();
        } else if (first == "tempo") {
            std::string value;
            words >> value;
            char* end = nullptr;
            double bpm = std::strtod(value.c_str(), &end);
            // The negated range also catches "nan", which strtod accepts and which fails every
            // comparison.
            if (value.empty() || *end != '\0' || !(bpm >= 4 && bpm <= 1000))
                throw NoteListError(lineNumber, "tempo must be from 4 to 1000 quarter notes a minute");
            // The lower limit of 4 gives 15000000, which still fits the three bytes WriteMidi has
            // for it.
            song.microsPerQuarter = static_cast<int>(std::lround(60e6 / bpm));
            tempoGiven = true;
        } else if (first == "time") {
            std::string value;
            words >> value;
            auto parts = Split(value, '/');
            if (parts.size() != 2) throw NoteListError(lineNumber, "time must look like 3/4");
            song.timeNumerator = Number(parts[0], 1, 32, "the beats of a bar", lineNumber);
            song.timeDenominator = Number(parts[1], 1, 32, "the beat's note value", lineNumber);
            // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4.
            // The file stores the note value as an exponent, so 6 couldn't be written.
            if ((song.timeDenominator & (song.timeDenominator - 1)) != 0)
                throw NoteListError(lineNumber, "the beat's note value must be a power of two");
        } else {
            throw NoteListError(lineNumber, "unknown word \"" + first + "\" before the first track");
        }
    }
    if (song.tracks.empty()) throw NoteListError(lineNumber, "no tracks");
    if (!tempoGiven) throw NoteListError(1, "no tempo");
    // LengthTicks reads the first track alone, so it speaks for the song only when all lengths
    // agree. trackLines runs parallel to song.tracks and supplies the line to blame.
    for (std::size_t i = 0; i < song.tracks.size(); ++i) {
        const Track& track = song.tracks[i];
        if (track.length != song.tracks[0].length)
            throw NoteListError(trackLines[i], "track " + track.name + " lasts " +
                                                   std::to_string(track.length) + " ticks, but track " +
                                                   song.tracks[0].name + " lasts " +
                                                   std::to_string(song.tracks[0].length));
    }
    if (song.LengthTicks() == 0) throw NoteListError(lineNumber, "the song has no length");
    return song;
}

std::vector<std::uint8_t> WriteMidi(const Song& song) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    WriteBig(out, 6, 4);
    WriteBig(out, 1, 2); // format 1
    // One more than the song's tracks, for the tempo track written ahead of them.
    WriteBig(out, song.tracks.size() + 1, 2);
    WriteBig(out, Song::kTicksPerQuarter, 2);

    const long end = song.LengthTicks();
    TrackWriter tempo;
    if (!song.title.empty()) tempo.AddText(0, 0x03, song.title);
    // The exponent of the note value: 8 gives 3. It is exact only for powers of two, as the parser
    // ensures.
    int denominatorPower = 0;
    while ((1 << denominatorPower) < song.timeDenominator) ++denominatorPower;
    tempo.Add(0, {0xff, 0x58, 0x04, static_cast<std::uint8_t>(song.timeNumerator),
                  static_cast<std::uint8_t>(denominatorPower), 24, 8});
    std::vector<std::uint8_t> setTempo{0xff, 0x51, 0x03};
    WriteBig(setTempo, static_cast<unsigned long>(song.microsPerQuarter), 3);
    tempo.Add(0, setTempo);
    tempo.WriteTo(out, end);

    for (const Track& track : song.tracks) {
        TrackWriter writer;
        // Shares a byte with the event kind below, so it must stay within 0-15 or it would alter
        // the kind.
        const auto ch = static_cast<std::uint8_t>(track.channel);
        auto control = [&](int number, int value) {
            writer.Add(0, {static_cast<std::uint8_t>(0xb0 | ch), static_cast<std::uint8_t>(number),
                           static_cast<std::uint8_t>(value)});
        };
        // The settings are added before the notes; at tick 0 their lower order puts them ahead of
        // the first note.
        writer.AddText(0, 0x03, track.name);
        writer.Add(0, {static_cast<std::uint8_t>(0xc0 | ch), static_cast<std::uint8_t>(track.program)});
        control(7, track.volume);
        control(10, track.pan);
        if (track.reverb >= 0) control(91, track.reverb);
        if (track.chorus >= 0) control(93, track.chorus);
        // A note that ends where another begins is released first, so repeated keys sound again.
        std::vector<std::tuple<long, int, std::vector<std::uint8_t>>> notes;
        for (const Note& n : track.notes) {
            const auto key = static_cast<std::uint8_t>(n.key);
            // The middle value, 0 for a release and 1 for a start, breaks ties at one tick. For
            // two C4 quarters the first release (480, 0) sorts before the second start (480, 1). A
            // note of length zero would be released before it starts, so lengths must be positive.
            notes.push_back({n.start + n.length, 0, {static_cast<std::uint8_t>(0x80 | ch), key, 64}});
            notes.push_back(
                {n.start,
                 1,
                 {static_cast<std::uint8_t>(0x90 | ch), key, static_cast<std::uint8_t>(n.velocity)}});
        }
        std::stable_sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        // Added in sorted order, as TrackWriter keeps the order of adding within a tick.
        for (auto& [tick, kind, bytes] : notes) writer.Add(tick, std::move(bytes));
        writer.WriteTo(out, end);
    }
    return out;
}

} // namespace midigen
