// Controls: the state lives here; the Qt widget only shows it. Every setter stores the value and,
// once the widget exists, pushes it. Qt's signals come back through the control's notify entry points.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/Classes.h"
#include "platform/Graphics.h"

class QWidget;
class TWinControl;
class TForm;

// How the controls run the program's handlers of their input: through the application (the forms module
// installs its dispatch, which sends an error to the error box); directly until one is installed.
using EventDispatch = void (*)(const std::function<void()>& handler);
void SetEventDispatch(EventDispatch dispatch);
void DispatchEvent(const std::function<void()>& handler);

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class THelpType { htKeyword, htContext };

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The window this control lies on (itself for a form).
    TForm* ParentForm() const;
    // The control as a window, or nullptr (the forms module's windows answer themselves).
    virtual TForm* AsForm() { return nullptr; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);
    // A control whose Left is a plain screen pixel value, not scaled with the layout.
    bool UnscaledLeft = false;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

    // The caption ends at its first zero character.
    const String& Caption() const { return caption_; }
    void SetCaption(const String& text);

    const String& Hint() const { return hint_; }
    void SetHint(const String& v);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);

    const TFont& Font() const;
    void SetFont(const TFont& f);
    bool ParentFont() const { return parentFont_; }

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TAlign Align() const { return align_; }
    int HelpContext = 0;
    THelpType HelpType = THelpType::htContext;
    String HelpKeyword;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // Runs the attached click event, if there is one. Called for a click of the user.
    virtual void Click();
    // The mouse pointer came over the control or left it; the layer tells disabled controls too.
    virtual void HandleMouseEnter() {}
    virtual void HandleMouseLeave() {}

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;
    void Loaded() override;

    // Qt side, for the layer and its tests.
    QWidget* Widget() const { return widget_; }
    // Is the control shown on screen: itself and every parent visible.
    bool Showing() const;

    // Whether the control takes mouse presses for itself: it has a mouse or click event, or a class of
    // its own that acts on clicks. Presses on other controls go to their widgets.
    virtual bool TakesClicks() const { return OnClick || OnMouseDown || OnMouseUp; }
    // Notify entry points, called when the user acts on the widget.
    virtual void NotifyClick();
    virtual void NotifyMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void NotifyMouseUp(TMouseButton button, TShiftState shift, int x, int y);

protected:
    // Stores a property and, once the widget exists, pushes the control's state to it.
    template <class T> void SetAndPush(T& field, T value) {
        field = value;
        if (widget_) PushAll();
    }
    // Makes the widget inside the parent's widget. Called once, when the parent gets a widget.
    virtual QWidget* MakeWidget(QWidget* parent) = 0;
    // Pushes every property to a widget that was just made.
    virtual void PushAll();
    void PushGeometry();
    virtual void PushCaption() {}
    void PushFont();
    virtual void PushColor();
    virtual void PushVisible();
    virtual void FontChanged() {}
    void CreateWidgetIn(QWidget* parent);
    void SetWidgetDirect(QWidget* w) { widget_ = w; }
    // Screen rectangle in the parent's widget.
    virtual void ScreenGeometry(int& x, int& y, int& w, int& h) const;

    TColor color_ = clBtnFace;
    bool parentColor_ = true;

private:
    friend class TWinControl;
    // The widget died with a parent's: forgets it, and those of the controls on this one.
    void ForgetWidgets();
    TWinControl* parent_ = nullptr;
    QWidget* widget_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true, showHint_ = false, parentFont_ = true;
    String caption_, hint_;
    TFont font_;
    TAlign align_ = TAlign::alNone;
    TCursor cursor_ = crDefault;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<std::size_t>(i)); }
    // The widget that holds the children (the client area).
    virtual QWidget* ClientWidget() const;
    // Paints the control and its children before it returns.
    void Update();
    int TabOrder = -1;
    // A button that Enter clicks wherever the focus is in its window.
    virtual bool IsDefault() const { return false; }
    // Adds the widgets that take the focus in this control, in tab order: its own widget, or its
    // children's when it holds some.
    virtual void CollectFocusChain(std::vector<QWidget*>& chain);

    void SetProperty(const String& name, const FormValue& value) override;

protected:
    friend class TControl;
    std::vector<TControl*> controls_;
    void ChildFontChanged();
};

// Orders the keyboard focus among the controls of a window or group, and of every group inside it, by
// their TabOrder. A radio group takes the focus on its selected button.
void ApplyTabOrder(TWinControl* container);

// Gives the keyboard focus to the first control of the tab order, inside groups too, that can take it.
void FocusFirstInTabOrder(TWinControl* container);
