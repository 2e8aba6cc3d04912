# The two commands of the README: `make run` and `make test`.
# Both begin with the set-up step, which installs any missing Debian packages.
.PHONY: run test tsan tidy bench setup release build package screenshots format format-check clean

JOBS ?= $(shell nproc)

setup:
	@bash scripts/setup.sh

release: setup
	@cmake --preset release >/dev/null

# The window and the command-line tool beside it: what `make run` starts, and nothing else.
# ARGS go to the window (--defaults).
run: release
	cmake --build --preset release -j $(JOBS) --target taluvo taluvo-cli
	./build/release/ui/taluvo $(ARGS)

test: setup
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

# Everything of the Release build: the programs, the benchmarks, the validation and the
# screenshot programs.
build: release
	cmake --build --preset release -j $(JOBS)

# The batch's threads under ThreadSanitizer. Address-space randomisation is turned off for the
# tests: some kernels place mappings where the sanitizer's runtime cannot work.
tsan: setup
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	setarch "$$(uname -m)" -R ctest --preset tsan -j $(JOBS)

# clang-tidy on the layers below the window, from the test build's compile database.
tidy: test
	bash scripts/tidy.sh build/test

bench: release
	cmake --build --preset release -j $(JOBS) --target taluvo_bench
	./build/release/bench/taluvo_bench

# The Debian package of the window and the tool (build/release/taluvo_<version>_amd64.deb).
package: release
	cmake --build --preset release -j $(JOBS) --target taluvo taluvo-cli taluvo-cli-man
	cd build/release && cpack -G DEB

# The pictures of the README (docs/), made anew.
screenshots: release
	bash scripts/screenshots.sh build/screenshots 1200x800
	cp build/screenshots/run-1200x800-tab2.png docs/results-page.png
	cp build/screenshots/batch-1200x800-tab3.png docs/sweep-chart.png

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
