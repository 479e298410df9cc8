#include "Scenario.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "app/Startup.h"
#include "game/windows/MainUnit.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/Registry.h"
#include "platform/qt/QtWidgets.h"

namespace {

class LoggingDevice : public MediaDevice {
public:
    explicit LoggingDevice(MediaLog& log) : log_(log) {}
    void Open(const String& file) override {
        log_.calls.push_back("Open " + file);
        if (!log_.failNextOpen.empty()) {
            String why = log_.failNextOpen;
            log_.failNextOpen.clear();
            throw EMCIDeviceError(why);
        }
    }
    void Rewind() override { log_.calls.push_back("Rewind"); }
    void Play() override { log_.calls.push_back("Play"); }
    void Stop() override { log_.calls.push_back("Stop"); }
    void Close() override { log_.calls.push_back("Close"); }

private:
    MediaLog& log_;
};

} // namespace

Scenario::Scenario(std::uint32_t timeOfDayMs) {
    delete Application;
    Application = new TApplication();
    Application->SetClock(std::make_unique<VirtualClock>(timeOfDayMs));
    auto help = std::make_unique<RecordingHelpViewer>();
    help_ = help.get();
    SetHelpViewer(std::move(help));
    auto launcher = std::make_unique<RecordingProcessLauncher>();
    launcher_ = launcher.get();
    SetProcessLauncher(std::move(launcher));
    auto opener = std::make_unique<RecordingAddressOpener>();
    opener_ = opener.get();
    SetAddressOpener(std::move(opener));
    SetMediaDeviceFactory([this] { return std::make_unique<LoggingDevice>(media_); });
    String pattern = (std::filesystem::temp_directory_path() / "quorvane-store-XXXXXX").string();
    storeHome_ = mkdtemp(pattern.data());
    storeFile_ = storeHome_ + "/quorvane/HKEY_CURRENT_USER.reg";
    SetRegistryFileName(storeFile_);
    ResetGameState();
    messagesBefore_ = MessageBoxLog().size();
    StartApplication();
}

Scenario::~Scenario() {
    while (OpenMessageBoxCount() > 0) PressMessageBoxOk();
    delete Application;
    Application = new TApplication();
    SetMediaDeviceFactory(nullptr);
    SetHelpViewer(nullptr);
    SetProcessLauncher(nullptr);
    SetAddressOpener(nullptr);
    SetRegistryFileName("");
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storeHome_, ignored))
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(storeHome_, ignored);
}

void Scenario::At(std::int64_t ms, std::function<void()> action) { Application->ScheduleAt(ms, std::move(action)); }

void Scenario::RunUntil(std::int64_t ms) {
    Application->ResetHalt();
    Application->ScheduleAt(ms, [] { Application->Halt(); });
    Application->Run();
    Application->ResetHalt();
}

std::int64_t Scenario::Now() const { return Application->GetClock().NowMs(); }

std::vector<MessageBoxRecord> Scenario::Messages() const {
    const auto& log = MessageBoxLog();
    return std::vector<MessageBoxRecord>(log.begin() + static_cast<long>(messagesBefore_), log.end());
}

QWidget* WidgetOf(TControl* c) { return c->Widget(); }

namespace input {

void Click(TControl* c, Qt::MouseButton button) {
    QWidget* w = c->Widget();
    QPoint centre = w->rect().center();
    QTest::mousePress(w, button, {}, centre);
    QTest::mouseRelease(w, button, {}, centre);
}

void Press(TControl* c, Qt::MouseButton button) { QTest::mousePress(c->Widget(), button, {}, c->Widget()->rect().center()); }

void ReleaseAt(TForm* form, int x, int y, Qt::MouseButton button) {
    QWidget* client = form->ClientWidget();
    QWidget* target = client->childAt(x, y);
    if (!target || !target->isVisible()) target = client;
    QTest::mouseRelease(target, button, {}, target->mapFrom(client, QPoint(x, y)));
}

static QWidget* KeyTarget(TForm* form) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == form->Window()) return focus;
    return form->Window();
}

void Key(TForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(KeyTarget(form), key, modifiers); }

void Type(TForm* form, const String& text) { QTest::keyClicks(KeyTarget(form), QString::fromStdString(text)); }

void Choose(TMenuItem* item) { item->Action()->trigger(); }

void CloseBox(TForm* form) { form->Window()->close(); }

void PressOk() { PressMessageBoxOk(); }

} // namespace input
