/*
 * Stands in for a real media device and keeps a record in a state shared between the recorder and
 * the devices its factory makes. Each request but Close is logged first, then may fail as ordered
 * by FailNext, and only then changes the state. The shared ownership lets a device outlive its
 * recorder.
 */
#include "media/RecordingMedia.h"

namespace {

class RecordingDevice : public MediaDevice {
public:
    explicit RecordingDevice(std::shared_ptr<MediaRecorder::State> state) : state_(std::move(state)) {}
    ~RecordingDevice() override { Close(); }

    void Open(const String& fileName) override {
        // A second Open closes the first file and counts that as a close. If the request below
        // then fails, the device stays closed.
        Close();
        Request("Open", "Open " + fileName);
        open_ = true;
        ++state_->open;
        state_->file = fileName;
        state_->playing = false;
    }
    void Rewind() override {
        Request("Rewind", "Rewind");
        state_->playing = false;
    }
    void Play() override {
        Request("Play", "Play");
        state_->playing = true;
    }
    void Stop() override {
        Request("Stop", "Stop");
        state_->playing = false;
    }
    void Close() override {
        if (!open_) return;
        open_ = false;
        --state_->open;
        ++state_->closes;
        state_->playing = false;
    }

private:
    void Request(const String& operation, const String& entry) {
        state_->log.push_back(entry);
        auto failure = state_->failures.find(operation);
        if (failure == state_->failures.end()) return;
        // Copied before the entry is erased, which would destroy the text. Erasing makes the
        // failure happen once.
        const String text = failure->second;
        state_->failures.erase(failure);
        throw EMCIDeviceError(text);
    }

    std::shared_ptr<MediaRecorder::State> state_;
    bool open_ = false;
};

} // namespace

MediaRecorder::MediaRecorder() : state_(std::make_shared<State>()) {
    // The factory holds its own share of the state and not the recorder, so it does not depend on
    // the recorder's address.
    previous_ = SetMediaDeviceFactory([state = state_] { return std::make_unique<RecordingDevice>(state); });
}

MediaRecorder::~MediaRecorder() {
    SetMediaDeviceFactory(std::move(previous_));
}

const std::vector<String>& MediaRecorder::Log() const {
    return state_->log;
}

void MediaRecorder::ClearLog() {
    state_->log.clear();
}

void MediaRecorder::FailNext(const String& operation, const String& text) {
    state_->failures[operation] = text;
}

bool MediaRecorder::IsOpen() const {
    return state_->open > 0;
}

String MediaRecorder::OpenFile() const {
    // The name stays in the state after a close, hence the check.
    return IsOpen() ? state_->file : String();
}

bool MediaRecorder::Playing() const {
    return IsOpen() && state_->playing;
}

int MediaRecorder::Closes() const {
    return state_->closes;
}
