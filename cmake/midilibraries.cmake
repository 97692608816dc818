# RtMidi and libjack, looked up here once for the MIDI module (midi/) and
# the tests' own JACK instrument (tests/support/); both link
# PkgConfig::RTMIDI and PkgConfig::JACK.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RTMIDI REQUIRED IMPORTED_TARGET rtmidi)
pkg_check_modules(JACK REQUIRED IMPORTED_TARGET jack)
