# What ./play, ./test and ./bench share. They source it from the project's root.

# Installs the packages of packages.txt that are missing, or names them where we cannot.
install_packages() {
    local wanted missing sudo=""
    wanted=$(grep -v '^#' tools/scripts/packages.txt | xargs -n1 | sort)
    if ! grep -qs 'VERSION_CODENAME=bookworm' /etc/os-release; then
        command -v clang++-19 >/dev/null && return
        echo "This is not Debian 12. Please install your system's counterparts of these packages:" >&2
        xargs <<<"$wanted" | fold -s >&2
        exit 1
    fi
    missing=$(missing_packages "$wanted")
    [ -n "$missing" ] || return 0

    # Two scripts started together on a fresh machine take turns: the second waits for the first to finish its install
    # and then finds little or nothing left to do.
    local lock=${TMPDIR:-/tmp}/pomlet-island-install.lock
    exec 6>>"$lock"
    if ! flock -n 6; then
        echo "Waiting for another ./play, ./test or ./bench to finish installing packages..."
        flock 6
        missing=$(missing_packages "$wanted")
        [ -n "$missing" ] || { exec 6>&-; return 0; }
    fi
    echo "Installing:" $missing
    [ "$(id -u)" = 0 ] || sudo=sudo
    # The package manager itself may be busy with something else of the system's; apt-get then waits for it and says so.
    local wait=(-o DPkg::Lock::Timeout=900)
    $sudo apt-get "${wait[@]}" update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -qq --no-install-recommends $missing
    exec 6>&-
}

# missing_packages WANTED: those of the wanted packages, one a line, that are not installed.
missing_packages() {
    comm -23 - <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort) <<<"$1"
}

# Points the temporary files of the programs that the script runs next at a folder of their own in memory, which goes
# when the script ends, along with whatever a crashed test left there. The tests' temporary folders hold the game's
# data, caches and settings, which the game flushes to the disk at each save: in memory no test waits for the disk
# that the builds share. Where the machine has no such folder, they stay where they were.
use_memory_for_temporary_files() {
    [ -d /dev/shm ] && [ -w /dev/shm ] || return 0
    TMPDIR=$(mktemp -d /dev/shm/pomlet-tests-XXXXXX)
    export TMPDIR
    trap 'rm -rf "$TMPDIR"' EXIT
}

# configure PRESET
configure() {
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET TARGET...
build() {
    local preset=$1
    shift
    configure "$preset"
    if [ -t 1 ]; then
        ninja -C "build/$preset" -j "$(nproc)" -k 12 "$@"
    else # A log wants the errors, not the progress or the commands.
        local chatter='scripts/compile |^: && |^ninja: (Entering|no work)|^-- (GLOB mismatch|Configuring|Generating|Build files)'
        ninja -C "build/$preset" -j "$(nproc)" -k 12 --quiet "$@" 2>&1 | sed -uE "\#$chatter#d"
    fi
}

# matching_programs FILTER: prints the test programs that hold a test whose "folder/Suite.Name" matches the filter,
# a parameterised suite's tests also as ctest names them, "folder/Instances/Suite.Name".
matching_programs() {
    local tests
    tests=$({
        grep -rEo --include='*.cpp' '^TEST(_[FP])?\(\w+, *\w*' tests |
            sed -E 's|^tests/(.*)/[^/]*:TEST[_FP]*\((\w+), *(.*)|\1/\2.\3 \1|'
        grep -rEo --include='*.cpp' '^INSTANTIATE_TEST_SUITE_P\(\w+, *\w+' tests |
            sed -E 's|^tests/(.*)/[^/]*:INSTANTIATE_TEST_SUITE_P\((\w+), *(\w+)|\1/\2/\3. \1|'
    })
    # The filter sees the names alone; the line numbers of those it matches pick their folders.
    cut -d' ' -f1 <<<"$tests" | { grep -nE -- "$1" || true; } | cut -d: -f1 |
        awk 'NR == FNR { wanted[$1]; next } FNR in wanted { gsub("/", "_", $2); print "test_" $2 }' - <(echo "$tests") |
        sort -u
}
