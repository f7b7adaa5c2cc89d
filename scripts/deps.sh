#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet when all are present.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config python3 clang-format
  qtbase5-dev qtscript5-dev libqt5webkit5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  # mp3 sounds are decoded with libmpg123.
  libmpg123-dev
  # Crash records name each frame's function, file and line from the modules' debugging information.
  libdw-dev
  libqt5svg5-dev qttools5-dev qttools5-dev-tools libquazip1-qt5-dev libssl-dev zlib1g-dev
  libtidy-dev libstb-dev libstatgrab-dev libxtst-dev libxkbcommon-dev libbenchmark-dev libpulse-dev
  # The warning sound: the sound theme's "dialog-warning" through libcanberra and its sound server driver.
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  # The main window sees a system tray that appears later through the X fixes extension.
  libxfixes-dev
  # The program's own X connections open the display the toolkit shows it on, whose name the toolkit's tells.
  libqt5x11extras5-dev
  # The display-end test reads which keys are down on its display over a connection of its own.
  libxcb1-dev
  xvfb xauth fonts-dejavu-core openssl desktop-file-utils pulseaudio x11-xkb-utils
  # Window managers for the screen tests of how a desktop keeps the program's windows (iconic, on other desktops,
  # stacked, maximised, placed, through the tray): each marks a window of another desktop its own way, two bring a tray
  # of their own, and one forgets the state of a window that leaves the screen. Xfwm4 reads its settings from a service
  # on the session bus (xfconf, which it brings), which the tests start with dbus-run-session.
  openbox icewm fluxbox metacity xfwm4
  # The program's own font has no Chinese letters: the desktop's font fallback finds them in this one.
  fonts-wqy-microhei
  # The toolkit's own texts (the file dialogs of SAVE AS, the packages and the settings) in the chosen language.
  qttranslations5-l10n
  libqt5websockets5-dev python3-websockets node-ws sox vorbis-tools socat curl dbus
  dovecot-imapd dovecot-pop3d
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
