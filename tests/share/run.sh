#!/usr/bin/env bash
# The shared-folder test over real file servers on this computer, each reached through several mounts
# of one export as classroom computers would reach it:
#   Samba  (smbd on 127.0.0.1) through five smbnetfs mounts, each with a client home of its own: one
#          per worker, as each computer of a room has its own (two workers on one mount share its
#          kernel's attribute cache, which no two computers do);
#   SFTP   (sshd on 127.0.0.1) through three sshfs mounts with the options the program asks for.
# Before the test, every mount must show what was written and renamed through each other one.
# Prints one line per server with its wall time and its result; fails when either fails.
# Runs as root (the servers, FUSE); needs the packages of the share group of scripts/install-deps.sh.
# Then desktop journeys of a student and of the teacher (among them practice and the Lesson Maker)
# run with the program folder on each share.
# Usage: tests/share/run.sh [BINARY_FOLDER]     (default build/debug/bin)
# SYNTAVO_SHARE_TIMEOUT bounds the test on one server, in seconds (default 150): a server on which
# the locks stop working makes every worker wait out its runs, and the whole test must stay short.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$repo/build/debug/bin}" && pwd)
limit=${SYNTAVO_SHARE_TIMEOUT:-150}
# The options of src/platform/share_check.h (SshfsOptions): no cache that outlives a close.
sshfs_options=cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0,dir_cache=no

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root: the servers and the FUSE mounts need it"
[ -c /dev/fuse ] || fail "no /dev/fuse"
[ -x "$bin/robust_tests" ] || fail "no $bin/robust_tests (build the robust_tests target)"
export PATH=$PATH:/usr/sbin:/sbin
for tool in smbd smbpasswd smbnetfs sshd ssh-keygen sshfs fusermount fusermount3 mountpoint timeout; do
  command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh test installs it"
done

umask 077
work=$(mktemp -d "${TMPDIR:-/tmp}/syntavo-share.XXXXXX")
mounts=()    # every mount made, unmounted at the end
servers=()   # the pids of the servers started
made_run_sshd=
test_group=  # the process group of a test that is running

unmount() {
  local point=$1
  mountpoint -q "$point" 2>/dev/null || return 0
  for _ in 1 2 3 4 5; do
    fusermount3 -u "$point" 2>/dev/null || fusermount -u "$point" 2>/dev/null || true
    mountpoint -q "$point" 2>/dev/null || return 0
    sleep 0.5
  done
  echo "warning: $point is busy; unmounted lazily" >&2
  fusermount3 -uz "$point" 2>/dev/null || fusermount -uz "$point" 2>/dev/null || true
}

cleanup() {
  local status=$? point pid
  set +e
  if [ -n "$test_group" ]; then
    kill -TERM -- "-$test_group" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 -- "-$test_group" 2>/dev/null || break; sleep 0.2; done
    kill -KILL -- "-$test_group" 2>/dev/null
  fi
  for point in "${mounts[@]}"; do unmount "$point"; done
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${servers[@]}"; do
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$pid" 2>/dev/null
  done
  # Never through a mount that would not go away: only the temporary folder's own file system.
  rm -rf --one-file-system "$work"
  [ -z "$made_run_sshd" ] || rmdir /run/sshd 2>/dev/null
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The first port from $1 on at which nothing on this computer answers.
free_port() {
  local port=$1
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "$port"
}

# Waits until the server `pid` answers at `port`; fails (showing `log`) when it ends first.
wait_for_port() {
  local pid=$1 port=$2 log=$3
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 1
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.1
  done
  tail -n 20 "$log" >&2
  fail "the server in $log never answered at port $port"
}

# Every view sees a file made through each other one, then its new name after a rename there.
# A mount is given a few seconds for its first connection.
check_views() {
  local name=$1; shift
  local views=("$@") i j token deadline=$((SECONDS + 15))
  for i in "${!views[@]}"; do
    token="probe $i $$ $RANDOM"
    until printf '%s\n' "$token" >"${views[$i]}/.probe-$i" 2>/dev/null; do
      [ "$SECONDS" -lt "$deadline" ] || fail "$name: cannot write through ${views[$i]}"
      sleep 0.5
    done
    for j in "${!views[@]}"; do
      [ "$(cat "${views[$j]}/.probe-$i" 2>/dev/null)" = "$token" ] ||
        fail "$name: ${views[$j]} does not show what ${views[$i]} wrote"
    done
    mv "${views[$i]}/.probe-$i" "${views[$i]}/.probe-$i-renamed"
    for j in "${!views[@]}"; do
      if [ -e "${views[$j]}/.probe-$i" ] || [ "$(cat "${views[$j]}/.probe-$i-renamed")" != "$token" ]; then
        fail "$name: ${views[$j]} does not show the rename made through ${views[$i]}"
      fi
    done
    rm "${views[$i]}/.probe-$i-renamed"
  done
}

# ---- Samba, through smbnetfs
smb=$work/samba
mkdir -p "$smb"/{export,lock,state,cache,pid,private,log}
chmod 755 "$smb/export"
smb_password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
smb_port=$(free_port 4450)
cat >"$smb/smb.conf" <<EOF
[global]
  server role = standalone server
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = $smb_port
  disable netbios = yes
  lock directory = $smb/lock
  state directory = $smb/state
  cache directory = $smb/cache
  pid directory = $smb/pid
  private dir = $smb/private
  ncalrpc dir = $smb/lock/ncalrpc
  passdb backend = tdbsam:$smb/private/passdb.tdb
  log file = $smb/log/smbd.log
  log level = 1
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  map to guest = never
[classroom]
  path = $smb/export
  read only = no
  valid users = root
EOF
printf '%s\n%s\n' "$smb_password" "$smb_password" | smbpasswd -c "$smb/smb.conf" -s -a root >"$smb/log/smbpasswd.log" 2>&1 ||
  { cat "$smb/log/smbpasswd.log" >&2; fail "smbpasswd"; }
# smbd ends by signalling its whole process group: it gets a session of its own, or it would end
# this script with it.
setsid smbd --foreground --no-process-group -s "$smb/smb.conf" >"$smb/log/smbd.out" 2>&1 &
servers+=($!)
wait_for_port "$!" "$smb_port" "$smb/log/smbd.log" || { cat "$smb/log/smbd.out" "$smb/log/smbd.log" >&2; fail "smbd did not start"; }

smb_views=()
for i in 1 2 3 4 5; do
  home=$smb/client$i
  mkdir -p "$home/.smb" "$home/samba" "$smb/mount$i"
  # The client library reads ~/.smb/smb.conf: its caches stay in this home, not the system's.
  cat >"$home/.smb/smb.conf" <<EOF
[global]
  disable netbios = yes
  lock directory = $home/samba
  state directory = $home/samba
  cache directory = $home/samba
  private dir = $home/samba
EOF
  cat >"$home/.smb/smbnetfs.conf" <<EOF
auth "root" "$smb_password"
smb_query_browsers "false"
use_libsecret "false"
log_file "$home/smbnetfs.log"
EOF
  HOME=$home smbnetfs "$smb/mount$i" || fail "smbnetfs $smb/mount$i"
  mounts+=("$smb/mount$i")
  # The share is a folder of the mount named host:port/share; the test takes ':' between mounts,
  # so it is given a link to that folder.
  ln -s "$smb/mount$i/127.0.0.1:$smb_port/classroom" "$smb/view$i"
  smb_views+=("$smb/view$i")
done
check_views "Samba" "${smb_views[@]}"

# ---- SFTP, through sshfs
sftp=$work/sftp
mkdir -p "$sftp"/{export,log}
chmod 755 "$sftp/export"
ssh-keygen -q -t ed25519 -N '' -C syntavo-share-host -f "$sftp/host_key"
ssh-keygen -q -t ed25519 -N '' -C syntavo-share-client -f "$sftp/client_key"
cp "$sftp/client_key.pub" "$sftp/authorized_keys"
# sshd needs its privilege separation folder, made at boot on a system that runs it.
if [ ! -d /run/sshd ]; then mkdir -p /run/sshd && chmod 755 /run/sshd && made_run_sshd=1; fi
ssh_port=$(free_port 22220)
cat >"$sftp/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $ssh_port
HostKey $sftp/host_key
PidFile $sftp/sshd.pid
AuthorizedKeysFile $sftp/authorized_keys
PermitRootLogin prohibit-password
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOF
"$(command -v sshd)" -D -e -f "$sftp/sshd_config" >"$sftp/log/sshd.log" 2>&1 &
servers+=($!)
wait_for_port "$!" "$ssh_port" "$sftp/log/sshd.log" || { cat "$sftp/log/sshd.log" >&2; fail "sshd did not start"; }

sftp_views=()
for i in 1 2 3; do
  mkdir -p "$sftp/mount$i"
  sshfs -F /dev/null -o "$sshfs_options" \
    -o "IdentityFile=$sftp/client_key,IdentitiesOnly=yes,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,port=$ssh_port,BatchMode=yes,LogLevel=ERROR,ConnectTimeout=10" \
    "root@127.0.0.1:$sftp/export" "$sftp/mount$i" || { cat "$sftp/log/sshd.log" >&2; fail "sshfs $sftp/mount$i"; }
  mounts+=("$sftp/mount$i")
  sftp_views+=("$sftp/mount$i")
done
check_views "SFTP" "${sftp_views[@]}"

# ---- the test on each server
mkdir -p "$work/runtime"
summary=()
failed=0
# run_on NAME TAG VIEW...
run_on() {
  local name=$1 log=$work/$2.log views started shown status seconds passed failures runs faulty note=
  shift 2
  views=$(IFS=:; echo "$*")
  echo "== $name: SharedFolderTest over $views"
  started=$SECONDS
  : >"$log"
  # timeout puts the test and its workers in a process group of their own and stops them all at the
  # bound; it runs in the background so that a signal to this script stops it at once too (cleanup).
  SYNTAVO_SHARE_MOUNTS=$views QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime \
    timeout --kill-after=10 "$limit" "$bin/robust_tests" --gtest_filter='SharedFolderTest.*' >"$log" 2>&1 &
  test_group=$!
  tail -n +1 -f --pid="$test_group" "$log" &
  shown=$!
  status=0
  wait "$test_group" || status=$?
  test_group=
  wait "$shown" || true
  seconds=$((SECONDS - started))
  passed=$(grep -c '^\[       OK \]' "$log" || true)
  failures=$(grep -c -E '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$log" || true)
  runs=$(grep -c -E '^shared-folder run [0-9]+: [0-9]+ faults' "$log" || true)
  faulty=$(grep -c -E '^shared-folder run [0-9]+: [1-9][0-9]* faults' "$log" || true)
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then note=", stopped after ${limit} s"; fi
  if [ "$status" -eq 0 ]; then
    summary+=("$name: PASS in ${seconds} s ($passed tests passed; $faulty of $runs runs with faults)")
  else
    summary+=("$name: FAIL in ${seconds} s (exit $status$note; $passed tests passed, $failures failed; $faulty of $runs runs with faults)")
    failed=1
  fi
}
# SYNTAVO_SHARE_PROBE, when set, is run instead of the test, once per server, with that server's
# views as its arguments: for looking at a server's behaviour by hand.
if [ -n "${SYNTAVO_SHARE_PROBE:-}" ]; then
  $SYNTAVO_SHARE_PROBE samba "${smb_views[@]}" || failed=1
  $SYNTAVO_SHARE_PROBE sftp "${sftp_views[@]}" || failed=1
  exit "$failed"
fi
# The built program on the desktop with its program folder on the share: a student signs in and
# plays a quest, the teacher logs in, changes the password and enrols a class, a missed sentence
# comes back as practice (the history on the share), the teacher writes and saves a lesson in the
# Lesson Maker (the lesson files and the lessons lock on the share); each journey then checks the
# files it changed. Skipped with SYNTAVO_SHARE_DESKTOP=0.
desktop_on() {
  local name=$1 tag=$2 view=$3 started=$SECONDS status=0
  [ "${SYNTAVO_SHARE_DESKTOP:-1}" = 1 ] || return 0
  [ -x "$bin/syntavo" ] || { summary+=("$name, desktop: FAIL (no $bin/syntavo)"); failed=1; return; }
  echo "== $name: desktop journeys with the program folder on $view"
  SYNTAVO_DESKTOP_DATA_ROOT=$view SYNTAVO_DESKTOP_OUT=$repo/build/share-desktop-$tag \
    "$repo/tests/desktop/run.sh" "$bin/syntavo" student teacher practice lesson_maker || status=$?
  if [ "$status" -eq 0 ]; then
    summary+=("$name, desktop: PASS in $((SECONDS - started)) s (sign-in and quest, teacher login and class, practice, Lesson Maker)")
  else
    summary+=("$name, desktop: FAIL in $((SECONDS - started)) s (see build/share-desktop-$tag)")
    failed=1
  fi
}

run_on "Samba over smbnetfs" samba "${smb_views[@]}"
desktop_on "Samba over smbnetfs" samba "${smb_views[0]}"
run_on "SFTP over sshfs" sftp "${sftp_views[@]}"
desktop_on "SFTP over sshfs" sftp "${sftp_views[0]}"

echo "== shared folder on real servers"
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ]
