#!/bin/sh
# The waits of program_layout.sh: `within` gives up once its seconds of the clock have passed,
# stops at once when the program ends before its command succeeds, and takes a success that
# comes with the program's end.
set -u
. "$(dirname "$0")/program_layout.sh"
work=$(mktemp -d)
pid=
trap 'rm -rf "$work"' EXIT

# The command succeeding.
within 5 "a success" true || fail "within gave up on a command that succeeds"

# The time limit, with no program: gives up, and not before its seconds have passed.
read_clock
start=$clock
within 2 "nothing" false && fail "within took a command that never succeeds"
read_clock
[ $((clock - start)) -ge 2 ] || fail "within gave up after $((clock - start)) s of its 2"

# The program ending before the command succeeds: the caller fails at once, saying so. The
# program is the child of the shell that waits, as in the tests.
message=$(
    sleep 1 &
    pid=$!
    within 30 "the thing it waited for" false || echo "within waited its 30 s"
)
[ "$message" = "the program ended before the thing it waited for" ] ||
    fail "within did not stop when the program ended: \"$message\""

# A command that waits for the program's end succeeds.
sleep 1 &
pid=$!
within 20 "the program's end" ended || fail "within did not see the program's end"
pid=
echo "within gives up in time, stops when the program ends, and sees its end"
