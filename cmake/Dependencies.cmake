# The system's libraries. tools/scripts/packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(Common REQUIRED IMPORTED_TARGET fmt protobuf)
pkg_check_modules(Platform REQUIRED IMPORTED_TARGET sdl2 SDL2_image epoxy freetype2 harfbuzz icu-uc icu-i18n openal
                  sndfile grpc++ libcurl openssl pugixml zxing zlib)

# The packages' own flags (-pthread, -D_REENTRANT) would make a target disagree with its precompiled header.
set_target_properties(PkgConfig::Common PkgConfig::Platform PROPERTIES INTERFACE_COMPILE_OPTIONS "")
