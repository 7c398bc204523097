#!/bin/sh
# Runs the program with its output closed under it, as after `quillmere | head -n 1`: its
# standard output and error go into a pipe whose reader has gone, so that every line it writes
# meets a closed pipe. It must play on through its logos to the landing page; then its terminal
# hangs up (SIGHUP, as when the terminal it was started from is closed), and it must still play
# on to the main menu, and end on the close request (SIGTERM) with status 0; a sanitizer's report
# goes to a file of its own.
set -u
. "$(dirname "$0")/program_layout.sh"
. "$(dirname "$0")/../../../../../src/page_probes.sh"
run_in_scratch_folder "$1"

start_own_xvfb "$work"
mkfifo "$work/output"

# The redirection waits for the pipe's reader, which opens it and goes at once.
sanitizer_reports_to_files
XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/output" 2>&1 &
pid=$!
: <"$work/output"

wait_for_landing_page
kill -HUP "$pid"
click 640 760
wait_for "main menu" 640 399
expect_clean_end "With its output closed and its terminal hung up"
echo "the program played on with its output closed and its terminal hung up, and ended on the close request"
