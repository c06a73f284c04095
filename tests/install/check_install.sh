#!/usr/bin/env bash
# Installs the built game into a temporary prefix and checks what lands there:
#   check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
# The installed program never keeps anything in the player's own cache from here.
export XDG_CACHE_HOME="$prefix/cache"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; exit 1; }
rm -f "$prefix.log"

expected=(
  games/sofnar bin/sofnar
  share/sofnar/STAGE.STG share/sofnar/TITLE.MID share/sofnar/SEL.MID share/sofnar/GAME.MID
  share/sofnar/CLICK.WAV
  share/applications/org.sofnar.Sofnar.desktop share/metainfo/org.sofnar.Sofnar.metainfo.xml
  share/man/man6/sofnar.6.gz share/doc/sofnar/copyright share/doc/sofnar/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/sofnar.png")
done
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
# Nothing else: a stray file would stay behind on every machine the game is installed on.
extra="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort |
  comm -23 - <(printf '%s\n' "${expected[@]}" | sort))"
[ -z "$extra" ] || fail "unexpected files installed: $extra"

# Each icon is as big as its folder says (the width and height of a PNG's header).
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/sofnar.png"
  [ -f "$icon" ] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$w $h" = "$size $size" ] || fail "the ${size} px icon is $w x $h"
done

# The link in bin/ reaches the executable, which answers its command line.
[ -L "$prefix/bin/sofnar" ] || fail "bin/sofnar is not a link"
[ -x "$prefix/games/sofnar" ] || fail "games/sofnar is not executable"
version="$("$prefix/bin/sofnar" --version)" || fail "--version ended with $?"
[[ "$version" =~ ^sofnar\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
"$prefix/bin/sofnar" --help | grep -q '^Usage: sofnar' || fail "--help printed no usage"
status=0
"$prefix/bin/sofnar" --no-such-option 2>"$prefix/usage.txt" >/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with $status, not 2"
grep -q '^Usage: sofnar' "$prefix/usage.txt" || fail "an unknown option printed no usage on stderr"
rm -f "$prefix/usage.txt"

desktop-file-validate "$prefix/share/applications/org.sofnar.Sofnar.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.sofnar.Sofnar.metainfo.xml" ||
  fail "appstreamcli validate"
# The manual page's roff, where man is there to read it.
if command -v man >/dev/null; then
  warnings="$(man --warnings -l "$prefix/share/man/man6/sofnar.6.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "the manual page: $warnings"
fi

[ "$failures" = 0 ] && echo "installed tree checked: ${#expected[@]} files"
exit "$failures"
