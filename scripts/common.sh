# Shared by run.sh and test.sh, which set $root to the top of the tree.

# Installs those of the packages named on standard input that are missing.
install_packages() {
    local wanted missing sudo=()
    wanted=$(grep -vE '^(#|$)' | sort)
    # shellcheck disable=SC2086
    missing=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
        sed -n 's/^installed //p' | sort -u | comm -13 - <(echo "$wanted") || true)
    [ -n "$missing" ] || return 0

    [ "$(id -u)" = 0 ] || sudo=(sudo)
    echo "Installing:" $missing >&2
    "${sudo[@]}" apt-get update >&2
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
    cmake --build "$root/build/$preset" --target "${@:-all}" >&2
}
