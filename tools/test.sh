#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# With QUARVENDA_SANITIZE_TESTS=1 the whole suite runs once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" test-packages.txt

# Every source in the project's own style (.clang-format), before anything is built.
(cd "$root" && find src tests \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror)

run_suite() {
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=ON "$@"
    cmake --build "$build"
    mkdir -p "$build/xdg-runtime"
    chmod 700 "$build/xdg-runtime"
    (cd "$build" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/xdg-runtime" \
        ctest --output-on-failure -j2)
}

run_suite "$root/build-tests"
if [ "${QUARVENDA_SANITIZE_TESTS:-0}" = 1 ]; then
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_suite "$root/build-sanitize" -DQUARVENDA_SANITIZE=ON
fi
