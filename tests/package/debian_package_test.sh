#!/usr/bin/env bash
# Builds the Debian package from this build folder, unpacks it into a fresh
# folder with dpkg-deb -x and checks it as a workstation would use it: the
# dependencies apt installs, the layout the update hand-over relies on, the
# menu entry, and the program and the export command started from the
# unpacked tree on a demo database configured in the system-wide folder.
#
# Usage: debian_package_test.sh BUILD_DIR KELVOR_FIXTURE
set -euo pipefail
build=$1
fixture=$2

work=$(realpath "$(mktemp -d)")
program_pid=""
updater_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
    [ -n "$updater_pid" ] && kill -KILL "$updater_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Whether process $1 has the file $2 open.
has_open() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] && return 0
    done
    return 1
}

echo "== package"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack did not build the package"
    exit 1
fi
debs=("$work"/out/kelvor_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one kelvor_*.deb, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "$(basename "$deb")"
dpkg-deb -I "$deb"

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
# Each dependency by name, without its version.
names=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (].*$//')
for wanted in libfbclient2 libxml2 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
    libqt6printsupport6 libqt6svg6 fonts-urw-base35 fonts-dejavu-core; do
    grep -qx "$wanted" <<<"$names" || fail "Depends lacks $wanted: $depends"
done
# No database server comes with it.
if grep -q '^firebird3.0-server' <<<"$names"; then
    fail "Depends names a Firebird server: $depends"
fi
[ "$(dpkg-deb -f "$deb" Package)" = kelvor ] || fail "the package is not named kelvor"

echo "== contents"
root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . ! -type d | sort)
for f in usr/lib/kelvor/Kelvor usr/lib/kelvor/kelvor-print usr/lib/kelvor/Updater; do
    [ -f "$root/$f" ] && [ -x "$root/$f" ] || fail "$f is missing or not executable"
done
# The commands are relative links, so that they point into the same tree
# wherever it is unpacked or installed.
for link in kelvor:Kelvor kelvor-print:kelvor-print; do
    command=${link%%:*}
    target=${link#*:}
    [ -L "$root/usr/bin/$command" ] || fail "usr/bin/$command is no symlink"
    [ "$(readlink "$root/usr/bin/$command")" = "../lib/kelvor/$target" ] ||
        fail "usr/bin/$command points to $(readlink "$root/usr/bin/$command")"
done
# The package brings no database and no configuration of its own.
if (cd "$root" && find . -name '*.fdb' -o -path './etc/*' | grep -q .); then
    fail "the package holds a database or files in /etc"
fi
# Stripped: no debugging sections in the program.
if readelf -S "$root/usr/lib/kelvor/Kelvor" | grep -q '\.debug_info'; then
    fail "usr/lib/kelvor/Kelvor is not stripped"
fi

echo "== menu entry"
desktop=$root/usr/share/applications/kelvor.desktop
[ -f "$desktop" ] || fail "no usr/share/applications/kelvor.desktop"
if [ -f "$desktop" ]; then
    validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
    if grep -Eq '(error|warning):' <<<"$validation"; then
        fail "desktop-file-validate: $validation"
    fi
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    exec_command=${exec_line%% *}
    [ -x "$root/usr/bin/$exec_command" ] || fail "Exec=$exec_line names no command in usr/bin"
    svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
    [ -f "$svg" ] && grep -q '<svg' "$svg" || fail "no SVG icon $icon in hicolor/scalable/apps"
fi

echo "== the program, started as from the menu"
# The menu starts the program in the user's home, which holds no config.txt:
# the configuration comes from the system-wide folder, which
# KELVOR_CONFIG_DIR stands in for here (/etc/kelvor on a workstation).
etc=$work/etc
home=$work/home
mkdir -p "$etc" "$home"
database=$etc/hospital.fdb
"$fixture" --out "$database" --scale demo >"$work/fixture.log" 2>&1 ||
    { cat "$work/fixture.log" >&2; fail "kelvor-fixture failed"; exit 1; }
printf 'path_server:%s\n' "$database" >"$etc/config.txt"
database=$(realpath "$database")
export KELVOR_CONFIG_DIR=$etc QT_QPA_PLATFORM=offscreen

(cd "$home" && exec "$root/usr/bin/$exec_command") 2>"$work/program.err" &
program_pid=$!
# Once the database is attached the login window is (about to be) up.
for _ in $(seq 1 600); do
    has_open "$program_pid" "$database" && break
    kill -0 "$program_pid" 2>/dev/null || break
    # A start-up that failed waits for its message to be closed.
    grep -q 'Kelvor will close' "$work/program.err" && break
    sleep 0.1
done
if ! has_open "$program_pid" "$database"; then
    cat "$work/program.err" >&2
    fail "the unpacked program never opened the database of the system-wide config.txt"
    kill -KILL "$program_pid" 2>/dev/null || true
else
    # The hand-over looks for the updater in the folder of the running
    # executable, which Qt takes from /proc/self/exe: through the symlink
    # that is usr/lib/kelvor, where the Updater is.
    exe=$(readlink "/proc/$program_pid/exe")
    [ "$exe" = "$root/usr/lib/kelvor/Kelvor" ] || fail "the program runs as $exe"
    [ -x "$(dirname "$exe")/Updater" ] || fail "no Updater beside $exe"
    sleep 0.5
    kill -TERM "$program_pid"
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { cat "$work/program.err" >&2; fail "the program ended with status $status after SIGTERM"; }

echo "== the export command"
stay=$(printf 'SELECT FIRST 1 CAST(HOSPITALRECORDID AS INTEGER) FROM HIS_PHICCF4 ORDER BY 1;\n' |
    isql-fb -user SYSDBA -q "$database" | sed -nE 's/^ *([0-9]+) *$/\1/p' | head -n1) || true
[ -n "$stay" ] || fail "the demo database has no stay with a clinical summary"
status=0
(cd "$home" && exec "$root/usr/bin/kelvor-print" --user drreyes --stay "$stay" --out "$work/pdf") \
    <<<"reyes123" 2>"$work/print.err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/print.err" >&2; fail "kelvor-print ended with status $status"; }
[ "$(head -c 4 "$work/pdf/CF4-$stay.pdf" 2>/dev/null)" = "%PDF" ] || fail "no CF4-$stay.pdf written"
# Without any config.txt it says where it looked.
mkdir -p "$work/empty"
status=0
(cd "$home" && KELVOR_CONFIG_DIR=$work/empty exec "$root/usr/bin/kelvor-print" --user drreyes \
    --stay "$stay" --out "$work/pdf2") <<<"reyes123" 2>"$work/print2.err" || status=$?
[ "$status" -eq 1 ] || fail "kelvor-print without a config.txt ended with status $status"
grep -qF "config.txt not found in $home nor in $work/empty" "$work/print2.err" ||
    fail "kelvor-print without a config.txt said: $(cat "$work/print2.err")"

echo "== the updater"
# It tells how a new version comes and waits for the user to close its
# message; it starts nothing.
"$root/usr/lib/kelvor/Updater" 1 2>"$work/updater.err" &
updater_pid=$!
for _ in $(seq 1 600); do
    grep -q 'apt install' "$work/updater.err" && break
    kill -0 "$updater_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q 'apt install' "$work/updater.err" || fail "the Updater said: $(cat "$work/updater.err")"
kill -0 "$updater_pid" 2>/dev/null || fail "the Updater did not wait for its message to be closed"
kill -KILL "$updater_pid" 2>/dev/null || true
wait "$updater_pid" 2>/dev/null || true
updater_pid=""

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the package checks passed"
