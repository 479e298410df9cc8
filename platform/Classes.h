// Components: names, tags, ownership, events, and the hooks through which form files set them up.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/FormFile.h"
#include "platform/SysUtils.h"

class TObject {
public:
    virtual ~TObject() = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// A handler that a form file names; the window class declares which names it has.
struct THandler {
    TNotifyEvent notify;
    TMouseEvent mouse;
};

// A list of text lines. Lists that show their lines (a combo box's) tell their control of each change.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual void Clear() { lines_.clear(); }
    virtual void Add(const String& s) { lines_.push_back(s); }
    int Count() const { return static_cast<int>(lines_.size()); }
    const String& Strings(int i) const { return lines_.at(static_cast<std::size_t>(i)); }
    // Every line followed by a carriage return and a line feed.
    String Text() const;

protected:
    std::vector<String> lines_;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    String Name;
    int Tag = 0;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    // Owned component by name, without regard to case; nullptr when there is none.
    TComponent* FindComponent(const String& name) const;

    // Form files: one property, one event binding. Both raise EFormError for a name they do not know.
    virtual void SetProperty(const String& name, const FormValue& value);
    virtual void SetEvent(const String& name, const THandler& handler);
    // Whether a form file may set this property or event (a dotted name by its first part, "Font" for
    // "Font.Color") on the component. A class that publishes less than its base narrows this; the
    // loader refuses the form file otherwise, naming the property.
    virtual bool Publishes(const String&) const { return true; }
    // Runs once all properties of the form file were set on this component.
    virtual void Loaded() {}

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

// Component classes by name, for the form-file loader. Each control family registers its classes.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
bool RegisterComponentClass(const String& className, TComponentFactory factory);
TComponent* CreateComponentByClass(const String& className, TComponent* owner);

#define QUORVANE_REGISTER_CLASS(Class)                                                                       \
    inline const bool Class##_registered =                                                                   \
        RegisterComponentClass(#Class, [](TComponent* owner) -> TComponent* { return new Class(owner); })

bool SameText(const String& a, const String& b);

// Helpers for SetProperty implementations.
int FormInt(const FormValue& v, const String& name);
String FormString(const FormValue& v, const String& name);
bool FormBool(const FormValue& v, const String& name);

// One value of an enumeration under the identifier that form files give it.
template <typename E> struct FormEnumName {
    const char* ident;
    E value;
};

// The value of the table's entry named ident, or nullptr when none is.
template <typename E, std::size_t N>
const E* FindEnumIdent(const String& ident, const FormEnumName<E> (&table)[N]) {
    for (const FormEnumName<E>& entry : table)
        if (ident == entry.ident) return &entry.value;
    return nullptr;
}

// The value of the table's entry that the identifier v names, or nullptr when v is no such identifier.
template <typename E, std::size_t N>
const E* FindFormEnum(const FormValue& v, const FormEnumName<E> (&table)[N]) {
    return v.kind == FormValue::Kind::Ident ? FindEnumIdent(v.text, table) : nullptr;
}

// The same, an error "<name>: <what> expected" when v names no entry.
template <typename E, std::size_t N>
E FormEnum(const FormValue& v, const String& name, const FormEnumName<E> (&table)[N], const char* what) {
    const E* value = FindFormEnum(v, table);
    if (!value) throw EFormError(name + ": " + what + " expected");
    return *value;
}
[[noreturn]] void UnknownProperty(const TComponent* c, const String& name);
