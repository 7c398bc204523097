# Sourced by the tests of the real program. lay_out_program <program> <folder>: puts the program
# in <folder>/bin, so that the data folder it reads is <folder>/data, which the caller makes.
# The program finds its data from its own path, so it is linked (or copied), never symlinked.
lay_out_program() {
    mkdir -p "$2/bin"
    ln "$1" "$2/bin/quillmere" 2>/dev/null || cp "$1" "$2/bin/quillmere"
}

# use_built_data <program> <folder>: <folder>/data is the data folder the build made beside the
# program's folder, or an empty one while the build makes none.
use_built_data() {
    built="$(dirname "$1")/../data"
    if [ -d "$built" ]; then
        ln -s "$(cd "$built" && pwd)" "$2/data"
    else
        mkdir -p "$2/data"
    fi
}
