/*
 * Runs the windows: builds forms from their text, shows them plainly or modally, and drives events
 * and timers from one loop. TForm::Create parses the text and lets FormLoader make the components
 * and link them by name. Run and ShowModal both wait in TApplication::ProcessUntil, which is why
 * timers and other windows go on being served behind a modal form. The application object holds
 * the shared state: the list of forms, the active and main form, the timers and the stop flags.
 * Dispatch turns an exception from a handler into an error box, so it does not unwind the loop.
 */
#include "platform/Forms.h"

#include <algorithm>
#include <limits>

#include "platform/Help.h"
#include "platform/HostFiles.h"
#include "platform/Menus.h"
#include "platform/Windows.h"
#include "platform/qt/QtBridge.h"

TApplication* Application = new TApplication();
TScreen* Screen = new TScreen();

// One entry of the timer list. The due time is absolute, in milliseconds of the tick clock; the
// sequence number settles ties, so of two entries due together the one started first goes first.
struct TimerEntry {
    const void* owner = nullptr; // nullptr for a one-shot scheduled action
    std::int64_t due = 0;
    std::int64_t interval = 0;
    std::uint64_t sequence = 0;
    std::function<void()> action;
};

// ---- form files -------------------------------------------------------------------------------------

String ReadResourceText(const String& path);

// Fills one form in two passes. The first makes the components and sets their properties; the
// second resolves references by name, which may point to components further down in the file.
// Loaded is called last, when all links are in place.
class FormLoader {
public:
    explicit FormLoader(TForm* form) : form_(form) {}

    void Load(const FormObject& root) {
        // Checked before the form is touched, so a file for another class changes nothing.
        if (root.className != form_->ClassName())
            throw EFormError("form file of " + root.className + " read for " + form_->ClassName());
        form_->Name = root.name;
        for (const auto& [name, value] : root.properties) Set(form_, root.className, name, value);
        for (const FormObject& child : root.children) LoadChild(child, form_);
        for (TMainMenu* menu : menus_) {
            if (!menu->ImagesName.empty()) {
                // The cast gives null for a component of the wrong class too, so both a missing
                // and a mistyped reference stop the load. The same holds for the menu and the
                // active control below.
                menu->Images = dynamic_cast<TImageList*>(form_->FindComponent(menu->ImagesName));
                if (!menu->Images) throw EFormError("no image list " + menu->ImagesName);
            }
        }
        if (!form_->menuName_.empty()) {
            form_->menu_ = dynamic_cast<TMainMenu*>(form_->FindComponent(form_->menuName_));
            if (!form_->menu_) throw EFormError("no menu " + form_->menuName_);
        }
        if (!form_->activeControlName_.empty()) {
            form_->activeControl_ =
                dynamic_cast<TWinControl*>(form_->FindComponent(form_->activeControlName_));
            if (!form_->activeControl_) throw EFormError("no control " + form_->activeControlName_);
        }
        form_->Loaded();
        // The form has had its turn; the components follow with inner ones before their
        // containers, the order in which LoadChild finished them.
        for (TComponent* c : loaded_) c->Loaded();
    }

private:
    void LoadChild(const FormObject& obj, TComponent* container) {
        // The form is passed as owner at every depth, which lets references be looked up on the
        // form alone. The container only decides the parent or the menu.
        TComponent* c = CreateComponentByClass(obj.className, form_);
        c->Name = obj.name;
        if (auto* control = dynamic_cast<TControl*>(c)) {
            auto* parent = dynamic_cast<TWinControl*>(container);
            if (!parent) throw EFormError(obj.name + ": a control must lie on a window or panel");
            // Done before the properties are set, so their setters already find a parent.
            control->SetParent(parent);
        } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
            if (auto* menu = dynamic_cast<TMainMenu*>(container)) menu->Add(item);
            else if (auto* parentItem = dynamic_cast<TMenuItem*>(container)) parentItem->Add(item);
            else throw EFormError(obj.name + ": a menu entry must lie in a menu");
        }
        if (auto* menu = dynamic_cast<TMainMenu*>(c)) menus_.push_back(menu);
        for (const auto& [name, value] : obj.properties) Set(c, obj.className, name, value);
        for (const FormObject& child : obj.children) LoadChild(child, c);
        loaded_.push_back(c);
        // Asked only now, when the properties that can make it a default button have been read.
        if (auto* b = dynamic_cast<TWinControl*>(c); b && b->IsDefault()) form_->SetDefaultButton(b);
    }

    void Set(TComponent* c, const String& className, const String& name, const FormValue& value) {
        // Only the part before the first dot is looked up: for Font.Name the class must publish
        // Font. Without a dot the whole name is used.
        if (!c->Publishes(name.substr(0, name.find('.'))))
            throw EFormError(c->Name + ": " + className + " does not publish " + name);
        // An event is a longer name starting with "On" whose value is an identifier; anything else
        // goes to SetProperty. The form's handler table must be filled before Create runs, as the
        // identifier is looked up there.
        if (name.size() > 2 && name.rfind("On", 0) == 0 && value.kind == FormValue::Kind::Ident) {
            auto it = form_->handlers_.find(value.text);
            if (it == form_->handlers_.end())
                throw EFormError(form_->ClassName() + " has no handler " + value.text);
            c->SetEvent(name, it->second);
            return;
        }
        c->SetProperty(name, value);
    }

    TForm* form_;
    std::vector<TMainMenu*> menus_;
    std::vector<TComponent*> loaded_;
};

// ---- TForm ------------------------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetVisible(false);
    color_ = clBtnFace;
    parentColor_ = false;
    if (Application) Application->AddForm(this);
}

TForm::~TForm() {
    // Leaves the application's lists first, so nothing reached from there finds a form that is
    // half gone.
    if (Application) Application->RemoveForm(this);
    qtbridge::DestroyForm(this);
    // Both pointers are cleared before the base destructors run, so these do not meet a window
    // that no longer exists.
    window_ = nullptr;
    SetWidgetDirect(nullptr);
}

// The order matters: the window exists before its controls are loaded, the frame is applied once
// the border properties are known, and OnCreate runs last with everything in place. OnCreate is
// called directly, so its exceptions reach the caller of Create, as do errors in the form text.
void TForm::Create() {
    qtbridge::EnsureApplication();
    CreateWidgetIn(nullptr);
    FormLoader(this).Load(ParseForm(FormText()));
    ApplyWindowFrame();
    ApplyTabOrder(this);
    FindControls();
    if (OnCreate) OnCreate(this);
}

String TForm::FormText() const { return ReadResourceText(":/forms/" + ClassName() + ".form"); }

void TForm::SetVisible(bool v) {
    // Showing a visible form only raises it; OnShow does not run again.
    if (v == Visible()) {
        if (v && window_) qtbridge::RaiseForm(this);
        return;
    }
    if (!v) {
        TControl::SetVisible(false);
        if (window_) qtbridge::HideForm(this);
        // With no active form left, showing this one again counts as a change and runs OnActivate.
        if (Application && Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
        return;
    }
    // Runs while Visible() is still false, so the handler can fill the controls before the window
    // appears. If it throws, the error is shown and the window opens all the same.
    if (OnShow) Application->Dispatch([&] { OnShow(this); });
    TControl::SetVisible(true);
    // Centring is asked for at the first showing only, so a window that was moved and hidden is
    // not centred again.
    bool first = !placed_;
    placed_ = true;
    if (window_) qtbridge::ShowForm(this, first && Position == TPosition::poScreenCenter, first);
    if (windowEnabled_) NotifyActivated();
}

void TForm::Show() {
    SetVisible(true);
    if (window_) qtbridge::RaiseForm(this);
}

void TForm::Hide() { SetVisible(false); }

// Closing means three things: a modal form only sets its result and lets the loop in ShowModal
// end, the main form ends the program, and any other form is hidden but lives on.
void TForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    Hide();
}

void TForm::SetWindowEnabled(bool v) { windowEnabled_ = v; }

// Remembers just the forms it disabled itself, which makes scopes nest. If A opens B and B opens
// C, the scope for C disables only B, so closing C leaves A disabled until B closes. A null form
// excludes none.
ModalScope::ModalScope(const TForm* modal) {
    for (TForm* f : Application->Forms())
        if (f != modal && f->Visible() && f->WindowEnabled()) {
            f->SetWindowEnabled(false);
            disabled_.push_back(f);
        }
    auto disabled = [&](TForm* f) {
        return f && std::find(disabled_.begin(), disabled_.end(), f) != disabled_.end();
    };
    // The owner is picked from the forms just disabled: the active one first, then the main form,
    // then the earliest made.
    if (disabled(Application->ActiveForm())) owner_ = Application->ActiveForm();
    else if (disabled(Application->MainForm())) owner_ = Application->MainForm();
    else if (!disabled_.empty()) owner_ = disabled_.front();
}

// The pointers are used again here, so a form disabled by this scope must live until the scope
// ends.
ModalScope::~ModalScope() {
    for (TForm* f : disabled_) f->SetWindowEnabled(true);
}

TModalResult TForm::ShowModal() {
    // Refused before anything has changed, so a failed call leaves the other windows enabled.
    if (Visible() || !windowEnabled_) throw Exception("Cannot make a visible window modal");
    TForm* previous = Application->ActiveForm();
    modalResult_ = mrNone;
    {
        ModalScope scope(this);
        qtbridge::BeginModal(this, scope.Owner());
        // Made after the scope and so destroyed before it: the modal state ends while the other
        // windows are still disabled. It also runs when an exception leaves the block.
        struct End {
            TForm* form;
            ~End() {
                form->modal_ = false;
                qtbridge::EndModal(form);
            }
        } end{this};
        // Set before Show, so that a Close called from OnShow already counts as cancelling the
        // dialog instead of hiding it.
        modal_ = true;
        Show();
        // The loop also ends when the program terminates or a virtual clock runs out. The result
        // is then still mrNone, so callers should expect that value.
        Application->ProcessUntil([&] { return modalResult_ != mrNone; });
        modal_ = false;
        Hide();
    }
    // Placed after the block because the scope must first enable the previous form again. Hide has
    // cleared the active form, so the previous one gets its OnActivate.
    if (previous && previous->Visible() && previous->windowEnabled_) {
        qtbridge::RaiseForm(previous);
        previous->NotifyActivated();
    }
    return modalResult_;
}

void TForm::NotifyActivated() {
    if (!Application || Application->ActiveForm() == this || !Visible()) return;
    // Set before the handler runs, so another notice for the same form during OnActivate returns
    // at once.
    Application->SetActiveForm(this);
    if (OnActivate) Application->Dispatch([&] { OnActivate(this); });
}

void TForm::NotifyCloseRequest() {
    // A window disabled by a modal one ignores its close button.
    if (!windowEnabled_) return;
    Application->Dispatch([&] { Close(); });
}

void TForm::SetProperty(const String& name, const FormValue& v) {
    if (name == "ClientWidth") SetWidth(FormInt(v, name));
    else if (name == "ClientHeight") SetHeight(FormInt(v, name));
    else if (name == "Menu") {
        if (v.kind != FormValue::Kind::Ident) throw EFormError(name + ": name expected");
        // Only the name is kept, as the menu may not exist yet; FormLoader looks it up after all
        // children are made.
        menuName_ = v.text;
    } else if (name == "BorderStyle") {
        static constexpr FormEnumName<TFormBorderStyle> styles[] = {
            {"bsNone", TFormBorderStyle::bsNone},
            {"bsSingle", TFormBorderStyle::bsSingle},
            {"bsSizeable", TFormBorderStyle::bsSizeable},
            {"bsDialog", TFormBorderStyle::bsDialog},
            {"bsToolWindow", TFormBorderStyle::bsToolWindow}};
        BorderStyle = FormEnum(v, name, styles, "style");
    } else if (name == "BorderIcons") {
        if (v.kind != FormValue::Kind::Set) throw EFormError(name + ": set expected");
        static constexpr FormEnumName<TBorderIcon> icons[] = {{"biSystemMenu", biSystemMenu},
                                                              {"biMinimize", biMinimize},
                                                              {"biMaximize", biMaximize},
                                                              {"biHelp", biHelp}};
        // The listed icons replace the default set instead of adding to it, so [] leaves none.
        BorderIcons = 0;
        for (const String& s : v.items) {
            const TBorderIcon* icon = FindEnumIdent(s, icons);
            if (!icon) throw EFormError(name + ": unknown icon " + s);
            BorderIcons |= *icon;
        }
    } else if (name == "Position") {
        static constexpr FormEnumName<TPosition> names[] = {{"poScreenCenter", TPosition::poScreenCenter},
                                                            {"poDesigned", TPosition::poDesigned}};
        Position = FormEnum(v, name, names, "position");
    } else if (name == "ActiveControl") {
        if (v.kind != FormValue::Kind::Ident) throw EFormError(name + ": name expected");
        activeControlName_ = v.text;
    } else if (name == "BorderWidth") BorderWidth = FormInt(v, name);
    else if (name == "Icon") IconResource = FormString(v, name);
    else if (name == "AutoScroll" || name == "Scaled" || name == "PixelsPerInch" || name == "TextHeight" ||
             name == "KeyPreview" || name == "OldCreateOrder") {
    } else TWinControl::SetProperty(name, v);
}

void TForm::SetEvent(const String& name, const THandler& h) {
    if (name == "OnCreate") OnCreate = h.notify;
    else if (name == "OnShow") OnShow = h.notify;
    else if (name == "OnActivate") OnActivate = h.notify;
    else TWinControl::SetEvent(name, h);
}

// ---- TApplication -----------------------------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr) {
    // The lambda reads the Application pointer when an event fires, not now: the pointer is
    // assigned only after this constructor returns.
    SetEventDispatch([](const std::function<void()>& handler) { Application->Dispatch(handler); });
}

// Application must still point here, because each form's destructor removes it from the list
// through that pointer, and this is what ends the loop.
TApplication::~TApplication() {
    // Windows go first, the last made first, while the application object still exists.
    while (!forms_.empty()) delete forms_.back();
}

void TApplication::Initialize() { qtbridge::EnsureApplication(); }

int TApplication::Run() {
    // Only the first call shows the main form. The condition passed to the loop never holds, so
    // Run lasts until Terminate or the end of a virtual timeline.
    if (!running_ && mainForm_ && ShowMainForm) mainForm_->SetVisible(true);
    running_ = true;
    ProcessUntil([] { return false; });
    return 0;
}

// Just a flag: each nested loop sees it in turn and returns, so open modal forms unwind before Run
// does.
void TApplication::Terminate() { terminated_ = true; }

void TApplication::ProcessMessages() {
    qtbridge::ProcessEvents(false, 0);
    // Does not wait, but the clock is read anew each time, so timers that come due during the
    // handlers are delivered too.
    while (DeliverOneDue()) {
    }
}

// Delivers one timer per round with window events in between, so a row of due timers cannot hold
// up input. The condition is tested again after the events, since they are often what fulfils it.
void TApplication::ProcessUntil(const std::function<bool()>& done) {
    TickClock& clock = GetTickClock();
    ++depth_;
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } guard{depth_};
    for (;;) {
        if (terminated_ || halted_ || done()) return;
        qtbridge::ProcessEvents(false, 0);
        if (terminated_ || halted_ || done()) return;
        if (DeliverOneDue()) continue;
        std::int64_t next = NextDue();
        if (clock.IsVirtual()) {
            if (next == std::numeric_limits<std::int64_t>::max()) {
                // The flag stays set, so the outer loops end as well.
                halted_ = true; // nothing more can happen: the timeline has run out
                return;
            }
            // Jumps straight to the next due time without waiting: at 100 with a timer due at
            // 1100, the clock becomes 1100 and the next round delivers it.
            clock.AdvanceTo(next);
        } else {
            std::int64_t wait = -1; // no timer: until the next input
            if (next != std::numeric_limits<std::int64_t>::max()) {
                wait = next - clock.NowMs();
                // Time has moved on since the delivery above: a timer that came due meanwhile goes now.
                if (wait <= 0) continue;
            }
            // Reached only on a real clock with no timer due, just before the loop goes to sleep.
            if (OnIdle) OnIdle(this);
            qtbridge::ProcessEvents(true, wait);
        }
    }
}

std::int64_t TApplication::NextDue() const {
    // The largest value means that there is no timer; ProcessUntil tests for it.
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const TimerEntry& t : timers_) next = std::min(next, t.due);
    return next;
}

bool TApplication::DeliverOneDue() {
    std::int64_t now = GetTickClock().NowMs();
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->due <= now && (best == timers_.end() || it->due < best->due ||
                               (it->due == best->due && it->sequence < best->sequence)))
            best = it;
    if (best == timers_.end()) return false;
    // Copied, and the entry erased or moved on before the call, because the handler may start or
    // stop timers and so change the list. A handler that opens a modal form also leaves its timer
    // able to tick again in the nested loop.
    std::function<void()> action = best->action;
    if (best->owner == nullptr) {
        timers_.erase(best);
    } else {
        // The next tick keeps the period; periods that went by while the loop was busy are dropped.
        std::int64_t due = best->due + best->interval;
        // With interval 100, due 1000 and now 1350, due is first 1100, then grows by (250 / 100 +
        // 1) * 100 = 300 to 1400: later than now and still on the old beat.
        if (due <= now) due += ((now - due) / best->interval + 1) * best->interval;
        best->due = due;
    }
    Dispatch(action);
    return true;
}

void TApplication::ScheduleAt(std::int64_t timeMs, std::function<void()> action) {
    // The time is absolute; one already past is delivered at the next chance.
    timers_.push_back(TimerEntry{nullptr, timeMs, 0, sequence_++, std::move(action)});
}

void TApplication::StartTimer(const void* owner, int intervalMs, std::function<void()> tick) {
    // Keeps one entry per owner, so starting again restarts the count.
    StopTimer(owner);
    // At least 1, because DeliverOneDue divides by the interval.
    std::int64_t interval = std::max(intervalMs, 1);
    std::int64_t due = GetTickClock().NowMs() + interval;
    timers_.push_back(TimerEntry{owner, due, interval, sequence_++, std::move(tick)});
}

// An owner without an entry is ignored. One-shot actions have a null owner, so passing nullptr
// would drop all of them.
void TApplication::StopTimer(const void* owner) {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const TimerEntry& t) { return t.owner == owner; }),
        timers_.end());
}

bool TApplication::TimerRunning(const void* owner) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const TimerEntry& t) { return t.owner == owner; });
}

void TApplication::ShowException(const String& message) {
    String text = message;
    // Ends the text with a full stop when its last character sorts after '.', as letters and
    // digits do: "File not found" gains one, while a text ending in '!' or ')' stays as it is. The
    // unsigned cast puts bytes above 127 on the letters' side.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    void ShowErrorBox(const String& text);
    ShowErrorBox(text);
}

// Exceptions of other types than these two pass through to the caller.
void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(e.what());
    }
}

bool TApplication::HelpCommand(unsigned command, unsigned long data) {
    return CurrentHelpViewer().Request(HelpFile, command, data);
}

bool TApplication::HelpContext(int context) {
    return CurrentHelpViewer().Request(HelpFile, HELP_CONTEXT, static_cast<unsigned long>(context));
}

String TApplication::ExeName() const { return ExecutablePathFrom(ProcSelfFolder()); }

void TApplication::AddForm(TForm* f) { forms_.push_back(f); }

void TApplication::RemoveForm(TForm* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    // Cleared so that neither pointer outlives the form.
    if (activeForm_ == f) activeForm_ = nullptr;
    if (mainForm_ == f) mainForm_ = nullptr;
}

void TScreen::SetCursor(TCursor c) {
    cursor_ = c;
    qtbridge::SetOverrideCursor(c);
}

HCURSOR TScreen::Cursors(TCursor index) const {
    auto it = cursors_.find(index);
    // An index without an entry of its own falls back to the stock cursor.
    return it != cursors_.end() ? it->second : qtbridge::StockCursor(index);
}

// The table owns its cursors and destroys one when it is replaced. Setting the same handle again
// returns early, as it would otherwise destroy the cursor it is about to keep. A null cursor
// removes the entry and brings the stock one back.
void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
    auto it = cursors_.find(index);
    if (it != cursors_.end()) {
        if (it->second == cursor) return;
        DestroyCursor(it->second);
        cursors_.erase(it);
    }
    if (cursor) cursors_[index] = cursor;
    qtbridge::CursorTableChanged(index);
}
