// Message boxes under our loop and our modality.
#include <QMessageBox>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/qt/QtForms.h"

namespace {

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

std::vector<QMessageBox*>& Open() {
    static std::vector<QMessageBox*> open;
    return open;
}

void RunBox(MessageBoxRecord::Icon icon, const String& text) {
    qtbridge::EnsureApplication();
    String caption = Application->Title;
    if (Observer()) Observer()(MessageBoxRecord{icon, caption, text});

    TForm* previous = Application->ActiveForm();
    {
        ModalScope scope(nullptr);
        QMessageBox box(icon == MessageBoxRecord::Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                        QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
        // The text is shown exactly as given, never as markup: it may hold what the user typed or a path.
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::NonModal);
        bool closed = false;
        QObject::connect(&box, &QMessageBox::finished, [&] { closed = true; });
        Open().push_back(&box);
        PushModalWindow(&box, scope.Owner());
        box.show();
        box.raise();
        box.activateWindow();
        Application->ProcessUntil([&] { return closed; });
        PopModalWindow(&box);
        Open().erase(std::find(Open().begin(), Open().end(), &box));
        box.hide();
    }
    // The window that was active becomes so again; a message box is no window of ours, so it runs no
    // activation handler.
    if (previous && previous->Visible() && previous->WindowEnabled()) qtbridge::RaiseForm(previous);
}

} // namespace

void ShowMessage(const String& text) { RunBox(MessageBoxRecord::Icon::None, text); }

namespace {
// The help viewer reports a help file it cannot show in a message box.
[[maybe_unused]] const bool helpReportInstalled =
    (SetDefaultHelpReport([](const String& text) { ShowMessage(text); }), true);
} // namespace

void ShowErrorBox(const String& text) { RunBox(MessageBoxRecord::Icon::Error, text); }

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer) {
    std::swap(Observer(), observer);
    return observer;
}

int OpenMessageBoxCount() { return static_cast<int>(Open().size()); }

void PressMessageBoxOk() {
    if (Open().empty()) return;
    if (QAbstractButton* ok = Open().back()->button(QMessageBox::Ok)) ok->click();
}
