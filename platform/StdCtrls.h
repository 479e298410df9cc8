// Labels, edit boxes and memos.
#pragma once

#include "platform/Controls.h"

enum class TTextLayout { tlTop, tlCenter, tlBottom };

// The label base: draws its caption and, with AutoSize, sizes itself to it (a word-wrapped label keeps
// its width and takes the height of its lines).
class TCustomLabel : public TControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    bool AutoSize = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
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

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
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

// A list of text lines.
class TStrings {
public:
    void Clear() { lines_.clear(); }
    void Add(const String& s) { lines_.push_back(s); }
    int Count() const { return static_cast<int>(lines_.size()); }
    const String& Strings(int i) const { return lines_.at(static_cast<std::size_t>(i)); }
    // Every line followed by a carriage return and a line feed.
    String Text() const;

private:
    std::vector<String> lines_;
};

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
