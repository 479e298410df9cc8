// Scoped replacements of the program's outer edge: each puts a recording double in place for its
// scope and gives the piece it replaced back at the end.
#pragma once

#include <memory>

#include "tests/support/Recording.h"

template <class Double, class Piece, std::unique_ptr<Piece> (*Install)(std::unique_ptr<Piece>)>
class ScopedEdge {
public:
    ScopedEdge() {
        auto piece = std::make_unique<Double>();
        double_ = piece.get();
        previous_ = Install(std::move(piece));
    }
    ~ScopedEdge() { Install(std::move(previous_)); }
    ScopedEdge(const ScopedEdge&) = delete;
    ScopedEdge& operator=(const ScopedEdge&) = delete;

    Double& operator*() const { return *double_; }
    Double* operator->() const { return double_; }

private:
    Double* double_ = nullptr;
    std::unique_ptr<Piece> previous_;
};

using ScopedHelpViewer = ScopedEdge<RecordingHelpViewer, HelpViewer, SetHelpViewer>;
using ScopedLauncher = ScopedEdge<RecordingProcessLauncher, ProcessLauncher, SetProcessLauncher>;
using ScopedOpener = ScopedEdge<RecordingAddressOpener, AddressOpener, SetAddressOpener>;

// Every media player opens its devices from the recorder while this lives.
class ScopedMedia {
public:
    ScopedMedia() : previous_(SetMediaDeviceFactory(media_.Factory())) {}
    ~ScopedMedia() { SetMediaDeviceFactory(std::move(previous_)); }
    ScopedMedia(const ScopedMedia&) = delete;
    ScopedMedia& operator=(const ScopedMedia&) = delete;

    RecordingMedia& operator*() { return media_; }
    RecordingMedia* operator->() { return &media_; }

private:
    RecordingMedia media_;
    MediaDeviceFactory previous_;
};

// Every message box that opens while this lives is kept.
class ScopedMessageBoxes {
public:
    ScopedMessageBoxes()
        : previous_(SetMessageBoxObserver([this](const MessageBoxRecord& box) { boxes_(box); })) {}
    ~ScopedMessageBoxes() { SetMessageBoxObserver(std::move(previous_)); }
    ScopedMessageBoxes(const ScopedMessageBoxes&) = delete;
    ScopedMessageBoxes& operator=(const ScopedMessageBoxes&) = delete;

    RecordingMessageBoxes& operator*() { return boxes_; }
    RecordingMessageBoxes* operator->() { return &boxes_; }
    const RecordingMessageBoxes* operator->() const { return &boxes_; }

private:
    RecordingMessageBoxes boxes_;
    MessageBoxObserver previous_;
};
