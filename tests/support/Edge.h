// Scoped replacements of the program's outer edge: each puts a recording double in place for its
// scope and gives the piece it replaced back at the end.
#pragma once

#include <memory>
#include <string>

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

// The registry's store file is "quorvane/HKEY_CURRENT_USER.reg" in a fresh folder of its own while this
// lives; the folder goes at the end, whatever the test did to its modes.
class ScopedStoreFile {
public:
    ScopedStoreFile();
    ~ScopedStoreFile();
    ScopedStoreFile(const ScopedStoreFile&) = delete;
    ScopedStoreFile& operator=(const ScopedStoreFile&) = delete;

    const std::string& Home() const { return home_; }
    const std::string& File() const { return file_; }
    // Writes the file (and its folder) with these bytes.
    void Write(const std::string& bytes) const;

private:
    std::string home_, file_;
};
