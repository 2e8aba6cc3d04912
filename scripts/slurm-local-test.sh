#!/usr/bin/env bash
# Runs a sharded batch as a Slurm array job on a one-node cluster started on this machine, merges
# the shards and checks that the merged result file and its summary are byte for byte those of the
# same batch run in one process.
#
#   scripts/slurm-local-test.sh [--cluster-only] [CLI]
#
# CLI defaults to the repository's build/release/cli/taluvo-cli. --cluster-only proves the cluster alone: every
# array task writes its index and no CLI is needed.
#
# Everything the cluster needs (configuration, munge key and socket, state, spool, logs, pid
# files) lives in one temporary directory that is removed at the end, and the daemons are started
# here and stopped here, without systemd: a system-wide munge or Slurm, if any, is neither used
# nor touched. Installs Debian's slurm-wlm and munge when they are missing.
set -Eeuo pipefail

say() { printf 'slurm-local-test: %s\n' "$*"; }
reason=''
# A command that stops the script without a word of its own is named at the end.
trap 'reason=${reason:-"line $LINENO: '"'"'$BASH_COMMAND'"'"' exited with $?"}' ERR
fail() {
  reason=$*
  printf 'slurm-local-test: FAILED: %s\n' "$reason" >&2
  exit 1
}

cluster_only=0
if [[ ${1:-} == --cluster-only ]]; then
  cluster_only=1
  shift
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$repo/build/release/cli/taluvo-cli}
shards=4
# A shard and the single process must draw the same numbers for the same setting, so both get
# exactly these options.
batch_options=(batch --streams independent --seed 4242 --trials 5 --T 200 --sweep lambda=0.5:0.8:0.1)

if ((!cluster_only)); then
  [[ -x $cli ]] || fail "no executable CLI at '$cli' (build it: cmake --build --preset release --target taluvo-cli)"
  cli=$(realpath "$cli")
fi

# ---------------------------------------------------------------------------------------------
# Packages
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
packages=(slurm-wlm munge)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  say "installing ${missing[*]}"
  # Installing would start the system's munge and Slurm services where an init system runs them;
  # this test wants none of them, so service starts are refused while apt-get works, unless the
  # machine already has its own policy about that.
  policy=/usr/sbin/policy-rc.d
  own_policy=0
  if [[ ! -e $policy ]]; then
    trap '"${sudo[@]}" rm -f "$policy"' EXIT
    printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
    "${sudo[@]}" chmod 755 "$policy"
    own_policy=1
  fi
  export DEBIAN_FRONTEND=noninteractive
  install_rc=0
  { "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } ||
    install_rc=$?
  if ((own_policy)); then
    "${sudo[@]}" rm -f "$policy"
    trap - EXIT
  fi
  ((install_rc == 0)) || fail "apt-get could not install ${missing[*]}"
fi
for tool in munged munge slurmctld slurmd sbatch sinfo squeue scontrol scancel; do
  command -v "$tool" >/dev/null || fail "'$tool' is not on PATH after installing ${packages[*]}"
done

# ---------------------------------------------------------------------------------------------
# The temporary directory and the clean-up that always runs
base=$(mktemp -d "${TMPDIR:-/tmp}/taluvo-slurm.XXXXXX")
conf=$base/etc/slurm.conf
work=$base/work
logs=$base/log
munge_pid=''
slurmctld_pid=''
slurmd_pid=''
job_id=''
job_done=0

# Slurm's step daemons and the job's tasks are not children of this script; every one of them
# inherits this cluster's SLURM_CONF, which tells them apart from any other Slurm on the machine.
processes_of_this_cluster() {
  local environ pid
  # Kernel threads and processes that ended meanwhile have no readable environment.
  while IFS= read -r environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] || echo "$pid"
  done < <(grep -lzxF "SLURM_CONF=$conf" /proc/[0-9]*/environ 2>/dev/null)
}

stop_process() { # pid name
  local pid=$1 i
  [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ((i == 100)); then
    say "$2 ($pid) did not stop within 10 s; killing it"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  # The daemons are this shell's children: reaped, they no longer count as running.
  wait "$pid" 2>/dev/null || true
}

show_logs() {
  local f
  for f in "$logs"/slurmctld.log "$logs"/slurmd.log "$logs"/munged.log "$work"/slurm-*.out; do
    # A daemon that stopped before opening its log file said why on its standard error.
    [[ -s $f ]] || f=${f%.log}.out
    [[ -s $f ]] || continue
    printf '\n----- last lines of %s -----\n' "${f#"$base"/}" >&2
    tail -n 25 "$f" >&2
  done
  echo >&2
}

cleanup() {
  local rc=$? pid left i
  trap - EXIT INT TERM HUP ERR
  set +e
  # Logs help with a failure, not with an interruption.
  if ((rc != 0 && rc < 128)); then
    if [[ -n $slurmctld_pid ]] && kill -0 "$slurmctld_pid" 2>/dev/null; then
      printf '\n----- the node as the controller sees it -----\n' >&2
      timeout 10 scontrol show node >&2 2>/dev/null
    fi
    show_logs
  fi
  if [[ -n $job_id ]] && ((!job_done)) && kill -0 "$slurmctld_pid" 2>/dev/null; then
    say "cancelling job $job_id"
    timeout 10 scancel "$job_id" 2>/dev/null
  fi
  # Nothing below talks to Slurm, and the scan for this cluster's processes must not find its own.
  export -n SLURM_CONF
  say "stopping the daemons"
  stop_process "$slurmd_pid" slurmd
  stop_process "$slurmctld_pid" slurmctld
  for pid in $(processes_of_this_cluster); do
    kill -KILL "$pid" 2>/dev/null
  done
  stop_process "$munge_pid" munged
  # A killed process keeps its environment until the kernel has taken it down.
  for ((i = 0; i < 20; i++)); do
    left=$(processes_of_this_cluster)
    [[ -z $left ]] && break
    sleep 0.1
  done
  for pid in $munge_pid $slurmctld_pid $slurmd_pid; do
    kill -0 "$pid" 2>/dev/null && left+=" $pid"
  done
  if [[ -n ${left// /} ]]; then
    echo "slurm-local-test: processes still running: $left" >&2
    ((rc != 0)) || rc=1
  fi
  rm -rf "$base"
  if ((rc == 0)); then
    say "passed in ${SECONDS} s"
  else
    echo "slurm-local-test: failed (exit $rc)${reason:+: $reason}" >&2
  fi
  exit "$rc"
}
trap cleanup EXIT
trap 'reason=interrupted; exit 130' INT
trap 'reason=terminated; exit 143' TERM
trap 'reason="hung up"; exit 129' HUP

mkdir -p "$base"/{etc,munge,state,spool,run} "$logs" "$work"
# munged serves its socket only from a directory that everyone may enter and no one else may
# write; the key itself is readable by its owner alone.
chmod 755 "$base" "$base/munge"

# ---------------------------------------------------------------------------------------------
# Two free TCP ports, away from Slurm's usual 6817/6818 that a real cluster on this machine holds.
port_taken() {
  local hex
  hex=$(printf '%04X' "$1")
  # Local addresses are the second field, "ADDR:PORT" in hexadecimal.
  awk -v p=":$hex" 'NR > 1 && substr($2, length($2) - 4) == p { found = 1 } END { exit !found }' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
ctld_port=''
for ((try = 0; try < 200; try++)); do
  p=$((20000 + RANDOM % 40000))
  if ! port_taken "$p" && ! port_taken $((p + 1)); then
    ctld_port=$p
    break
  fi
done
[[ -n $ctld_port ]] || fail "found no two free TCP ports"
slurmd_port=$((ctld_port + 1))

# ---------------------------------------------------------------------------------------------
# munge, with its own key and socket
say "starting munged on its own socket in $base"
socket=$base/munge/munge.socket
key=$base/munge/munge.key
if command -v mungekey >/dev/null; then
  mungekey --create --keyfile="$key"
else
  dd if=/dev/urandom of="$key" bs=1024 count=1 status=none
fi
chmod 400 "$key"
setsid munged --foreground --socket="$socket" --key-file="$key" --pid-file="$base/run/munged.pid" \
  --log-file="$logs/munged.log" --seed-file="$base/munge/munged.seed" --num-threads=2 \
  >>"$logs/munged.log" 2>&1 </dev/null &
munge_pid=$!
deadline=$((SECONDS + 20))
until munge --socket="$socket" --no-input 2>/dev/null | unmunge --socket="$socket" >/dev/null 2>&1; do
  kill -0 "$munge_pid" 2>/dev/null || fail "munged stopped at start"
  ((SECONDS < deadline)) || fail "munged did not answer on $socket within 20 s"
  sleep 0.2
done

# ---------------------------------------------------------------------------------------------
# Slurm: one controller and one node, both on localhost
node=taluvo-node
host=$(uname -n)
host=${host%%.*}
user=$(id -un)
# The node is described as slurmd itself sees the hardware, so that it registers without being
# drained for having less than configured.
hardware=$(SLURM_CONF=$conf slurmd -C 2>/dev/null | grep -m1 '^NodeName=' | sed -e 's/^NodeName=[^ ]* *//' -e 's/ *UpTime=.*//') || true
[[ $hardware == *CPUs=* ]] || fail "slurmd -C did not describe this machine"

cat >"$conf" <<EOF
ClusterName=taluvo
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$base/state
SlurmdSpoolDir=$base/spool
SlurmctldPidFile=$base/run/slurmctld.pid
SlurmdPidFile=$base/run/slurmd.pid
SlurmctldLogFile=$logs/slurmctld.log
SlurmdLogFile=$logs/slurmd.log
SlurmctldDebug=info
SlurmdDebug=info
MailProg=/bin/true
# Plugins that need neither cgroups nor systemd, so that a container can run them.
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SwitchType=switch/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
ReturnToService=2
KillWait=5
MinJobAge=600
NodeName=$node NodeAddr=127.0.0.1 NodeHostname=$host $hardware State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=10 State=UP
EOF
export SLURM_CONF=$conf

say "starting slurmctld (port $ctld_port) and slurmd (port $slurmd_port)"
setsid slurmctld -D -i >>"$logs/slurmctld.out" 2>&1 </dev/null &
slurmctld_pid=$!
deadline=$((SECONDS + 30))
until timeout 5 scontrol ping 2>/dev/null | grep -q 'is UP'; do
  kill -0 "$slurmctld_pid" 2>/dev/null || fail "slurmctld stopped at start"
  ((SECONDS < deadline)) || fail "slurmctld did not answer within 30 s"
  sleep 0.2
done

setsid slurmd -D -N "$node" >>"$logs/slurmd.out" 2>&1 </dev/null &
slurmd_pid=$!
deadline=$((SECONDS + 60))
state=''
until [[ $state == idle ]]; do
  kill -0 "$slurmd_pid" 2>/dev/null || fail "slurmd stopped at start"
  # The controller drains a node that has less than its configuration says, for good.
  [[ $state == *inval* || $state == *drain* ]] && fail "the controller refused node $node (state: '$state')"
  ((SECONDS < deadline)) || fail "node $node did not become idle within 60 s (state: '${state:-none}')"
  sleep 0.2
  state=$(timeout 5 sinfo --noheader --nodes="$node" --format=%T 2>/dev/null || true)
done
say "node $node is idle"

# ---------------------------------------------------------------------------------------------
# The array job
job=$work/job.sh
# The task's index is expanded by the task, not here.
# shellcheck disable=SC2016
{
  echo '#!/usr/bin/env bash'
  echo 'set -euo pipefail'
  if ((cluster_only)); then
    printf 'echo "$SLURM_ARRAY_TASK_ID" >%q/part_"$SLURM_ARRAY_TASK_ID".txt\n' "$work"
  else
    printf 'exec %q' "$cli"
    printf ' %q' "${batch_options[@]}"
    printf ' --shard "$SLURM_ARRAY_TASK_ID"/%d --out %q/part_"$SLURM_ARRAY_TASK_ID".txt\n' \
      "$shards" "$work"
  fi
} >"$job"
chmod +x "$job"

say "submitting an array job of $shards shards"
job_id=$(sbatch --parsable --array=0-$((shards - 1)) --job-name=taluvo-shards --time=5 \
  --chdir="$work" --output="$work/slurm-%A_%a.out" "$job") || fail "sbatch refused the job"
job_id=${job_id%%;*}

# Poll rather than sbatch --wait, whose back-off between checks stretches a short job's wait.
deadline=$((SECONDS + 300))
unanswered=0
while :; do
  if queued=$(timeout 10 squeue --noheader --jobs="$job_id" --format=%i 2>/dev/null); then
    unanswered=0
    [[ -z $queued ]] && break
  else
    ((++unanswered < 10)) || fail "squeue did not answer 10 times in a row"
  fi
  ((SECONDS < deadline)) || fail "job $job_id did not finish within 300 s"
  kill -0 "$slurmd_pid" 2>/dev/null || fail "slurmd stopped while job $job_id ran"
  kill -0 "$slurmctld_pid" 2>/dev/null || fail "slurmctld stopped while job $job_id ran"
  sleep 0.5
done
job_done=1

# Without accounting, the controller's own record of each task tells how it ended.
tasks=$(scontrol --oneliner show job "$job_id") || fail "no record of job $job_id"
bad=$(grep -v 'JobState=COMPLETED .* ExitCode=0:0' <<<"$tasks" | grep -o 'JobId=[0-9]* ArrayJobId=[0-9]* ArrayTaskId=[0-9]*\|JobState=[A-Z_]*\|ExitCode=[0-9:]*' | paste -sd ' ' || true)
[[ -z $bad ]] || fail "tasks of job $job_id did not all complete: $bad"
[[ $(grep -c 'JobState=COMPLETED' <<<"$tasks") -eq $shards ]] ||
  fail "job $job_id completed $(grep -c 'JobState=COMPLETED' <<<"$tasks") of $shards tasks"
say "job $job_id: all $shards tasks completed"

if ((cluster_only)); then
  for ((t = 0; t < shards; t++)); do
    [[ $(cat "$work/part_$t.txt" 2>/dev/null) == "$t" ]] || fail "task $t left no part_$t.txt with its index"
  done
  say "every task wrote its part"
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# Merge the shards and compare with the same batch in one process
for ((t = 0; t < shards; t++)); do
  [[ -s $work/part_$t.txt ]] || fail "shard $t wrote no result file"
done
say "merging the shards"
"$cli" merge "$work"/part_*.txt --out "$work/merged.txt" || fail "merge failed"
say "running the same batch in one process"
"$cli" "${batch_options[@]}" --out "$work/single.txt" || fail "the single-process batch failed"
for f in merged.txt merged.txt.summary.csv single.txt single.txt.summary.csv; do
  [[ -s $work/$f ]] || fail "$f is missing or empty"
done
same_bytes() { # merged single
  cmp "$work/$1" "$work/$2" && return 0
  # The result file is cp932: its lines are shown as bytes.
  diff --text "$work/$1" "$work/$2" | head -n 20 >&2 || true
  fail "$1 differs from $2"
}
same_bytes merged.txt single.txt
same_bytes merged.txt.summary.csv single.txt.summary.csv
say "merged shards equal the single run ($(wc -l <"$work/single.txt") lines, summary $(wc -l <"$work/single.txt.summary.csv") lines)"
