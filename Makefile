# The two commands of the README: `make run` and `make test`.
# Both begin with the set-up step, which installs any missing Debian packages.
.PHONY: run test tsan tidy bench setup build format format-check clean

JOBS ?= $(shell nproc)

setup:
	@bash scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/ui/taluvo

test: setup
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

# The batch's threads under ThreadSanitizer. Address-space randomisation is turned off for the
# tests: some kernels place mappings where the sanitizer's runtime cannot work.
tsan: setup
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	setarch "$$(uname -m)" -R ctest --preset tsan -j $(JOBS)

# clang-tidy on the layers below the window, from the test build's compile database.
tidy: test
	bash scripts/tidy.sh build/test

bench: build
	./build/release/bench/taluvo_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
