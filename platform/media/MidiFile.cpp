/*
 * Reads a whole music file into memory and checks its chunk structure before handing it on.
 * ReadMidiFile opens the path, refuses what is not a plain file or is too large, reads to the end
 * and passes the bytes to MidiStructureProblem. That walk returns the end of a sentence, which
 * ReadMidiFile joins to the file's name and raises as EMCIDeviceError.
 */
#include "platform/media/MidiFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/HostFiles.h"
#include "platform/media/MediaDevice.h"

namespace {

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The bytes 00 00 01 02 give 258.
std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

unsigned Big16(const std::uint8_t* p) { return unsigned{p[0]} << 8 | p[1]; }

// A chunk's type is four printable ASCII characters.
bool IsChunkType(const std::uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        if (p[i] < 0x20 || p[i] > 0x7e) return false;
    return true;
}

String Damaged(const String& what) { return "is damaged: " + what; }

// Owns one descriptor and closes it on every way out of ReadMidiFile, raised errors included. It
// cannot be copied, because two owners would close the same descriptor twice.
class File {
public:
    explicit File(int fd) : fd_(fd) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

String MidiStructureProblem(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || std::memcmp(data, "MThd", 4) != 0) return "is not a MIDI file";
    if (size < 14) return Damaged("its header chunk is cut off");
    const std::uint32_t headerLength = Big32(data + 4);
    if (headerLength != 6)
        return Damaged("its header chunk is " + std::to_string(headerLength) + " bytes long, not 6");
    const unsigned format = Big16(data + 8), tracks = Big16(data + 10), division = Big16(data + 12);
    if (format > 2) return Damaged("its header gives the unknown format " + std::to_string(format));
    if (tracks == 0) return Damaged("its header counts no tracks");
    if (format == 0 && tracks != 1)
        return Damaged("its header gives format 0 (one track) but counts " + std::to_string(tracks) +
                       " tracks");
    if (division & 0x8000) return Damaged("its header counts time in SMPTE frames, which cannot be played");
    if (division == 0) return Damaged("its header gives no ticks to a quarter note");

    std::size_t at = 14;
    // The count moves on only at an "MTrk" chunk, while the position moves at least 8 bytes each
    // pass, so the loop ends. Bytes after the last counted track are not looked at.
    for (unsigned track = 1; track <= tracks;) {
        const String which = "track " + std::to_string(track) + " of " + std::to_string(tracks);
        // The position never passes the size here, so the subtraction cannot wrap round. A 14-byte
        // file that counts one track ends up in the "is missing" case at byte 14.
        if (size - at < 8) {
            if (size == at)
                return Damaged(which + " is missing: the file ends at byte " + std::to_string(at));
            return Damaged(which + " is cut off in its chunk header at byte " + std::to_string(at));
        }
        if (!IsChunkType(data + at))
            return Damaged("the chunk at byte " + std::to_string(at) + " has no type");
        const std::uint64_t length = Big32(data + at + 4);
        // Summed in 64 bits, so that a length near 4 GiB cannot wrap round and pass the size
        // check. A chunk at byte 14 with length 100 ends at 14 + 8 + 100 = 122.
        const std::uint64_t end = at + 8 + length;
        const bool isTrack = std::memcmp(data + at, "MTrk", 4) == 0;
        if (end > size) {
            const String chunk = isTrack ? which : "the chunk at byte " + std::to_string(at);
            return Damaged(chunk + " is " + std::to_string(length) + " bytes long and ends at byte " +
                           std::to_string(end) + ", past the file's end at byte " + std::to_string(size));
        }
        at = static_cast<std::size_t>(end);
        if (isTrack) ++track;
    }
    return String();
}

std::vector<std::uint8_t> ReadMidiFile(const String& path) {
    const String file = "The music file \"" + path + "\"";
    auto cannotRead = [&](int error) {
        return EMCIDeviceError(file + " cannot be read: " + std::strerror(error));
    };
    // Without waiting: a named pipe would hold the window until someone writes into it.
    File in(OpenHostPath(path, O_RDONLY | O_NONBLOCK));
    if (in.Fd() < 0) throw cannotRead(errno);
    struct stat st {};
    // Asked of the open descriptor, not of the path, so the checks apply to the very file that is
    // read.
    if (::fstat(in.Fd(), &st) != 0) throw cannotRead(errno);
    if (S_ISDIR(st.st_mode)) throw cannotRead(EISDIR);
    if (!S_ISREG(st.st_mode)) throw EMCIDeviceError(file + " is not a plain file");
    auto tooLarge = [&](std::uint64_t bytes) {
        return EMCIDeviceError(file + " is too large to be a tune: " + std::to_string(bytes) +
                               " bytes, more than 16 MiB");
    };
    if (static_cast<std::uint64_t>(st.st_size) > kMaxMidiFileBytes)
        throw tooLarge(static_cast<std::uint64_t>(st.st_size));

    // The file may grow while it is read: never more than the limit and one byte is kept.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // A full buffer does not prove the end of the file, only a read of 0 does. A 100-byte file
        // starts with 101 bytes of room; if it has grown, the room doubles to 202, up to the limit
        // plus one.
        if (done == data.size()) {
            if (done > kMaxMidiFileBytes) throw tooLarge(done);
            data.resize(std::min<std::size_t>(done * 2, kMaxMidiFileBytes + 1));
        }
        const ssize_t n = ::read(in.Fd(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw cannotRead(errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    const String problem = MidiStructureProblem(data.data(), data.size());
    if (!problem.empty()) throw EMCIDeviceError(file + " " + problem);
    return data;
}
