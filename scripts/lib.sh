# Shared set-up for scripts/run and scripts/test: install missing Debian
# packages, then configure and build with CMake.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages PKG...: installs whichever of PKG are not installed yet.
install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get -o DPkg::Lock::Timeout=300 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
        install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(build-essential cmake pkg-config libharfbuzz-bin qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
    libwayland-dev wayland-protocols libxkbcommon-dev
    fonts-noto-cjk fonts-liberation2)
# What scripts/package needs to build and check the Debian package.
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils appstream lintian)
# The desktop portal makes this a machine dressed as a desktop: a test that
# reaches the machine's own session services fails here too.
TEST_PACKAGES=(clang lld ninja-build gdb qt6-translations-l10n xvfb xauth xdotool xclip x11-xserver-utils x11-utils imagemagick openssl python3 openbox trayer dbus-daemon
    xdg-desktop-portal xdg-desktop-portal-gtk
    sway swaybg xdg-desktop-portal-wlr slurp grim pipewire wl-clipboard qt6-wayland dbus-bin)

# configure_and_build DIR BUILD_TYPE [extra cmake args...]
configure_and_build() {
    local dir=$1 type=$2
    shift 2
    cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$ROOT/$dir" -j"$(nproc)"
}

# start_private_x_server: starts Xvfb on a free display and exports DISPLAY
# and a private XDG_RUNTIME_DIR for the end-to-end tests.
start_private_x_server() {
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    # -noreset: without it the server resets whenever its last client leaves.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    local tries=0
    until xset q >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then echo "Xvfb did not start on $DISPLAY" >&2; return 1; fi
        sleep 0.1
    done
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}

stop_private_x_server() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
    return 0
}

# dress_as_desktop: makes this shell's environment look like a desktop
# session's, for the test suite: a home and a runtime folder of their own, a
# session bus with the machine's standard services (on which the desktop
# portal, if installed, is activated by the first call), and the variables a
# Wayland desktop sets, naming a compositor and a session manager that do
# not answer. undress ends the bus and fails when a test left anything in
# the home or runtime folder.
dress_as_desktop() {
    DRESSED=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-desktop.XXXXXX")
    mkdir -m 700 "$DRESSED/home" "$DRESSED/runtime"
    dbus-daemon --session --address="unix:path=$DRESSED/runtime/bus" --nofork --nopidfile \
        --print-address >"$DRESSED/bus" 2>/dev/null &
    DRESSED_BUS_PID=$!
    local tries=100
    until [ -s "$DRESSED/bus" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { echo "the desktop's session bus did not start" >&2; return 1; }
        sleep 0.1
    done
    export HOME="$DRESSED/home" XDG_RUNTIME_DIR="$DRESSED/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$DRESSED/runtime/bus"
    export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome \
        DESKTOP_SESSION=gnome SESSION_MANAGER="local/desktop:@/tmp/.ICE-unix/1,unix/desktop:/tmp/.ICE-unix/1"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
}

undress() {
    local status=$?
    kill "$DRESSED_BUS_PID" 2>/dev/null || true
    wait "$DRESSED_BUS_PID" 2>/dev/null || true
    local left
    left=$(cd "$DRESSED" && find home runtime -mindepth 1 ! -path runtime/bus | head -5)
    if [ -n "$left" ]; then
        echo "FAILED: a test reached the desktop session's own folders, leaving:" $left >&2
        status=1
    fi
    rm -rf "$DRESSED"
    exit $status
}
