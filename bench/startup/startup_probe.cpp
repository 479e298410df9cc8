// Starts the game as its main block does and reports the wall-clock time of the first idle loop
// (CLOCK_REALTIME, nanoseconds), and the resident memory and the mapped libraries once the main window
// is shown; then ends, or runs on for the seconds asked and prints the CPU time the idle loop used.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "app/Startup.h"
#include "bench/startup/Report.h"
#include "game/windows/MainUnit.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 0;
    StartApplication();
    bool idle = false, shown = false;
    double cpuAtIdle = 0;
    Application->OnIdle = [&](TObject*) {
        if (!idle) {
            idle = true;
            startup_report::PrintIdleAt();
            cpuAtIdle = CpuSeconds();
        }
        if (!shown && MainForm->Visible()) {
            shown = true;
            startup_report::PrintShown();
        }
        if (idle && shown && idleSeconds == 0) Application->Terminate();
    };
    TTimer stop(nullptr);
    if (idleSeconds > 0) {
        stop.SetInterval(idleSeconds * 1000);
        stop.OnTimer = [&](TObject*) {
            std::printf("idle_cpu_s %.4f\nrss_after_kib %ld\n", CpuSeconds() - cpuAtIdle,
                        startup_report::ResidentKiB());
            Application->Terminate();
        };
        stop.SetEnabled(true);
    }
    return Application->Run();
}
