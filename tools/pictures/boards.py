"""The solution window's picture buttons: a word written in chalk, white on black, 91 x 43 in two colours."""

import random

import pixlib

WIDTH, HEIGHT = 91, 43
PEN = 2.0  # half the width of the chalk line
SLANT = 0.14  # handwriting leans to the right
BASELINE = 33


def _line(*pts):
    return list(pts)


def _letter_a(x):
    bowl = pixlib.ellipse_arc(x + 6, 26.5, 5.4, 7.0, -35, 325)
    stem = _line((x + 11.8, 18.4), (x + 11.8, 31.6), (x + 13.6, 33.3))
    return [bowl, stem]


def _letter_e(x):
    bar = _line((x + 0.6, 26.2), (x + 12.2, 25.6))
    loop = pixlib.ellipse_arc(x + 6.3, 26.6, 6.0, 7.0, -5, -318)
    return [bar[:1] + [loop[0]], loop]


def _letter_r(x):
    stem = _line((x + 1, 19.3), (x + 1.2, 33.2))
    shoulder = pixlib.bezier((x + 1.2, 25), (x + 2.5, 20.5), (x + 5.5, 19.0), (x + 8.8, 20.2), 12)
    return [stem, shoulder]


def _letter_s(x):
    top = pixlib.bezier((x + 9, 20.8), (x + 7, 18.6), (x + 1.2, 18.8), (x + 1.4, 22.6), 12)
    mid = pixlib.bezier((x + 1.4, 22.6), (x + 1.6, 26.0), (x + 9.6, 25.0), (x + 9.4, 29.4), 12)
    low = pixlib.bezier((x + 9.4, 29.4), (x + 9.2, 33.8), (x + 2.2, 34.2), (x + 0.4, 31.2), 12)
    return [top + mid[1:] + low[1:]]


def _letter_v(x):
    return [_line((x, 19.4), (x + 5.8, 33.2), (x + 11.4, 19.0), (x + 12.8, 18.4))]


def _cap_e(x):
    return [
        _line((x + 1.4, 8.6), (x + 0.8, 33.2)),
        _line((x + 1.0, 8.6), (x + 7, 8.2), (x + 13.6, 7.6)),
        _line((x + 1.2, 20.6), (x + 7, 20.3), (x + 11.4, 20.0)),
        _line((x + 0.8, 33.2), (x + 7, 33.4), (x + 14.2, 33.0)),
    ]


def _cap_s(x):
    top = pixlib.bezier((x + 13.4, 11.6), (x + 11.6, 7.2), (x + 2.2, 6.8), (x + 2.2, 13.4), 16)
    mid = pixlib.bezier((x + 2.2, 13.4), (x + 2.2, 18.6), (x + 14.2, 18.8), (x + 14.2, 26.0), 16)
    low = pixlib.bezier((x + 14.2, 26.0), (x + 14.2, 34.6), (x + 2.4, 35.4), (x + 0.6, 29.2), 16)
    return [top + mid[1:] + low[1:]]


WORDS = {
    "erase": [(_cap_e, 0), (_letter_r, 18.5), (_letter_a, 29.5), (_letter_s, 46.5), (_letter_e, 59.5)],
    "save": [(_cap_s, 0), (_letter_a, 18), (_letter_v, 34.5), (_letter_e, 50)],
}


def _noise_field(rng, width, height, cell):
    """Smooth random values in -1..1: random corners of `cell`-sized squares, interpolated."""
    gw, gh = width // cell + 2, height // cell + 2
    grid = [[rng.uniform(-1, 1) for _ in range(gw)] for _ in range(gh)]
    field = []
    for y in range(height):
        gy, fy = divmod(y / cell, 1)
        gy = int(gy)
        row = []
        for x in range(width):
            gx, fx = divmod(x / cell, 1)
            gx = int(gx)
            top = grid[gy][gx] * (1 - fx) + grid[gy][gx + 1] * fx
            bot = grid[gy + 1][gx] * (1 - fx) + grid[gy + 1][gx + 1] * fx
            row.append(top * (1 - fy) + bot * fy)
        field.append(row)
    return field


def draw(word, seed):
    lines = []
    for letter, x in WORDS[word]:
        lines += letter(x)
    lines = pixlib.transform(lines, lambda x, y: (x + (BASELINE - y) * SLANT, y))
    xs = [x for line in lines for x, _ in line]
    ys = [y for line in lines for _, y in line]
    dx = (WIDTH - (max(xs) - min(xs))) / 2 - min(xs)
    dy = (HEIGHT - (max(ys) - min(ys))) / 2 - min(ys)
    lines = pixlib.transform(lines, lambda x, y: (x + dx, y + dy))

    rng = random.Random(seed)
    field = pixlib.distance_field(WIDTH, HEIGHT, lines, PEN + 3)
    edge = _noise_field(rng, WIDTH, HEIGHT, 3)
    white, black = (255, 255, 255), (0, 0, 0)
    img = pixlib.new_image(WIDTH, HEIGHT, black)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            d = field[y][x]
            if d <= PEN + 0.55 * edge[y][x]:
                # Chalk leaves gaps where it skips over the grain of the board, mostly near the edges.
                if rng.random() > 0.03 + 0.13 * min(1.0, d / PEN) ** 2:
                    img[y][x] = white
            elif d < PEN + 2.2 and rng.random() < 0.015:
                img[y][x] = white
    return img
