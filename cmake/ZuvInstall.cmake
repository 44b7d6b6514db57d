# cmake --install: the two libraries, their public headers, the zuveza host, a CMake package
# (find_package(ZuvezaVovozev CONFIG) gives zuveza::zuveza and zuveza::zuvbasic) and zuveza.pc.
include(CMakePackageConfigHelpers)

set_target_properties(zuveza PROPERTIES EXPORT_NAME zuveza)
set_target_properties(zuvbasic PROPERTIES EXPORT_NAME zuvbasic)
set(ZUV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZuvezaVovozev)

install(TARGETS zuveza zuvbasic EXPORT ZuvezaVovozevTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zuveza_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zuveza DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/basic/include/zuvbasic
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT ZuvezaVovozevTargets NAMESPACE zuveza:: DESTINATION ${ZUV_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZuvezaVovozevConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ZuvezaVovozevConfig.cmake
                              INSTALL_DESTINATION ${ZUV_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZuvezaVovozevConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZuvezaVovozevConfig.cmake
              ${PROJECT_BINARY_DIR}/ZuvezaVovozevConfigVersion.cmake
        DESTINATION ${ZUV_PACKAGE_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/zuveza.pc.in ${PROJECT_BINARY_DIR}/zuveza.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zuveza.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
