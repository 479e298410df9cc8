// Labels, edit boxes and memos.
#pragma once

#include "Controls.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    bool AutoSize = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool WordWrap = false;
    bool Transparent = false;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;
    void PushColor() override;
    void FontChanged() override;
    void ScreenGeometry(int& x, int& y, int& w, int& h) const override;
};
QUORVANE_REGISTER_CLASS(TLabel);

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TBorderStyle { bsNone, bsSingle };

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);
    // The text ends at its first zero character, as a caption does.
    const String& Text() const { return Caption(); }
    void SetText(const String& text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // Typing stops at this many characters; 0 for no limit. Setting the text is not limited.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    TNotifyEvent OnChange;

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;
    // The user edited the text in the widget.
    void NotifyTextEdited(const String& text);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;
    void PushColor() override;

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};
QUORVANE_REGISTER_CLASS(TEdit);

// A multi-line edit; here only the carrier of text for the clipboard, never shown.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    TStrings Lines;
    void Clear() { Lines.Clear(); selectAll_ = false; }
    void SelectAll() { selectAll_ = true; }
    // Puts the selected text on the clipboard as plain text (all of it after SelectAll).
    void CopyToClipboard();
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;

private:
    bool selectAll_ = false;
};
QUORVANE_REGISTER_CLASS(TMemo);

// The clipboard's plain text (for the layer's tests and automation).
String ClipboardText();
