#!/usr/bin/env bash
# An install into a DESTDIR under the prefix /usr: the command reaches the executable, the music lies
# beside it, and the desktop entry, the metadata and the icon are where a desktop looks for them and
# pass the desktop's own checks.
set -euo pipefail
CMAKE=${1:?cmake}
BUILD=${2:?build folder}
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$ROOT "$CMAKE" --install "$BUILD" --prefix /usr >/dev/null
P=$ROOT/usr

# Nothing lands outside the places of a desktop program.
while read -r f; do
  [[ $f =~ ^usr/(bin/quorvane|lib/quorvane/[^/]+|share/applications/[^/]+\.desktop|share/metainfo/[^/]+\.metainfo\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/[^/]+\.png)$ ]] ||
    fail "installed where no desktop looks: $f"
done < <(cd "$ROOT" && find . ! -type d | sed 's|^\./||')

# The command: a link that holds wherever the tree is moved, to the executable with the music beside it.
[ -L "$P/bin/quorvane" ] || fail "bin/quorvane is not a link"
[[ $(readlink "$P/bin/quorvane") != /* ]] || fail "bin/quorvane links an absolute path"
[ "$(realpath "$P/bin/quorvane")" = "$(realpath "$P/lib/quorvane/quorvane")" ] ||
  fail "bin/quorvane does not reach lib/quorvane/quorvane"
[ -x "$P/lib/quorvane/quorvane" ] || fail "the executable is not executable"
[ "$(head -c4 "$P/lib/quorvane/Morvelan.mid")" = MThd ] || fail "no MIDI file lib/quorvane/Morvelan.mid"

# The desktop entry.
entries=("$P"/share/applications/*.desktop)
[ ${#entries[@]} = 1 ] && [ -f "${entries[0]}" ] || fail "not one desktop entry: ${entries[*]}"
entry=${entries[0]}
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
! grep -Eq '(error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
key() { sed -n "s/^$1=//p" "$entry"; }
[ -n "$(key Name)" ] && [ -n "$(key Comment)" ] || fail "no name or no comment"
[ "$(key Terminal)" = false ] || fail "Terminal is not false"
[[ ";$(key Categories)" == *";Game;"* && ";$(key Categories)" == *";Education;"* ]] ||
  fail "categories: $(key Categories)"
[ "$(key Exec | cut -d' ' -f1)" = quorvane ] || fail "Exec does not start the command: $(key Exec)"
icon=$(key Icon)

# The icon: every size, each as large as its folder says.
for px in 16 32 48 64 128 256; do
  [ -f "$P/share/icons/hicolor/${px}x$px/apps/$icon.png" ] || fail "no ${px}x$px icon named $icon"
done
for f in "$P"/share/icons/hicolor/*/apps/*.png; do
  folder=$(basename "$(dirname "$(dirname "$f")")")
  found=$(identify -format '%m %wx%h' "$f") || fail "not a picture: $f"
  [ "$found" = "PNG $folder" ] || fail "$f is $found"
done

# The AppStream metadata, and its launchable: the desktop entry above.
metas=("$P"/share/metainfo/*.metainfo.xml)
[ ${#metas[@]} = 1 ] && [ -f "${metas[0]}" ] || fail "not one metainfo file: ${metas[*]}"
report=$(appstreamcli validate --no-net "${metas[0]}" 2>&1) || fail "appstreamcli validate: $report"
report=$(appstreamcli validate-tree --no-net "$P" 2>&1) || fail "appstreamcli validate-tree: $report"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "${metas[0]}" ||
  fail "the metadata does not launch $(basename "$entry")"
grep -Eq '<screenshot type="default">' "${metas[0]}" || fail "no screenshot in the metadata"
echo "installed tree is complete"
