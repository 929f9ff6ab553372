#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, only when something is missing.
set -euo pipefail
PKGS=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
      libfontconfig-dev libfreetype-dev zlib1g-dev
      fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      imagemagick)
# How long to wait for another program that holds the package manager's lock (an unattended
# upgrade, another install) before giving up.
LOCK_WAIT_SECONDS=${ORV3_APT_LOCK_WAIT:-300}

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Runs apt-get with the arguments given. While another program holds the package manager's lock,
# says which lock and who holds it, waits and tries again, up to LOCK_WAIT_SECONDS in all.
apt_get() {
  local start=$SECONDS out status
  while :; do
    out="$(mktemp)"
    set +e
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1 | tee "$out"
    status=${PIPESTATUS[0]}
    set -e
    if ((status == 0)); then
      rm -f "$out"
      return 0
    fi
    if ! grep -qiE "could not get lock|unable to (acquire|lock)" "$out"; then
      rm -f "$out"
      return "$status"
    fi
    local waited=$((SECONDS - start))
    if ((waited >= LOCK_WAIT_SECONDS)); then
      echo "setup: the package manager is still locked after ${waited} s; giving up." >&2
      echo "setup: $(grep -iE "could not get lock|unable to (acquire|lock)" "$out" | head -n 1)" >&2
      rm -f "$out"
      return "$status"
    fi
    echo "setup: waiting for the package manager's lock (${waited} s of ${LOCK_WAIT_SECONDS} s so far):" >&2
    grep -iE "could not get lock|unable to (acquire|lock)|held by" "$out" | sed 's/^/setup:   /' >&2
    rm -f "$out"
    sleep 10
  done
}

echo "Installing: ${missing[*]}"
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
