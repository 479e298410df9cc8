#include "platform/media/FluidMedia.h"

#include <fluidsynth.h>
#include <malloc.h>

#include <mutex>

#include "platform/media/FluidModule.h"
#include "platform/media/MidiFile.h"

namespace {

// Collects the error messages that FluidSynth reports on this thread while it lives.
class FluidErrors {
public:
    FluidErrors() : previous_(active) { active = &messages_; }
    ~FluidErrors() { active = previous_; }
    FluidErrors(const FluidErrors&) = delete;
    FluidErrors& operator=(const FluidErrors&) = delete;

    // ": " and the first message, without the name of the function that reported it; or nothing.
    String Reason() const {
        if (messages_.empty()) return String();
        String text = messages_.front();
        auto call = text.find("(): ");
        if (call != String::npos && text.find(' ') > call) text.erase(0, call + 4);
        return ": " + text;
    }

    static void Log(int, const char* message, void*) {
        if (active && message) active->push_back(message);
    }

private:
    static thread_local std::vector<String>* active;
    std::vector<String> messages_;
    std::vector<String>* previous_;
};

thread_local std::vector<String>* FluidErrors::active = nullptr;

// Errors are kept for the exception texts; everything else FluidSynth would print is dropped.
void QuietFluidLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, &FluidErrors::Log, nullptr);
        fluid_set_log_function(FLUID_ERR, &FluidErrors::Log, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

} // namespace

struct FluidEngine::Impl {
    static constexpr int kPeriodFrames = 1024;
    static constexpr int kPeriods = 3;
    static constexpr int kPolyphony = 128;

    FluidOptions options;
    // Held while the synthesizer renders and while a player is made, driven or deleted: FluidSynth's
    // players must not be deleted while their synthesizer renders.
    std::mutex rendering;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    explicit Impl(FluidOptions o) : options(std::move(o)) {}

    ~Impl() {
        if (driver) delete_fluid_audio_driver(driver);
        DeleteSynth();
    }

    void DeleteSynth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
        synth = nullptr;
        settings = nullptr;
    }

    // Makes what is not there yet: the synthesizer with its soundfont, then the audio output.
    void Start() {
        QuietFluidLogs();
        FluidErrors errors;
        if (!synth) {
            settings = new_fluid_settings();
            if (!settings) throw EMCIDeviceError("The synthesizer cannot be started" + errors.Reason());
            fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
            // Background music needs no low latency: large periods wake the audio output about forty
            // times a second instead of hundreds, and the few of them still sound for less than 100 ms
            // after a Stop.
            fluid_settings_setint(settings, "audio.period-size", kPeriodFrames);
            fluid_settings_setint(settings, "audio.periods", kPeriods);
            fluid_settings_setnum(settings, "synth.gain", 0.5);
            // Every voice is allocated up front (about 11 KB each); the tune needs at most 55 at once
            // with the system's General MIDI soundfont, twice that with a stereo one.
            fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
            if (!options.audioDriver.empty())
                fluid_settings_setstr(settings, "audio.driver", options.audioDriver.c_str());
            synth = new_fluid_synth(settings);
            if (!synth) {
                DeleteSynth();
                throw EMCIDeviceError("The synthesizer cannot be started" + errors.Reason());
            }
            if (fluid_synth_sfload(synth, options.soundFont.c_str(), 1) == FLUID_FAILED) {
                DeleteSynth();
                throw EMCIDeviceError("The soundfont \"" + options.soundFont + "\" cannot be loaded" +
                                      errors.Reason());
            }
            // Reading the soundfont leaves megabytes of freed memory that the allocator would keep.
            malloc_trim(0);
        }
        if (options.audioOutput && !driver) {
            // Samples as the synthesizer makes them: FluidSynth's conversion to 16 bits with dither
            // takes over a third of the music's CPU time. An output that takes no floats gets 16 bits.
            fluid_settings_setstr(settings, "audio.sample-format", "float");
            driver = new_fluid_audio_driver2(settings, &Impl::Process, this);
            if (!driver) {
                fluid_settings_setstr(settings, "audio.sample-format", "16bits");
                driver = new_fluid_audio_driver2(settings, &Impl::Process, this);
            }
            if (!driver) {
                String reason = errors.Reason();
                if (reason.empty())
                    reason = ": the audio driver \"" +
                             (options.audioDriver.empty() ? "default" : options.audioDriver) +
                             "\" did not start";
                throw EMCIDeviceError("No audio output can be opened" + reason);
            }
        }
    }

    // The audio output's thread asks for its frames here. Its drivers give no effect buffers: the
    // reverb and chorus are mixed into the dry ones.
    static int Process(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
        auto* impl = static_cast<Impl*>(data);
        std::lock_guard lock(impl->rendering);
        if (nfx == 0 && nout >= 2) {
            float* mix[4] = {out[0], out[1], out[0], out[1]};
            return fluid_synth_process(impl->synth, len, 4, mix, nout, out);
        }
        return fluid_synth_process(impl->synth, len, nfx, fx, nout, out);
    }
};

namespace {

// One MIDI file on a FluidSynth player of its own.
class FluidDevice : public MediaDevice {
public:
    explicit FluidDevice(std::shared_ptr<FluidEngine> engine, FluidEngine::Impl& impl)
        : engine_(std::move(engine)), impl_(impl) {}
    ~FluidDevice() override { Close(); }

    void Open(const String& fileName) override {
        Close();
        const std::vector<std::uint8_t> data = ReadMidiFile(fileName);
        impl_.Start();
        FluidErrors errors;
        std::lock_guard lock(impl_.rendering);
        player_ = new_fluid_player(impl_.synth);
        if (player_ && fluid_player_add_mem(player_, data.data(), data.size()) == FLUID_OK) return;
        if (player_) delete_fluid_player(player_);
        player_ = nullptr;
        throw EMCIDeviceError("The music file \"" + fileName + "\" cannot be opened" + errors.Reason());
    }

    void Rewind() override {
        std::lock_guard lock(impl_.rendering);
        if (fluid_player_get_status(Player()) == FLUID_PLAYER_PLAYING) Silence();
        fluid_player_seek(player_, 0);
    }

    void Play() override {
        FluidErrors errors;
        std::lock_guard lock(impl_.rendering);
        if (fluid_player_play(Player()) != FLUID_OK)
            throw EMCIDeviceError("The music cannot be played" + errors.Reason());
    }

    void Stop() override {
        std::lock_guard lock(impl_.rendering);
        // A player that is not playing keeps its position, which may be a rewind still to come.
        if (fluid_player_get_status(Player()) == FLUID_PLAYER_PLAYING) Silence();
    }

    void Close() override {
        if (!player_) return;
        std::lock_guard lock(impl_.rendering);
        Silence();
        delete_fluid_player(player_);
        player_ = nullptr;
    }

    // Whether it played and came to its end, or was stopped.
    bool Finished() const { return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE; }
    // Whether the playing reached the file's last tick.
    bool AtEndOfFile() const {
        if (!player_) return false;
        const int total = fluid_player_get_total_ticks(player_);
        return total > 0 && fluid_player_get_current_tick(player_) >= total;
    }

private:
    // Stops the player and cuts its sounding notes at once: their release would ring on for seconds.
    // The player sends nothing more once stopped. Called with the rendering lock held.
    void Silence() {
        fluid_player_stop(player_);
        fluid_synth_all_sounds_off(impl_.synth, -1);
    }

    fluid_player_t* Player() const {
        if (!player_) throw EMCIDeviceError("No MCI device open");
        return player_;
    }

    std::shared_ptr<FluidEngine> engine_;
    FluidEngine::Impl& impl_;
    fluid_player_t* player_ = nullptr;
};

} // namespace

FluidEngine::FluidEngine(FluidOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

FluidEngine::~FluidEngine() = default;

std::shared_ptr<FluidEngine> FluidEngine::Create(FluidOptions options) {
    return std::shared_ptr<FluidEngine>(new FluidEngine(std::move(options)));
}

std::unique_ptr<MediaDevice> FluidEngine::NewDevice() {
    return std::make_unique<FluidDevice>(shared_from_this(), *impl_);
}

void FluidEngine::Render(float* left, float* right, int frames) {
    impl_->Start();
    std::lock_guard lock(impl_->rendering);
    fluid_synth_write_float(impl_->synth, frames, left, 0, 1, right, 0, 1);
}

double FluidEngine::SampleRate() const {
    double rate = 44100;
    if (impl_->settings) fluid_settings_getnum(impl_->settings, "synth.sample-rate", &rate);
    return rate;
}

double FluidEngine::OutputLatency() const { return Impl::kPeriodFrames * Impl::kPeriods / SampleRate(); }

int FluidEngine::SoundingVoices() const {
    std::lock_guard lock(impl_->rendering);
    return impl_->synth ? fluid_synth_get_active_voice_count(impl_->synth) : 0;
}

std::shared_ptr<FluidEngine> ProgramFluidEngine() {
    static const std::shared_ptr<FluidEngine> engine = FluidEngine::Create({});
    return engine;
}

extern "C" __attribute__((visibility("default"))) MediaDevice* quorvane_fluid_new_device() {
    return ProgramFluidEngine()->NewDevice().release();
}
static_assert(std::is_same_v<decltype(&quorvane_fluid_new_device), FluidModuleEntry>);

RenderedAudio RenderMidiFile(const String& path, FluidOptions options) {
    options.audioOutput = false;
    auto engine = FluidEngine::Create(std::move(options));
    auto made = engine->NewDevice();
    auto& device = static_cast<FluidDevice&>(*made);
    device.Open(path);
    device.Rewind();
    device.Play();

    RenderedAudio audio;
    audio.sampleRate = engine->SampleRate();
    const std::size_t block = 256;
    // A file that never ends still ends here: an hour.
    const std::size_t limit = static_cast<std::size_t>(audio.sampleRate) * 3600;
    bool atEnd = false;
    while (!device.Finished() && audio.left.size() < limit) {
        const std::size_t done = audio.left.size();
        audio.left.resize(done + block);
        audio.right.resize(done + block);
        engine->Render(audio.left.data() + done, audio.right.data() + done, static_cast<int>(block));
        if (!atEnd && device.AtEndOfFile()) {
            atEnd = true;
            audio.endOfFile = static_cast<double>(done + block) / audio.sampleRate;
        }
    }
    if (!atEnd) audio.endOfFile = audio.Seconds();
    return audio;
}
