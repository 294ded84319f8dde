# The front door: CMake is the build. Every target first installs what is missing of what it
# needs, and no more: scripts/packages/ holds one list per purpose, scripts/bootstrap installs them.
.PHONY: run run-alternating test build package windows bootstrap demo bench bench-windows format \
	format-check clean

PROGRAM ?= Quorvel3
# What installs a purpose's packages; `make BOOTSTRAP=: ...` installs nothing, for a caller that
# has installed them already.
BOOTSTRAP ?= scripts/bootstrap

# Every purpose's packages.
bootstrap:
	@$(BOOTSTRAP)

# The programs alone: the tests, and what they need, are make test's.
build:
	@$(BOOTSTRAP) run
	@cmake --preset default -DQUORVEL_TESTS=OFF >/dev/null
	@cmake --build --preset default

# The Debian package, build/package/quorvel_VERSION_ARCH.deb: a build of its own, reproducible.
# Its files' modes follow the umask, so it is set as Debian's own package builds set it.
package:
	@$(BOOTSTRAP) run package
	@umask 022 && cmake --workflow --preset package

run: build
	@scripts/open build/default $(PROGRAM)

run-alternating:
	@$(MAKE) --no-print-directory run PROGRAM=Quorvel

# Cross-built with MinGW-w64 into build/windows: Quorvel3.exe, Quorvel.exe, and the two programs
# zipped as build/windows/Quorvel-VERSION-win64.zip. Their tests, which run under Wine even to be
# listed, are make test's.
windows:
	@$(BOOTSTRAP) windows
	@cmake --preset windows -DQUORVEL_TESTS=OFF >/dev/null
	@cmake --build --preset windows
	@cmake --build --preset windows --target windows-package

# Every tier, then the unit and window tiers again under AddressSanitizer and UBSan, then the
# Windows build's tests under Wine. The format check and the warnings (errors in the presets) go
# first: CI catches what a review would.
test:
	@$(BOOTSTRAP) run package windows format test
	@$(MAKE) --no-print-directory format-check
	@cmake --preset default >/dev/null
	@cmake --build --preset default
	@ctest --preset default
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows
	@cmake --build --preset windows --target windows-package
	@ctest --preset windows

# Records the README pictures (docs/*.png, docs/*.gif) on a virtual screen of its own, which the
# test support provides: so it needs what the tests need.
demo:
	@$(BOOTSTRAP) run package windows test
	@cmake --preset default >/dev/null
	@cmake --build --preset default
	@scripts/demo build/default docs

# Benchmarks print figures and judge none of them; they are not part of `make test`. The soak's
# durations are parameters, e.g. `make bench SOAK_ASAN_S=60 SOAK_VALGRIND_S=30 SOAK_PLAIN_S=30`.
SOAK_ASAN_S ?= 600
SOAK_VALGRIND_S ?= 120
SOAK_PLAIN_S ?= 120
bench:
	@$(BOOTSTRAP) run package windows test bench
	@cmake --preset bench -DQUORVEL_TESTS=OFF >/dev/null
	@cmake --build --preset bench
	@build/bench/bench/timer_fidelity
	@build/bench/bench/timer_fidelity_wayland
	@bench/footprint
	@bench/footprint_wayland
	@bench/accessibility
	@bench/onscreen
	@bench/soak $(SOAK_ASAN_S) $(SOAK_VALGRIND_S) $(SOAK_PLAIN_S)
	@$(MAKE) --no-print-directory bench-windows

# The Win32 timers under Wine against a bare waitable timer: Wine's figures, not Windows'.
bench-windows:
	@$(BOOTSTRAP) run package windows test
	@cmake --preset windows-bench >/dev/null
	@cmake --build --preset windows-bench
	@echo "Load average: $$(cut -d' ' -f1-3 /proc/loadavg)"
	@scripts/wine-run build/windows-bench/wine-prefix build/windows-bench/bench/win32/timer_lateness.exe

# The C++ sources: what git tracks, or, outside a checkout, what lies beside the Makefile.
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

format:
	@clang-format -i $(SOURCES)

format-check:
	@$(BOOTSTRAP) format
	@clang-format --dry-run --Werror $(SOURCES) || { echo "Formatting differs from .clang-format: run make format" >&2; exit 1; }

clean:
	@rm -rf build
