# The system libraries the platform links with, found through pkg-config. Used by the build and
# by the installed package alike; a target the including project already made is kept.
find_package(PkgConfig REQUIRED)
macro(vexo_require_module prefix module)
  if(NOT TARGET PkgConfig::${prefix})
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${module})
  endif()
endmacro()
vexo_require_module(SDL2 sdl2)
vexo_require_module(WAYLAND_CLIENT wayland-client)
vexo_require_module(FREETYPE freetype2)
vexo_require_module(FONTCONFIG fontconfig)
vexo_require_module(PNG libpng)
