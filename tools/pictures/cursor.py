"""The link label's pointing hand: 32 x 32, black outline, white fill; the fingertip is the hotspot."""

PALETTE = {".": None, "k": "#000000", "w": "#FFFFFF"}

HOTSPOT = (5, 0)

_HAND = [
    "....kkk.............",
    "...kwwwk............",
    "...kwwwk............",
    "...kwwwk............",
    "...kwwwk............",
    "...kwwwk............",
    "...kwwwkkkk.........",
    "...kwwwkwwwkkkk.....",
    "...kwwwkwwwkwwwkkk..",
    "...kwwwkwwwkwwwkwwk.",
    ".kkkwwwkwwwkwwwkwwwk",
    "kwwkwwwkwwwkwwwkwwwk",
    "kwwwkwwwwwwwwwwwwwwk",
    ".kwwwwwwwwwwwwwwwwwk",
    ".kwwwwwwwwwwwwwwwwwk",
    "..kwwwwwwwwwwwwwwwwk",
    "..kwwwwwwwwwwwwwwwk.",
    "...kwwwwwwwwwwwwwwk.",
    "....kwwwwwwwwwwwwk..",
    ".....kwwwwwwwwwwwk..",
    ".....kwwwwwwwwwwwk..",
    ".....kkkkkkkkkkkkk..",
]

HAND = [row.ljust(32, ".") for row in _HAND] + ["." * 32] * (32 - len(_HAND))
