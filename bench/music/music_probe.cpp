// Plays the game's tune as the game does, through the media player and the music module beside this
// program, and reports the resident memory before the first opening, after it, and after the seconds
// asked; "playing" marks the start of those seconds, over which the caller measures the process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/startup/Report.h"
#include "platform/HostFiles.h"
#include "platform/MPlayer.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    TMediaPlayer player(nullptr);
    player.FileName = ExtractFilePath(ExecutablePathFrom(ProcSelfFolder())) + "Morvelan.mid";
    std::printf("rss_before_kib %ld\n", startup_report::ResidentKiB());
    try {
        player.Open();
        player.Rewind();
        player.Play();
    } catch (const EMCIDeviceError& e) {
        std::fprintf(stderr, "music_probe: %s\n", e.Message().c_str());
        return 1;
    }
    std::printf("rss_open_kib %ld\nplaying\n", startup_report::ResidentKiB());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::printf("rss_after_kib %ld\n", startup_report::ResidentKiB());
    std::fflush(stdout);
    player.Stop();
    return 0;
}
