#!/usr/bin/env bash
# The include check passes on this tree and fails on an upward include, between two engine floors
# and between two top-level folders alike, as well as on an inner engine header used outside mail/
# and on a Qt header outside ui/, main/ and the gui and preview folders.
set -euo pipefail
root=${1:?usage: check_includes_test.sh REPOSITORY_ROOT}
check="$root/scripts/check-includes"
failures=0
out=$(mktemp)
tree=$(mktemp -d)
trap 'rm -rf "$tree" "$out"' EXIT

expect() {  # expect pass|fail NAME TREE
    local want=$1 name=$2 tree=$3 got=pass
    python3 "$check" "$tree" >"$out" 2>&1 || got=fail
    if [ "$got" != "$want" ]; then
        echo "FAIL: $name: expected the check to $want"; cat "$out"; failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

expect pass "this repository" "$root"

# A small tree that keeps the rules.
mkdir -p "$tree"/{platform,mail/text,mail/message,mail/engine,app,offers/gui,shell,tests/mail/text}
mkdir -p "$tree"/tests/offers/gui
echo '#pragma once' >"$tree/platform/files.h"
printf '#include "platform/files.h"\n' >"$tree/mail/text/words.h"
printf '#include "mail/text/words.h"\n' >"$tree/mail/message/loader.h"
printf '#include "mail/message/loader.h"\n' >"$tree/mail/engine/engine.h"
printf '#include "platform/files.h"\n#include "mail/engine/engine.h"\n' >"$tree/app/log.h"
printf '#include "app/log.h"\n' >"$tree/shell/window.h"
printf '#include "app/log.h"\n' >"$tree/offers/check.h"
printf '#include <QDialog>\n#include "offers/check.h"\n' >"$tree/offers/gui/dialog.h"
printf '#include <QTest>\n#include "offers/gui/dialog.h"\n' >"$tree/tests/offers/gui/dialog_test.cpp"
printf '#include "mail/engine/engine.h"\n#include "mail/message/loader.h"\n' \
    >"$tree/tests/mail/text/words_test.cpp"
expect pass "a tree that keeps the rules" "$tree"

printf '#include <string>\n#include "mail/message/loader.h"\n' >"$tree/mail/text/upward.cpp"
expect fail "an upward include between two engine floors" "$tree"
grep -q 'mail/text/upward.cpp:2: mail/text may not include mail/message/loader.h' "$out" ||
    { echo "FAIL: the break is not named"; failures=$((failures + 1)); }
rm "$tree/mail/text/upward.cpp"

printf '#include "shell/window.h"\n' >"$tree/app/upward.cpp"
expect fail "an upward include between two top-level folders" "$tree"
rm "$tree/app/upward.cpp"

printf '#include "mail/message/loader.h"\n' >"$tree/app/inner.cpp"
expect fail "an inner engine header outside mail/" "$tree"
rm "$tree/app/inner.cpp"

printf '#include <string>\n#include <QString>\n' >"$tree/offers/qt.cpp"
expect fail "a Qt header in a folder below the windows" "$tree"
grep -q 'offers/qt.cpp:2: offers may not include Qt (<QString>)' "$out" ||
    { echo "FAIL: the Qt include is not named"; failures=$((failures + 1)); }
rm "$tree/offers/qt.cpp"

printf '#include <QUrl>\n' >"$tree/tests/offers/qt_test.cpp"
expect fail "a Qt header in the tests of a folder below the windows" "$tree"
rm "$tree/tests/offers/qt_test.cpp"

printf '#include "offers/gui/dialog.h"\n' >"$tree/offers/upward.cpp"
expect fail "a window-free folder including its own gui folder" "$tree"
rm "$tree/offers/upward.cpp"

expect pass "the tree once the breaks are gone" "$tree"
[ "$failures" -eq 0 ]
