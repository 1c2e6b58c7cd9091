#!/usr/bin/env bash
# Runs the browser build's tests in headless Chromium: tests/web/run.sh WEB_BUILD_DIR
# Exits 77 (skipped) with one line saying why when the build or the tools are not there.
set -euo pipefail
web="${1:?usage: tests/web/run.sh WEB_BUILD_DIR}"
if [ ! -f "$web/index.html" ]; then
  echo "Web tests skipped: no web build in $web (run make web)"
  exit 77
fi
for tool in node "${CHROMIUM:-chromium}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "Web tests skipped: $tool is not installed (make web installs it)"
    exit 77
  fi
done
# One after another, each to its end, so that a failure of the first hides none of the second.
status=0
for test in web_test pwa_test saves_test; do
  node --experimental-websocket --no-warnings "$(dirname "$0")/$test.mjs" "$web" || status=1
done
exit "$status"
