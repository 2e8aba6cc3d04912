#!/usr/bin/env bash
# The man page of taluvo-cli, written from the tool's own --help texts so that the two never
# disagree, with its exit statuses and examples added:
#
#   scripts/man-page.sh TALUVO_CLI VERSION > taluvo-cli.1
set -euo pipefail
cli=$1
version=$2

# A help text as lines that roff shows as they are.
literal() {
  sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"
}

cat <<ROFF
.TH TALUVO-CLI 1 "" "Taluvo $version" "User Commands"
.SH NAME
taluvo-cli \- headless runs, theory and batches of the Taluvo queueing simulator
.SH SYNOPSIS
.B taluvo-cli
.RB { run | theory | batch | merge }
.RI [ options ]
.SH DESCRIPTION
.B taluvo-cli
runs the engine of the Taluvo window without it: one run with its results table
.RB ( run ),
the theory of the model a run would simulate
.RB ( theory ),
the experiment tab's batch written to its result file
.RB ( batch ),
and the merge of a batch made in shards
.RB ( merge ).
Entries are converted and checked as the window's fields are, with the same messages.
Options take
.I --name value
or
.IR --name=value .
ROFF

echo ".SH COMMANDS"
for command in run theory batch merge; do
  echo ".SS $command"
  echo ".nf"
  "$cli" "$command" --help | literal
  echo ".fi"
done

cat <<'ROFF'
.SH EXIT STATUS
.TP
.B 0
done
.TP
.B 1
a broken run, memory that could not be had, or output or a file that could not be written in full
.TP
.B 2
a refused entry, a text that is no number, or a file that cannot be read or created
.TP
.B 3
the run admitted nobody by its end time
.TP
.B 130, 143
a batch stopped by SIGINT or SIGTERM; its files keep the whole lines written so far
.SH EXAMPLES
.nf
taluvo-cli run --seed 1
taluvo-cli run --seed 1 --s 1 --k 1 --lambda 0.5 --mu 1 --json
taluvo-cli theory --service constant --s 2 --lambda 1.2 --mu 1
taluvo-cli batch --seed 1 --sweep lambda=0.1:0.8:0.1 --sweep s=1:3:1 --trials 20 --progress
taluvo-cli batch --streams independent --seed 7 --trials 1000 --shard 0/8 --out part0.txt
taluvo-cli merge part*.txt --out Taluvo_data.txt
.fi
.SH FILES
.TP
.I Taluvo_data.txt
the result file of a batch when no other is named (cp932, CR LF); the summary beside it is
.IR Taluvo_data.txt.summary.csv .
.SH SEE ALSO

/usr/share/doc/taluvo/README.md
ROFF
