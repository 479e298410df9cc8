#pragma once

#include <string>

// The settings a puzzle is drawn from. The defaults are the settings the game starts with.
struct GameSettings {
    int Range = 0;         // 0..5, -1 when no range is selected
    int NPropositions = 1; // 0, 1, 2 for four, five, six propositions; -1 when none is selected
    bool UseAllPropos = false;
    bool ShowHowMany = false;
    bool Rounded = false;
    std::string Delay = "30";
};

// Where the current settings live. AdjustSettings reads them and writes back the two fields it may change.
class SettingsPort {
public:
    virtual ~SettingsPort() = default;
    virtual GameSettings Read() const = 0;
    virtual void SetNPropositions(int) = 0;
    virtual void SetUseAllPropos(bool) = 0;
};

// A port that just holds a GameSettings, starting at the initial settings.
class InitialSettingsPort : public SettingsPort {
public:
    InitialSettingsPort() = default;
    explicit InitialSettingsPort(const GameSettings& settings) : Settings(settings) {}

    GameSettings Read() const override { return Settings; }
    void SetNPropositions(int value) override { Settings.NPropositions = value; }
    void SetUseAllPropos(bool value) override { Settings.UseAllPropos = value; }

    GameSettings Settings;
};
