# The front door: CMake is the build. Every target installs what is missing first.
.PHONY: run run-alternating test build bootstrap demo bench format clean

PROGRAM ?= Quorvel3

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default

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

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
