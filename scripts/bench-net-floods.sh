# The network TNC floods of scripts/bench --net-floods (sourced by it: $build, $work, $socket,
# pids, ptyOf and fail come from there).
netSeconds=${BENCH_NET_SECONDS:-60}
netKinds=${BENCH_NET_KINDS:-agw kiss kiss-long fend}
# The program measured (another build's, for a before-and-after) and a memory bound beyond which
# the run is ended rather than let the machine swap.
program=${BENCH_VENTROLO:-$build/ventrolo}
rssLimitKb=${BENCH_RSS_LIMIT_KB:-2000000}

echo "Ventrolo network TNC floods, $(date '+%Y-%m-%d %H:%M'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "binary: $program, $netSeconds s a flood from the first connect, station 2400 baud"
echo

nowMs() { date +%s%3N; }
set +e  # a measurement that finds nothing is reported, not fatal

for kind in $netKinds; do
    dir="$work/$kind"
    mkdir -p "$dir/station"
    printf '"%s"\r\n' "TNC=COM1" "BAUDRATE=9600" "LATITUDE=4512.34N" "LONGITUDE=09345.67W" \
        "TempCORRECTION= 0" "KPH=N" "LOGFILE NAME=WX.LOG" "" "" "N0CALL" >"$dir/station/Q7WX.CFG"
    "$build/ventrolo-station-sim" --chunk 16 >"$dir/station.out" 2>&1 &
    stationPid=$!
    pids+=($stationPid)
    "$build/ventrolo-tnc-sim" --serve "$kind" >"$dir/flood.out" 2>&1 &
    floodPid=$!
    pids+=($floodPid)
    stationPty=$(ptyOf "$dir/station.out")
    port=$(ptyOf "$dir/flood.out")
    scheme=kiss
    [[ $kind == agw ]] && scheme=agw
    session="$socket-$kind"
    tmux -L "$session" -f /dev/null new-session -d -x 80 -y 25 \
        "exec '$program' --dir '$dir/station' --com1 '$scheme://127.0.0.1:$port' --com2 '$stationPty'"
    pid=$(tmux -L "$session" display-message -p '#{pane_pid}')
    screen() { tmux -L "$session" capture-pane -p 2>/dev/null || true; }
    start=$(nowMs)
    peak=0
    up=""
    worst=0
    probes=0
    answers=""
    rowChanges=0
    lastRow=""
    ended=""
    firstClock=""
    lastClock=""
    # The panel clock: the time with am/pm on row 14 (" 1:45:07pm": the hour may be one digit).
    clockNow() { screen | sed -n 14p | grep -oE '[0-9]+:[0-5][0-9]:[0-5][0-9][ap]m' || true; }
    rss() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0; }
    # Waits until the status row shows the node switched `want` (ON or OFF); prints the
    # milliseconds. (A window would give way at once: TNC text waiting is work.)
    answer() {
        local want=$1 t0 now
        t0=$(nowMs)
        while :; do
            now=$(nowMs)
            screen | sed -n 24p | grep -q "WxNODE *$want" && break
            ((now - t0 > 10000)) && break
            r=$(rss); ((r > peak)) && peak=$r
            sleep 0.01
        done
        echo $((now - t0))
    }
    while (( $(nowMs) - start < netSeconds * 1000 )); do
        kill -0 "$pid" 2>/dev/null || break
        r=$(rss); ((r > peak)) && peak=$r
        if ((r > rssLimitKb)); then
            ended="ended by the bench at $(( ($(nowMs) - start) / 1000 )) s, RSS over $rssLimitKb KB"
            kill -9 "$pid"
            break
        fi
        # Probes begin once the start-up is done: its first update line is in the log.
        if [[ -z $up ]] && [[ -s $dir/station/WX.LOG ]] && screen | grep -q "Press ALT+q"; then
            up=$(( $(nowMs) - start ))
        fi
        if [[ -n $up ]]; then
            # The current values (row 14) change with the station's records.
            row=$(screen | sed -n 14p)
            [[ -n $lastRow && $row != "$lastRow" ]] && rowChanges=$((rowChanges + 1))
            lastRow=$row
            c=$(clockNow); [[ -z $firstClock ]] && firstClock=$c; [[ -n $c ]] && lastClock=$c
            tmux -L "$session" send-keys M-x
            a=$(answer OFF); ((a > worst)) && worst=$a
            tmux -L "$session" send-keys M-x
            b=$(answer ON); ((b > worst)) && worst=$b
            probes=$((probes + 1))
            answers+=" $a/$b"
        fi
        sleep 0.5
    done
    alive=yes
    kill -0 "$pid" 2>/dev/null || alive="NO (ended)"
    [[ -n $ended ]] && alive=$ended
    tmux -L "$session" send-keys M-q
    sleep 1
    tmux -L "$session" send-keys y
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    tmux -L "$session" kill-server 2>/dev/null || true
    kill "$floodPid" "$stationPid" 2>/dev/null || true
    err="$dir/station/WX.ERR"
    stationErrors=$(grep -c '^24,\|COM2' "$err" 2>/dev/null || true)
    overflows=$(grep -c '^69,' "$err" 2>/dev/null || true)
    printf "%-9s start-up done after %s ms; peak RSS %d KB; longest key answer %d ms (%d probes); panel clock %s -> %s; running: %s\n" \
        "$kind" "${up:-never}" "$peak" "$worst" "$probes" "${firstClock:-?}" "${lastClock:-?}" "$alive"
    printf "          current values changed %d times; WX.ERR: %d overflow records (69), %d station errors\n" \
        "$rowChanges" "${overflows:-0}" "${stationErrors:-0}"
    [[ -n ${BENCH_VERBOSE:-} ]] && echo "          key answers (ms, off/on):$answers"
    cat "$err" 2>/dev/null | head -n 5 | sed 's/^/          | /'
done
