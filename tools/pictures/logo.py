"""The product logo: the name in bold slanted letters over a row of arithmetic signs, 285 x 85, 16 colours."""

import pixlib

WIDTH, HEIGHT = 285, 85

CAP, XTOP, BASE = 9.0, 22.0, 54.0  # centre lines: top of the capital, top of the small letters, baseline
MID = (XTOP + BASE) / 2
PEN = 3.9  # half the width of a letter stroke
EDGE = 1.4  # width of the dark outline
SHADOW = (2.6, 2.4)
SLANT = 0.13
GAP = 1.2

PALETTE = [
    "#FFFFFF",
    "#C9CEDD",
    "#8A93B4",
    "#4B5886",
    "#101C52",  # outline
    "#D8D8D8",  # shadow, soft edge
    "#B4B4B4",  # shadow
    "#7EBBFF",
    "#5A9CF6",
    "#3F80E6",
    "#2C64CC",
    "#2049A8",
    "#E2342A",  # signs
    "#F08A80",
    "#A01E1E",
    "#FFB84A",
]

TOP_COLOUR = pixlib.hexcolor("#86C0FF")
BOTTOM_COLOUR = pixlib.hexcolor("#1E44A0")
OUTLINE = pixlib.hexcolor("#101C52")
SHADOW_COLOUR = pixlib.hexcolor("#B4B4B4")
WHITE = (255, 255, 255)
SIGN_FILL = pixlib.hexcolor("#E2342A")


def _glyphs():
    r = 10.0
    h = BASE - XTOP
    return {
        "Q": (
            38,
            [
                pixlib.ellipse_arc(19, (CAP + BASE) / 2, 19, (BASE - CAP) / 2, 0, 360, 72),
                [(23, 44), (31, 54), (39, 62)],
            ],
        ),
        "u": (
            2 * r,
            [
                [(0, XTOP)] + pixlib.ellipse_arc(r, BASE - r, r, r, 180, 0),
                [(2 * r, XTOP), (2 * r, BASE)],
            ],
        ),
        "o": (2 * r, [pixlib.ellipse_arc(r, MID, r, h / 2, 0, 360, 60)]),
        "r": (
            11,
            [[(0, XTOP), (0, BASE)], pixlib.ellipse_arc(11, XTOP + 11, 11, 11, 180, 260)],
        ),
        "v": (2 * r, [[(0, XTOP), (r, BASE), (2 * r, XTOP)]]),
        "a": (
            2 * r,
            [pixlib.ellipse_arc(r, MID, r, h / 2, 0, 360, 60), [(2 * r, XTOP), (2 * r, BASE)]],
        ),
        "n": (
            2 * r,
            [
                [(0, XTOP), (0, BASE)],
                pixlib.ellipse_arc(r, XTOP + r, r, r, 180, 360),
                [(2 * r, XTOP + r), (2 * r, BASE)],
            ],
        ),
        "e": (
            2 * r,
            [[(0, MID), (2 * r, MID)], pixlib.ellipse_arc(r, MID, r, h / 2, 0, -318, 56)],
        ),
    }


def _word_lines(text):
    glyphs = _glyphs()
    lines = []
    x = 0.0
    for ch in text:
        width, parts = glyphs[ch]
        lines += pixlib.transform(parts, lambda px, py, x=x: (px + x, py))
        x += width + 2 * (PEN + EDGE) + GAP
    return pixlib.transform(lines, lambda px, py: (px + (BASE - py) * SLANT, py))


def _signs(cx, cy, step):
    """Plus, minus, times and divide, each about 12 pixels across, centred on a row."""
    s = 5.5
    out = []
    xs = [cx + (i - 1.5) * step for i in range(4)]
    out.append([(xs[0] - s, cy), (xs[0] + s, cy)])
    out.append([(xs[0], cy - s), (xs[0], cy + s)])
    out.append([(xs[1] - s, cy), (xs[1] + s, cy)])
    d = s * 0.78
    out.append([(xs[2] - d, cy - d), (xs[2] + d, cy + d)])
    out.append([(xs[2] - d, cy + d), (xs[2] + d, cy - d)])
    out.append([(xs[3] - s, cy), (xs[3] + s, cy)])
    out.append([(xs[3], cy - s + 0.2)])
    out.append([(xs[3], cy + s - 0.2)])
    return out


def _shift(lines, dx, dy):
    return pixlib.transform(lines, lambda x, y: (x + dx, y + dy))


def draw():
    word = _word_lines("Quorvane")
    xs = [x for line in word for x, _ in line]
    word = _shift(word, (WIDTH - SHADOW[0] - (max(xs) - min(xs))) / 2 - min(xs), 0)

    reach = PEN + EDGE + 2
    field = pixlib.distance_field(WIDTH, HEIGHT, word, reach)
    shade = pixlib.distance_field(WIDTH, HEIGHT, word, reach, SHADOW[0], SHADOW[1])

    # The row of signs under the small letters, with a rule on either side.
    sign_pen, sign_edge = 2.2, 1.3
    row_y, row_x = 75.0, 166.0
    signs = _signs(row_x, row_y, 24)
    rules = [[(row_x - 62, row_y), (row_x - 46, row_y)], [(row_x + 46, row_y), (row_x + 62, row_y)]]
    sign_field = pixlib.distance_field(WIDTH, HEIGHT, signs, 6)
    sign_shade = pixlib.distance_field(WIDTH, HEIGHT, signs, 6, 1.5, 1.5)
    rule_field = pixlib.distance_field(WIDTH, HEIGHT, rules, 4)

    top = CAP - PEN - EDGE
    bottom = BASE + PEN + EDGE
    img = pixlib.new_image(WIDTH, HEIGHT, WHITE)
    for y in range(HEIGHT):
        t = max(0.0, min(1.0, (y + 0.5 - top) / (bottom - top)))
        fill = pixlib.mix(TOP_COLOUR, BOTTOM_COLOUR, t)
        for x in range(WIDTH):
            c = WHITE
            c = pixlib.mix(c, SHADOW_COLOUR, pixlib.coverage(shade[y][x], PEN + EDGE))
            c = pixlib.mix(c, SHADOW_COLOUR, pixlib.coverage(sign_shade[y][x], sign_pen + sign_edge))
            c = pixlib.mix(c, OUTLINE, pixlib.coverage(field[y][x], PEN + EDGE))
            c = pixlib.mix(c, fill, pixlib.coverage(field[y][x], PEN))
            c = pixlib.mix(c, OUTLINE, pixlib.coverage(rule_field[y][x], 1.0))
            c = pixlib.mix(c, OUTLINE, pixlib.coverage(sign_field[y][x], sign_pen + sign_edge))
            c = pixlib.mix(c, SIGN_FILL, pixlib.coverage(sign_field[y][x], sign_pen))
            img[y][x] = c
    return pixlib.quantize(img, PALETTE)
