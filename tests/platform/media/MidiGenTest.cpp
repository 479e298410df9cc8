// The note list and the MIDI file the generator makes of it.
#include <gtest/gtest.h>

#include "tools/midigen/NoteList.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The four items start at ticks 0, 480, 720 and 960: the quarter lasts 480 ticks, the chord and
// the rest 240 each. Each time before an event is counted from the event ahead of it, seven bits
// to a byte with the high bit set on all but the last: 480 is 83 60 (3 * 128 + 96), 240 is 81 70
// and 1440 is 8b 20. The list counts channels and programs from 1 and the file from 0, so channel
// 2 shows as the 1 in 0xc1 and program 74 as 73.
TEST(MidiGen, TinyListGivesTheExpectedFile) {
    const char* list = "title T   # the name\n"
                       "tempo 120\n"
                       "time 3/4\n"
                       "track Lead channel=2 program=74 velocity=100\n"
                       "| C4:q E4+G4:e r:e v90 C5:q |\n";
    const midigen::Song song = midigen::ParseNoteList(list);
    // Three quarters of 480 ticks fill one 3/4 bar; at 120 quarters a minute each takes half a
    // second.
    EXPECT_EQ(song.LengthTicks(), 1440);
    EXPECT_DOUBLE_EQ(song.LengthSeconds(), 1.5);

    // clang-format off
    const Bytes expected = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xe0, // format 1, two tracks, 480 a quarter
        'M', 'T', 'r', 'k', 0, 0, 0, 25,
        0x00, 0xff, 0x03, 1, 'T',                               // name
        0x00, 0xff, 0x58, 4, 3, 2, 24, 8,                       // 3/4
        0x00, 0xff, 0x51, 3, 0x07, 0xa1, 0x20,                  // 500000 us a quarter
        0x8b, 0x20, 0xff, 0x2f, 0x00,                           // end at 1440
        'M', 'T', 'r', 'k', 0, 0, 0, 59,
        0x00, 0xff, 0x03, 4, 'L', 'e', 'a', 'd',
        0x00, 0xc1, 73,                                         // flute
        0x00, 0xb1, 7, 100,                                     // volume
        0x00, 0xb1, 10, 64,                                     // pan
        0x00, 0x91, 60, 100,                                    // C4 on
        0x83, 0x60, 0x81, 60, 64,                               // off at 480
        0x00, 0x91, 64, 100, 0x00, 0x91, 67, 100,               // E4 and G4
        0x81, 0x70, 0x81, 64, 64, 0x00, 0x81, 67, 64,           // off at 720
        0x81, 0x70, 0x91, 72, 90,                               // C5 after the rest, softer
        0x83, 0x60, 0x81, 72, 64,                               // off at 1440
        0x00, 0xff, 0x2f, 0x00,
    };
    // clang-format on
    EXPECT_EQ(midigen::WriteMidi(song), expected);
}

// A key is 12 * (octave + 1) plus the step within the octave, so A4 is 60 + 9 = 69. The octave
// goes with the letter before the flat is applied: Cb4 is 60 - 1 = 59. A dot adds half (480 + 240
// = 720), a "t" takes two thirds (240 to 160), and "h+e" ties 960 and 240 into a single note of
// 1200.
TEST(MidiGen, PitchesAndDurations) {
    struct Case {
        const char* note;
        int key;
        long ticks;
    };
    for (const Case& c :
         {Case{"C-1:w", 0, 1920}, Case{"G9:h", 127, 960}, Case{"A4:q.", 69, 720}, Case{"F#5:e", 78, 240},
          Case{"Bb3:s", 58, 120}, Case{"Cb4:et", 59, 160}, Case{"E4:h+e", 64, 1200}}) {
        const std::string list = std::string("tempo 60\ntrack T\n") + c.note + "\n";
        const midigen::Song song = midigen::ParseNoteList(list);
        // Stops the test here if a tie came out as two notes or as none, since the next lines
        // index the first note.
        ASSERT_EQ(song.tracks[0].notes.size(), 1u) << c.note;
        EXPECT_EQ(song.tracks[0].notes[0].key, c.key) << c.note;
        EXPECT_EQ(song.tracks[0].notes[0].length, c.ticks) << c.note;
    }
}

// Both events fall on tick 480, so their order in the file decides: with the on first, the off
// that follows would silence the new note.
TEST(MidiGen, RepeatedKeyIsReleasedBeforeItSoundsAgain) {
    const Bytes midi = midigen::WriteMidi(midigen::ParseNoteList("tempo 60\ntrack T channel=1\nC4:q C4:q\n"));
    const Bytes middle = {0x83, 0x60, 0x80, 60, 64, 0x00, 0x90, 60, 80};
    EXPECT_NE(std::search(midi.begin(), midi.end(), middle.begin(), middle.end()), midi.end());
}

TEST(MidiGen, MistakesNameTheirLine) {
    struct Case {
        const char* list;
        int line;
        const char* says;
    };
    for (const Case& c : {
             Case{"tempo 60\ntime 4/4\ntrack A\nC4:q |\n", 4, "bar line"},
             Case{"tempo 60\ntrack A\nH4:q\n", 3, "unknown pitch"},
             Case{"tempo 60\ntrack A\nC4:x\n", 3, "unknown duration"},
             Case{"tempo 60\ntrack A\nG9#:q\n", 3, "unknown pitch"},
             Case{"tempo 60\ntrack A\nC4\n", 3, "pitch:duration"},
             Case{"tempo 60\ntrack A program=0\n", 2, "program"},
             Case{"tempo 60\nC4:q\n", 2, "unknown word"},
             Case{"tempo 60\ntrack A\nC4:q\ntrack B\nC4:h\n", 4, "lasts"},
             Case{"track A\nC4:q\n", 1, "no tempo"},
             Case{"tempo 60\n", 1, "no tracks"},
         }) {
        try {
            midigen::ParseNoteList(c.list);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for:\n" << c.list;
        } catch (const midigen::NoteListError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.list;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

} // namespace
