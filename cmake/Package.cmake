# Installation: the public headers under include/vexo (keeping their paths from the repository
# root, as every layer's view shows them; see cmake/Layers.cmake), the static libraries, a CMake config package with the targets Vexo::TrackBar and
# Vexo::Platform, its version file and a pkg-config file. The same names serve a project that
# adds this one with add_subdirectory or FetchContent.
include(CMakePackageConfigHelpers)

set(vexo_platform_layers platform_screen platform_graphics platform_controls platform_stdctrls
    platform_access platform_forms)
foreach(layer IN LISTS vexo_platform_layers)
  set_target_properties(${layer} PROPERTIES OUTPUT_NAME vexo_${layer})
endforeach()
set_target_properties(platform_screen PROPERTIES EXPORT_NAME PlatformScreen)
set_target_properties(platform_graphics PROPERTIES EXPORT_NAME PlatformGraphics)
set_target_properties(platform_controls PROPERTIES EXPORT_NAME PlatformControls)
set_target_properties(platform_stdctrls PROPERTIES EXPORT_NAME PlatformStdCtrls)
set_target_properties(platform_access PROPERTIES EXPORT_NAME PlatformAccess)
set_target_properties(platform_forms PROPERTIES EXPORT_NAME PlatformForms)
set_target_properties(vexo_platform PROPERTIES EXPORT_NAME Platform)
set_target_properties(vexo_trackbar PROPERTIES EXPORT_NAME TrackBar)
foreach(target IN LISTS vexo_platform_layers ITEMS vexo_platform vexo_trackbar)
  get_target_property(name ${target} EXPORT_NAME)
  add_library(Vexo::${name} ALIAS ${target})
endforeach()

# The public headers: every header of the layers' folders but those in a detail/ folder, which
# serve only their own layer's sources (no installed header includes them).
file(GLOB_RECURSE vexo_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/trackbar/*.h)
list(FILTER vexo_headers EXCLUDE REGEX "/detail/")
# The bridge module's own headers (they include ATK's) go with the module, not the library.
list(FILTER vexo_headers EXCLUDE REGEX "^platform/access/atk/")
# The package test compares what was installed with this list.
list(JOIN vexo_headers "\n" header_lines)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/public_headers.txt CONTENT "${header_lines}\n")
foreach(header IN LISTS vexo_headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexo/${folder} COMPONENT Development)
endforeach()

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/VexoTrackBar)
install(TARGETS ${vexo_platform_layers} vexo_platform vexo_trackbar EXPORT VexoTrackBarTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
# The accessibility bridge module, where the loader looks for it: lib/vexo under the prefix.
install(TARGETS vexo_access_atk LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vexo COMPONENT Runtime)
install(EXPORT VexoTrackBarTargets NAMESPACE Vexo:: DESTINATION ${config_dir} COMPONENT Development)
configure_package_config_file(cmake/VexoTrackBarConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VexoTrackBarConfig.cmake
                              INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexoTrackBarConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexoTrackBarConfig.cmake
              ${PROJECT_BINARY_DIR}/VexoTrackBarConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/Dependencies.cmake
        DESTINATION ${config_dir} COMPONENT Development)

# The pkg-config file finds the prefix from its own place, so an install under --prefix works.
file(RELATIVE_PATH VEXO_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(cmake/vexotrackbar.pc.in ${PROJECT_BINARY_DIR}/vexotrackbar.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vexotrackbar.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
