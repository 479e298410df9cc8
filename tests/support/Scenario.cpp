#include "tests/support/Scenario.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "app/Startup.h"
#include "game/windows/MainUnit.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/qt/QtForms.h"

namespace {
constexpr std::int64_t kStartUpLimitMs = 10000;
// When an undisturbed start brings the main window up: the splash window's three timers.
constexpr std::int64_t kRevealMs = 500 + 300 + 2 * 1000;
} // namespace

Scenario::Scenario(std::uint32_t timeOfDayMs) : TestEnvironment(timeOfDayMs) {
    StartApplication();
    // The start-up runs in the outermost loop until the splash window's modal showing has returned to
    // it, with the main window on the screen. A start-up that never gets there is cut off; one that
    // stops at a message box (an error of the start-up load) has the box ended by that cut: such a
    // start-up is scripted from the program's start.
    auto revealed = std::make_shared<bool>(false);
    Application->ScheduleAt(kStartUpLimitMs, [revealed] {
        if (!*revealed) Application->Halt();
    });
    Application->ProcessUntil([] { return MainForm->Visible(); });
    *revealed = true;
    Application->ResetHalt();
    if (!MainForm->Visible()) ADD_FAILURE() << "the start-up did not bring up the main window";
    SetOrigin(timeOfDayMs);
}

Scenario::Scenario(AtProcessStartTag, std::uint32_t timeOfDayMs) : TestEnvironment(timeOfDayMs) {
    StartApplication();
}

Scenario::Scenario(WithStore store, std::uint32_t timeOfDayMs) : TestEnvironment(timeOfDayMs) {
    store_.Write(store.bytes);
    StartApplication();
    SetOriginAt(kRevealMs, timeOfDayMs);
}

// The windows go while the recording doubles are still in place.
Scenario::~Scenario() { ReplaceApplication(); }

ScopedSettings::ScopedSettings(GameSettings settings) : ScopedSettings(port) {
    port.Settings = std::move(settings);
}

ScopedSettings::ScopedSettings(SettingsPort& own) : form_(MainForm), previous_(&MainForm->Game().Settings()) {
    form_->Game().SetSettingsPort(&own);
}

ScopedSettings::~ScopedSettings() {
    if (Application->MainForm() == form_) form_->Game().SetSettingsPort(previous_);
}

QWidget* WidgetOf(TControl* c) { return c->Widget(); }

namespace input {

void Click(TControl* c, Qt::MouseButton button) {
    QWidget* w = c->Widget();
    QPoint centre = w->rect().center();
    QTest::mousePress(w, button, {}, centre);
    QTest::mouseRelease(w, button, {}, centre);
}

void Press(TControl* c, Qt::MouseButton button) {
    QTest::mousePress(c->Widget(), button, {}, c->Widget()->rect().center());
}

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

void Key(TForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(KeyTarget(form), key, modifiers);
}

void Type(TForm* form, const String& text) {
    QTest::keyClicks(KeyTarget(form), QString::fromStdString(text));
}

void Choose(TMenuItem* item) { item->Action()->trigger(); }

void CloseBox(TForm* form) { form->Window()->close(); }

void PressOk() { PressMessageBoxOk(); }

} // namespace input
