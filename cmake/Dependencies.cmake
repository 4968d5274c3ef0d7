# The Debian packages the project builds on (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Bullet REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)

# Components register themselves from static initialisers, so the layers link whole: every object file of
# the archives goes in, then the archives again as usual for their own dependencies.
function(hordedrive_link_layers target)
  target_link_libraries(${target} PRIVATE
    -Wl,--whole-archive $<TARGET_FILE:hd_game> $<TARGET_FILE:hd_engine> -Wl,--no-whole-archive hd_game)
  add_dependencies(${target} hd_game hd_engine)
endfunction()
function(hordedrive_link_engine target)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive $<TARGET_FILE:hd_engine> -Wl,--no-whole-archive
                                          hd_engine)
  add_dependencies(${target} hd_engine)
endfunction()
