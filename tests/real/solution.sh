#!/usr/bin/env bash
# Play, ask for the solution through the Tools menu from the keyboard, copy it with the Save picture:
# the clipboard holds the puzzle and its solution, every line ended by CR LF, and the chain adds up.
source "$(dirname "$0")/lib.sh"
open_main_window
keys Return
sleep 0.5
copy_solution "$WORK/clip.txt" solution
cp "$WORK/clip.txt" "$ARTIFACTS/solution-clipboard.txt"

python3 - "$WORK/clip.txt" <<'PY' || fail "clipboard text is wrong: $(od -c "$WORK/clip.txt" | head -20)"
import re, sys
data = open(sys.argv[1], 'rb').read().decode()
assert data.endswith('\r\n'), 'last line not ended by CR LF'
lines = data.split('\r\n')[:-1]
assert '\n' not in ''.join(lines) and '\r' not in ''.join(lines), 'a bare line end'
assert 7 <= len(lines) <= 9, len(lines)
m = re.fullmatch(r'Here is the solution to Find    (\d+)', lines[0]); assert m, lines[0]
target = int(m.group(1))
props = re.fullmatch(r'The propositions were: (\d+), (\d+), (\d+), (\d+)(?:, (\d+))?(?: and (\d+))?', lines[1])
assert props, lines[1]
assert re.fullmatch(r'and (Tip : \d numbers were used)?', lines[2]), lines[2]
assert lines[3] == ''
numbers = [int(p) for p in props.groups() if p]
value = numbers[0]
for k, line in enumerate(lines[4:]):
    m = re.fullmatch(r'(\d+) ([-+x]) (\d+) =  (\d+)', line); assert m, line
    a, op, b, r = int(m.group(1)), m.group(2), int(m.group(3)), int(m.group(4))
    assert a == value and b == numbers[k + 1], line
    value = a - b if op == '-' else a + b if op == '+' else a * b
    assert value == r, line
assert value == target, (value, target)
PY
echo "clipboard: $(head -c 200 "$WORK/clip.txt" | tr '\r\n' '|~')"
