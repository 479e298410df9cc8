// libFuzzer target: the music file's structure check on any bytes. It must never read outside them,
// and what it accepts must start with a header that names at least one track.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/media/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so that a read past its end is caught.
    auto* copy = static_cast<std::uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(copy, data, size);
    const String problem = MidiStructureProblem(copy, size);
    if (problem.empty() &&
        (size < 22 || std::memcmp(copy, "MThd", 4) != 0 || (copy[10] == 0 && copy[11] == 0)))
        std::abort();
    std::free(copy);
    return 0;
}
