# The front door: CMake is the build. Every target installs what is missing first.
.PHONY: run run-alternating test build package bootstrap demo bench format clean

PROGRAM ?= Quorvel3

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default

# The Debian package, build/package/quorvel_VERSION_ARCH.deb: a build of its own, reproducible.
# Its files' modes follow the umask, so it is set as Debian's own package builds set it.
package: bootstrap
	@umask 022 && cmake --workflow --preset package

run: build
	@scripts/open build/default $(PROGRAM)

run-alternating:
	@$(MAKE) --no-print-directory run PROGRAM=Quorvel

test: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default
	@ctest --preset default
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize-unit

# Records the README pictures (docs/*.png, docs/*.gif) on a virtual screen of its own.
demo: build
	@scripts/demo build/default docs

# Benchmarks print figures and judge none of them; they are not part of `make test`. The soak's
# durations are parameters, e.g. `make bench SOAK_ASAN_S=60 SOAK_VALGRIND_S=30 SOAK_PLAIN_S=30`.
SOAK_ASAN_S ?= 600
SOAK_VALGRIND_S ?= 120
SOAK_PLAIN_S ?= 120
bench: bootstrap
	@cmake --preset bench -DQUORVEL_TESTS=OFF >/dev/null
	@cmake --build --preset bench
	@build/bench/bench/timer_fidelity
	@bench/footprint
	@bench/onscreen
	@bench/soak $(SOAK_ASAN_S) $(SOAK_VALGRIND_S) $(SOAK_PLAIN_S)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
