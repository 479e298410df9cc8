"""The hourglass before the countdown: a black glyph on transparent, 16 x 26, smoothed with three greys.

The shape is drawn like a font symbol: a bar at the top and at the bottom, the glass between them as a thin
outline that narrows to a neck, sand filling the lower part of the upper bulb, a thin stream through the neck
and a heap in the lower bulb.  Each pixel is sampled on a fine grid and its share of ink picks the shade.
"""

import math

import pixlib

WIDTH, HEIGHT = 16, 26
CX = 8.0  # the glyph's vertical axis
NECK_Y = 13.0  # height of the neck
TOP, BOTTOM = 2.0, 24.0  # the glass's ends, under and over the bars
BULB = 5.5  # half width of the glass at its ends, to the middle of the outline
NECK = 0.9  # half width of the neck, to the middle of the outline
WALL = 0.66  # half thickness of the outline

# Ink share to colour: black, then ever lighter greys; less than the last share stays transparent.
SHADES = [(0.78, "#000000"), (0.52, "#4A4A4A"), (0.30, "#8A8A8A"), (0.12, "#C4C4C4")]
SAMPLES = 6


def half_width(y):
    """Half width of the glass at height y: wide and nearly upright at the ends, narrowing fast to the neck."""
    t = min(1.0, abs(y - NECK_Y) / (NECK_Y - TOP))
    return NECK + (BULB - NECK) * (1.0 - (1.0 - t) ** 1.7)


def _inside_glass(x, y, margin=0.0):
    return TOP <= y <= BOTTOM and abs(x - CX) <= half_width(y) - margin


def inked(x, y):
    # The two bars, two pixels high, one pixel short of either side.
    if (y <= TOP or y >= BOTTOM) and 1.0 <= x <= WIDTH - 1.0:
        return True
    if not TOP - 0.5 <= y <= BOTTOM + 0.5:
        return False
    # The glass outline: horizontal distance to the wall, shortened by the wall's slope.
    yy = min(BOTTOM, max(TOP, y))
    slope = (half_width(yy + 0.05) - half_width(yy - 0.05)) / 0.1
    if abs(abs(x - CX) - half_width(yy)) / math.sqrt(1.0 + slope * slope) <= WALL:
        return True
    if not _inside_glass(x, y):
        return False
    dx = abs(x - CX)
    # Sand in the upper bulb, a level surface down to the neck.
    if 8.0 <= y <= NECK_Y:
        return True
    # The stream falling through the neck onto the heap.
    if NECK_Y <= y <= 18.5 and dx <= 0.7:
        return True
    # The heap: a cone from its peak down to the glass walls.
    return y >= 17.6 + dx * 0.85


def draw():
    img = pixlib.new_image(WIDTH, HEIGHT)
    shades = [(share, pixlib.hexcolor(c)) for share, c in SHADES]
    step = 1.0 / SAMPLES
    for py in range(HEIGHT):
        for px in range(WIDTH):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if inked(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                        hits += 1
            share = hits / (SAMPLES * SAMPLES)
            for least, colour in shades:
                if share >= least:
                    img[py][px] = colour
                    break
    return img
