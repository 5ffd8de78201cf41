#!/usr/bin/env bash
# Runs Debian's Firebird 3 server on this machine, without systemd: for the
# tests that need several workstations and for a small site. Run as root.
#
#   scripts/server.sh install          installs the server and sets SYSDBA's password
#   scripts/server.sh start            starts it, listening on port 3050
#   scripts/server.sh load FILE [NAME] copies a database file in for the server
#                                      (NAME.fdb, default: the file's name)
#   scripts/server.sh grant NAME USER  makes USER, Kelvor's own account, on the
#                                      server with the grants of NAME.fdb
#   scripts/server.sh stop             stops the server that "start" started
#   scripts/server.sh status           says whether it runs
#
# SYSDBA's password is $KELVOR_SYSDBA_PASSWORD when set; otherwise "install"
# makes a random one and keeps it in /etc/kelvor/sysdba.password, readable
# by root alone. Workstations reach a loaded database as
# "SERVER:/var/lib/kelvor-server/NAME.fdb" (config.txt) with that password
# in kelvor.ini. The data folder is $KELVOR_SERVER_DATA (default
# /var/lib/kelvor-server).
#
# "grant" gives USER the password $KELVOR_USER_PASSWORD when set, otherwise a
# random one kept in /etc/kelvor/USER.password (root alone reads it), and
# runs the grants "kelvor-print --grants USER" prints ($KELVOR_PRINT names
# another kelvor-print). The server encrypts every connection (Firebird's
# default, WireCrypt = Required); $KELVOR_SERVER_WIRECRYPT (Enabled or
# Disabled) starts it otherwise, for the tests that show the difference.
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
    local root=()
    if [[ -n "${KELVOR_SERVER_WIRECRYPT:-}" ]]; then
        [[ "$KELVOR_SERVER_WIRECRYPT" =~ ^(Required|Enabled|Disabled)$ ]] ||
            die "KELVOR_SERVER_WIRECRYPT is Required, Enabled or Disabled"
        # The server reads its settings from the folder $FIREBIRD names; this
        # one holds the machine's settings with WireCrypt changed, and the
        # rest of the machine's (character sets, plugins, messages) as they are
        # (A copy: the server did not find its character sets through links.)
        local conf="$data/conf" lib
        lib=$(dirname "$(readlink -f /usr/lib/*/firebird/3.0/firebird.msg)")
        rm -rf "$conf"
        install -d -m 0755 "$conf"
        for f in databases.conf plugins.conf fbtrace.conf firebird.msg intl plugins lib UDF; do
            cp -rL "$lib/$f" "$conf/"
        done
        { cat /etc/firebird/3.0/firebird.conf; echo "WireCrypt = $KELVOR_SERVER_WIRECRYPT"; } \
            >"$conf/firebird.conf"
        root=(env "FIREBIRD=$conf")
    fi
    setpriv --reuid=firebird --regid=firebird --init-groups "${root[@]}" /usr/sbin/firebird \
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

grant_user() {
    local name=${1:-} user=${2:-}
    [[ "$name" =~ ^[A-Za-z0-9_-]+$ ]] || die "a database name is letters, digits, - and _"
    [[ "$user" =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] || die "a user name is letters, digits and _"
    [[ -f "$data/$name.fdb" ]] || die "no database \"$name\": load it first"
    running_pid >/dev/null || listening || die "the server does not run: start it first"
    local print=${KELVOR_PRINT:-kelvor-print} pw file
    command -v "$print" >/dev/null || die "no kelvor-print: install Kelvor or set KELVOR_PRINT"
    user=${user^^}
    file=/etc/kelvor/$user.password
    if [[ -n "${KELVOR_USER_PASSWORD:-}" ]]; then
        pw=$KELVOR_USER_PASSWORD
    elif [[ -r "$file" ]]; then
        pw=$(cat "$file")
    else
        pw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
        install -d -m 0755 /etc/kelvor
        (umask 077 && printf '%s' "$pw" >"$file")
    fi
    [[ "$pw" != *"'"* ]] || die "a password without the character '"
    local grants
    grants=$("$print" --grants "$user") || die "kelvor-print --grants failed"
    # isql stops at the first statement the server refuses; the password
    # goes through its environment, not its command line.
    {
        echo "SET BAIL ON;"
        echo "CREATE OR ALTER USER $user PASSWORD '$pw' USING PLUGIN Srp;"
        echo "COMMIT;"
        echo "$grants"
    } | ISC_USER=SYSDBA ISC_PASSWORD="$(password)" isql-fb -q "localhost:$data/$name.fdb" >/dev/null ||
        die "the grants were not made"
    if [[ -n "${KELVOR_USER_PASSWORD:-}" ]]; then
        echo "$user may now do on $name.fdb what Kelvor does"
    else
        echo "$user may now do on $name.fdb what Kelvor does; its password is in $file"
    fi
}

case "${1:-}" in
install) install_server ;;
start) start_server ;;
stop) stop_server ;;
load) shift && load_database "$@" ;;
grant) shift && grant_user "$@" ;;
status)
    if pid=$(running_pid); then echo "running (process $pid)"; else echo "not running"; fi
    ;;
*)
    sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
