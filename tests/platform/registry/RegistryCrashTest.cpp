// Nothing lost: a writer killed at any point of a change, and two writers at once, in child processes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/registry/StoreDir.h"

namespace {

const std::vector<String> kKey = {"Software", "Crash"};

// Gives -999 for a value that is absent or not four bytes long, a number that no test here writes.
// The bytes are stored lowest first; the top one is widened to unsigned before the shift, because
// a byte of 0x80 or more shifted by 24 does not fit an int.
int StoredNumber(const regfile::Document& doc, const String& name) {
    const regfile::RegValue* v = doc.FindValue(kKey, name);
    if (!v || v->data.size() != 4) return -999;
    return static_cast<int>(v->data[0] | (v->data[1] << 8) | (v->data[2] << 16) |
                            (static_cast<std::uint32_t>(v->data[3]) << 24));
}

void Write(const String& name, int value) {
    TRegistry r;
    r.OpenKey("\\Software\\Crash", true);
    r.WriteInteger(name, value);
}

// Runs body in a child process; returns its wait status.
template <class F> int InChild(F&& body) {
    pid_t pid = fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
            // Without this catch an exception would unwind the child into the test runner, and a
            // second copy of the tests would carry on. _exit also skips the exit handlers and the
            // buffered output copied from the parent.
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

} // namespace

using RegistryCrash = StoreTest;

// The points follow the order of a change. A kill at any of the first six must leave the old file
// byte for byte; from "renamed" on, the new value must be there.
TEST_F(RegistryCrash, AWriterKilledAtAnyPointLeavesTheOldFileOrTheNew) {
    const char* points[] = {"locked",       "read",        "temp-created", "temp-half-written",
                            "temp-written", "temp-synced", "renamed",      "folder-synced"};
    Write("Range", 1);
    int stored = 1;
    bool renamed = false;
    for (const char* point : points) {
        // Stays true once set, so it covers "folder-synced" as well.
        renamed = renamed || std::strcmp(point, "renamed") == 0;
        std::string before = StoreBytes();
        int status = InChild([&] {
            // Set in the child, so the parent's own writes below run without the hook. SIGKILL
            // cannot be caught, and no destructor gets to tidy up.
            SetRegistryStopHook([point](const char* at) {
                if (std::strcmp(at, point) == 0) raise(SIGKILL);
            });
            Write("Range", stored + 1);
        });
        // A point that the writer does not pass would let it exit normally, and the round would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point << ": not reached";
        if (renamed) {
            EXPECT_EQ(StoredNumber(StoreDocument(), "Range"), stored + 1) << point;
        } else {
            EXPECT_EQ(StoreBytes(), before) << point;
        }
        // The lock went with the writer: the next change goes through.
        stored += 2;
        // Two higher than before, so it differs from the old number and from the killed writer's:
        // with 1 stored the child tries 2 and the parent then writes 3.
        Write("Range", stored);
        EXPECT_EQ(StoredNumber(StoreDocument(), "Range"), stored) << point;
    }
}

TEST_F(RegistryCrash, TwoWritersAtOnceLoseNothing) {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    auto writer = [&](char tag) {
        return [&, tag] {
            // Each child drops its copy of the writing end; otherwise the read below would wait
            // for an end that the child itself holds open.
            close(go[1]);
            char c;
            (void)!read(go[0], &c, 1); // both start when the pipe closes
            // A's numbers are even and B's odd, so a value that landed under the other writer's
            // name would show.
            for (int i = 0; i < 300; ++i) Write(String(1, tag) + std::to_string(i), i * 2 + (tag == 'B'));
        };
    };
    pid_t pids[2];
    for (int k = 0; k < 2; ++k) {
        pids[k] = fork();
        if (pids[k] == 0) {
            try {
                writer(k == 0 ? 'A' : 'B')();
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
    }
    close(go[0]);
    // Closing the last writing end releases both children at once.
    close(go[1]);
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    regfile::Document doc = StoreDocument();
    int found = 0;
    for (char tag : {'A', 'B'})
        for (int i = 0; i < 300; ++i)
            found += StoredNumber(doc, String(1, tag) + std::to_string(i)) == i * 2 + (tag == 'B');
    // Two writers of 300 names each; a lost one reads as -999 and is not counted.
    EXPECT_EQ(found, 600);
}
