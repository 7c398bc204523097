# Fails when a file includes a header of a layer its library does not link (directly or through
# the layers it links). Run by the build: cmake -DLAYER_DATA=<file> -DSTAMP=<file> -P <this>.
# LAYER_DATA sets quillmere_layers, quillmere_layer_prefixes (include folders, longest first),
# quillmere_layer_prefix_owners (the layer of each), and per layer layer_<name>_files and
# layer_<name>_allowed (the include folders it may use).
cmake_minimum_required(VERSION 3.25)
include(${LAYER_DATA})

set(violations)
foreach(layer ${quillmere_layers})
    foreach(file ${layer_${layer}_files})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
            set(index 0)
            foreach(prefix ${quillmere_layer_prefixes})
                string(FIND "${path}" "${prefix}/" at)
                if(at EQUAL 0)
                    if(NOT prefix IN_LIST layer_${layer}_allowed)
                        list(GET quillmere_layer_prefix_owners ${index} owner)
                        list(APPEND violations
                             "${file}: \"${path}\" belongs to ${owner}, which ${layer} does not link")
                    endif()
                    break()
                endif()
                math(EXPR index "${index} + 1")
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Includes that run up the layers:\n  ${report}")
endif()
file(TOUCH ${STAMP})
