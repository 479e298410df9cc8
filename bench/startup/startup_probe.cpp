// Starts the game as its main block does and reports, at the first idle loop, the wall-clock time
// (CLOCK_REALTIME, nanoseconds) and the resident memory; then runs on until killed or told a number of
// seconds, after which it prints the CPU time the idle loop used.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "app/Startup.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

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
    bool first = true;
    double cpuAtIdle = 0;
    Application->OnIdle = [&](TObject*) {
        if (!first) return;
        first = false;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("idle_at_ns %lld\nrss_kib %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    ResidentKiB());
        std::fflush(stdout);
        cpuAtIdle = CpuSeconds();
        if (idleSeconds == 0) Application->Terminate();
    };
    TTimer stop(nullptr);
    if (idleSeconds > 0) {
        stop.SetInterval(idleSeconds * 1000);
        stop.OnTimer = [&](TObject*) {
            std::printf("idle_cpu_s %.4f\nrss_after_kib %ld\n", CpuSeconds() - cpuAtIdle, ResidentKiB());
            Application->Terminate();
        };
        stop.SetEnabled(true);
    }
    return Application->Run();
}
