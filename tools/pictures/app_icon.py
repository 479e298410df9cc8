"""The program's icon for the desktop's menus, at any size: the slate of the window icon in its wooden
frame, drawn from shapes in the window icon's 32-unit grid and smoothed by supersampling.

At 32 pixels the window icon itself is used, so the two never differ where they can be compared; at 16
pixels the signs would blur, so that size is drawn pixel by pixel, with a narrower frame.
"""

import math

import icon
import pixlib

SIZES = (16, 32, 48, 64, 128, 256)

C = {k: pixlib.hexcolor(v) for k, v in icon.COLOURS.items()}


SMALL = [
    "................",
    "TTTTTTTTTTTTTTTT",
    "THHHHHHHHHHHHHtT",
    "ThSSSSSSSSSSSstT",
    "ThSSSSSSSSSSSStT",
    "ThSSSwSSwSSSwStT",
    "ThSSSwSSSwSwSStT",
    "ThSwwwwwSSwSSStT",
    "ThSSSwSSSwSwSStT",
    "ThSSSwSSwSSSwStT",
    "ThSSSSSSSSSSSStT",
    "ThSsSSSSsSSSSStT",
    "ThSSSSSSSSSSSStT",
    "TtttttttttwwwttT",
    "TTTTTTTTTTTTTTTT",
    "................",
]


def _inside(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def _stroke(x, y, ax, ay, bx, by, half):
    return pixlib.seg_dist(x, y, ax, ay, bx, by) <= half


# The chalk signs as centre lines, and half the width of their strokes.
PLUS = [((10.0, 11.4), (10.0, 18.6)), ((6.4, 15.0), (13.6, 15.0))]
TIMES = [((18.6, 11.6), (25.4, 18.4)), ((25.4, 11.6), (18.6, 18.4))]
CHALK_HALF = 1.05


def _noise(x, y):
    """A steady grain in 0..1 for a point of the grid, for the chalk's and the wood's texture."""
    n = math.sin(x * 12.9898 + y * 78.233) * 43758.5453
    return n - math.floor(n)


def _colour(x, y, fine):
    """The colour at a point of the 32-unit grid, or None outside the picture. `fine` adds the texture
    that only shows on large icons."""
    if not _inside(x, y, 1, 3, 31, 28):
        return None
    if not _inside(x, y, 2, 4, 30, 27):
        return C["T"]
    if not _inside(x, y, 4, 6, 28, 25):
        # The frame: lit along the top and the left, shaded elsewhere; the chalk lies on its lower edge.
        if _inside(x, y, 20, 25, 26, 27):
            return C["w"] if y < 26 else C["c"]
        if _inside(x, y, 2, 4, 29, 5):
            return C["H"]
        if _inside(x, y, 2, 4, 3, 26):
            return C["h"]
        wood = C["t"]
        if fine:
            grain = 0.5 + 0.5 * math.sin(x * 1.3 + 2.5 * math.sin(y * 0.9))
            wood = pixlib.mix(wood, C["h"], 0.18 * grain)
        return wood
    if not _inside(x, y, 5, 7, 27, 24):
        return C["T"]
    for (ax, ay), (bx, by) in PLUS + TIMES:
        if _stroke(x, y, ax, ay, bx, by, CHALK_HALF):
            if fine and _noise(x, y) < 0.18:
                return C["c"]
            return C["w"]
    for dx, dy in icon.DUST:
        if math.hypot(x - dx - 0.5, y - dy - 0.5) <= 0.55:
            return C["s"]
    return C["S"]


def draw(px):
    """The icon at px x px: rows of (r, g, b, a)."""
    if px == 16:
        palette = dict(icon.COLOURS, **{".": None})
        return [[(0, 0, 0, 0) if p is None else p + (255,) for p in row] for row in pixlib.from_grid(SMALL, palette)]
    if px == 32:
        return [[(0, 0, 0, 0) if p is None else p + (255,) for p in row] for row in icon.draw()]
    samples = 4 if px >= 64 else 6
    fine = px >= 128
    unit = 32.0 / px
    img = []
    for j in range(px):
        row = []
        for i in range(px):
            r = g = b = a = 0.0
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) * unit
                    y = (j + (sj + 0.5) / samples) * unit
                    c = _colour(x, y, fine)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row.append((0, 0, 0, 0) if a == 0 else (r / a, g / a, b / a, 255 * a / n))
        img.append(row)
    return img
