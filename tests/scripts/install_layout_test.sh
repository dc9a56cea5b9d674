#!/usr/bin/env bash
# Installs the build into a temporary root, checks the installed desktop program's layout and
# menu entry, and runs the installed program's window-free roads from there: the usage text
# without a display, and the picture converter on the installed wait picture.
# Exit 77 (skipped) when desktop-file-validate is missing, unless CI is set.
set -euo pipefail
build=${1:?usage: install_layout_test.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: install_layout_test.sh BUILD_DIR SOURCE_DIR}

if ! command -v desktop-file-validate >/dev/null; then
    echo "desktop-file-validate is missing (bash scripts/install-deps --tests installs it)"
    if [ -n "${CI:-}" ]; then exit 1; fi
    exit 77
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/opt/postrel-test
installed=$root$prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$root/install.log" ||
    { cat "$root/install.log"; exit 1; }

# Exactly these files, nothing else (no picture or language file left in bin/).
expected="bin/postrel
share/applications/postrel.desktop
share/icons/hicolor/scalable/apps/postrel.svg
share/postrel/en.lan
share/postrel/wait.gif"
got=$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files differ: $(printf '%s\n' "$got" | tr '\n' ' ')"
[ -x "$installed/bin/postrel" ] || fail "bin/postrel is not executable"
cmp -s "$installed/share/postrel/en.lan" "$build/main/en.lan" || fail "en.lan is not the built one"
[ "$(head -c 3 "$installed/share/postrel/en.lan" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "en.lan does not start with the UTF-8 byte-order mark"
grep -q '^APP_LANGUAGE=English$' "$installed/share/postrel/en.lan" ||
    fail "en.lan does not name English"
cmp -s "$installed/share/icons/hicolor/scalable/apps/postrel.svg" "$source/ui/resources/postrel.svg" ||
    fail "the icon is not the program's drawing"
for mode in $(cd "$installed/share" && find . -type f -exec stat -c %a {} +); do
    [ "$mode" = 644 ] || fail "an installed data file has mode $mode"
done

desktop=$installed/share/applications/postrel.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
for line in 'Exec=postrel %F' 'Icon=postrel' 'Type=Application'; do
    grep -qxF "$line" "$desktop" || fail "the menu entry lacks $line"
done
grep -qE '^MimeType=(.*;)?message/rfc822;' "$desktop" || fail "the menu entry does not open .eml files"

# The installed program, with no display and a home of its own, from another folder.
home=$root/home
mkdir -p "$home/runtime" "$home/tmp" "$root/work/results"
run() {
    (cd "$root/work" && env -i HOME="$home" PATH=/usr/bin:/bin XDG_STATE_HOME="$home/state" \
        XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
        "$installed/bin/postrel" "$@")
}

status=0
run -help >"$root/usage.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "postrel -help without a display exits $status, not 2"
grep -q 'Usage of command line converter' "$root/usage.txt" || fail "postrel -help printed no usage"

status=0
run -in "$installed/share/postrel/wait.gif" -out results -outformat png -w 24 -aspect \
    >"$root/convert.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { fail "the picture converter exits $status"; cat "$root/convert.txt"; }
[ "$(head -c 8 "$root/work/results/wait.png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = \
    89504e470d0a1a0a ] || fail "the picture converter wrote no PNG"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "ok: installed layout, menu entry and installed program"
