# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 120

# `make soak`: how many kills, and how many frames (60 a second) the long play run lasts.
SOAK_KILLS ?= 100
SOAK_FRAMES ?= 216000

.PHONY: play studio test deps deps-play bench asan-test install dist deb fuzz soak web web-serve format clean

# Two package sets (tools/debian-packages.txt): what building and playing need, and the rest
# that the tests, benchmarks, fuzz targets, web page and studio tools need. `make deps` installs both.
deps-play:
	@tools/install-deps.sh play

deps:
	@tools/install-deps.sh test

# The release build leaves out the tests and benchmarks until their libraries are installed.
build/release/build.ninja: CMakeLists.txt CMakePresets.json | deps-play
	cmake --preset release

build/debug/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset debug

play: deps-play build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory
	build/release/grillory

# The game against a local studio server (tools/studio/), with the library's log on the console;
# PROMO=video promotes with the video in place of the banner.
studio: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory
	STUDIO_PROMO=$(PROMO) tools/studio.sh $(ARGS)

test: deps build/debug/build.ninja
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Every benchmark program, then one table of the figures and ratios with their goals beside them.
# Run it on one pinned core for figures that compare: taskset -c 3 make bench
bench: deps build/release/build.ninja
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	for b in build/release/bench/*_bench; do $$b --benchmark_out=$$b.json --benchmark_out_format=json; done
	tools/bench-table.py build/release/bench/*_bench.json

# The release build into PREFIX (bin/, share/grillory/, the menu entry, icons, metainfo, manual
# page and completion under share/). PREFIX=~/.local installs for one user without root.
install: deps-play build/release/build.ninja
	@dir="$(PREFIX)"; while [ ! -e "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ ! -w "$$dir" ]; then \
	  echo "make install: $(PREFIX) is not writable: run 'sudo make install', or install for yourself with 'make install PREFIX=~/.local'" >&2; \
	  exit 1; \
	fi
	cmake --build --preset release -j $(JOBS) --target grillory grillory_desktop_files
	cmake --install build/release --prefix $(PREFIX)

# A tarball of the installed tree, to unpack and play anywhere: build/grillory.tar.gz.
dist: deps-play build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory grillory_desktop_files
	rm -rf build/dist
	cmake --install build/release --prefix build/dist/grillory
	tar -C build/dist -czf build/grillory.tar.gz grillory

# The Debian package of the release build: build/grillory_VERSION_ARCH.deb, to install with
# `sudo apt install ./build/grillory_*.deb`.
deb: deps-play build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory grillory_desktop_files
	tools/make-deb.sh build/release build

fuzz: deps
	JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

soak: deps build/release/build.ninja
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	GRILLORY_KILLS=$(SOAK_KILLS) GRILLORY_SOAK_FRAMES=$(SOAK_FRAMES) \
	  build/release/tests/grillory_tests --gtest_filter='KillTest.*:Soak.*'

# The game as a web page in build/web/site/ (Debian's emscripten; the art and sounds are made
# by the native build first). `make web-serve` serves it as a static host would, on 127.0.0.1
# (WEB_PORT, 8080 by default); WEB_HOST=0.0.0.0 serves the local network, for a phone.
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
export NODE_PATH ?= /usr/share/nodejs

web: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target grillory_assets
	emcmake cmake --preset web -DGRILLORY_WEB_ASSETS=$(CURDIR)/build/release/assets >/dev/null
	cmake --build --preset web -j $(JOBS)

web-serve: web
	node tools/web-serve.js build/web/site --port $(WEB_PORT) --host $(WEB_HOST)

# Rewrites every C++ file in the house format (.clang-format); CI fails on a file that differs.
format: deps
	tools/format.sh

clean:
	rm -rf build
