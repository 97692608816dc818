# Shared by scripts/test and scripts/fuzz: the tree built with AddressSanitizer
# and UndefinedBehaviorSanitizer (and libFuzzer's coverage), and the options
# that make the first report stop the run.

# Needs velkaro_root and velkaro_configure from common.sh.
velkaro_sanitizer_tree() {
    echo "$(velkaro_root)/build/asan"
}

# Configures the libraries, their tests and the fuzz targets with clang; no
# app and no benchmarks, which the sanitizers add nothing to. Source by source,
# not in batches, so that every source is seen to compile on its own.
velkaro_configure_sanitized() {
    velkaro_configure "$(velkaro_sanitizer_tree)" \
        -DCMAKE_CXX_COMPILER=clang++ -DVELKARO_WERROR=ON \
        -DVELKARO_SANITIZE=ON -DVELKARO_FUZZ=ON -DVELKARO_TESTS_ONLY=ON -DVELKARO_UNITY_BUILD=OFF
}

# Configures and builds all of it.
velkaro_build_sanitized() {
    velkaro_configure_sanitized
    cmake --build "$(velkaro_sanitizer_tree)" --parallel "$(nproc)"
}

# Every report halts the program with a non-zero exit: a finding is a failure.
# Leak checks need no suppressions: the widget tests on Qt's offscreen platform
# report no leaks from the system libraries either.
velkaro_sanitizer_env() {
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
}
