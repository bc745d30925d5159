# Sourced by the other scripts: installs the Debian packages they need, only those missing,
# so that a second run costs nothing.
need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and testing needs: compiler and build tools, GoogleTest, Qt 6 Widgets (and its
# platform headers: what the program tells a Wayland compositor beyond what Qt does),
# clang with its libFuzzer runtime, an X server with xdotool (keys) and xclip (the
# clipboard) for the end-to-end tests, setfacl and setfattr (acl, attr) for the saves that
# keep a file's ACL and extended attributes, unzip and icoutils (wrestool, the version
# resource) for the test of the release, headless Wayland compositors (Weston, and sway of the
# wlroots family) with Qt's Wayland plugin (the windows' own title bars and their one size, the
# app_id), a platform theme that sets its own font and palette, fontconfig (a configuration that
# hides the window's font), xprop (x11-utils: WM_CLASS), and openssl for the throwaway
# certificate of the signed release's test.
BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev qt6-base-dev qt6-base-private-dev
  fonts-dejavu-core fonts-dejavu-extra)
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb xauth xdotool xclip acl attr unzip icoutils weston sway
  qt6-wayland qt6ct fontconfig x11-utils openssl)
# What the Windows build and its tests under Wine need: the MinGW-w64 cross compiler (its POSIX
# thread model comes with it), Wine with its fonts (the message font of its windows), the
# GoogleTest sources to build for it, and ImageMagick for the windows' screenshots.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 wine64 wine fonts-wine googletest imagemagick)
# What bench/run.sh needs beyond building: Google Benchmark, libinih (the reading peer),
# pkg-config to find it, GNU time for whole-process wall time and peak memory, and a small
# window manager for the Win32 start-up through the chooser, with xprop (x11-utils) to see it up.
BENCH_PACKAGES=(libbenchmark-dev libinih-dev pkg-config time evilwm x11-utils)
# What scripts/release.sh needs beyond building: the cross compiler for blitedit.exe, CPack's
# helpers for the .deb (dpkg-shlibdeps in dpkg-dev, file), the checks (lintian, appstream,
# desktop-file-utils), zip, wixl and msibuild for the MSI (wixl, msitools), faketime (the
# MSI's time), git (the source tarball), and the signatures: gpg (SHA256SUMS.asc) and
# osslsigncode (Authenticode).
RELEASE_PACKAGES=(g++-mingw-w64-x86-64 dpkg-dev file lintian appstream desktop-file-utils zip wixl
  msitools faketime git gpg osslsigncode)
