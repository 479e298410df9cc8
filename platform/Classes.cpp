/*
 * Keeps the ownership tree of components and checks the values that form files give them. A
 * component joins its owner's list when constructed and leaves it when destroyed. Wrong value
 * kinds and unknown names end in EFormError.
 */
#include "platform/Classes.h"

#include <algorithm>
#include <cctype>

String TStrings::Text() const {
    String out;
    for (const String& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Owned components go first, last created first.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // Unlinking the child on both sides before the delete keeps its destructor from searching
        // this list.
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
    if (owner_) {
        auto& list = owner_->components_;
        // A component deleted on its own leaves the list, so its owner does not delete it again.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

TComponent* TComponent::FindComponent(const String& name) const {
    for (TComponent* c : components_)
        if (SameText(c->Name, name)) return c;
    return nullptr;
}

void TComponent::SetProperty(const String& name, const FormValue& value) {
    if (name == "Tag") {
        Tag = FormInt(value, name);
        return;
    }
    UnknownProperty(this, name);
}

void TComponent::SetEvent(const String& name, const THandler&) {
    throw EFormError(Name + ": unknown event " + name);
}

bool SameText(const String& a, const String& b) {
    // Sizes are compared first because std::equal would read past a shorter b. The unsigned casts
    // keep negative characters out of tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int FormInt(const FormValue& v, const String& name) {
    if (v.kind != FormValue::Kind::Integer) throw EFormError(name + ": number expected");
    return static_cast<int>(v.integer);
}

String FormString(const FormValue& v, const String& name) {
    if (v.kind != FormValue::Kind::Text) throw EFormError(name + ": string expected");
    return v.text;
}

bool FormBool(const FormValue& v, const String& name) {
    // Case matters here: "true" raises the error.
    if (v.kind != FormValue::Kind::Ident || (v.text != "True" && v.text != "False"))
        throw EFormError(name + ": True or False expected");
    return v.text == "True";
}

void UnknownProperty(const TComponent* c, const String& name) {
    throw EFormError(c->Name + ": unknown property " + name);
}
