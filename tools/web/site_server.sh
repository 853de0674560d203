# Sourced by tests/web/run.sh and bench/web/run.sh: Debian's chromium when it is missing, and the date
# service serving a web build on a free loopback port.
#   install_chromium
#   start_site_server SERVICE SITE LOG    # sets $server (its pid) and $port; false, with LOG shown, when it does not start

install_chromium() {
  command -v chromium >/dev/null && return
  local as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  echo "run.sh: installing Debian's chromium"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 chromium >/dev/null
}

start_site_server() {
  local service=$1 site=$2 log=$3
  "$service" --port 0 --web-root "$site" >"$log" 2>&1 &
  server=$!
  # --port 0 takes a free port; the service prints the one it got.
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's|^date_service: serving http://127\.0\.0\.1:\([0-9]*\)/date.*|\1|p' "$log")
    [[ -n $port ]] && return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  echo "run.sh: the date service did not start:" >&2
  cat "$log" >&2
  return 1
}
