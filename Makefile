# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 120

# `make soak`: how many kills, and how many frames (60 a second) the long play run lasts.
SOAK_KILLS ?= 100
SOAK_FRAMES ?= 216000

.PHONY: play studio test deps bench asan-test install dist fuzz soak clean

deps:
	@tools/install-deps.sh

build/release/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset release

build/debug/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset debug

play: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory
	build/release/grillory

# The game against a local studio server (tools/studio/), with the library's log on the console.
studio: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory
	tools/studio.sh $(ARGS)

test: deps build/debug/build.ninja
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	for b in build/release/bench/*_bench; do $$b; done

# The release build into PREFIX/bin and PREFIX/share/grillory.
install: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory
	cmake --install build/release --prefix $(PREFIX)

# A tarball of the installed tree, to unpack and play anywhere: build/grillory.tar.gz.
dist: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory
	rm -rf build/dist
	cmake --install build/release --prefix build/dist/grillory
	tar -C build/dist -czf build/grillory.tar.gz grillory

fuzz: deps
	JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

soak: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	GRILLORY_KILLS=$(SOAK_KILLS) GRILLORY_SOAK_FRAMES=$(SOAK_FRAMES) \
	  build/release/tests/grillory_tests --gtest_filter='KillTest.*:Soak.*'

clean:
	rm -rf build
