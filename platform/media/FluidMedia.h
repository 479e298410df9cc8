// The media device over FluidSynth, and rendering a MIDI file into memory with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/media/MediaDevice.h"

struct FluidOptions {
    String soundFont = "/usr/share/sounds/sf2/default-GM.sf2";
    // FluidSynth's name of the audio driver (alsa, pulseaudio, ...); empty for FluidSynth's default.
    String audioDriver;
    // Without audio output nothing sounds: the synthesizer runs only as Render asks for frames.
    bool audioOutput = true;
};

// One FluidSynth synthesizer with its soundfont and its audio output, shared by the devices made from it.
// Nothing of FluidSynth is made before a device first opens a file; what failed then is tried again at
// the next opening. FluidSynth prints nothing: its error messages go into the EMCIDeviceError texts.
class FluidEngine : public std::enable_shared_from_this<FluidEngine> {
public:
    static std::shared_ptr<FluidEngine> Create(FluidOptions options);
    ~FluidEngine();
    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;

    // A device that plays through this engine; it keeps the engine alive.
    std::unique_ptr<MediaDevice> NewDevice();

    // For an engine without audio output: the synthesizer's next frames, stereo, as the audio output would
    // get them. Raises EMCIDeviceError when the synthesizer cannot be made.
    void Render(float* left, float* right, int frames);
    // Frames a second.
    double SampleRate() const;
    // Seconds of sound that the audio output holds ahead of the synthesizer: what still sounds after a
    // Stop, at most. Known once the synthesizer is made.
    double OutputLatency() const;
    // How many of the synthesizer's voices sound now (notes, with their release).
    int SoundingVoices() const;

    struct Impl;

private:
    explicit FluidEngine(FluidOptions options);
    std::unique_ptr<Impl> impl_;
};

// The engine that the program's media players use by default: the system soundfont and FluidSynth's
// default audio output.
std::shared_ptr<FluidEngine> ProgramFluidEngine();

struct RenderedAudio {
    double sampleRate = 0;
    std::vector<float> left, right;
    // Seconds from the start to the file's last tick; the sound dying away after it is kept too.
    double endOfFile = 0;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(left.size()) / sampleRate : 0; }
};

// Plays the MIDI file once from its start through a synthesizer of its own without audio output, as fast
// as it renders, and returns all that was made. Raises EMCIDeviceError as opening the file would.
RenderedAudio RenderMidiFile(const String& path, FluidOptions options = {});
