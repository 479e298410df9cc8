// The link label: an address shown underlined under the pointing hand, blue while the mouse pointer is
// over it and black once it left; a click has the desktop open it as a web, ftp or mail address.
#pragma once

#include <cstdint>

#include "platform/StdCtrls.h"

// The kind of address a link label opens; form files name the values.
enum class TURLType : std::uint8_t { utHTTP, utFTP, utMailTo };

// The caption every new link label starts with, until its form file gives its own.
extern const char* const DefaultLinkAddress;

// The screen cursor number under which every link label registers the pointing hand, and shows it.
constexpr TCursor crLinkHand = 512;

class TURLLabel : public TCustomLabel {
public:
    // Starts with the default address, underlined in the default font of its own (not its parent's),
    // and loads the hand cursor afresh into the screen's cursor table: a cursor registered earlier
    // under the number goes, and when the picture cannot be read the number is left empty (the arrow).
    explicit TURLLabel(TComponent* AOwner);

    // Read at each click.
    TURLType URLType = TURLType::utHTTP;

    // Opens the caption when it holds the prefix of the label's kind anywhere, in any letter case;
    // otherwise the prefix followed by the caption. The desktop's answer is not looked at.
    void Click() override;
    void HandleMouseEnter() override;
    void HandleMouseLeave() override;
    bool TakesClicks() const override { return true; }

    // A form file sets only its place, size, cursor, help, caption, hint, the flags AutoSize, Enabled,
    // ParentShowHint, ShowHint, Transparent and Visible, and URLType: no font, colour or event.
    bool Publishes(const String& property) const override;
    void SetProperty(const String& name, const FormValue& value) override;

private:
    void SetFontColor(TColor color);
};
QUORVANE_REGISTER_CLASS(TURLLabel);
