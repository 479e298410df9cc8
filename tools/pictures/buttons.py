"""The settings window's button glyphs: 16 x 16 each, the greyed twin is made from the normal one."""

import pixlib

PALETTE = {
    ".": None,
    "k": "#000000",
    "D": "#404040",
    "G": "#808080",
    "g": "#C0C0C0",
    "L": "#E4E4E4",
    "w": "#FFFFFF",
    "n": "#0A2470",
    "B": "#1E50C8",
    "b": "#6A9CF0",
    "R": "#8A0C0C",
    "r": "#E02828",
    "p": "#FF9090",
    "Y": "#B07800",
    "y": "#FFD838",
    "o": "#F09018",
    "l": "#FFF4B0",
}

# A circle holding a red square, a yellow cross and a blue triangle.
DEFAULT = [
    ".....kkkkkk.....",
    "...kkwwwwwwkk...",
    "..kwwwwwwwwwwk..",
    ".kwprrrwwwyowwk.",
    ".kwprrRwwwyowwk.",
    "kwwrrrRwyyyyyowk",
    "kwwRRRRwooyooowk",
    "kwwwwwwwwwyowwwk",
    "kwwwwwwbBwoowwwk",
    "kwwwwwbBBnwwwwwk",
    "kwwwwbBBBBnwwwwk",
    ".kwwbBBBBBBnwwk.",
    ".kwbBBBBBBBBnwk.",
    "..kwwwwwwwwwwk..",
    "...kkwwwwwwkk...",
    ".....kkkkkk.....",
]

# A yellow case with a handle.
SAVE = [
    "................",
    ".....kkkkkk.....",
    "....kooooook....",
    "....kokkkkok....",
    "....kok..kok....",
    ".kkkkokkkkokkkk.",
    ".kllllllllllllk.",
    ".klyyyyyyyyyyYk.",
    ".klyyykkkkyyyYk.",
    ".kYYYYkggkYYYYk.",
    ".klyyykkkkyyyYk.",
    ".klyyyyyyyyyyYk.",
    ".klyyyyyyyyyyYk.",
    ".kYYYYYYYYYYYYk.",
    ".kkkkkkkkkkkkkk.",
    "................",
]

# An open book under a red question mark.
HELP = [
    ".....kkkkkk.....",
    "....krrrrrrk....",
    "...krrkkkkrrk...",
    "...kkk..krrRk...",
    "......krrRk.....",
    "......krRk......",
    "......kkkk......",
    "......krRk......",
    "......kkkk......",
    ".kkkkkk..kkkkkk.",
    "kwwwwwwkkwwwwwwk",
    "kwGGGGwkkwGGGGwk",
    "kwwwwwwkkwwwwwwk",
    "kwGGGGwkkwGGGGwk",
    "kwwwwwwkkwwwwwwk",
    "kBBBBBBBBBBBBBBk",
]

# A page with a red arrow pointing into it.
LOAD = [
    "...kkkkkkkk.....",
    "...kwwwwwwkk....",
    "...kwGGGGwkLk...",
    "...kwwwwwwkLLk..",
    "...kwGGGGwkkkkk.",
    "...kwwwwwwwwwwk.",
    "...kkGGGGGGGGwk.",
    "...krkwwwwwwwwk.",
    "kkkkrrkGGGGGGwk.",
    "kprrrrrkwwwwwwk.",
    "krrrrrrrkGGGGwk.",
    "kRRRRRRkwwwwwwk.",
    "kkkkRRkGGGGGGwk.",
    "...kRkwwwwwwwwk.",
    "...kkkkkkkkkkkk.",
    "................",
]

# A waste bin with its lid and handle.
DELETE = [
    "......kkkk......",
    ".....kGDDGk.....",
    "..kkkkkkkkkkkk..",
    ".kLwwwwwwwwwwgk.",
    ".kgGGGGGGGGGGDk.",
    "..kkkkkkkkkkkk..",
    "..kLgwgGgGgGDk..",
    "..kLgwgGgGgGDk..",
    "..kLgwgGgGgGDk..",
    "..kLgwgGgGgGDk..",
    "...kgwgGgGgGk...",
    "...kgwgGgGgGk...",
    "...kgwgGgGgGk...",
    "...kLgggggGDk...",
    "....kkkkkkkk....",
    "................",
]


GREY_DARK = (128, 128, 128)
GREY_MID = (160, 160, 160)
GREY_LIGHT = (200, 200, 200)
HIGHLIGHT = (255, 255, 255)


def _luminance(px):
    return 0.30 * px[0] + 0.59 * px[1] + 0.11 * px[2]


def visible(px):
    """Whether a pixel shows in the greyed picture: near-white parts fade into the button face."""
    return px is not None and _luminance(px) < 236


def greyed(img):
    """The disabled look: grey shades by brightness, raised by a white edge one pixel down and right."""
    width, height = pixlib.size(img)
    out = pixlib.new_image(width, height)
    for y in range(height):
        for x in range(width):
            if visible(img[y][x]) and x + 1 < width and y + 1 < height:
                out[y + 1][x + 1] = HIGHLIGHT
    for y in range(height):
        for x in range(width):
            px = img[y][x]
            if visible(px):
                lum = _luminance(px)
                out[y][x] = GREY_DARK if lum < 110 else GREY_MID if lum < 215 else GREY_LIGHT
    return out


def glyph(grid):
    """The normal picture at left, the greyed one at right."""
    normal = pixlib.from_grid(grid, PALETTE)
    both = pixlib.new_image(32, 16)
    pixlib.blit(both, normal, 0, 0)
    pixlib.blit(both, greyed(normal), 16, 0)
    return both
