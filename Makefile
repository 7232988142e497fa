# Thin wrapper over the CMake presets. `make run` and `make test` install what is missing first.
.PHONY: deps build run test asan-test bench screenshot clean

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	@bash scripts/run-app

test: build
	ctest --preset default

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	@bash scripts/bench

screenshot: build
	@bash scripts/screenshot

clean:
	rm -rf build
