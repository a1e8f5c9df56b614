# What ./play, ./test and ./bench share. They source it from the project's root.

# usage SCRIPT: what the script does and what it takes, from the comment under its first line.
usage() {
    awk 'NR > 1 { if (!/^#/) exit; sub(/^# ?/, ""); print }' "$1"
}

# Installs the packages of packages.txt that are missing, or names them where we cannot. Installing goes through sudo
# unless the script runs as root. Whatever else keeps the package manager busy, it waits, saying for what, and goes
# on once it is free; only a real failure of apt-get stops it, with apt-get's own words. Before it installs, it says
# how many packages come with those that are missing and which of those that the machine has it upgrades, as the new
# ones need their newer versions; while it installs, how far it has come every POMLET_PROGRESS_SECONDS (30), and the
# whole of apt-get's and dpkg's output goes to POMLET_INSTALL_LOG (build/install.log). POMLET_SYSTEM_ROOT puts the
# system that it looks at (its release file and the package manager's locks) in another folder, for the scripts' tests.
install_packages() {
    local root=${POMLET_SYSTEM_ROOT:-} wanted missing
    wanted=$(wanted_packages)
    if ! grep -qs 'VERSION_CODENAME=bookworm' "$root/etc/os-release"; then
        missing=$(packages_not_found)
        [ -n "$missing" ] || return 0
        echo "This is not Debian 12, and the build needs what these of its packages hold. Please install your" \
            "system's counterparts of them:" >&2
        xargs <<<"$missing" | fold -s >&2
        exit 1
    fi
    missing=$(missing_packages "$wanted")
    [ -n "$missing" ] || return 0
    if ! command -v apt-get >/dev/null || { [ "$(id -u)" != 0 ] && ! command -v sudo >/dev/null; }; then
        echo "These packages are missing:" $missing >&2
        echo "They are installed with apt-get as root, and this script can do neither (no apt-get, or not root and" \
            "no sudo). Run it again as root, or install them by hand: apt-get install" $missing >&2
        exit 1
    fi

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
    local log=${POMLET_INSTALL_LOG:-build/install.log} plan count start=$SECONDS watcher status
    mkdir -p "$(dirname "$log")"
    : >"$log"
    plan=$(install_plan $missing)
    count=$(grep -c . <<<"$plan" || true)
    tell_plan "$plan"
    echo "The whole of apt-get's output goes to $log."
    # dpkg says a few lines for each package; a line now and then says how far it has come.
    (
        # A second at a time, so that no sleep outlives the install for long.
        for ((second = 1; ; second++)); do
            sleep 1
            ((second % ${POMLET_PROGRESS_SECONDS:-30})) ||
                echo "... $(grep -c '^Setting up ' "$log" || true) of ${count:-the} packages set up"
        done
    ) 6<&- &
    watcher=$!
    apt_get install -y -qq --no-install-recommends $missing >>"$log" || {
        status=$?
        kill $watcher 2>/dev/null || true
        echo "The whole of apt-get's output is in $log." >&2
        exit $status
    }
    kill $watcher 2>/dev/null || true
    echo "Installed in $(duration $((SECONDS - start))): $(grep -c '^Setting up ' "$log" || true) packages set up."
    exec 6<&-
}

# install_plan PACKAGE...: what apt-get would do to install the packages, without doing it, a package a line: "NAME
# [OLD] (NEW ...)" where it upgrades one that the machine has, "NAME (NEW ...)" where it installs one anew.
install_plan() {
    apt-get --simulate install --no-install-recommends "$@" 2>/dev/null | sed -n 's/^Inst //p' || true
}

# tell_plan PLAN: how many packages an install plan brings, and which of those that the machine has it upgrades.
tell_plan() {
    local upgrades
    [ -n "$1" ] || return 0
    upgrades=$(awk '$2 ~ /^\[/ { print $1 }' <<<"$1")
    echo "That is $(grep -c . <<<"$1") packages with those that they need, $(grep -c . <<<"$upgrades" || true) of" \
        "them upgrades of packages that this machine has, as the new ones need their newer versions${upgrades:+:}" \
        $upgrades | fold -s -w 120 | sed "s/ *$//"
}

# preview_install: what install_packages would do here, doing nothing: the packages of packages.txt that are missing
# and, as apt-get's package lists stand, how many packages come with them and which of the machine's it upgrades; on
# another system, the packages whose contents it would ask for.
preview_install() {
    local root=${POMLET_SYSTEM_ROOT:-} missing
    if ! grep -qs 'VERSION_CODENAME=bookworm' "$root/etc/os-release"; then
        missing=$(packages_not_found)
        if [ -z "$missing" ]; then
            echo "This is not Debian 12, and it holds what every package of tools/scripts/packages.txt does: the" \
                "scripts ask for nothing."
        else
            echo "This is not Debian 12: the scripts would stop and ask for your system's counterparts of these" \
                "packages, whose contents they do not find:" $missing | fold -s -w 120 | sed "s/ *$//"
        fi
        return 0
    fi
    missing=$(missing_packages "$(wanted_packages)")
    if [ -z "$missing" ]; then
        echo "Every package of tools/scripts/packages.txt is installed: the scripts install nothing and upgrade" \
            "nothing."
        return 0
    fi
    echo "The scripts would install these $(grep -c . <<<"$missing") packages of tools/scripts/packages.txt, which" \
        "this machine lacks:" $missing | fold -s -w 120 | sed "s/ *$//"
    tell_plan "$(install_plan $missing)"
    echo "That is as apt's package lists stand now; the scripts bring them up to date first (apt-get update), which" \
        "may bring newer versions and so other upgrades."
}

# duration SECONDS: as "2 min 5 s".
duration() {
    (($1 < 60)) && echo "$1 s" || echo "$(($1 / 60)) min $(($1 % 60)) s"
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
        [ "$news" = "$told" ] || echo "Waiting for the package manager to be free: $news..." >&2
        told=$news
        sleep 0.5
    done
}

# apt_get ARGUMENT...: runs apt-get as root once the package manager is free, and again should another program have
# taken one of its locks in the moment between. Any other failure returns apt-get's status, with its words said. What
# it says of its own, and apt-get's errors, go to stderr, so that they are seen when apt-get's output goes to a file.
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
            echo "Waiting for the package manager to be free: apt-get said \"$(grep -m1 '^E: Could not get lock' "$said")\"" >&2
            sleep 2
            continue
        fi
        cat "$said" >&2
        rm -f "$said"
        [ $status = 0 ] || echo "apt-get $1 failed (status $status)." >&2
        return $status
    done
}

# packages_not_found: the packages of packages.txt, one a line, whose contents this system does not show in the way
# that package-checks.txt gives for each, for a system that is not Debian 12. Its files and headers are looked for under
# POMLET_SYSTEM_ROOT, its commands on the PATH, its libraries through pkg-config.
packages_not_found() {
    local root=${POMLET_SYSTEM_ROOT:-} package kind what path found
    while read -r package kind what; do
        found=""
        case $kind in
        command) command -v "$what" >/dev/null && found=yes ;;
        pkg-config) command -v pkg-config >/dev/null && pkg-config --exists "$what" && found=yes ;;
        header) [ -e "$root/usr/include/$what" ] || [ -e "$root/usr/local/include/$what" ] && found=yes ;;
        file)
            for path in $what; do
                compgen -G "$root$path" >/dev/null && found=yes
            done
            ;;
        links) command -v clang++-19 >/dev/null && clang++-19 $what -x c++ -o /dev/null - <<<'int main() {}' \
            2>/dev/null && found=yes ;;
        esac
        [ -n "$found" ] || echo "$package"
    done < <(grep -v '^#' tools/scripts/package-checks.txt)
}

# wanted_packages: the packages of packages.txt, one a line, sorted.
wanted_packages() {
    grep -v '^#' tools/scripts/packages.txt | xargs -n1 | sort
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
    at_exit 'rm -rf "$TMPDIR"'
}

# at_exit COMMAND: runs the command when the script ends, after those given before.
at_exit() {
    exit_commands+=("$1")
    trap 'for command in "${exit_commands[@]}"; do eval "$command"; done' EXIT
}
exit_commands=()

# The proportional share of memory that a test program is counted at, in GiB: a margin over the most that one was seen
# to hold in whole runs (docs/testing.md), so that the runs side by side do not take more than there is.
test_program_share=0.85

# test_jobs: sets jobs to how many test programs this run starts at once, and tells the runs that start later. On a
# machine that other work keeps busy, fewer: all cores up to a load of twice their number, then the cores' share of the
# load, so that the journeys' waits are not starved into timing out. And no more than half of the memory free holds at
# test_program_share each, so that a second run started beside this one finds the other half. Free means now, less what
# the runs that started before and still go on have not yet taken of their own share: they say so in a folder of the
# machine's, whose lock makes two runs started together take turns. At least two. TEST_JOBS sets the number.
# POMLET_SYSTEM_ROOT puts /proc's figures and the folder elsewhere, for tests.
test_jobs() {
    local root=${POMLET_SYSTEM_ROOT:-} folder=${POMLET_SYSTEM_ROOT:-}/run/lock cores load free runs file pid started
    [ -d "$folder" ] && [ -w "$folder" ] || folder=$root/tmp
    runs=$folder/pomlet-island-tests
    [ -d "$runs" ] || (umask 0 && mkdir -p -m 1777 "$runs") 2>/dev/null || true
    exec 7>>"$runs/lock"
    flock 7
    cores=$(nproc)
    load=$(cut -d' ' -f1 "$root/proc/loadavg")
    free=$(awk '/^MemAvailable:/ { print $2 }' "$root/proc/meminfo")
    # Each line of another run's: the memory free when it started and the test programs that it runs at once.
    local others=""
    for file in "$runs"/run-*; do
        [ -e "$file" ] || continue
        pid=${file##*/run-}
        started=${pid#*-}
        if [ "$(process_start "${pid%-*}")" = "$started" ]; then
            # A run that ends takes its line away without the lock: one gone meanwhile counts for nothing.
            others+=$(cat "$file" 2>/dev/null || true)$'\n'
        else
            rm -f "$file" # A run that ended without saying so, killed outright.
        fi
    done
    jobs=${TEST_JOBS:-$(awk -v c="$cores" -v l="$load" -v free="$free" -v others="$others" \
        -v share="$test_program_share" 'BEGIN {
        j = l > 2 * c ? int(2 * c * c / l) : c
        # The most that a run found free at its start counts as what all the runs share, less what they each hold.
        n = split(others, line, "\n")
        for (i = 1; i <= n; i++) {
            if (split(line[i], field, " ") < 2)
                continue
            shared = field[1] > shared ? field[1] : shared
            held += field[2] * share * 1048576
        }
        if (held > 0 && shared - held < free)
            free = shared - held
        m = int(free / (2 * share * 1048576))
        j = m < j ? m : j
        print j < 2 ? 2 : j
    }')}
    file=$runs/run-$$-$(process_start $$)
    echo "$free $jobs" >"$file"
    at_exit "rm -f '$file'"
    exec 7>&-
}

# process_start PID: when the process started, in the kernel's ticks since the machine did, so that a number that a
# new process took over is told apart; nothing when there is no such process.
process_start() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    # The name in brackets may hold spaces; the fields after it are plain.
    awk '{ print $20 }' <<<"${stat##*) }"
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
    else # A log wants the errors, not the commands, and of the progress a line now and then.
        local chatter='scripts/compile |^: && |^ninja: (Entering|no work)|^-- (GLOB mismatch|Configuring|Generating|Build files)'
        NINJA_STATUS='[%f/%t] ' ninja -C "build/$preset" -j "$(nproc)" -k 12 "$@" 2>&1 | sed -uE "\#$chatter#d" |
            now_and_then
        return "${PIPESTATUS[0]}"
    fi
}

# now_and_then: passes on what ninja says but its progress, "[412/1380] Building ...", of which it passes on a line
# every POMLET_PROGRESS_SECONDS (30) and the last.
now_and_then() {
    local line held="" shown=$SECONDS every=${POMLET_PROGRESS_SECONDS:-30}
    while IFS= read -r line; do
        if [[ $line =~ ^\[[0-9]+/[0-9]+\]\  ]]; then
            held=$line
            if ((SECONDS - shown >= every)); then
                echo "$held"
                held="" shown=$SECONDS
            fi
        else
            echo "$line"
        fi
    done
    [ -z "$held" ] || echo "$held"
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
