// The combo box's widget: Qt's editable combo box with its own completion and insertion off. Typed
// characters, other edits and picks from the list come back to TComboBox, which decides the edit text and
// its selection and pushes them.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "platform/StdCtrls.h"
#include "platform/qt/QtWidgets.h"

namespace {

// Characters before a position in UTF-16 units, and the position of a number of characters.
int CharsBefore(const QString& s, int units) {
    // Qt counts positions in UTF-16 units, the box in characters, and some characters take two
    // units. For a letter, a two-unit emoji and a letter, unit 3 gives 2.
    return static_cast<int>(QStringView(s).left(units).toUcs4().size());
}

int UnitsOf(const QString& s, int chars) {
    int i = 0;
    // A surrogate pair is stepped over as one character: in the same text 2 characters give 1 + 2
    // = 3 units. A number past the end gives the text's length, and zero or less gives 0.
    for (; i < s.size() && chars > 0; --chars) i += s[i].isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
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
        // textEdited is sent for the user's edits but not for setText, so text set by PushCaption
        // does not come back to the box as an edit.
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
            // Keys without printable text, such as the arrows and Backspace, go on to Qt, and what
            // they change comes back through textEdited. The test for empty text has to stand
            // before typed[0].
            if (!typed.isEmpty() && typed[0].isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QLineEdit* edit = lineEdit();
                QString text = edit->text();
                // Without a selection selectionStart() is -1, so the cursor stands for both ends
                // and the length sent is 0.
                int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
                int from = CharsBefore(text, start);
                box_->NotifyKeyChar(typed.toStdString(), from, CharsBefore(text, end) - from);
                // Swallowing the key keeps the line edit from inserting the character itself as
                // well.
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
        for (int i = 0; i < Items.Count(); ++i) c->addItem(QString::fromStdString(Items.Strings(i)));
        c->setCurrentIndex(ItemIndex());
    }
    // setCurrentIndex has put the item's text into the edit part, or emptied it for -1, so the
    // box's own text and selection are pushed again. Typed text with no item chosen would
    // otherwise vanish at a refill.
    PushCaption();
}

void TComboBox::PushCaption() {
    QLineEdit* edit = static_cast<QComboBox*>(Widget())->lineEdit();
    QString text = QString::fromStdString(Text());
    if (edit->text() != text) edit->setText(text);
    // Both ends are converted before the length is taken. With a two-unit emoji followed by "ab",
    // start 1 and length 1 give units 2 and 3, a selection of one unit.
    int start = UnitsOf(text, SelStart()), end = UnitsOf(text, SelStart() + SelLength());
    if (end > start) edit->setSelection(start, end - start);
    else edit->setCursorPosition(start);
}

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, TEdit* edit) : QLineEdit(parent) {
        connect(this, &QLineEdit::textEdited, [this, edit](const QString& typed) {
            // Taken before the control is told, since a changed text set through PushCaption sends
            // the cursor to the end.
            const int cursor = cursorPosition();
            edit->NotifyTextEdited(typed.toStdString());
            // Text rewritten in capitals keeps the caret where the typing left it (typing leaves no
            // selection).
            if (text() != typed && text().size() == typed.size()) setCursorPosition(cursor);
        });
    }
};

// Maps character by character, so their number stays the same: the German sharp s remains one
// character, where QString::toUpper would give "SS". Going through UCS-4 keeps surrogate pairs
// whole.
QString CaseMapped(const String& text, bool upper) {
    QList<uint> characters = Q(text).toUcs4();
    for (uint& c : characters) c = upper ? QChar::toUpper(c) : QChar::toLower(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}

} // namespace

namespace qtbridge {

String UnicodeUpper(const String& text) { return CaseMapped(text, true).toStdString(); }

String UnicodeLower(const String& text) { return CaseMapped(text, false).toStdString(); }

} // namespace qtbridge

// ---- TCustomLabel -------------------------------------------------------------------------------------

QWidget* TCustomLabel::MakeWidget(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    BindWidget(l, this);
    return l;
}

void TCustomLabel::PushAll() {
    auto* l = static_cast<QLabel*>(Widget());
    Qt::Alignment a = Alignment == TAlignment::taCenter         ? Qt::AlignHCenter
                      : Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                : Qt::AlignLeft;
    Qt::Alignment layout = Layout == TTextLayout::tlCenter   ? Qt::AlignVCenter
                           : Layout == TTextLayout::tlBottom ? Qt::AlignBottom
                                                             : Qt::AlignTop;
    l->setAlignment(a | layout);
    l->setWordWrap(WordWrap);
    TControl::PushAll();
}

void TCustomLabel::PushCaption() {
    auto* l = static_cast<QLabel*>(Widget());
    if (const String picture = SymbolPicture(Font(), Caption()); !picture.empty()) {
        int w, h, x, y;
        ScreenGeometry(x, y, w, h);
        QPixmap glyph = qtbridge::LoadPicture(picture);
        // The glyph is as tall as the font but no taller than the label: a font height of -24, at
        // a scale of 1, in a label 20 high gives 20.
        int height = std::min(h, ScaleToScreen(-Font().Height));
        l->setPixmap(glyph.scaledToHeight(height, Qt::SmoothTransformation));
        return;
    }
    l->setText(Q(Caption()));
    // ScreenGeometry measures the text the QLabel holds, so the new caption has to be set first.
    if (AutoSize) PushGeometry();
}

void TCustomLabel::PushColor() {
    QWidget* w = Widget();
    w->setAutoFillBackground(!parentColor_ && !Transparent);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qtbridge::ToQColor(Color()));
    w->setPalette(p);
}

// Starts from the base class's rectangle, which stands as it is until the widget exists. With
// AutoSize and word wrap the width stays and the height follows the wrapped lines, at least one
// line for an empty text. Without wrap the width becomes the text's own, at least 1, and the
// height can only grow: 13 with a font 16 high gives 16.
void TCustomLabel::ScreenGeometry(int& x, int& y, int& w, int& h) const {
    TControl::ScreenGeometry(x, y, w, h);
    if (AutoSize && Widget()) {
        QFontMetrics m(qtbridge::ToQFont(Font()));
        QString text = static_cast<QLabel*>(Widget())->text();
        if (WordWrap) {
            h = std::max(m.height(),
                         m.boundingRect(QRect(0, 0, w, 1 << 20), Qt::TextWordWrap, text).height());
        } else {
            w = std::max(1, m.horizontalAdvance(text));
            h = std::max(h, m.height());
        }
    }
}

// ---- TEdit ------------------------------------------------------------------------------------------

QWidget* TEdit::MakeWidget(QWidget* parent) {
    auto* e = new EditWidget(parent, this);
    BindWidget(e, this);
    return e;
}

void TEdit::PushAll() {
    auto* e = static_cast<QLineEdit*>(Widget());
    e->setReadOnly(ReadOnly());
    // A limit of 0 or less gives QLineEdit's own default of 32767. Qt cuts text that is longer
    // than the limit.
    e->setMaxLength(MaxLength() > 0 ? MaxLength() : 32767);
    e->setFrame(BorderStyle != TBorderStyle::bsNone);
    TControl::PushAll();
}

void TEdit::PushCaption() {
    auto* e = static_cast<QLineEdit*>(Widget());
    QString t = Q(Text());
    if (e->text() != t) e->setText(t);
}

void TEdit::PushColor() {
    QWidget* w = Widget();
    QPalette p = w->palette();
    QColor base = parentColor_ ? QColor(Qt::white) : qtbridge::ToQColor(Color());
    QColor text = qtbridge::ToQColor(Font().Color);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, base);
    // The disabled group keeps its own text colour, so a disabled edit still looks disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive}) p.setColor(group, QPalette::Text, text);
    w->setPalette(p);
}

// ---- TMemo ------------------------------------------------------------------------------------------

QWidget* TMemo::MakeWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    BindWidget(w, this);
    return w;
}

void TMemo::CopyToClipboard() {
    // Copying is all or nothing: without selectAll_ the clipboard keeps what it held.
    if (!selectAll_) return;
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(Lines.Text()), QClipboard::Clipboard);
}

String ClipboardText() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text(QClipboard::Clipboard).toStdString() : String();
}
