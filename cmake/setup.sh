# Shared by ./play and ./test: installs the Debian packages that are missing, then
# configures and builds. Sourced, not run.

quill_missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            printf '%s\n' "$package"
    done
}

quill_install_packages() {
    local missing
    missing=$(quill_missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: $(echo $missing)"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# What the game needs to build and run.
QUILL_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libvorbis-dev libopenal-dev
    libepoxy-dev libstb-dev libgl1-mesa-dri)
# What the tests add: the test and benchmark libraries, a virtual display, the font that
# the font maker renders (a test runs it again on the committed fonts), and clang with its
# libFuzzer and sanitizer runtimes for the fuzz targets (the runtimes are only recommended
# by clang, so they are named here), and the faster linker the sanitizer builds use.
QUILL_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool fonts-mplus
    clang libclang-rt-14-dev lld)

quill_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}
