#!/usr/bin/env python3
"""Draws the game's pictures and writes them as XPM files into resources/images/, and the icon for the
desktop's menus as PNG files, one a size, into resources/desktop/icons/.

Run from anywhere: python3 tools/pictures/draw.py [images folder]  (the icons go to ../desktop/icons)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pixlib  # noqa: E402
import menu_icons  # noqa: E402
import buttons  # noqa: E402
import cursor  # noqa: E402
import icon  # noqa: E402
import boards  # noqa: E402
import logo  # noqa: E402
import hourglass  # noqa: E402
import tab_icon  # noqa: E402
import app_icon  # noqa: E402


# name: (width, height, most colours, the transparent colour counted)
LIMITS = {
    "quorvane": (32, 32, 16),
    "logo": (285, 85, 16),
    "erase": (91, 43, 2),
    "save": (91, 43, 2),
    "menu": (288, 16, 64),
    "default": (32, 16, 64),
    "savebtn": (32, 16, 64),
    "help": (32, 16, 64),
    "hand": (32, 32, 3),
    "hourglass": (16, 26, 5),
    "load": (32, 16, 64),
    "delete": (32, 16, 64),
    "abouttab": (16, 16, 64),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    pictures = {
        "quorvane": (icon.draw(), None),
        "erase": (boards.draw("erase", 11), None),
        "save": (boards.draw("save", 7), None),
        "logo": (logo.draw(), None),
        "menu": (menu_icons.strip(), None),
        "default": (buttons.glyph(buttons.DEFAULT), None),
        "savebtn": (buttons.glyph(buttons.SAVE), None),
        "help": (buttons.glyph(buttons.HELP), None),
        "hand": (pixlib.from_grid(cursor.HAND, cursor.PALETTE), cursor.HOTSPOT),
        "hourglass": (hourglass.draw(), None),
        "load": (buttons.glyph(buttons.LOAD), None),
        "delete": (buttons.glyph(buttons.DELETE), None),
        "abouttab": (tab_icon.draw(), None),
    }
    for name, (img, hotspot) in pictures.items():
        width, height, most = LIMITS[name]
        if pixlib.size(img) != (width, height) or pixlib.count_colours(img) > most:
            found = pixlib.size(img) + (pixlib.count_colours(img),)
            raise ValueError("%s: %dx%d with %d colours" % ((name,) + found))
        with open(os.path.join(out, name + ".xpm"), "w") as f:
            f.write(pixlib.to_xpm(img, name + "_xpm", hotspot))

    icons = os.path.join(out, "..", "desktop", "icons")
    os.makedirs(icons, exist_ok=True)
    for px in app_icon.SIZES:
        with open(os.path.join(icons, "%d.png" % px), "wb") as f:
            f.write(pixlib.to_png(app_icon.draw(px)))


if __name__ == "__main__":
    main()
