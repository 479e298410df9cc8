// Music files that are too large or damaged are refused at the opening, naming the file and the fault;
// the real FluidSynth device, without audio output, on files made here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/media/FluidMedia.h"
#include "platform/media/MidiFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

Bytes Cut(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

// The header chunk as the format defines it: "MThd", length 6, format, track count, ticks a quarter.
Bytes Header(unsigned format, unsigned tracks, unsigned division = 480, std::uint32_t length = 6) {
    return Text("MThd") + Be32(length) + Bytes{std::uint8_t(format >> 8),   std::uint8_t(format),
                                               std::uint8_t(tracks >> 8),   std::uint8_t(tracks),
                                               std::uint8_t(division >> 8), std::uint8_t(division)};
}

// A chunk: type, big-endian length, data (its length may be given otherwise, to damage it).
Bytes Chunk(const char* type, const Bytes& data, std::int64_t length = -1) {
    return Text(type) +
           Be32(length < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(length)) +
           data;
}

// One note, then the end of the track.
const Bytes kEvents = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 64, 0x00, 0xff, 0x2f, 0x00};

String Write(const String& name, const Bytes& bytes) {
    const String path = ::testing::TempDir() + "quorvane-midi-" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A file of the given size that holds the bytes at its start and nothing on disk after them.
String WriteSparse(const String& name, const Bytes& start, std::uint64_t size) {
    const String path = Write(name, start);
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
}

String OpenError(const String& path) {
    FluidOptions options;
    options.audioOutput = false;
    auto device = FluidEngine::Create(options)->NewDevice();
    try {
        device->Open(path);
    } catch (const EMCIDeviceError& e) {
        try {
            device->Rewind();
            return "(a device is open after: " + e.Message() + ")";
        } catch (const EMCIDeviceError&) {
        }
        return e.Message();
    }
    return "";
}

TEST(MidiCheck, DamagedFilesAreRefusedNamingTheFileAndTheFault) {
    const Bytes track = Chunk("MTrk", kEvents);
    struct Case {
        const char* name;
        Bytes bytes;
        String says; // after the file's name; empty: the file opens
    };
    const Case cases[] = {
        {"format 0", Header(0, 1) + track, ""},
        {"format 1, two tracks", Header(1, 2) + track + track, ""},
        {"an unknown chunk between tracks is skipped",
         Header(1, 2) + track + Chunk("XFIH", {1, 2, 3}) + track, ""},
        {"bytes after the last track are left alone", Header(0, 1) + track + Bytes{0, 0, 0}, ""},
        {"no header", Text("RIFF....WAVEfmt "), "is not a MIDI file"},
        {"only the header's type", Text("MThd"), "is damaged: its header chunk is cut off"},
        {"a header cut off", Cut(Header(0, 1), 11), "is damaged: its header chunk is cut off"},
        {"a header of 7 bytes", Header(0, 1, 480, 7) + Bytes{0} + track,
         "is damaged: its header chunk is 7 bytes long, not 6"},
        {"a header of 4 GiB", Header(0, 1, 480, 0xffffffff) + track,
         "is damaged: its header chunk is 4294967295 bytes long, not 6"},
        {"format 3", Header(3, 1) + track, "is damaged: its header gives the unknown format 3"},
        {"no tracks", Header(1, 0), "is damaged: its header counts no tracks"},
        {"format 0 with two tracks", Header(0, 2) + track + track,
         "is damaged: its header gives format 0 (one track) but counts 2 tracks"},
        {"SMPTE time", Header(0, 1, 0xe250) + track,
         "is damaged: its header counts time in SMPTE frames, which cannot be played"},
        {"no ticks", Header(0, 1, 0) + track, "is damaged: its header gives no ticks to a quarter note"},
        {"a track missing", Header(1, 3) + track + track,
         "is damaged: track 3 of 3 is missing: the file ends at byte 56"},
        {"a track's chunk header cut off", Header(1, 2) + track + Text("MTr"),
         "is damaged: track 2 of 2 is cut off in its chunk header at byte 35"},
        {"a track longer than the file", Header(0, 1) + Chunk("MTrk", kEvents, 100),
         "is damaged: track 1 of 1 is 100 bytes long and ends at byte 122, past the file's end at byte 35"},
        {"a track of 4 GiB", Header(0, 1) + Chunk("MTrk", kEvents, 0xffffffff),
         "is damaged: track 1 of 1 is 4294967295 bytes long and ends at byte 4294967317, past the file's end "
         "at "
         "byte 35"},
        {"an unknown chunk longer than the file", Header(0, 1) + Chunk("XFIH", {1}, 9),
         "is damaged: the chunk at byte 14 is 9 bytes long and ends at byte 31, past the file's end at byte "
         "23"},
        {"random bytes after the header",
         Header(0, 1) + Bytes{0x9c, 0x01, 0xf3, 0x7a, 0x00, 0x00, 0x00, 0x01, 0xff},
         "is damaged: the chunk at byte 14 has no type"},
    };
    for (const Case& c : cases) {
        const String path = Write("case.mid", c.bytes);
        const String expected = c.says.empty() ? "" : "The music file \"" + path + "\" " + c.says;
        EXPECT_EQ(OpenError(path), expected) << c.name;
        std::remove(path.c_str());
    }
}

TEST(MidiCheck, FilesAbove16MiBAreRefusedBeforeTheyAreRead) {
    // A valid tune padded with an unknown chunk up to the size asked: the structure passes, only the
    // size can refuse it.
    auto padded = [](const String& name, std::uint64_t size) {
        const Bytes start = Header(0, 1) + Chunk("MTrk", kEvents);
        const std::uint64_t pad = size - start.size() - 8;
        return WriteSparse(name, start + Text("XPAD") + Be32(static_cast<std::uint32_t>(pad)), size);
    };
    const String limit = padded("limit.mid", 16u << 20);
    EXPECT_EQ(OpenError(limit), "") << "exactly 16 MiB";
    const String above = padded("above.mid", (16u << 20) + 1);
    EXPECT_EQ(OpenError(above),
              "The music file \"" + above + "\" is too large to be a tune: 16777217 bytes, more than 16 MiB");
    std::remove(limit.c_str());
    std::remove(above.c_str());

    // 2 GiB of nothing after "MThd": reading it would take seconds and gigabytes.
    const String huge = WriteSparse("huge.mid", Text("MThd"), 2ull << 30);
    EXPECT_EQ(OpenError(huge), "The music file \"" + huge +
                                   "\" is too large to be a tune: 2147483648 bytes, more than 16 MiB");
    std::remove(huge.c_str());
}

TEST(MidiCheck, OnlyPlainFilesAreRead) {
    const String fifo = ::testing::TempDir() + "quorvane-midi-fifo.mid";
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A pipe that nobody writes into would hold the opening for ever; an endless device would fill memory.
    EXPECT_EQ(OpenError(fifo), "The music file \"" + fifo + "\" is not a plain file");
    EXPECT_EQ(OpenError("/dev/zero"), "The music file \"/dev/zero\" is not a plain file");
    std::remove(fifo.c_str());
}

} // namespace
