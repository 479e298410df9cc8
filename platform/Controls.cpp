/*
 * Keeps the controls' state and their parent-child tree, and passes changes on to the Qt widgets.
 * Widgets are made from the parent down by CreateWidgetIn, which then pushes the full state;
 * before that, setters only store. The user's input comes back through the notify methods and
 * reaches the program's handlers by DispatchEvent. A parent's list of controls does not own them,
 * so both destructors unlink: a dying control leaves its parent's list, and a dying parent clears
 * its children's pointers to it and to their widgets.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <map>

#include "platform/qt/QtBridge.h"

namespace {

// Being local to the function, the map is made at the first call, so a class can register while
// the static objects of other files are still being initialised.
std::map<String, TComponentFactory>& Factories() {
    static std::map<String, TComponentFactory> factories;
    return factories;
}

TFont DefaultFont() { return TFont{}; }

EventDispatch& Dispatch() {
    static EventDispatch dispatch = nullptr;
    return dispatch;
}

String CutAtZero(const String& s) {
    std::size_t z = s.find('\0');
    return z == String::npos ? s : s.substr(0, z);
}

} // namespace

void SetEventDispatch(EventDispatch dispatch) { Dispatch() = dispatch; }

// The notify methods pass lambdas that capture their arguments by reference, so an installed
// dispatch must run the handler before it returns, not store it for later.
void DispatchEvent(const std::function<void()>& handler) {
    if (Dispatch()) Dispatch()(handler);
    else handler();
}

bool RegisterComponentClass(const String& className, TComponentFactory factory) {
    // Registering a name again replaces its factory.
    Factories()[className] = std::move(factory);
    return true;
}

TComponent* CreateComponentByClass(const String& className, TComponent* owner) {
    auto it = Factories().find(className);
    if (it == Factories().end()) throw EFormError("unknown class " + className);
    return it->second(owner);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// The widget goes with the control; those of its children went, or go, with the parent's widget.
TControl::~TControl() {
    if (widget_) qtbridge::ReleaseWidget(widget_);
    if (parent_) {
        auto& list = parent_->controls_;
        // The parent holds plain pointers, so without this its list would keep one to a destroyed
        // control.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TControl::SetParent(TWinControl* parent) {
    // Setting the same parent again must not move the control to the end of the list, whose order
    // gives the indexes of Controls.
    if (parent_ == parent) return;
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        // When the parent has no client widget yet, the control waits: CreateWidgetIn on the
        // parent makes its children's widgets later.
        if (!widget_ && parent_->ClientWidget()) CreateWidgetIn(parent_->ClientWidget());
    }
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        // The cast is needed because AsForm is not const.
        if (TForm* f = const_cast<TControl*>(c)->AsForm()) return f;
        c = c->parent_;
    }
    return nullptr;
}

void TControl::SetLeft(int v) { SetBounds(v, top_, width_, height_); }
void TControl::SetTop(int v) { SetBounds(left_, v, width_, height_); }
void TControl::SetWidth(int v) { SetBounds(left_, top_, v, height_); }
void TControl::SetHeight(int v) { SetBounds(left_, top_, width_, v); }

void TControl::SetBounds(int left, int top, int width, int height) {
    // Setting the bounds a control already has pushes nothing to the widget.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (widget_) PushGeometry();
}

void TControl::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    if (widget_) PushVisible();
}

void TControl::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    if (widget_) PushAll();
}

void TControl::SetCaption(const String& text) {
    // The cut comes before the comparison, so "OK" followed by a zero and more text counts as
    // unchanged when the caption is "OK".
    String cut = CutAtZero(text);
    if (cut == caption_) return;
    caption_ = cut;
    if (widget_) PushCaption();
}

void TControl::SetHint(const String& v) { SetAndPush(hint_, v); }

void TControl::SetShowHint(bool v) { SetAndPush(showHint_, v); }

// Goes up the parents to the first control with a font of its own; a topmost control without one
// gets the default. The reference points into the control that answered, so it must not be kept
// beyond that control's life.
const TFont& TControl::Font() const {
    static const TFont fallback = DefaultFont();
    if (!parentFont_) return font_;
    return parent_ ? parent_->Font() : fallback;
}

void TControl::SetFont(const TFont& f) {
    font_ = f;
    // Cleared before anyone is told, so that Font() already returns the new font to whatever
    // PushFont, FontChanged and the children ask for.
    parentFont_ = false;
    if (widget_) PushFont();
    FontChanged();
    if (auto* w = dynamic_cast<TWinControl*>(this)) w->ChildFontChanged();
}

void TControl::SetColor(TColor c) {
    color_ = c;
    parentColor_ = false;
    if (widget_) PushColor();
}

void TControl::SetCursor(TCursor c) { SetAndPush(cursor_, c); }

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::NotifyClick() {
    // The check stands here and not in Click, so code that calls Click directly still runs the
    // event of a disabled control.
    if (!enabled_) return;
    DispatchEvent([&] { Click(); });
}

void TControl::NotifyMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) DispatchEvent([&] { OnMouseDown(this, button, shift, x, y); });
}

void TControl::NotifyMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) DispatchEvent([&] { OnMouseUp(this, button, shift, x, y); });
}

void TControl::Loaded() {
    if (widget_) PushAll();
}

// The order matters: widget_ is set first because the pushes need it, and the children come last
// because their widgets are made inside this one's client widget. Children that already have a
// widget are left alone.
void TControl::CreateWidgetIn(QWidget* parent) {
    widget_ = MakeWidget(parent);
    PushAll();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* child : w->controls_)
            if (!child->widget_) child->CreateWidgetIn(w->ClientWidget());
}

void TControl::ScreenGeometry(int& x, int& y, int& w, int& h) const {
    x = UnscaledLeft ? left_ : ScaleToScreen(left_);
    y = ScaleToScreen(top_);
    w = ScaleToScreen(width_);
    h = ScaleToScreen(height_);
}

namespace {

TFontStyle StyleFromIdent(const String& s) {
    static constexpr FormEnumName<TFontStyle> styles[] = {{"fsBold", TFontStyle::fsBold},
                                                          {"fsItalic", TFontStyle::fsItalic},
                                                          {"fsUnderline", TFontStyle::fsUnderline},
                                                          {"fsStrikeOut", TFontStyle::fsStrikeOut}};
    if (const TFontStyle* style = FindEnumIdent(s, styles)) return *style;
    throw EFormError("unknown font style " + s);
}

TColor FormColor(const FormValue& v, const String& name) {
    if (v.kind == FormValue::Kind::Integer) return static_cast<TColor>(v.integer);
    TColor c = 0;
    if (v.kind != FormValue::Kind::Ident || !ColorFromIdent(v.text, c))
        throw EFormError(name + ": colour expected");
    return c;
}

} // namespace

// Writes the fields directly, past the setters, so nothing is pushed property by property; Loaded
// pushes the whole state if a widget exists. A few names, such as TabStop, are accepted without
// effect, and names not handled here go on to TComponent.
void TControl::SetProperty(const String& name, const FormValue& v) {
    if (name == "Left") left_ = FormInt(v, name);
    else if (name == "Top") top_ = FormInt(v, name);
    else if (name == "Width") width_ = FormInt(v, name);
    else if (name == "Height") height_ = FormInt(v, name);
    else if (name == "Visible") visible_ = FormBool(v, name);
    else if (name == "Enabled") enabled_ = FormBool(v, name);
    else if (name == "Caption" || name == "Text") caption_ = CutAtZero(FormString(v, name));
    else if (name == "Hint") hint_ = FormString(v, name);
    else if (name == "ShowHint") showHint_ = FormBool(v, name);
    else if (name == "ParentShowHint" || name == "Font.Charset" || name == "TabStop") {
    } else if (name == "UnscaledLeft") UnscaledLeft = FormBool(v, name);
    else if (name == "ParentFont") parentFont_ = FormBool(v, name);
    else if (name == "ParentColor") parentColor_ = FormBool(v, name);
    else if (name == "Color") {
        color_ = FormColor(v, name);
        // A colour given turns the parent's colour off, but a ParentColor that comes later in the
        // file can turn it on again, so the order of the two counts.
        parentColor_ = false;
    } else if (name == "HelpContext") HelpContext = FormInt(v, name);
    else if (name == "HelpKeyword") HelpKeyword = FormString(v, name);
    else if (name == "HelpType") {
        static constexpr FormEnumName<THelpType> names[] = {{"htContext", THelpType::htContext},
                                                            {"htKeyword", THelpType::htKeyword}};
        HelpType = FormEnum(v, name, names, "help type");
    } else if (name == "Cursor") {
        static constexpr FormEnumName<TCursor> cursors[] = {{"crDefault", crDefault},
                                                            {"crArrow", crArrow},
                                                            {"crHourGlass", crHourGlass},
                                                            {"crHandPoint", crHandPoint}};
        const TCursor* named = FindFormEnum(v, cursors);
        // The cursor may be one of the names above or a plain number.
        cursor_ = named ? *named : FormInt(v, name);
    } else if (name == "Align") {
        static constexpr FormEnumName<TAlign> aligns[] = {
            {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},     {"alBottom", TAlign::alBottom},
            {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}};
        align_ = FormEnum(v, name, aligns, "alignment");
    } else if (name.rfind("Font.", 0) == 0) {
        // The first font property starts from the inherited font, so a file that gives only
        // Font.Height keeps the parent's font name and colour. Font() has to be read before
        // parentFont_ is cleared, or it would just return font_. A control with no parent at this
        // point starts from the default font.
        if (parentFont_) {
            font_ = Font();
            parentFont_ = false;
        }
        if (name == "Font.Name") font_.Name = FormString(v, name);
        else if (name == "Font.Height") font_.Height = FormInt(v, name);
        else if (name == "Font.Color") font_.Color = FormColor(v, name);
        else if (name == "Font.Style") {
            if (v.kind != FormValue::Kind::Set) throw EFormError(name + ": set expected");
            // The set replaces the inherited style: fsItalic alone over a bold parent font gives
            // italic, not bold italic.
            font_.Style.clear();
            for (const String& s : v.items) font_.Style.insert(StyleFromIdent(s));
        } else UnknownProperty(this, name);
    } else TComponent::SetProperty(name, v);
}

// A THandler carries a member for each kind of event, and the event's name decides which one is
// taken.
void TControl::SetEvent(const String& name, const THandler& h) {
    if (name == "OnClick") OnClick = h.notify;
    else if (name == "OnMouseDown") OnMouseDown = h.mouse;
    else if (name == "OnMouseUp") OnMouseUp = h.mouse;
    else TComponent::SetEvent(name, h);
}

// Runs before the TControl destructor releases this control's own widget, which takes the child
// widgets with it. The children may live on, so they forget their widgets first; otherwise their
// destructors would release widgets already gone, and unlink themselves from a list that no longer
// exists.
TWinControl::~TWinControl() {
    for (TControl* c : controls_) {
        c->parent_ = nullptr;
        c->ForgetWidgets();
    }
}

// Goes down the whole branch, since the widgets of deeper controls die with the same ancestor.
void TControl::ForgetWidgets() {
    widget_ = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : w->controls_) c->ForgetWidgets();
}

void TWinControl::SetProperty(const String& name, const FormValue& v) {
    if (name == "TabOrder") TabOrder = FormInt(v, name);
    else TControl::SetProperty(name, v);
}

void TWinControl::ChildFontChanged() {
    for (TControl* c : controls_) {
        // A child with its own font ends the walk on its branch, because nothing below it can
        // inherit from above it. The others hear of the change even without a widget, through
        // FontChanged.
        if (!c->parentFont_) continue;
        if (c->widget_) c->PushFont();
        c->FontChanged();
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->ChildFontChanged();
    }
}
