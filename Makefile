# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play studio test deps bench asan-test clean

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

clean:
	rm -rf build
