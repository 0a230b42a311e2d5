#!/usr/bin/env bash
# Fails when a folder includes one that stands above it. Part of every build.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
forbid() {
    local floor=$1 above=$2
    # Generated headers are named by their schema's path, which may begin with any word.
    if grep -rnE "^#include [\"<](\.\./|($above)/)" "$floor" | grep -v '\.pb\.h'; then
        echo "error: $floor/ may include only the floors below it" >&2
        status=1
    fi
}

forbid engine 'platform|sdk|game|tools|app|tests'
forbid platform 'sdk|game|tools|app|tests'
forbid sdk 'game|tools|app|tests'
forbid game 'tools|app|tests'
forbid tools 'app|tests'
forbid app 'tests'
exit $status
