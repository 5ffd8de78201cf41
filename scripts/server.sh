#!/usr/bin/env bash
# Runs Debian's Firebird 3 server on this machine, without systemd: for the
# tests that need several workstations and for a small site. Run as root.
#
#   scripts/server.sh install          installs the server and sets SYSDBA's password
#   scripts/server.sh start            starts it, listening on port 3050
#   scripts/server.sh load FILE [NAME] copies a database file in for the server
#                                      (NAME.fdb, default: the file's name)
#   scripts/server.sh stop             stops the server that "start" started
#   scripts/server.sh status           says whether it runs
#
# SYSDBA's password is $KELVOR_SYSDBA_PASSWORD when set; otherwise "install"
# makes a random one and keeps it in /etc/kelvor/sysdba.password, readable
# by root alone. Workstations reach a loaded database as
# "SERVER:/var/lib/kelvor-server/NAME.fdb" (config.txt) with that password
# in kelvor.ini. The data folder is $KELVOR_SERVER_DATA (default
# /var/lib/kelvor-server).
set -euo pipefail

data=${KELVOR_SERVER_DATA:-/var/lib/kelvor-server}
secret=/etc/kelvor/sysdba.password
security=/var/lib/firebird/3.0/system/security3.fdb

die() {
    echo "server.sh: $*" >&2
    exit 1
}

password() {
    if [[ -n "${KELVOR_SYSDBA_PASSWORD:-}" ]]; then
        printf '%s' "$KELVOR_SYSDBA_PASSWORD"
    elif [[ -r "$secret" ]]; then
        cat "$secret"
    else
        die "no SYSDBA password: set KELVOR_SYSDBA_PASSWORD or run \"$0 install\" first"
    fi
}

running_pid() {
    local pid
    [[ -r "$data/server.pid" ]] || return 1
    pid=$(cat "$data/server.pid")
    [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

listening() {
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

install_server() {
    [[ $(id -u) -eq 0 ]] || die "run as root"
    local pw
    if [[ -n "${KELVOR_SYSDBA_PASSWORD:-}" ]]; then
        pw=$KELVOR_SYSDBA_PASSWORD
    elif [[ -r "$secret" ]]; then
        pw=$(cat "$secret")
    else
        pw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
    fi
    install -d -m 0755 /etc/kelvor
    (umask 077 && printf '%s' "$pw" > "$secret")
    echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $pw" |
        debconf-set-selections
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q firebird3.0-server firebird3.0-utils >/dev/null
    # The password is set in the security database while no server has it open.
    if running_pid >/dev/null; then
        die "stop the server first"
    fi
    pkill -x firebird 2>/dev/null || true
    echo "CREATE OR ALTER USER SYSDBA PASSWORD '$pw';" |
        isql-fb -q -user SYSDBA "$security" >/dev/null
    echo "Firebird server installed; SYSDBA's password is in $secret"
}

start_server() {
    [[ $(id -u) -eq 0 ]] || die "run as root"
    [[ -x /usr/sbin/firebird ]] || die "the server is not installed: run \"$0 install\" first"
    if pid=$(running_pid); then
        echo "already running (process $pid)"
        return
    fi
    listening && die "another program listens on port 3050 already"
    install -d -o firebird -g firebird -m 0770 /tmp/firebird "$data"
    setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird \
        >"$data/server.log" 2>&1 &
    echo $! >"$data/server.pid"
    for _ in $(seq 1 100); do
        listening && {
            echo "Firebird server running (process $(cat "$data/server.pid")), log in $data/server.log"
            return
        }
        kill -0 "$(cat "$data/server.pid")" 2>/dev/null || break
        sleep 0.1
    done
    die "the server did not start; see $data/server.log"
}

stop_server() {
    local pid
    if ! pid=$(running_pid); then
        echo "not running"
        return
    fi
    kill -TERM "$pid"
    # A server with attachments ends them and stops at once; an idle one
    # was seen to let the signal wait, for a minute and more.
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || {
            rm -f "$data/server.pid"
            echo "stopped"
            return
        }
        sleep 0.1
    done
    # A server that does not stop is ended: Firebird's careful writes keep
    # the database sound, and "gfix -validate" can check it.
    echo "the server did not stop within 10 seconds: ending it" >&2
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$data/server.pid"
    echo "stopped"
}

load_database() {
    local file=${1:-} name=${2:-}
    [[ -f "$file" ]] || die "no database file \"$file\""
    [[ -n "$name" ]] || name=$(basename "$file" .fdb)
    [[ "$name" =~ ^[A-Za-z0-9_-]+$ ]] || die "a database name is letters, digits, - and _"
    install -d -o firebird -g firebird -m 0770 "$data"
    local target="$data/$name.fdb"
    running_pid >/dev/null && [[ -e "$target" ]] &&
        die "$target is in use by the server: stop it first"
    install -o firebird -g firebird -m 0660 "$file" "$target"
    password >/dev/null # a password must exist for the workstations
    echo "loaded: workstations use \"$(hostname):$target\" in config.txt"
}

case "${1:-}" in
install) install_server ;;
start) start_server ;;
stop) stop_server ;;
load) shift && load_database "$@" ;;
status)
    if pid=$(running_pid); then echo "running (process $pid)"; else echo "not running"; fi
    ;;
*)
    sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
