# Thin wrapper over the CMake presets; each target installs what it is missing first.
# `make run` and `make build` need only what building and running take: they configure the
# default preset with the tests left out. The test targets add the test tools and build the
# tests into the same folder (build/default).
.PHONY: deps test-deps build build-tests run test asan-test bench screenshot clean

deps:
	@bash scripts/install-deps

test-deps:
	@bash scripts/install-deps --tests

build: deps
	cmake --preset default -DVORELA_BUILD_TESTS=OFF
	cmake --build --preset default

run: build
	@bash scripts/run-app

build-tests: test-deps
	cmake --preset default -DVORELA_BUILD_TESTS=ON
	cmake --build --preset default

test: build-tests
	ctest --preset default

asan-test: test-deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: test-deps
	@bash scripts/bench

screenshot: build-tests
	@bash scripts/screenshot

clean:
	rm -rf build
