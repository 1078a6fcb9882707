#!/usr/bin/env bash
# Runs a command inside a virtual X server of its own, so window tests can run side by side.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb is missing (Debian package xvfb)" >&2
  exit 1
fi
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 1 400); do
  grep -q . "$work/display" 2>/dev/null && [ "$(wc -l <"$work/display")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$work/display" 2>/dev/null)
if [ -z "$number" ]; then
  echo "with-xvfb: the X server did not start:" >&2
  cat "$work/log" >&2
  kill "$server" 2>/dev/null
  rm -rf "$work"
  exit 1
fi
export DISPLAY=":$number"
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit "$status"
