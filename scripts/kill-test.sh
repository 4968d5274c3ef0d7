#!/usr/bin/env bash
# Crash safety of the save folder with the real game: N times, start a headless autoplay run on one save folder,
# kill it with SIGKILL, and check that the folder holds a complete store whose save record reads and whose
# progress never goes back. The levels of the run end every few seconds of game time (a copy of the data with a
# short exit time), so the game writes its record over and over; three kills in four are aimed at a write (sent the
# moment the store opens its temporary file, after a random wait under 3 ms), the others land at a random moment.
# A kill "hit a write" when the temporary file is still there afterwards: the game died between writing it and
# renaming it over the store. (The test suite's PrefsKillTest does the same to the store alone.)
#
#   ./scripts/kill-test.sh [N=300] [GAME=build/debug/apps/hordedrive/hordedrive]
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-300}
game=${2:-build/debug/apps/hordedrive/hordedrive}
[ -x "$game" ] || { echo "kill-test: $game is missing; build first" >&2; exit 2; }
work=$(mktemp -d /tmp/hordedrive-kill-XXXXXX)
cp -r assets "$work/assets"
for f in "$work"/assets/scenes/level*.json; do
  sed -i -E 's/"exitTime": *[0-9.]+/"exitTime": 3/' "$f"
done
mkdir -p "$work/save"
if python3 - "$game" "$work" "$rounds" <<'PY'
import ctypes, json, os, random, select, signal, struct, subprocess, sys, time

game, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
save = os.path.join(work, "save")
store_file = os.path.join(save, "prefs.json")
temp_name = "prefs.json.tmp"
libc = ctypes.CDLL("libc.so.6", use_errno=True)
IN_OPEN, IN_NONBLOCK = 0x20, 0o4000
fd = libc.inotify_init1(IN_NONBLOCK)
if fd < 0 or libc.inotify_add_watch(fd, save.encode(), IN_OPEN) < 0:
    sys.exit("kill-test: inotify is not available")

def temp_opened(deadline):
    """Waits until the game opens the store's temporary file, or the deadline passes."""
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            return False
        try:
            data = os.read(fd, 65536)
        except BlockingIOError:
            continue
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, at)
            name = data[at + 16:at + 16 + length].rstrip(b"\0").decode()
            at += 16 + length
            if mask & IN_OPEN and name == temp_name:
                return True

def drain():
    try:
        while os.read(fd, 65536):
            pass
    except BlockingIOError:
        pass

def check(last_level):
    """The store is whole, its record reads, and the level never goes back. Returns the saved level."""
    if not os.path.exists(store_file):
        return last_level
    store = json.load(open(store_file))
    data = store["strings"].get("Data")
    level = last_level
    if data is not None:
        record = json.loads(data)
        level = record["Game"]["Level"]["Value"]
        assert isinstance(level, int), level
        assert level >= last_level, f"the saved level went back from {last_level} to {level}"
    for name in os.listdir(save):
        assert ".corrupt-" not in name, name  # the game found a torn store and set it aside
    return level

random.seed(1)
hits = aimed = 0
level = 1
for round in range(1, rounds + 1):
    drain()
    child = subprocess.Popen([game, "--headless", "--autoplay", "--seed", str(round), "--seconds", "3600",
                              "--save-dir", save, "--assets", os.path.join(work, "assets")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    if round % 4 != 0:
        # Aimed: the k-th write of this run, killed while it is under way.
        aimed += 1
        for _ in range(random.randint(1, 6)):
            if not temp_opened(start + 20):
                break
        time.sleep(random.uniform(0, 0.003))
    else:
        time.sleep(random.uniform(0.2, 3.2))
    child.send_signal(signal.SIGKILL)
    child.wait()
    if os.path.exists(os.path.join(save, temp_name)):
        hits += 1
    if round % 50 == 0:
        print(f"kill-test: {round}/{rounds} kills, {hits} during a write", file=sys.stderr, flush=True)
    try:
        level = check(level)
    except Exception as e:  # noqa: BLE001 - any failure to read is the finding
        print(f"kill-test: round {round} left a broken store in {save}: {e}", file=sys.stderr)
        print(f"kill-test: {round} kills ({hits} during a write), 1 broken store")
        sys.exit(1)
print(f"kill-test: {rounds} kills ({aimed} aimed at a write, {hits} during a write), 0 broken stores; "
      f"the record went from level 1 to level {level}")
PY
then
  rm -rf "$work"
else
  exit 1
fi
