"""Small pixel-drawing helpers for the game's pictures.

Images are lists of rows; each pixel is an (r, g, b) tuple or None for transparent.  Shapes are either drawn
pixel by pixel from character grids or rendered from centre-line strokes with a round pen, using the distance
to the stroke for smooth edges.
"""

import math


def hexcolor(text):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def new_image(width, height, fill=None):
    return [[fill for _ in range(width)] for _ in range(height)]


def size(img):
    return len(img[0]), len(img)


def from_grid(rows, palette):
    """Builds an image from equal-length strings; palette maps characters to '#rrggbb' or None."""
    width = len(rows[0])
    for row in rows:
        if len(row) != width:
            raise ValueError("ragged grid row: %r" % row)
    cache = {ch: (None if val is None else hexcolor(val)) for ch, val in palette.items()}
    return [[cache[ch] for ch in row] for row in rows]


def blit(dst, src, x0, y0):
    for y, row in enumerate(src):
        for x, px in enumerate(row):
            if px is not None:
                dst[y0 + y][x0 + x] = px


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---------------------------------------------------------------- strokes and distance fields


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    if ll == 0:
        return math.hypot(px - ax, py - ay)
    t = ((px - ax) * dx + (py - ay) * dy) / ll
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def distance_field(width, height, polylines, reach, dx=0.0, dy=0.0):
    """Distance from each pixel centre (shifted back by dx, dy) to the nearest polyline segment.

    Only pixels within `reach` of some segment get a finite value.
    """
    inf = float("inf")
    field = [[inf] * width for _ in range(height)]
    for line in polylines:
        pts = [(x + dx, y + dy) for x, y in line]
        if len(pts) == 1:
            pts = pts * 2
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            x0 = max(0, int(math.floor(min(ax, bx) - reach)))
            x1 = min(width - 1, int(math.ceil(max(ax, bx) + reach)))
            y0 = max(0, int(math.floor(min(ay, by) - reach)))
            y1 = min(height - 1, int(math.ceil(max(ay, by) + reach)))
            for y in range(y0, y1 + 1):
                row = field[y]
                cy = y + 0.5
                for x in range(x0, x1 + 1):
                    d = seg_dist(x + 0.5, cy, ax, ay, bx, by)
                    if d < row[x]:
                        row[x] = d
    return field


def coverage(d, radius):
    """Share of a pixel covered by a round pen of `radius` at distance d from its centre line."""
    return max(0.0, min(1.0, radius - d + 0.5))


def ellipse_arc(cx, cy, rx, ry, t0, t1, steps=None):
    """Points along an ellipse from angle t0 to t1, in degrees: 0 is right, 90 down (y grows downwards)."""
    if steps is None:
        steps = max(8, int(abs(t1 - t0) / 6))
    pts = []
    for i in range(steps + 1):
        t = math.radians(t0 + (t1 - t0) * i / steps)
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return pts


def bezier(p0, p1, p2, p3, steps=16):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append(
            (
                u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1],
            )
        )
    return pts


def transform(polylines, fn):
    return [[fn(x, y) for x, y in line] for line in polylines]


# ---------------------------------------------------------------- colour reduction and XPM output


def quantize(img, palette):
    """Maps every opaque pixel to the nearest colour of `palette` (a list of '#rrggbb')."""
    pal = [hexcolor(p) for p in palette]
    cache = {}
    out = []
    for row in img:
        new_row = []
        for px in row:
            if px is None:
                new_row.append(None)
                continue
            key = tuple(int(round(c)) for c in px)
            if key not in cache:
                # Weighted distance: the eye tells greens apart best, blues least.
                cache[key] = min(pal, key=lambda p: 3 * (p[0] - key[0]) ** 2 + 4 * (p[1] - key[1]) ** 2
                                 + 2 * (p[2] - key[2]) ** 2)
            new_row.append(cache[key])
        out.append(new_row)
    return out


# Characters for pixels, in the order colours get them: digits and signs first, so that rows never spell
# words; no quote, backslash, slash, star or question mark.
_CHARS = ".#0123456789+@$%&=-;:,<>()[]{}!~^|_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"


def to_xpm(img, name, hotspot=None, chars=None):
    """XPM text for an image; None pixels become the colour None, written first as '.'"""
    width, height = size(img)
    colours = []
    seen = set()
    for row in img:
        for px in row:
            key = None if px is None else tuple(int(round(c)) for c in px)
            if key not in seen:
                seen.add(key)
                colours.append(key)
    colours.sort(key=lambda c: (c is not None, c or (0, 0, 0)))
    chars = chars or _CHARS
    if None not in colours:
        chars = chars[1:]
    if len(colours) > len(chars):
        raise ValueError("too many colours")
    code = {c: chars[i] for i, c in enumerate(colours)}
    values = "%d %d %d 1" % (width, height, len(colours))
    if hotspot:
        values += " %d %d" % hotspot
    lines = ["/* XPM */", "static const char *const %s[] = {" % name, '"%s",' % values]
    for c in colours:
        value = "None" if c is None else "#%02X%02X%02X" % c
        lines.append('"%s c %s",' % (code[c], value))
    for i, row in enumerate(img):
        text = "".join(code[None if px is None else tuple(int(round(c)) for c in px)] for px in row)
        lines.append('"%s"%s' % (text, "," if i < height - 1 else ""))
    lines.append("};")
    return "\n".join(lines) + "\n"


def count_colours(img):
    return len({None if px is None else tuple(int(round(c)) for c in px) for row in img for px in row})


# ---------------------------------------------------------------- PNG output


def to_png(rows):
    """PNG bytes for an image whose pixels are (r, g, b, a) tuples of 0..255 values: 8-bit RGBA, no
    ancillary chunks, so the same image always gives the same bytes."""
    import struct
    import zlib

    width, height = size(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for px in row:
            raw.extend(max(0, min(255, int(round(c)))) for c in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")
