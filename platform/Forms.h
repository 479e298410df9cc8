// Windows, the application object with its one message loop and timer queue, and the screen.
#pragma once

#include <map>
#include <memory>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Windows.h"

class TMainMenu;
class FormWindow;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TPosition { poDesigned, poScreenCenter, poDefault };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Reads the window's form file (":/forms/<ClassName>.form"), binds its handlers, runs OnCreate.
    void Create();
    // Form files name the class; the window class gives it.
    virtual String ClassName() const = 0;

    TForm* AsForm() override { return this; }
    void SetVisible(bool v) override;
    void Show();
    void Hide();
    TModalResult ShowModal();
    void Close();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Modal() const { return modal_; }

    // Disabled by a modal window or a message box: takes no input, its menus included. Not the Enabled
    // property.
    bool WindowEnabled() const { return windowEnabled_; }
    void SetWindowEnabled(bool v);

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TMainMenu* Menu() const { return menu_; }
    TWinControl* DefaultButton() const { return defaultButton_; }
    void SetDefaultButton(TWinControl* b) { defaultButton_ = b; }
    // The control that gets the keyboard focus each time the window is shown; nullptr: Qt's choice.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c) { activeControl_ = c; }
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition Position = TPosition::poDesigned;
    int BorderWidth = 0;
    String IconResource;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;

    // The component of this window named `name`, of class T; raises EFormError when missing.
    template <class T> T* Find(const String& name) const {
        T* c = dynamic_cast<T*>(FindComponent(name));
        if (!c) throw EFormError(ClassName() + ": no " + name);
        return c;
    }

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;
    QWidget* ClientWidget() const override;

    // Qt side.
    FormWindow* Window() const { return window_; }
    void NotifyActivated();
    void NotifyCloseRequest();
    // Whether the window was ever shown.
    bool Placed() const { return placed_; }

protected:
    // The text of the window's form file: ":/forms/<ClassName>.form" from the program's resources.
    virtual String FormText() const;
    // Reaches the window's controls by name once its form file is read, before OnCreate runs.
    virtual void FindControls() {}
    // The window's handlers by the names its form file uses.
    void Handler(const String& name, TNotifyEvent fn) { handlers_[name].notify = std::move(fn); }
    void MouseHandler(const String& name, TMouseEvent fn) { handlers_[name].mouse = std::move(fn); }

    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;
    void PushColor() override;
    // A window is shown and hidden by SetVisible, which places it first.
    void PushVisible() override {}

private:
    friend class FormLoader;
    void LoadFrom(const FormObject& root);
    void ApplyWindowFrame();

    std::map<String, THandler> handlers_;
    FormWindow* window_ = nullptr;
    TMainMenu* menu_ = nullptr;
    TWinControl* defaultButton_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    String menuName_, activeControlName_;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool windowEnabled_ = true;
    // Shown before: later showings keep the place where the window last stood.
    bool placed_ = false;
};

// While a modal window or a message box is open: the windows it disables, those that were shown and
// enabled when it opened (a window shown later is usable), enabled again when it closes.
class ModalScope {
public:
    // modal: the modal window itself, never disabled; nullptr for a message box.
    explicit ModalScope(const TForm* modal);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    // The window that the modal one stands above: the active window if it is disabled, else the main
    // window if it is, else the first disabled one; nullptr when none was disabled.
    TForm* Owner() const { return owner_; }

private:
    std::vector<TForm*> disabled_;
    TForm* owner_ = nullptr;
};

struct TimerEntry;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Makes the Qt application.
    void Initialize();
    String Title;
    String HelpFile;
    bool ShowMainForm = true;

    // Stores the reference before the window's creation runs; the first window is the main window.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        if (!mainForm_) mainForm_ = form;
        form->Create();
    }
    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // The message loop, until Terminate. Returns the exit code.
    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Serves messages and timers until done() holds, the application terminates or the run halts.
    void ProcessUntil(const std::function<bool()>& done);
    void ProcessMessages();

    // Shows an error in the error box: error icon, OK, the title as caption, a full stop added when the
    // message's last character sorts above ".".
    void ShowException(const String& message);
    // Runs a handler of the program; an error that leaves it is shown in the error box.
    void Dispatch(const std::function<void()>& handler);

    // Runs each time the loop has nothing to do and is about to wait for input or a timer.
    TNotifyEvent OnIdle;

    bool HelpCommand(unsigned command, unsigned long data);
    bool HelpContext(int context);

    // The full path of the running executable, whatever its length; empty when it cannot be found.
    String ExeName() const;

    // Tick time runs the loop and the timers; the time of day seeds the puzzle search.
    TickClock& GetTickClock() { return tick_ ? *tick_ : realTick_; }
    WallClock& GetWallClock() { return wall_ ? *wall_ : realWall_; }
    // Tests: clocks of their own, which outlive the application object; nullptr brings the real one back.
    void SetClocks(TickClock* tick, WallClock* wall) {
        tick_ = tick;
        wall_ = wall;
    }
    // A one-shot event at an absolute time (scripted input in tests). Served by whatever loop runs.
    void ScheduleAt(std::int64_t timeMs, std::function<void()> action);
    // Ends every running loop at once (tests: the end of a timeline). Cleared by the next ProcessUntil
    // at the outermost level.
    void Halt() { halted_ = true; }
    bool Halted() const { return halted_; }
    void ResetHalt() { halted_ = false; }

    // Timers register here.
    void StartTimer(const void* owner, int intervalMs, std::function<void()> tick);
    void StopTimer(const void* owner);
    bool TimerRunning(const void* owner) const;

    // Forms register here as they are made.
    void AddForm(TForm* f);
    void RemoveForm(TForm* f);
    TForm* ActiveForm() const { return activeForm_; }
    void SetActiveForm(TForm* f) { activeForm_ = f; }

private:
    bool DeliverOneDue();
    std::int64_t NextDue() const;

    RealTickClock realTick_;
    RealWallClock realWall_;
    TickClock* tick_ = nullptr;
    WallClock* wall_ = nullptr;
    std::vector<TimerEntry> timers_;
    std::uint64_t sequence_ = 0;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    std::vector<TForm*> forms_;
    bool terminated_ = false;
    bool halted_ = false;
    bool running_ = false;
    int depth_ = 0;
};

class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    // The cursor table: the cursor shown for a cursor number. A number registered here gives its
    // cursor; the stock numbers (crArrow, crHourGlass, crHandPoint) otherwise give theirs, and any other
    // number the default cursor, the arrow. Registering a cursor under a number removes the entry it had
    // and destroys that cursor first; a null handle only removes the entry. Controls and the screen's
    // cursor that show the number change with it.
    HCURSOR Cursors(TCursor index) const;
    void SetCursors(TCursor index, HCURSOR cursor);

private:
    TCursor cursor_ = crDefault;
    std::map<TCursor, HCURSOR> cursors_;
};

extern TApplication* Application;
extern TScreen* Screen;
