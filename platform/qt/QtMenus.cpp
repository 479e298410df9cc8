// The menu bar and its entries over QMenuBar, QMenu and QAction, and the image list's pictures.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/Menus.h"
#include "platform/qt/QtBridge.h"

namespace {
QString Q(const String& s) { return QString::fromStdString(s); }
} // namespace

namespace {

// An entry's picture with a check mark over it: the style shows the check state of an entry that has a
// picture only as a faint frame behind the picture.
QIcon WithCheckMark(const QIcon& picture) {
    QPixmap pixmap = picture.pixmap(QSize(16, 16));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mark;
    mark.moveTo(3, 8.5);
    mark.lineTo(6.5, 12.5);
    mark.lineTo(13.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    return QIcon(pixmap);
}

} // namespace

void TMenuItem::PushAll() {
    if (!action_) return;
    QString text = Q(caption_);
    if (ShortCut) text += "\t" + Q(ShortCutToText(ShortCut));
    action_->setText(text);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    auto picture = action_->property("picture").value<QIcon>();
    if (!picture.isNull()) action_->setIcon(checked_ ? WithCheckMark(picture) : picture);
}

namespace {

QIcon ImageOf(TImageList* list, int index) {
    QPixmap picture = qtbridge::ImageListPicture(list, index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

void BuildMenu(QMenu* menu, TMenuItem* parent, TImageList* images) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (item->IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString());
        a->setProperty("picture", ImageOf(images, item->ImageIndex));
        a->setProperty("menuItem", QVariant::fromValue(static_cast<void*>(item)));
        QObject::connect(a, &QAction::triggered, [item] {
            // The action's own check state follows the item's, not Qt's toggle.
            item->SetChecked(item->Checked());
            item->Click();
        });
        item->BindAction(a);
    }
}

} // namespace

QMenuBar* TMainMenu::BuildMenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    // Menus use the desktop's menu font, not the window's.
    TFont menuFont;
    menuFont.Name = "MS Sans Serif";
    bar->setFont(qtbridge::ToQFont(menuFont));
    for (TMenuItem* top : items_) {
        // The bar shows the top menus' captions: a menu bar entry with a picture would show the picture
        // alone.
        QMenu* menu = bar->addMenu(Q(top->Caption()));
        menu->setProperty("quorvaneMenu", true);
        menu->setProperty("helpContext", top->HelpContext);
        top->submenu_ = menu;
        top->action_ = menu->menuAction();
        BuildMenu(menu, top, Images);
    }
    return bar;
}

QPixmap qtbridge::ImageListPicture(const TImageList* list, int index) {
    if (!list || index < 0 || list->Bitmap.empty()) return QPixmap();
    static std::map<String, QPixmap> strips;
    auto it = strips.find(list->Bitmap);
    if (it == strips.end()) it = strips.emplace(list->Bitmap, qtbridge::LoadPicture(list->Bitmap)).first;
    const QPixmap& strip = it->second;
    if ((index + 1) * list->Width > strip.width()) return QPixmap();
    return strip.copy(index * list->Width, 0, list->Width, list->Height);
}
