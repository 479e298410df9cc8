// The widgets of the standard controls, and how each property is pushed to them.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/qt/QtWidgets.h"

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

using qtbridge::DrawBevelRect;

} // namespace

void qtbridge::DrawBevelRect(QPainter& p, QRect r, bool lowered) {
    QColor dark(0x80, 0x80, 0x80), light(Qt::white);
    QColor topLeft = lowered ? dark : light, bottomRight = lowered ? light : dark;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

namespace {

class PanelWidget : public QWidget {
public:
    PanelWidget(QWidget* parent, TPanel* panel) : QWidget(parent), panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect().adjusted(0, 0, -1, -1);
        if (panel_->BevelOuter != TBevelCut::bvNone) {
            DrawBevelRect(p, r, panel_->BevelOuter == TBevelCut::bvLowered);
            r.adjust(1, 1, -1, -1);
        }
        if (panel_->BevelInner != TBevelCut::bvNone) DrawBevelRect(p, r, panel_->BevelInner == TBevelCut::bvLowered);
        if (!panel_->Caption().empty()) p.drawText(rect(), Qt::AlignCenter, Q(panel_->Caption()));
    }

private:
    TPanel* panel_;
};

class BevelWidget : public QWidget {
public:
    BevelWidget(QWidget* parent, TBevel* bevel) : QWidget(parent), bevel_(bevel) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        bool lowered = bevel_->Style == TBevelStyle::bsLowered;
        QColor first = lowered ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
        QColor second = lowered ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
        QRect r = rect();
        switch (bevel_->Shape) {
        case TBevelShape::bsBox: DrawBevelRect(p, r.adjusted(0, 0, -1, -1), lowered); break;
        case TBevelShape::bsFrame:
            p.setPen(first);
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(second);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
        case TBevelShape::bsLeftLine:
            p.setPen(first);
            p.drawLine(0, 0, 0, r.height() - 1);
            p.setPen(second);
            p.drawLine(1, 0, 1, r.height() - 1);
            break;
        case TBevelShape::bsRightLine:
            p.setPen(first);
            p.drawLine(r.width() - 2, 0, r.width() - 2, r.height() - 1);
            p.setPen(second);
            p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() - 1);
            break;
        case TBevelShape::bsTopLine:
            p.setPen(first);
            p.drawLine(0, 0, r.width() - 1, 0);
            p.setPen(second);
            p.drawLine(0, 1, r.width() - 1, 1);
            break;
        case TBevelShape::bsBottomLine:
            p.setPen(first);
            p.drawLine(0, r.height() - 2, r.width() - 1, r.height() - 2);
            p.setPen(second);
            p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
            break;
        case TBevelShape::bsSpacer: break;
        }
    }

private:
    TBevel* bevel_;
};

class StatusWidget : public QWidget {
public:
    StatusWidget(QWidget* parent, TStatusBar* bar) : QWidget(parent), bar_(bar) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        int x = 0;
        const auto& panels = bar_->Panels();
        for (std::size_t i = 0; i < panels.size(); ++i) {
            int w = i + 1 == panels.size() ? std::max(width() - x, ScaleToScreen(panels[i].Width))
                                           : ScaleToScreen(panels[i].Width);
            QRect r(x, 2, w - 2, height() - 3);
            DrawBevelRect(p, r, true);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       Q(panels[i].Text));
            x += w;
        }
    }

private:
    TStatusBar* bar_;
};

class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, TEdit* edit) : QLineEdit(parent) {
        connect(this, &QLineEdit::textEdited, [this, edit](const QString& typed) {
            const int cursor = cursorPosition();
            edit->NotifyTextEdited(typed.toStdString());
            // Text rewritten in capitals keeps the caret where the typing left it (typing leaves no
            // selection).
            if (text() != typed && text().size() == typed.size()) setCursorPosition(cursor);
        });
    }
};

QString CaseMapped(const String& text, bool upper) {
    QList<uint> characters = Q(text).toUcs4();
    for (uint& c : characters)
        c = upper ? QChar::toUpper(c) : QChar::toLower(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(QWidget* parent, TBitBtn* b) : QPushButton(parent) {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [b] { b->NotifyClick(); });
    }
};

} // namespace

namespace qtbridge {

String UnicodeUpper(const String& text) { return CaseMapped(text, true).toStdString(); }

String UnicodeLower(const String& text) { return CaseMapped(text, false).toStdString(); }

} // namespace qtbridge

// ---- TControl ---------------------------------------------------------------------------------------

void TControl::PushAll() {
    QWidget* w = Widget();
    PushGeometry();
    PushFont();
    PushColor();
    PushCaption();
    w->setEnabled(Enabled());
    w->setToolTip(ShowHint() ? Q(Hint()) : QString());
    if (Cursor() != crDefault) w->setCursor(qtbridge::CursorOf(Cursor()));
    else w->unsetCursor();
    PushVisible();
}

void TControl::PushGeometry() {
    int x, y, w, h;
    ScreenGeometry(x, y, w, h);
    Widget()->setGeometry(x, y, w, h);
}

void TControl::PushFont() {
    Widget()->setFont(qtbridge::ToQFont(Font()));
    QPalette p = Widget()->palette();
    QColor c = qtbridge::ToQColor(Font().Color);
    // A disabled control keeps the greyed text of the disabled colours.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, c);
    Widget()->setPalette(p);
}

void TControl::PushColor() {}

void TControl::PushVisible() { Widget()->setVisible(Visible()); }

void qtbridge::ReleaseWidget(QWidget* w) {
    BindWidget(w, nullptr);
    w->hide();
    w->deleteLater();
}

void TWinControl::Update() {
    if (Widget()) Widget()->repaint();
}

// ---- TCustomLabel -------------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TControl(AOwner) {}

QWidget* TCustomLabel::MakeWidget(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    BindWidget(l, this);
    return l;
}

void TCustomLabel::PushAll() {
    auto* l = static_cast<QLabel*>(Widget());
    Qt::Alignment a = Alignment == TAlignment::taCenter          ? Qt::AlignHCenter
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
    // No font here has the symbol font's pictures; its characters that the program uses are drawn.
    if (Font().Name == "Wingdings" && Caption() == "6") {
        int w, h, x, y;
        ScreenGeometry(x, y, w, h);
        QPixmap glyph = qtbridge::LoadPicture(":/images/hourglass.xpm");
        int height = std::min(h, ScaleToScreen(-Font().Height));
        l->setPixmap(glyph.scaledToHeight(height, Qt::SmoothTransformation));
        return;
    }
    l->setText(Q(Caption()));
    if (AutoSize) PushGeometry();
}

void TCustomLabel::PushColor() {
    QWidget* w = Widget();
    w->setAutoFillBackground(!parentColor_ && !Transparent);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qtbridge::ToQColor(Color()));
    w->setPalette(p);
}

void TCustomLabel::FontChanged() {
    if (Widget() && AutoSize) PushGeometry();
}

void TCustomLabel::ScreenGeometry(int& x, int& y, int& w, int& h) const {
    TControl::ScreenGeometry(x, y, w, h);
    if (AutoSize && Widget()) {
        QFontMetrics m(qtbridge::ToQFont(Font()));
        QString text = static_cast<QLabel*>(Widget())->text();
        if (WordWrap) {
            h = std::max(m.height(), m.boundingRect(QRect(0, 0, w, 1 << 20), Qt::TextWordWrap, text).height());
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
    for (auto group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text, text);
    w->setPalette(p);
}

// ---- TMemo ------------------------------------------------------------------------------------------

QWidget* TMemo::MakeWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    BindWidget(w, this);
    return w;
}

void TMemo::CopyToClipboard() {
    if (!selectAll_) return;
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(Lines.Text()), QClipboard::Clipboard);
}

String ClipboardText() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text(QClipboard::Clipboard).toStdString() : String();
}

// ---- TPanel, TBevel, TImage -------------------------------------------------------------------------

QWidget* TPanel::MakeWidget(QWidget* parent) {
    auto* w = new PanelWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TPanel::PushAll() {
    TControl::PushAll();
    Widget()->update();
}

void TPanel::PushColor() {
    QWidget* w = Widget();
    w->setAutoFillBackground(!parentColor_);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qtbridge::ToQColor(Color()));
    w->setPalette(p);
}

QWidget* TBevel::MakeWidget(QWidget* parent) {
    auto* w = new BevelWidget(parent, this);
    BindWidget(w, this);
    return w;
}

QWidget* TImage::MakeWidget(QWidget* parent) {
    auto* l = new QLabel(parent);
    BindWidget(l, this);
    return l;
}

void TImage::PushAll() {
    auto* l = static_cast<QLabel*>(Widget());
    l->setPixmap(qtbridge::LoadPicture(Picture));
    l->setScaledContents(Stretch);
    TControl::PushAll();
}

// ---- TBitBtn ----------------------------------------------------------------------------------------

QWidget* TBitBtn::MakeWidget(QWidget* parent) {
    auto* b = new ButtonWidget(parent, this);
    BindWidget(b, this);
    return b;
}

void TBitBtn::PushAll() {
    auto* b = static_cast<QPushButton*>(Widget());
    if (!Glyph.empty()) {
        QPixmap all = qtbridge::LoadPicture(Glyph);
        int w = NumGlyphs > 1 ? all.width() / NumGlyphs : all.width();
        QIcon icon;
        icon.addPixmap(all.copy(0, 0, w, all.height()), QIcon::Normal);
        if (NumGlyphs > 1) icon.addPixmap(all.copy(w, 0, w, all.height()), QIcon::Disabled);
        b->setIcon(icon);
        b->setIconSize(QSize(ScaleToScreen(w), ScaleToScreen(all.height())));
    }
    TControl::PushAll();
}

void TBitBtn::PushCaption() { static_cast<QPushButton*>(Widget())->setText(Q(Caption())); }

// ---- TStatusBar -------------------------------------------------------------------------------------

QWidget* TStatusBar::MakeWidget(QWidget* parent) {
    auto* w = new StatusWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TStatusBar::SetPanelText(int i, const String& text) {
    panels_.at(static_cast<std::size_t>(i)).Text = text;
    if (Widget()) Widget()->update();
}

void TStatusBar::ScreenGeometry(int& x, int& y, int& w, int& h) const {
    TControl::ScreenGeometry(x, y, w, h);
    if (Align() == TAlign::alBottom && Parent()) {
        x = 0;
        w = ScaleToScreen(Parent()->Width());
        y = ScaleToScreen(Parent()->Height()) - h;
    }
}
