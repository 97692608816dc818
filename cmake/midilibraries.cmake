# RtMidi, libjack and libasound, looked up here once for the MIDI module
# (midi/) and the tests' own instruments (tests/support/); they link
# PkgConfig::RTMIDI, PkgConfig::JACK and PkgConfig::ALSA.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RTMIDI REQUIRED IMPORTED_TARGET rtmidi)
pkg_check_modules(JACK REQUIRED IMPORTED_TARGET jack)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
