# Shared by scripts/play and scripts/test: install what is missing, then configure and build.
set -euo pipefail

QM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QM_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libglfw3-dev libx11-dev libxrandr-dev libglew-dev libgl1-mesa-dri xvfb xauth
    libopenal-dev libphysfs-dev libfreetype-dev libpng-dev zlib1g-dev
    libtinyxml-dev liblua5.1-0-dev libgtest-dev
    fonts-dejavu-core librsvg2-bin fonts-liberation2 fonts-wqy-microhei xdotool
    imagemagick x11-apps
)

qm_install_dependencies() {
    local missing=()
    for package in "${QM_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if ((EUID != 0)); then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# qm_configure <build dir> <cmake args...>
qm_configure() {
    local dir="$1"
    shift
    cmake -S "$QM_ROOT" -B "$dir" -G Ninja "$@"
}

# qm_build <build dir> [targets...]: every target when none is named.
qm_build() {
    local dir="$1"
    shift
    local targets=()
    if (($# > 0)); then
        targets=(--target "$@")
    fi
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
