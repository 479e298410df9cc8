// Store-file fixtures for the scenarios of the settings profiles, the six controls a profile sets, and
// input on the settings window.
#pragma once

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sstream>
#include <sys/syscall.h>
#include <tuple>
#include <unistd.h>

#include "game/windows/MainUnit.h"
#include "platform/RegistryFile.h"
#include "settings/SetupUnit.h"
#include "tests/support/Scenario.h"

namespace profiles_test {

inline const std::string kHead = "Windows Registry Editor Version 5.00\n\n";
inline const std::vector<String> kSetup = {"Software", "Tarveno", "Quorvane", "Setup"};

inline std::vector<String> ProfilePath(const String& name) {
    std::vector<String> path = kSetup;
    path.push_back(name);
    return path;
}

// A store as a first start leaves it, with the start-up name when given and the profiles, each with its
// value lines.
inline std::string Store(const String& startUp,
                         const std::vector<std::pair<String, std::vector<String>>>& profiles) {
    std::string text = kHead + "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup]\n";
    if (!startUp.empty()) text += "\"StartUp settings\"=\"" + startUp + "\"\n";
    text += "\n";
    for (const auto& [name, lines] : profiles) {
        text += "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\" + name + "]\n";
        for (const String& line : lines) text += line + "\n";
        text += "\n";
    }
    return text;
}

inline void WriteStore(const Scenario& s, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(s.StoreFile()).parent_path());
    std::ofstream(s.StoreFile(), std::ios::binary) << bytes;
}

inline std::string StoreBytes(const Scenario& s) {
    std::ifstream in(s.StoreFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The store as another program would read it.
inline regfile::Document StoreDocument(const Scenario& s) {
    regfile::Document doc;
    regfile::ParseError error;
    EXPECT_TRUE(doc.Parse(StoreBytes(s), error)) << "line " << error.line << ": " << error.reason;
    return doc;
}

// A stored value as a number (-999 when absent or not four bytes).
inline int StoredNumber(const regfile::Document& doc, const std::vector<String>& key, const String& name) {
    const regfile::RegValue* v = doc.FindValue(key, name);
    if (!v || v->data.size() != 4) return -999;
    return static_cast<int>(v->data[0] | (v->data[1] << 8) | (v->data[2] << 16) |
                            (static_cast<std::uint32_t>(v->data[3]) << 24));
}

inline String StoredText(const regfile::Document& doc, const std::vector<String>& key, const String& name) {
    const regfile::RegValue* v = doc.FindValue(key, name);
    return v ? regfile::RegDataToText(v->data) : "(absent)";
}

// The six controls a profile sets: range, rounded, propositions, use all, tip, up-down; and the delay box.
using Six = std::tuple<int, bool, int, bool, bool, int, String>;
inline Six Controls() {
    TSettingsForm* f = SettingsForm;
    return {f->RadioGroup1->ItemIndex(), f->RoundedCheckbox->Checked(), f->RadioGroup2->ItemIndex(),
            f->CheckBox1->Checked(),     f->CheckBox2->Checked(),       f->UpDown1->Position(),
            f->DelaiSpinEdit->Text()};
}
// As the settings window's form file gives them.
inline const Six kFirstRun{0, false, 1, false, false, 30, "30"};

inline String ProfilePanel() { return MainForm->StatusBar1->PanelText(1); }

// Texts of the message boxes of the run, oldest first.
inline std::vector<String> MessageTexts(const Scenario& s) {
    std::vector<String> texts;
    for (const MessageBoxRecord& m : s.Messages()) texts.push_back(m.text);
    return texts;
}

// Typing into a box after selecting all of its text.
inline void TypeOver(TEdit* e, const String& text) {
    auto* line = static_cast<QLineEdit*>(e->Widget());
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QString::fromStdString(text));
}

// Runs the steps 100 ms apart, the first at `from`, in the window that `open` shows modally 50 ms before;
// the run goes on 100 ms past the last step.
inline void InWindow(Scenario& s, std::function<void()> open, std::int64_t from,
                     const std::vector<std::function<void()>>& steps) {
    s.At(from - 50, std::move(open));
    std::int64_t t = from;
    for (const auto& step : steps) {
        s.At(t, step);
        t += 100;
    }
    s.RunUntil(t);
}

inline void InSettings(Scenario& s, std::int64_t from, const std::vector<std::function<void()>>& steps) {
    InWindow(
        s, [] { input::Choose(MainForm->Settings1); }, from, steps);
}

// Save, and the window's close box for when Save leaves it open.
inline void ClickSave() { input::Click(SettingsForm->BitBtn2); }
inline void CloseSettingsIfOpen() {
    if (SettingsForm->Visible()) input::CloseBox(SettingsForm);
}

// Root passes by the modes of files and folders; this takes that power away while it lives, so that a
// read-only folder is one for the test too.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutFileOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

} // namespace profiles_test
