/*
 * Builds media devices that play nothing and write their requests into one state shared with the
 * recorder. Each device holds that state by shared pointer, so it stays valid whichever goes
 * first. A request is logged, then may throw a failure armed by FailNext, and only then changes
 * the state.
 */
#include "tests/support/RecordingMedia.h"

namespace {

class RecordingDevice : public MediaDevice {
public:
    using State = RecordingMedia::State;
    explicit RecordingDevice(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~RecordingDevice() override { Close(); }

    void Open(const String& fileName) override {
        // Closing comes first, so a failed reopening logs Close, then Open, and leaves the device
        // closed.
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
        // A device already closed logs and counts nothing, so the destructor adds no second Close.
        if (!open_) return;
        state_->calls.push_back("Close");
        open_ = false;
        --state_->open;
        ++state_->closes;
        state_->playing = false;
    }

private:
    void Request(const String& operation, const String& entry) {
        state_->calls.push_back(entry);
        String text;
        // The armed text is taken out before the throw, so it fails one request only.
        if (operation == "Open" && !state_->failNextOpen.empty()) {
            std::swap(text, state_->failNextOpen);
        } else if (auto failure = state_->failures.find(operation); failure != state_->failures.end()) {
            text = failure->second;
            state_->failures.erase(failure);
        } else {
            return;
        }
        throw EMCIDeviceError(text);
    }

    std::shared_ptr<State> state_;
    bool open_ = false;
};

} // namespace

MediaDeviceFactory RecordingMedia::Factory() const {
    return [state = state_] { return std::make_unique<RecordingDevice>(state); };
}

void RecordingMedia::FailNext(const String& operation, const String& text) {
    if (operation == "Open") state_->failNextOpen = text;
    else state_->failures[operation] = text;
}
