# What ./play, ./test and ./bench share. They source it from the project's root.

# usage SCRIPT: what the script does and what it takes, from the comment under its first line.
usage() {
    awk 'NR > 1 { if (!/^#/) exit; sub(/^# ?/, ""); print }' "$1"
}

# Installs the packages of packages.txt that are missing, or names them where we cannot. Installing goes through sudo
# unless the script runs as root. Whatever else keeps the package manager busy, it waits, saying for what, and goes
# on once it is free; only a real failure of apt-get stops it, with apt-get's own words. POMLET_SYSTEM_ROOT puts the
# system that it looks at (its release file and the package manager's locks) in another folder, for the scripts' tests.
install_packages() {
    local root=${POMLET_SYSTEM_ROOT:-} wanted missing
    wanted=$(grep -v '^#' tools/scripts/packages.txt | xargs -n1 | sort)
    if ! grep -qs 'VERSION_CODENAME=bookworm' "$root/etc/os-release"; then
        command -v clang++-19 >/dev/null && return
        echo "This is not Debian 12. Please install your system's counterparts of these packages:" >&2
        xargs <<<"$wanted" | fold -s >&2
        exit 1
    fi
    missing=$(missing_packages "$wanted")
    [ -n "$missing" ] || return 0

    # Two scripts started together on a fresh machine take turns: the second waits for the first to finish its install
    # and then finds little or nothing left to do. Their lock lies where every user's scripts find it, whatever their
    # TMPDIR. Whoever makes it lets everyone read it, and a lock needs no more: a file of another user's in a shared
    # folder cannot be opened for writing there.
    local folder=$root/run/lock
    [ -d "$folder" ] && [ -w "$folder" ] || folder=$root/tmp
    local lock=$folder/pomlet-island-install.lock
    [ -e "$lock" ] || (umask 0 && : >>"$lock") 2>/dev/null || true
    exec 6<"$lock"
    if ! flock -n 6; then
        echo "Waiting for another ./play, ./test or ./bench to finish installing packages..."
        flock 6
        missing=$(missing_packages "$wanted")
        [ -n "$missing" ] || { exec 6<&-; return 0; }
    fi
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:" $missing
    else
        echo "Installing, through sudo, which may ask for your password:" $missing
    fi
    apt_get update -qq || exit
    apt_get install -y -qq --no-install-recommends $missing || exit
    exec 6<&-
}

# The package manager's locks, which apt and dpkg take with fcntl, each with what it guards, apart by a tab.
package_manager_locks() {
    local root=${POMLET_SYSTEM_ROOT:-}
    local database="dpkg's database, which an install, a removal or an upgrade is changing"
    printf '%s\t%s\n' \
        "$root/var/lib/apt/lists/lock" "apt's package lists, which an apt-get update is bringing up to date" \
        "$root/var/lib/dpkg/lock-frontend" "$database" \
        "$root/var/lib/dpkg/lock" "$database" \
        "$root/var/cache/apt/archives/lock" "apt's downloaded packages, which an install or an upgrade is fetching"
}

# lock_holder FILE: the process that holds a lock on the file, as its number and its name, or nothing when none does.
# The kernel's table of locks tells every user, though only root may open the package manager's lock files.
lock_holder() {
    local device inode key pid
    read -r device inode < <(stat -Lc '%d %i' "$1" 2>/dev/null) || return 0
    # The table names a file by its device's major and minor numbers, in hexadecimal, and its inode.
    key=$(printf '%02x:%02x:%s' $(((device >> 8 & 0xfff) | (device >> 32 & 0xfffff000))) \
        $(((device & 0xff) | (device >> 12 & 0xffffff00))) "$inode")
    # A line whose second field is "->" is a process waiting for the lock, not one holding it.
    pid=$(awk -v key="$key" '$2 != "->" && $6 == key { print $5; exit }' /proc/locks 2>/dev/null || true)
    [ -n "$pid" ] || return 0
    echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null || echo "a program")"
}

# Returns once no other program holds a lock of the package manager's; until then says which one holds which.
wait_for_package_manager() {
    local file what holder told="" news
    while true; do
        holder=""
        while IFS=$'\t' read -r file what; do
            holder=$(lock_holder "$file")
            [ -z "$holder" ] || break
        done < <(package_manager_locks)
        [ -n "$holder" ] || return 0
        news="${holder#* } (process ${holder%% *}) holds $file, the lock on $what"
        [ "$news" = "$told" ] || echo "Waiting for the package manager to be free: $news..."
        told=$news
        sleep 0.5
    done
}

# apt_get ARGUMENT...: runs apt-get as root once the package manager is free, and again should another program have
# taken one of its locks in the moment between. Any other failure returns apt-get's status, with its words said.
apt_get() {
    local said status start=$SECONDS sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    said=$(mktemp)
    while true; do
        wait_for_package_manager
        status=0
        # The lock of our scripts is not for apt-get's children to keep, such as a service that a package starts.
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$said" 6<&- || status=$?
        if [ $status != 0 ] && grep -q '^E: Could not get lock' "$said" && ((SECONDS - start < 900)); then
            echo "Waiting for the package manager to be free: apt-get said \"$(grep -m1 '^E: Could not get lock' "$said")\""
            sleep 2
            continue
        fi
        cat "$said" >&2
        rm -f "$said"
        [ $status = 0 ] || echo "apt-get $1 failed (status $status)." >&2
        return $status
    done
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
