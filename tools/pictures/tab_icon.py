"""The about box's tab icon: a blue badge with a white "i", 16 x 16 on transparent."""

import menu_icons
import pixlib

ABOUT_TAB = [
    "................",
    "...kkkkkkkkkk...",
    "..kcbbbbbbbbBk..",
    ".kcbbbbwwwbbBBk.",
    ".kbbbbbwwwbBBBk.",
    ".kbbbbbbbbBBBBk.",
    ".kbbbbwwwwBBBBk.",
    ".kbbbbbwwwBBBBk.",
    ".kbbbBBwwwBBBBk.",
    ".kbbBBBwwwBBBBk.",
    ".kbBBBBwwwBBBnk.",
    ".kBBBBwwwwwBBnk.",
    ".kBBBBBBBBBBBnk.",
    "..kBBBBBBBBnnk..",
    "...kkkkkkkkkk...",
    "................",
]


def draw():
    return pixlib.from_grid(ABOUT_TAB, menu_icons.PALETTE)
