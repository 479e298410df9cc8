"""The program's icon: a small slate in a wooden frame with chalk sums, 32 x 32 in at most 16 colours."""

import pixlib

COLOURS = {
    "T": "#4A2A0E",  # frame, dark edge
    "t": "#8C5426",  # frame, shaded side
    "h": "#C88A4C",  # frame, lit side
    "H": "#EBB97E",  # frame, highlight
    "S": "#1C3A2C",  # slate
    "s": "#2B4F40",  # chalk dust on the slate
    "w": "#FFFFFF",  # chalk
    "c": "#C6D2CA",  # thin chalk
}

PLUS = [
    "...wc...",
    "...ww...",
    "...ww...",
    "wwwwwwwc",
    "cwwwwwww",
    "...ww...",
    "...ww...",
    "...cw...",
]

TIMES = [
    "wc....cw",
    "www..wwc",
    ".wwwwww.",
    "..wwwc..",
    "..cwww..",
    ".wwwwww.",
    "cww..www",
    "wc....ww",
]

DUST = [(6, 21), (7, 21), (8, 22), (20, 9), (21, 9), (22, 8), (13, 22), (14, 22), (24, 21), (25, 22)]


def draw():
    c = {k: pixlib.hexcolor(v) for k, v in COLOURS.items()}
    img = pixlib.new_image(32, 32)

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                img[y][x] = c[colour]

    # Frame: 30 x 25, three pixels of wood around the slate.
    left, top, right, bottom = 1, 3, 30, 27
    rect(left, top, right, bottom, "T")
    rect(left + 1, top + 1, right - 1, bottom - 1, "t")
    rect(left + 1, top + 1, right - 2, top + 1, "H")
    rect(left + 1, top + 1, left + 1, bottom - 2, "h")
    rect(left + 3, top + 3, right - 3, bottom - 3, "T")
    rect(left + 4, top + 4, right - 4, bottom - 4, "S")
    for x, y in DUST:
        img[y][x] = c["s"]

    for sym, (x0, y0) in ((PLUS, (6, 11)), (TIMES, (18, 11))):
        for dy, row in enumerate(sym):
            for dx, ch in enumerate(row):
                if ch != ".":
                    img[y0 + dy][x0 + dx] = c[ch]

    # A stick of chalk lying on the lower edge of the frame.
    rect(20, bottom - 2, 25, bottom - 2, "w")
    rect(20, bottom - 1, 25, bottom - 1, "c")
    return img
