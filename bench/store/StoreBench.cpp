// The settings profile store on stores of 10 to 10 000 profiles: Save (the settings window's Save button's
// handler) and the start-up load (the main window's showing), run for real on the game's windows (Qt's
// offscreen platform) over a store file in a folder of its own.
//
// Cases:
//   Save/changed   a profile saved again with all six values changed: six writes
//   Save/new       a profile saved under a new name that also becomes the start-up name: the key, six
//                  values and the start-up name, eight writes (the key is removed again, untimed)
//   StartUpLoad    the main window's showing with a start-up profile of six values, in a game that has
//                  not read the store before
// The second argument is the store's folder: 0 the system's temporary folder (a disk, each write flushed
// to it), 1 /dev/shm (memory, where flushing costs nothing: the store's own work alone).
// Counters: file_kb, the store's size. Target: under 5 ms each at 1 000 profiles, growing no faster than
// the file's size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Startup.h"
#include "game/windows/MainUnit.h"
#include "platform/Registry.h"
#include "settings/SetupUnit.h"

namespace {

std::string Name(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "P%05d", k);
    return name;
}

// A store of `profiles` profiles, the first of them the start-up profile.
class StoreFolder {
public:
    StoreFolder(int profiles, bool memory) {
        std::filesystem::path base =
            memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "store-bench-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        file_ = home_ + "/quorvane/HKEY_CURRENT_USER.reg";
        std::filesystem::create_directories(home_ + "/quorvane");
        std::ofstream out(file_);
        out << "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\n"
               "[HKEY_CURRENT_USER\\Software\\Tarveno]\n\n[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane]"
               "\n\n"
               "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup]\n\"StartUp settings\"=\"P00000\"\n\n";
        for (int k = 0; k < profiles; ++k)
            out << "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\" << Name(k)
                << "]\n\"Range\"=dword:00000002\n\"Rounded\"=dword:00000001\n\"NPropositions\"=dword:"
                   "00000001\n"
                   "\"UseAllPropos\"=dword:00000001\n\"ShowHowMany\"=dword:00000000\n\"Delay\"=dword:"
                   "0000002d\n\n";
        out.close();
        Use();
    }
    void Use() const { SetRegistryFileName(file_); }
    ~StoreFolder() {
        SetRegistryFileName("");
        std::filesystem::remove_all(home_);
    }
    double SizeKb() const { return static_cast<double>(std::filesystem::file_size(file_)) / 1024.0; }

private:
    std::string home_, file_;
};

void SetControls(bool odd) {
    TSettingsForm* f = SettingsForm;
    f->RadioGroup1->SetItemIndex(odd ? 5 : 0);
    f->RoundedCheckbox->SetChecked(odd);
    f->RadioGroup2->SetItemIndex(odd ? 2 : 0);
    f->CheckBox1->SetChecked(odd);
    f->CheckBox2->SetChecked(odd);
    f->UpDown1->SetPosition(odd ? 100 : 20);
}

void SaveChanged(benchmark::State& state) {
    StoreFolder store(static_cast<int>(state.range(0)), state.range(1) != 0);
    SettingsForm->Edit1->SetText(Name(static_cast<int>(state.range(0)) / 2));
    SettingsForm->StartUpCheckBox->SetChecked(false);
    bool odd = false;
    for (auto _ : state) {
        state.PauseTiming();
        SetControls(odd = !odd);
        state.ResumeTiming();
        SettingsForm->BitBtn2Click(nullptr);
    }
    state.counters["file_kb"] = store.SizeKb();
}

void SaveNew(benchmark::State& state) {
    StoreFolder store(static_cast<int>(state.range(0)), state.range(1) != 0);
    SettingsForm->StartUpCheckBox->SetChecked(true);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        String name = "NEW" + std::to_string(k++ % 2);
        SettingsForm->Edit1->SetText(name);
        SetControls(false);
        state.ResumeTiming();
        SettingsForm->BitBtn2Click(nullptr);
        state.PauseTiming();
        TRegistry registry;
        registry.DeleteKey("\\Software\\Tarveno\\Quorvane\\Setup\\" + name);
        state.ResumeTiming();
    }
    state.counters["file_kb"] = store.SizeKb();
}

// A game reads the store once at its start. Before each showing, untimed, the registry reads a store of
// no profiles, so that the showing finds the file new to it and no other one read, as a starting game does.
void StartUpLoad(benchmark::State& state) {
    StoreFolder empty(0, state.range(1) != 0);
    StoreFolder store(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        empty.Use();
        TRegistry().KeyExists("\\Software");
        store.Use();
        state.ResumeTiming();
        MainForm->FormShow(nullptr);
    }
    state.counters["file_kb"] = store.SizeKb();
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int memory : {0, 1})
        for (int n : {10, 100, 1000, 10000}) b->Args({n, memory});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(SaveChanged)->Apply(Sizes);
BENCHMARK(SaveNew)->Apply(Sizes);
BENCHMARK(StartUpLoad)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    StartApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
