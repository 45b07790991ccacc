# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: play studio test deps bench asan-test install dist clean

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

clean:
	rm -rf build
