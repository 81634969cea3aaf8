#!/usr/bin/env bash
# CI check of the three Windows deliverables under Wine, against the Linux program.
#
#   tools/ci-windows.sh [LINUX_BUILD_DIR [WINDOWS_BUILD_DIR]]
#
# LINUX_BUILD_DIR (default build) holds or receives the Linux program app/parvelo;
# WINDOWS_BUILD_DIR (default build-win) receives the MinGW-w64 cross build of
# parvelo-cp866.exe, parvelo-win1251.exe and parvelo-utf8.exe. Relative paths are
# taken from the project root.
#
# Installs nothing. Needs (Debian): g++-mingw-w64-x86-64 (its -posix compiler),
# wine and wine64, cmake, g++; iconv, timeout, cmp, diff and prlimit come with the base system.
#
# Every session of tests/windows/sessions/*.txt (the answers typed, one a line) runs
# once under the Linux program, with stand-ins for "clear" and "gnuplot" that print
# nothing, and once under each .exe in wine (answers typed with CR LF), each run in a
# fresh working folder; the session shorter_after_longer designs at 150 MHz and then
# at 7.1 MHz in its one folder, so that each data file is cut by its first line. For
# every .exe and session:
#   - exit status 0, and the working folder holds data1, data2, data3, rezultat.txt
#     and nothing else;
#   - the console bytes end every line in CR LF (no bare LF, no CR CR LF), decode
#     from the build's encoding (CP866, CP1251, UTF-8) and equal the Linux console
#     once CR LF is LF (wine's cmd writes nothing for "cls" to a redirected output;
#     a form feed or ANSI erase/home sequences, should a cmd write them, are taken
#     out first, with a note);
#   - data1, data2, data3 end every line in CR LF and equal the Linux files once
#     CR LF is LF;
#   - rezultat.txt is valid UTF-8, ends every line in CR LF, has its rules of 75
#     "-" and "=" and the efficiency label with two TABs, carries a date line of
#     today, and equals the Linux report with those three differences applied.
# Also: every console text of the catalogue converted by the program's own code
# (native and cross-built, the latter run in wine) decodes with iconv to the
# catalogue's UTF-8; a save under a file-size limit that the report runs into
# stops with status 2 and leaves rezultat.txt as it was before the save; and a
# console that cannot be written (standard output on /dev/full, or in a file at a
# file-size limit) stops with status 2 and leaves whole data files and reports.
#
# Prints one PASS/FAIL line per check and a summary; exits 1 on any failure, 2 when
# a tool is missing or a build fails. The temporary folder is kept after a failure.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root" || exit 2
linux_build="$(realpath -m "${1:-build}")"
win_build="$(realpath -m "${2:-build-win}")"
tests_dir="$root/tests/windows"
started=$SECONDS

passed=0
failed=0
failures=()

pass() { passed=$((passed + 1)); echo "PASS  $*"; }
fail() { failed=$((failed + 1)); failures+=("$*"); echo "FAIL  $*"; }
stop() { failed=$((failed + 1)); echo "FAIL  $*" >&2; echo "ci-windows: FAILED (setup)" >&2; exit 2; }

# ---------------------------------------------------------------------------------
# Tools: a missing one is a failure, never a skip.
missing=()
need() { command -v "$1" >/dev/null 2>&1 || missing+=("$1 ($2)"); }
need x86_64-w64-mingw32-g++-posix "Debian package g++-mingw-w64-x86-64"
need cmake "Debian package cmake"
need g++ "Debian package g++"
need wineboot "Debian package wine"
need wineserver "Debian package wine"
need iconv "Debian package libc-bin"
need timeout "Debian package coreutils"
need cmp "Debian package diffutils"
need diff "Debian package diffutils"
need prlimit "Debian package util-linux"
wine_cmd=""
for candidate in wine wine64 /usr/lib/wine/wine64; do
    if command -v "$candidate" >/dev/null 2>&1; then wine_cmd="$(command -v "$candidate")"; break; fi
done
[ -n "$wine_cmd" ] || missing+=("wine or wine64 (Debian packages wine and wine64)")
if [ ${#missing[@]} -gt 0 ]; then
    for m in "${missing[@]}"; do echo "FAIL  missing tool: $m" >&2; done
    stop "the Windows check cannot run without these tools"
fi
for encoding in CP866 CP1251 UTF-8; do
    echo | iconv -f "$encoding" -t UTF-8 >/dev/null 2>&1 || stop "iconv knows no encoding $encoding"
done

work="$(mktemp -d /tmp/parvelo-ci-windows.XXXXXX)"
cleanup() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    if [ "$failed" -eq 0 ] && [ "${KEEP_WORK:-0}" = 0 ]; then rm -rf "$work"; else echo "work folder kept: $work"; fi
}
trap cleanup EXIT

# ---------------------------------------------------------------------------------
# Builds: the Linux reference, the three .exe, the small checkers.
echo "== building the Linux reference in $linux_build"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=Release -DPARVELO_TESTS=OFF \
        >"$work/linux-configure.log" 2>&1 || { tail -40 "$work/linux-configure.log"; stop "cmake configure of the Linux build"; }
fi
cmake --build "$linux_build" --target parvelo -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$work/linux-build.log" 2>&1 \
    || { tail -40 "$work/linux-build.log"; stop "Linux build of parvelo"; }
reference="$linux_build/app/parvelo"
[ -x "$reference" ] || stop "no Linux program at $reference"

echo "== cross-building the Windows deliverables in $win_build"
"$root/tools/build-windows.sh" "$win_build" >"$work/windows-build.log" 2>&1 \
    || { tail -40 "$work/windows-build.log"; stop "cross build of the Windows deliverables"; }
builds=(parvelo-cp866 parvelo-win1251 parvelo-utf8)
declare -A encoding_of=([parvelo-cp866]=CP866 [parvelo-win1251]=CP1251 [parvelo-utf8]=UTF-8)
for b in "${builds[@]}"; do
    [ -f "$win_build/app/$b.exe" ] || stop "no $b.exe in $win_build/app"
done

echo "== building the checkers"
tools="$work/tools"
mkdir -p "$tools"
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -o "$tools/line_ends" "$tests_dir/line_ends.cpp" \
    || stop "build of the line-end checker"
# The catalogue dump links the application library of each build, so it converts
# with exactly the code (and the compiler) of the programs under test.
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I"$root" -o "$tools/catalogue_dump" \
    "$tests_dir/catalogue_dump.cpp" "$linux_build/app/libparvelo_app.a" "$linux_build/engine/libparvelo_engine.a" \
    || stop "native build of the catalogue dump"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wpedantic -static -I"$root" \
    -o "$tools/catalogue_dump.exe" \
    "$tests_dir/catalogue_dump.cpp" "$win_build/app/libparvelo_app.a" "$win_build/engine/libparvelo_engine.a" \
    || stop "cross build of the catalogue dump"

# ---------------------------------------------------------------------------------
# A Wine prefix of our own, in a temporary HOME.
echo "== initialising a fresh Wine prefix"
export HOME="$work/home"
export WINEPREFIX="$work/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="   # no Mono or Gecko installer dialogs
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
timeout 300 wineboot --init >"$work/wineboot.log" 2>&1 || { tail -20 "$work/wineboot.log"; stop "wineboot --init"; }
timeout 120 wineserver -w || true

# ---------------------------------------------------------------------------------
# Checks on files.

# line_ends_ok KIND FILE LABEL
line_ends_ok() {
    local out
    if out="$("$tools/line_ends" "$1" "$2" 2>&1)"; then return 0; fi
    fail "$3: $out"
    return 1
}

# same_text EXPECTED ACTUAL LABEL: byte-equal, or the first differences are shown.
same_text() {
    if cmp -s "$1" "$2"; then pass "$3"; return 0; fi
    fail "$3 (first differences, - Linux, + Windows):"
    diff -u "$1" "$2" | sed -n '3,24p' | sed $'s/\t/<TAB>/g; s/\r/<CR>/g' | cut -c1-240 | sed 's/^/      /'
    return 1
}

# A run of a program in a fresh working folder. run_session NAME DIR INPUT COMMAND...
run_session() {
    local name="$1" dir="$2" input="$3"
    shift 3
    mkdir -p "$dir/cwd"
    date +%Y%m%d >"$dir/date-before"
    (cd "$dir/cwd" && timeout 300 "$@" <"$input" >"$dir/console.bin" 2>"$dir/stderr.txt")
    echo $? >"$dir/status"
    date +%Y%m%d >"$dir/date-after"
    local status
    status="$(cat "$dir/status")"
    if [ "$status" = 0 ]; then
        pass "$name: exit status 0"
    else
        fail "$name: exit status $status (124 = timed out); standard error:"
        sed -n '1,10p' "$dir/stderr.txt" | sed 's/^/      /'
    fi
    local files
    files="$(cd "$dir/cwd" && ls -A | tr '\n' ' ')"
    if [ "$files" = "data1 data2 data3 rezultat.txt " ]; then
        pass "$name: working folder holds data1 data2 data3 rezultat.txt"
    else
        fail "$name: working folder holds: $files"
    fi
}

# The rule line of a report: a blank and N characters C.
rule() { printf ' '; printf '%*s' "$2" '' | tr ' ' "$1"; }
dash73="$(rule "-" 73)"; dash75="$(rule "-" 75)"
equal73="$(rule "=" 73)"; equal75="$(rule "=" 75)"
kpd_one=$' КПД контура, %\t= '
kpd_two=$' КПД контура, %\t\t= '
date_line_regex='^ Дата: [0-9]{8} {17}$'

# count_lines FILE TEXT: lines equal to TEXT exactly.
count_lines() { LC_ALL=C grep -c -x -F -e "$2" "$1"; }
# count_prefix FILE TEXT: lines beginning with TEXT.
count_prefix() { LC_ALL=C awk -v p="$2" 'index($0, p) == 1 { n++ } END { print n + 0 }' "$1"; }

# The Linux report with the date masked.
mask_date() { LC_ALL=C sed -E 's/^( Дата: )[0-9]{8}( {17})$/\1CCYYMMDD\2/' "$1"; }

# ---------------------------------------------------------------------------------
# The catalogue in both code pages.
echo "== catalogue texts in the console encodings"
for side in native wine; do
    mkdir -p "$work/catalogue-$side"
    if [ $side = native ]; then
        "$tools/catalogue_dump" "$work/catalogue-$side" 2>"$work/catalogue-$side.err"
    else
        (cd "$work" && timeout 120 "$wine_cmd" "$tools/catalogue_dump.exe" "catalogue-$side") 2>"$work/catalogue-$side.err"
    fi
    status=$?
    if [ $status != 0 ]; then
        fail "catalogue ($side): dump ended with status $status: $(head -5 "$work/catalogue-$side.err")"
        continue
    fi
    for encoding in CP866 CP1251; do
        file="$work/catalogue-$side/$(echo "$encoding" | tr A-Z a-z).txt"
        if iconv -f "$encoding" -t UTF-8 "$file" >"$file.decoded" 2>"$file.iconv" \
            && cmp -s "$file.decoded" "$work/catalogue-$side/utf8.txt"; then
            pass "catalogue ($side): every text converts to $encoding and decodes back unchanged"
        else
            fail "catalogue ($side): $encoding texts do not decode to the catalogue:"
            diff "$work/catalogue-$side/utf8.txt" "$file.decoded" | head -10 | sed 's/^/      /'
        fi
    done
done

# ---------------------------------------------------------------------------------
# The sessions.
stubs="$work/stubs"
mkdir -p "$stubs"
for stand_in in clear gnuplot; do
    printf '#!/bin/sh\nexit 0\n' >"$stubs/$stand_in"
    chmod +x "$stubs/$stand_in"
done

sessions=("$tests_dir"/sessions/*.txt)
[ -f "${sessions[0]}" ] || stop "no sessions in $tests_dir/sessions"

for session_file in "${sessions[@]}"; do
    session="$(basename "$session_file" .txt)"
    echo "== session $session"
    sdir="$work/$session"
    mkdir -p "$sdir"
    cp "$session_file" "$sdir/input.lf"
    sed 's/$/\r/' "$session_file" >"$sdir/input.crlf"

    # The Linux reference, and what it must itself satisfy for the comparison to mean anything.
    ref="$sdir/linux"
    PATH="$stubs:$PATH" run_session "$session/parvelo (reference)" "$ref" "$sdir/input.lf" "$reference"
    ref_ok=1
    for f in console.bin cwd/data1 cwd/data2 cwd/data3 cwd/rezultat.txt; do
        if [ -f "$ref/$f" ]; then
            line_ends_ok lf "$ref/$f" "$session/parvelo (reference): $f" || ref_ok=0
        else
            ref_ok=0
        fi
    done
    [ $ref_ok = 1 ] && pass "$session/parvelo (reference): console and files end their lines in LF"
    if [ -f "$ref/cwd/rezultat.txt" ]; then
        reports="$(LC_ALL=C grep -c -E "$date_line_regex" "$ref/cwd/rezultat.txt")"
        if [ "$reports" -ge 1 ] \
            && [ "$(count_lines "$ref/cwd/rezultat.txt" "$dash73")" = "$reports" ] \
            && [ "$(count_lines "$ref/cwd/rezultat.txt" "$equal73")" = "$reports" ] \
            && [ "$(count_prefix "$ref/cwd/rezultat.txt" "$kpd_one")" = "$reports" ]; then
            pass "$session/parvelo (reference): $reports report(s) with 73-character rules and the one-TAB efficiency label"
        else
            fail "$session/parvelo (reference): report lacks its date lines, 73-character rules or one-TAB efficiency label"
            ref_ok=0
        fi
        mask_date "$ref/cwd/rezultat.txt" >"$ref/report.masked"
        # What a Windows build must write: the same report with its two build differences.
        LC_ALL=C sed -e "s/^$dash73\$/$dash75/" -e "s/^$equal73\$/$equal75/" \
            -e "s/^ КПД контура, %\t= / КПД контура, %\t\t= /" \
            "$ref/report.masked" >"$ref/report.windows-expected"
    fi
    [ $ref_ok = 1 ] || { fail "$session: the Linux reference is unusable; its Windows comparisons are not run"; continue; }

    for b in "${builds[@]}"; do
        enc="${encoding_of[$b]}"
        run="$sdir/$b"
        label="$session/$b"
        run_session "$label" "$run" "$sdir/input.crlf" "$wine_cmd" "$win_build/app/$b.exe"
        [ -f "$run/console.bin" ] || continue

        # Console: line ends, encoding, text. What the screen clearing may write to a
        # redirected output (a form feed, or ANSI erase/home sequences) is no text of
        # the program's and is taken out first; wine's cmd writes nothing there.
        LC_ALL=C sed -E $'s/\x1b\\[[0-9;]*[HJ]//g; s/\f//g' "$run/console.bin" >"$run/console.text"
        if ! cmp -s "$run/console.bin" "$run/console.text"; then
            echo "      note: $label: $(($(wc -c <"$run/console.bin") - $(wc -c <"$run/console.text"))) bytes of screen clearing taken out of the console"
        fi
        if line_ends_ok crlf "$run/console.text" "$label: console"; then
            pass "$label: console lines end in CR LF"
        fi
        if iconv -f "$enc" -t UTF-8 "$run/console.text" >"$run/console.utf8" 2>"$run/iconv.err"; then
            pass "$label: console bytes decode from $enc"
            sed 's/\r$//' "$run/console.utf8" >"$run/console.lf"
            same_text "$ref/console.bin" "$run/console.lf" "$label: console text equals the Linux console"
        else
            fail "$label: console bytes are not $enc: $(cat "$run/iconv.err")"
        fi

        # Data files.
        for f in data1 data2 data3; do
            [ -f "$run/cwd/$f" ] || { fail "$label: no $f"; continue; }
            line_ends_ok crlf "$run/cwd/$f" "$label: $f" || continue
            sed 's/\r$//' "$run/cwd/$f" >"$run/$f.lf"
            same_text "$ref/cwd/$f" "$run/$f.lf" "$label: $f lines end in CR LF and equal the Linux $f ($(wc -l <"$run/$f.lf") lines)"
        done

        # Report.
        report="$run/cwd/rezultat.txt"
        [ -f "$report" ] || { fail "$label: no rezultat.txt"; continue; }
        if iconv -f UTF-8 -t UTF-8 "$report" >/dev/null 2>"$run/report-iconv.err"; then
            pass "$label: rezultat.txt is UTF-8"
        else
            fail "$label: rezultat.txt is not valid UTF-8: $(cat "$run/report-iconv.err")"
        fi
        line_ends_ok crlf "$report" "$label: rezultat.txt" && pass "$label: rezultat.txt lines end in CR LF"
        sed 's/\r$//' "$report" >"$run/report.lf"
        reports="$(LC_ALL=C grep -c -E "$date_line_regex" "$run/report.lf")"
        if [ "$(count_lines "$run/report.lf" "$dash75")" = "$reports" ] \
            && [ "$(count_lines "$run/report.lf" "$equal75")" = "$reports" ] \
            && [ "$(count_lines "$run/report.lf" "$dash73")" = 0 ] \
            && [ "$(count_lines "$run/report.lf" "$equal73")" = 0 ] \
            && [ "$(count_prefix "$run/report.lf" "$kpd_two")" = "$reports" ] \
            && [ "$(count_prefix "$run/report.lf" "$kpd_one")" = 0 ] \
            && [ "$reports" -ge 1 ]; then
            pass "$label: rezultat.txt has 75-character rules of - and = and the two-TAB efficiency label"
        else
            fail "$label: rezultat.txt rules or efficiency label are not those of a Windows build"
        fi
        dates="$(LC_ALL=C grep -E "$date_line_regex" "$run/report.lf" | LC_ALL=C sed -E 's/^ Дата: ([0-9]{8}) +$/\1/' | sort -u)"
        if [ "$dates" = "$(cat "$run/date-before")" ] || [ "$dates" = "$(cat "$run/date-after")" ]; then
            pass "$label: rezultat.txt is dated today ($dates)"
        else
            fail "$label: rezultat.txt date line(s) '$dates', today is $(cat "$run/date-after")"
        fi
        mask_date "$run/report.lf" >"$run/report.masked"
        same_text "$ref/report.windows-expected" "$run/report.masked" \
            "$label: rezultat.txt equals the Linux report but for rules, label, line ends and date"
    done
done

# ---------------------------------------------------------------------------------
# A save that runs into a file-size limit: rezultat.txt of 62000 bytes (more than
# the largest data file of the session), a limit one byte into the report, in its
# middle and one byte short of its end, the signal for it ignored. The program
# stops with status 2 and a cause on standard error, and rezultat.txt is byte for
# byte what it was before the save.
# The ignore is the run's, not the program's: Windows has no signal of a file-size
# limit, so a Windows program cannot ignore it, and Wine makes the program's writes
# with Linux calls in the program's own process and leaves that signal as it found
# it. Under its default action the limit kills the program under Wine in the middle
# of the report (status 153, rezultat.txt torn at the limit), a case that Windows
# itself, with no such limit, does not have. The Linux program ignores the signal
# by itself.
echo "== a save under a file-size limit"
save_input="$work/save-under-limit.crlf"
printf '1\r\n1\r\n7.1\r\n10\r\n10\r\n200\r\n200\r\n3000\r\n50\r\n100\r\n3\r\n5\r\n' >"$save_input"
earlier="$work/save-under-limit.earlier"
head -c 62000 /dev/zero | tr '\0' 'x' >"$earlier"
for b in "${builds[@]}"; do
    for offset in 1 841 1681; do
        limit=$((62000 + offset))
        label="$b: save under a file-size limit of $limit bytes"
        run="$work/save-under-limit/$b-$limit"
        mkdir -p "$run"
        cp "$earlier" "$run/rezultat.txt"
        (cd "$run" && timeout 300 prlimit --fsize="$limit" -- bash -c "trap '' XFSZ; exec \"\$0\" \"\$1\"" \
            "$wine_cmd" "$win_build/app/$b.exe" <"$save_input" >"$run/console.bin" 2>"$run/stderr.txt")
        status=$?
        cause="$(grep -v -e gnuplot "$run/stderr.txt" | tr -d '\r' | head -1)"
        if [ "$status" = 2 ] && [ -n "$cause" ] && cmp -s "$earlier" "$run/rezultat.txt"; then
            pass "$label: status 2 ($cause), rezultat.txt as before the save"
        else
            fail "$label: status $status, cause '$cause', rezultat.txt of $(wc -c <"$run/rezultat.txt") bytes (62000 before)"
        fi
    done
done

# ---------------------------------------------------------------------------------
# A console that cannot be written. A design at 0.1 MHz is saved, calculated again
# at the same frequency and saved, twice, then the program ends. With standard
# output on /dev/full the first prompt fails: status 2, a cause on standard error,
# and no file written. With standard output in a file under a file-size limit of
# 8000 bytes (the signal ignored by the run, as above), which the transcript reaches
# while the data files and two reports stay below it: status 2, a cause, the first
# 8000 bytes of the transcript, the data files of a run without the limit and, in
# rezultat.txt, a beginning of that run's reports that ends where a report ends.
echo "== a console that cannot be written"
console_input="$work/console-failure.crlf"
printf '1\r\n1\r\n0.1\r\n10\r\n10\r\n200\r\n200\r\n3000\r\n50\r\n100\r\n3\r\n1\r\n0.1\r\n3\r\n1\r\n0.1\r\n3\r\n5\r\n' >"$console_input"
console_limit=8000
for b in "${builds[@]}"; do
    base="$work/console-failure/$b"
    mkdir -p "$base/full" "$base/whole" "$base/limited"
    exe="$win_build/app/$b.exe"

    (cd "$base/full" && PATH="$stubs:$PATH" timeout 300 "$wine_cmd" "$exe" <"$console_input" >/dev/full 2>"$base/full.err")
    status=$?
    cause="$(grep -v -e gnuplot "$base/full.err" | tr -d '\r' | head -1)"
    files="$(cd "$base/full" && ls -A | tr '\n' ' ')"
    if [ "$status" = 2 ] && [ -n "$cause" ] && [ -z "$files" ]; then
        pass "$b: standard output on /dev/full: status 2 ($cause), no file written"
    else
        fail "$b: standard output on /dev/full: status $status, cause '$cause', files: $files"
    fi

    (cd "$base/whole" && PATH="$stubs:$PATH" timeout 300 "$wine_cmd" "$exe" <"$console_input" >"$base/whole.console" 2>/dev/null)
    whole_status=$?
    (cd "$base/limited" && PATH="$stubs:$PATH" timeout 300 prlimit --fsize="$console_limit" -- bash -c "trap '' XFSZ; exec \"\$0\" \"\$1\"" \
        "$wine_cmd" "$exe" <"$console_input" >"$base/limited.console" 2>"$base/limited.err")
    status=$?
    cause="$(grep -v -e gnuplot "$base/limited.err" | tr -d '\r' | head -1)"
    label="$b: standard output in a file at a file-size limit of $console_limit bytes"
    if [ "$whole_status" != 0 ] || [ ! -f "$base/whole/rezultat.txt" ]; then
        fail "$label: the run without the limit ended with status $whole_status"
        continue
    fi
    report_length=$(($(wc -c <"$base/whole/rezultat.txt") / 3))
    kept=$(wc -c <"$base/limited/rezultat.txt" 2>/dev/null || echo 0)
    problems=()
    [ "$status" = 2 ] || problems+=("status $status")
    [ -n "$cause" ] || problems+=("no cause on standard error")
    [ "$(wc -c <"$base/limited.console")" = "$console_limit" ] \
        && cmp -s "$base/limited.console" <(head -c "$console_limit" "$base/whole.console") \
        || problems+=("the console file is not the first $console_limit bytes of the transcript")
    for f in data1 data2 data3; do
        cmp -s "$base/whole/$f" "$base/limited/$f" || problems+=("$f differs from the run without the limit")
    done
    if [ "$kept" -lt "$report_length" ] || [ $((kept % report_length)) != 0 ] \
        || ! cmp -s "$base/limited/rezultat.txt" <(head -c "$kept" "$base/whole/rezultat.txt"); then
        problems+=("rezultat.txt of $kept bytes is not whole reports of $report_length bytes")
    fi
    if [ ${#problems[@]} = 0 ]; then
        pass "$label: status 2 ($cause), the transcript up to the limit, whole data files, $((kept / report_length)) whole report(s)"
    else
        fail "$label: ${problems[*]}"
    fi
done

# ---------------------------------------------------------------------------------
elapsed=$((SECONDS - started))
echo
echo "== summary: $passed passed, $failed failed, ${elapsed}s"
if [ "$failed" -gt 0 ]; then
    for f in "${failures[@]}"; do echo "   FAIL $f"; done
    echo "ci-windows: FAILED"
    exit 1
fi
echo "ci-windows: PASSED"
exit 0
