// Recording doubles for the program's outer edge: each does nothing of its own, keeps what it was asked
// and answers as the test tells it.
#pragma once

#include <map>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/Launcher.h"
#include "platform/Shell.h"
#include "tests/support/RecordingMedia.h"

// Shows nothing; keeps every request.
class RecordingHelpViewer : public HelpViewer {
public:
    struct Call {
        String helpFile;
        unsigned command;
        unsigned long data;
    };
    std::vector<Call> calls;
    bool result = true;

    bool Request(const String& helpFile, unsigned command, unsigned long data) override {
        calls.push_back({helpFile, command, data});
        return result;
    }
};

// Starts nothing; finds the programs it was told of.
class RecordingProcessLauncher : public ProcessLauncher {
public:
    std::map<String, String> programs; // name -> full path
    std::vector<std::vector<String>> starts;
    int result = 0;

    String FindProgram(const String& name) override {
        auto it = programs.find(name);
        return it == programs.end() ? String() : it->second;
    }
    int StartDetached(const std::vector<String>& argv) override {
        starts.push_back(argv);
        return result;
    }
};

// Opens nothing; keeps every address it was given.
class RecordingAddressOpener : public AddressOpener {
public:
    std::vector<String> opened;
    void Open(const String& address) override { opened.push_back(address); }
};

// Every message box that opened, oldest first (also those still open).
class RecordingMessageBoxes {
public:
    std::vector<MessageBoxRecord> boxes;
    void operator()(const MessageBoxRecord& box) { boxes.push_back(box); }
};
