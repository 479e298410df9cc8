// The real FluidSynth device, without audio output: the synthesizer renders into memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/MPlayer.h"
#include "platform/media/FluidMedia.h"
#include "tests/platform/media/MediaError.h"
#include "tools/midigen/NoteList.h"

namespace {

std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Root mean square of both channels together over the frames from `from` up to but not including
// `to`, hence the divisor of twice the frame count. With 0.2 throughout on the left and silence on
// the right it gives sqrt(0.04 / 2), about 0.141. An empty range gives 0 instead of dividing by
// zero; `to` must not pass the end of either channel.
double Rms(const std::vector<float>& left, const std::vector<float>& right, std::size_t from,
           std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += left[i] * left[i] + right[i] * right[i];
    return to > from ? std::sqrt(sum / (2.0 * static_cast<double>(to - from))) : 0;
}

bool Contains(const String& text, const String& part) { return text.find(part) != String::npos; }

// With no audio output, the tests move the sound on themselves by rendering it.
FluidOptions WithoutOutput() {
    FluidOptions options;
    options.audioOutput = false;
    return options;
}

TEST(FluidSynth, MorvelanSoundsThroughoutAndLastsAsItsNoteListSays) {
    // The length comes from the note list, not from the MIDI file, so the two are checked against
    // each other.
    const double expected = midigen::ParseNoteList(ReadText(MORVELAN_NOTES)).LengthSeconds();
    ASSERT_GT(expected, 50);
    ASSERT_LT(expected, 75);

    const RenderedAudio audio = RenderMidiFile(MORVELAN_MID);
    EXPECT_NEAR(audio.endOfFile, expected, 0.05);

    const auto second = static_cast<std::size_t>(audio.sampleRate);
    // Only whole seconds are measured: a tune of 60.4 s is checked from second 0 to second 59, and
    // the unfinished last one is left out.
    for (std::size_t s = 0; s + 1 <= static_cast<std::size_t>(expected); ++s)
        EXPECT_GT(Rms(audio.left, audio.right, s * second, (s + 1) * second), 0.003) << "second " << s;
    float peak = 0;
    for (std::size_t i = 0; i < audio.left.size(); ++i)
        peak = std::max({peak, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 1.0f); // no clipping
    // After the last tick the sound dies away, and the rendering ends soon after.
    EXPECT_LT(audio.Seconds(), expected + 10);
    // The last half second must be almost silent, which shows that the rendering was not cut off
    // while notes still rang.
    const std::size_t end = audio.left.size();
    EXPECT_LT(Rms(audio.left, audio.right, end - second / 2, end), 0.0005);
}

// Renders seconds of the engine's sound; returns its loudness.
double Listen(FluidEngine& engine, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * engine.SampleRate());
    std::vector<float> left(frames), right(frames);
    // Renders in blocks of at most 256 frames, the last one shorter: 0.2 s at 44100 Hz is 8820
    // frames, 34 full blocks and one of 116.
    for (std::size_t done = 0; done < frames; done += 256) {
        const auto n = static_cast<int>(std::min<std::size_t>(256, frames - done));
        engine.Render(left.data() + done, right.data() + done, n);
    }
    return Rms(left, right, 0, frames);
}

// Walks one device through its states in order, since each step relies on the sound position and
// notes left by the one before. Opening and rewinding alone must stay silent; only Play starts the
// sound.
TEST(FluidSynth, DeviceStopsAndPlaysOnAndCloses) {
    auto engine = FluidEngine::Create(WithoutOutput());
    auto device = engine->NewDevice();
    EXPECT_LT(Listen(*engine, 0.2), 1e-6);
    device->Open(MORVELAN_MID);
    device->Rewind();
    EXPECT_LT(Listen(*engine, 0.2), 1e-6) << "sounds before Play";
    device->Play();
    EXPECT_GT(Listen(*engine, 1.0), 0.003);

    // The audio output still plays what it holds for OutputLatency() after the synthesizer stops; in the
    // rest of 100 ms every note must have ended (the room's echo may die away after).
    const double rest = 0.1 - engine->OutputLatency();
    ASSERT_GT(rest, 0.02) << "the audio output holds too much sound to be silenced within 100 ms";
    // Not a mere question: each call renders `rest` seconds more before it looks. It counts voices
    // instead of measuring loudness, because the echo may still be heard after the notes have
    // ended.
    auto silenced = [&] {
        Listen(*engine, rest);
        return engine->SoundingVoices() == 0;
    };
    // Without a note sounding at this point, the check after Stop would pass without proving
    // anything.
    ASSERT_GT(engine->SoundingVoices(), 0);
    device->Stop();
    EXPECT_TRUE(silenced()) << "sounds on after Stop";
    device->Play();
    EXPECT_GT(Listen(*engine, 1.0), 0.003);

    device->Rewind();
    EXPECT_TRUE(silenced()) << "sounds on after Rewind";
    device->Play();
    EXPECT_GT(Listen(*engine, 1.0), 0.003);

    device->Close();
    EXPECT_TRUE(silenced()) << "sounds on after Close";
    EXPECT_EQ(ErrorOf([&] { device->Play(); }), "No MCI device open");
}

TEST(FluidSynth, FailedOpeningsSayWhyPrintNothingAndLeaveNoDeviceOpen) {
    const String notMidi = ::testing::TempDir() + "quorvane-media-not-midi.mid";
    std::ofstream(notMidi) << "RIFF, not a MIDI file at all";
    FluidOptions noSoundFont = WithoutOutput();
    noSoundFont.soundFont = "/nonexistent/quorvane.sf2";
    // Not made by WithoutOutput(), so that opening a device really tries to start the named
    // driver.
    FluidOptions noDriver;
    noDriver.audioDriver = "quorvane-no-such-driver";

    struct Case {
        FluidOptions options;
        String file;
        std::vector<String> says;
    };
    // Only parts of each message are compared: our own wording, and the name or reason that must
    // appear with it.
    const std::vector<Case> cases = {
        {WithoutOutput(),
         "/nonexistent/Morvelan.mid",
         {"The music file \"/nonexistent/Morvelan.mid\" cannot be read", "No such file or directory"}},
        {WithoutOutput(), ::testing::TempDir(), {"cannot be read", "Is a directory"}},
        {WithoutOutput(), notMidi, {"\"" + notMidi + "\" is not a MIDI file"}},
        {noSoundFont,
         MORVELAN_MID,
         {"The soundfont \"/nonexistent/quorvane.sf2\" cannot be loaded: ", "quorvane.sf2"}},
        {noDriver, MORVELAN_MID, {"No audio output can be opened: ", "quorvane-no-such-driver"}},
    };
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        // The engine is held only by a temporary here, so the device must itself keep alive what
        // it needs of it. Making both stands outside ErrorOf: a bad soundfont or driver has to be
        // reported by Open, not earlier.
        auto device = FluidEngine::Create(c.options)->NewDevice();
        const String error = ErrorOf([&] { device->Open(c.file); });
        for (const String& part : c.says) EXPECT_TRUE(Contains(error, part)) << error;
        EXPECT_EQ(ErrorOf([&] { device->Rewind(); }), "No MCI device open") << c.file;
    }
    // Reading the captured text also ends the capture. A check that fails inside the loop prints
    // to the captured output too, so it makes this comparison fail as well.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(FluidSynth, PlayerWhoseAudioOutputCannotStartHasNoDeviceOpen) {
    FluidOptions noDriver;
    noDriver.audioDriver = "quorvane-no-such-driver";
    auto engine = FluidEngine::Create(noDriver);
    // The factory is shared by the whole program, so the previous one is kept and put back at the
    // end. The lambda holds its own copy of the engine pointer.
    auto previous = SetMediaDeviceFactory([engine] { return engine->NewDevice(); });
    TMediaPlayer player(nullptr);
    player.FileName = MORVELAN_MID;
    EXPECT_TRUE(Contains(ErrorOf([&] { player.Open(); }), "No audio output"));
    // The failed opening must leave the player as if it had never been opened, so Stop finds no
    // device.
    EXPECT_EQ(ErrorOf([&] { player.Stop(); }), "No MCI device open");
    // Tried again at the next opening.
    EXPECT_TRUE(Contains(ErrorOf([&] { player.Open(); }), "No audio output"));
    SetMediaDeviceFactory(std::move(previous));
}

} // namespace
