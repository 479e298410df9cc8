// Message boxes under our loop and our modality.
#include <QMessageBox>
#include <QPushButton>

#include "../Dialogs.h"
#include "QtWidgets.h"

namespace {

std::vector<MessageBoxRecord>& Log() {
    static std::vector<MessageBoxRecord> log;
    return log;
}

std::vector<QMessageBox*>& Open() {
    static std::vector<QMessageBox*> open;
    return open;
}

void RunBox(MessageBoxRecord::Icon icon, const String& text) {
    qtbridge::EnsureApplication();
    String caption = Application->Title;
    Log().push_back(MessageBoxRecord{icon, caption, text});

    TForm* previous = Application->ActiveForm();
    {
        ModalScope scope(nullptr);
        QMessageBox box(icon == MessageBoxRecord::Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                        QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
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

void ShowErrorBox(const String& text) { RunBox(MessageBoxRecord::Icon::Error, text); }

const std::vector<MessageBoxRecord>& MessageBoxLog() { return Log(); }

int OpenMessageBoxCount() { return static_cast<int>(Open().size()); }

void PressMessageBoxOk() {
    if (Open().empty()) return;
    if (QAbstractButton* ok = Open().back()->button(QMessageBox::Ok)) ok->click();
}
