#!/bin/sh
# Runs a command in an X server of its own with a window manager, as a player's desktop has them.
# Exits 77 (skipped) when Xvfb or the window manager is not installed.
command -v xvfb-run >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 || exit 77
exec xvfb-run -a -s "-screen 0 1600x1200x24" sh -c 'openbox >/dev/null 2>&1 & sleep 1; QT_QPA_PLATFORM=xcb "$@"' under_x "$@"
