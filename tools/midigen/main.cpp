// midigen: turns a note list into a Standard MIDI File.
//   midigen <notes file> <MIDI file>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/midigen/NoteList.h"

// Returns 0 on success, 1 when reading, parsing or writing fails, and 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: midigen <notes file> <MIDI file>\n";
        return 2;
    }
    const std::filesystem::path input = argv[1], output = argv[2];
    // Binary mode passes line ends through unchanged; the parser strips a carriage return itself.
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input.string() << ": cannot be read\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<std::uint8_t> midi;
    try {
        // The whole result is built in memory before the output is touched, so a mistake in the
        // notes leaves an existing MIDI file as it was.
        midi = midigen::WriteMidi(midigen::ParseNoteList(text));
    } catch (const midigen::NoteListError& e) {
        std::cerr << input.string() << ":" << e.Line() << ": " << e.what() << "\n";
        return 1;
    }

    // Written beside the target and renamed over it, so a failed run leaves no half-written file.
    std::error_code ec;
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ec);
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // and the flush.
        if (!out.flush()) {
            std::cerr << temporary.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::cerr << output.string() << ": " << ec.message() << "\n";
        // Reuses ec, so the message has to be printed first.
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    return 0;
}
