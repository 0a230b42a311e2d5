set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Designated initialisers leave members at their defaults on purpose.
set(TINCTURE_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let every checkout share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)

set(TINCTURE_SANITIZERS "" CACHE STRING "The list given to -fsanitize")
if(TINCTURE_SANITIZERS)
    add_compile_options(-fsanitize=${TINCTURE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TINCTURE_SANITIZERS})
    # GCC 12 reports these inside the standard library once it is instrumented.
    list(APPEND TINCTURE_WARNINGS -Wno-maybe-uninitialized)
endif()
# GCC 12 reports overlapping copies inside std::string where there are none.
list(APPEND TINCTURE_WARNINGS -Wno-restrict)
