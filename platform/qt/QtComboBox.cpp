// The combo box's widget: Qt's editable combo box with its own completion and insertion off. Typed
// characters, other edits and picks from the list come back to TComboBox, which decides the edit text and
// its selection and pushes them.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/StdCtrls.h"
#include "platform/qt/QtWidgets.h"

namespace {

// Characters before a position in UTF-16 units, and the position of a number of characters.
int CharsBefore(const QString& s, int units) {
    return static_cast<int>(QStringView(s).left(units).toUcs4().size());
}

int UnitsOf(const QString& s, int chars) {
    int i = 0;
    for (; i < s.size() && chars > 0; --chars)
        i += s[i].isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    return i;
}

class ComboWidget : public QComboBox {
public:
    ComboWidget(QWidget* parent, TComboBox* box) : QComboBox(parent), box_(box) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);
        setCompleter(nullptr);
        lineEdit()->installEventFilter(this);
        connect(lineEdit(), &QLineEdit::textEdited, [this](const QString& t) {
            box_->NotifyTextEdited(t.toStdString(), CharsBefore(t, lineEdit()->cursorPosition()));
        });
        connect(this, &QComboBox::activated, [this](int index) { box_->NotifyPicked(index); });
    }

protected:
    // A printable character typed into the edit part goes to the box with the selection as it stood.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            QString typed = key->text();
            if (!typed.isEmpty() && typed[0].isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QLineEdit* edit = lineEdit();
                QString text = edit->text();
                int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
                int from = CharsBefore(text, start);
                box_->NotifyKeyChar(typed.toStdString(), from, CharsBefore(text, end) - from);
                return true;
            }
        }
        return QComboBox::eventFilter(watched, e);
    }

private:
    TComboBox* box_;
};

} // namespace

QWidget* TComboBox::MakeWidget(QWidget* parent) {
    auto* c = new ComboWidget(parent, this);
    BindWidget(c, this);
    return c;
}

void TComboBox::PushAll() {
    static_cast<QComboBox*>(Widget())->setMaxVisibleItems(DropDownCount);
    PushItems();
    TControl::PushAll();
}

void TComboBox::PushItems() {
    auto* c = static_cast<QComboBox*>(Widget());
    {
        const QSignalBlocker quiet(c);
        c->clear();
        for (int i = 0; i < Items.Count(); ++i)
            c->addItem(QString::fromStdString(Items.Strings(i)));
        c->setCurrentIndex(ItemIndex());
    }
    PushCaption();
}

void TComboBox::PushCaption() {
    QLineEdit* edit = static_cast<QComboBox*>(Widget())->lineEdit();
    QString text = QString::fromStdString(Text());
    if (edit->text() != text) edit->setText(text);
    int start = UnitsOf(text, SelStart()), end = UnitsOf(text, SelStart() + SelLength());
    if (end > start)
        edit->setSelection(start, end - start);
    else
        edit->setCursorPosition(start);
}
