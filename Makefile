# The two commands of the README:
#   make demo   set up, build, build the demo game and start it in a window
#   make test   set up, build, run all tests (plain, then sanitizers, then a fuzz run of FUZZ_BUDGET seconds)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_BUDGET ?= 480
JOBS ?= 2
# Tests that open a real window run on a virtual display when one is available.
XVFB = $(shell command -v xvfb-run >/dev/null 2>&1 && echo xvfb-run -a -s \"-screen 0 1920x1080x24\")

.PHONY: setup build demo test test-plain test-asan test-fuzz bench update-references clean

setup:
	bash scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	cd $(BUILD)/demo-game && ../tova

test: setup test-plain test-asan test-fuzz

test-plain: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && $(XVFB) ctest -j $(JOBS) --output-on-failure --timeout 300

# The sanitizer build takes the demo game's tools from the plain build (same output, far faster).
# Its run leaves out the whole-demo exploration and the two whole-game build-and-explore runs (minutes
# each under the sanitizers): the plain run has them, and the smaller explorations and game builds
# take the same code paths here.
ASAN_SKIP = ^tools\.(Explore\.TheDemoEndsNoPathInAnError|NewGame\.BuildsAndPlaysThroughTheChoiceToItsEnding|Tutorial\.TheFinalGameBuildsChecksCleanAndExploresToBothEndings)$$
test-asan: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tova-tool tova-demo-art
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVA_SANITIZE=ON -DTOVA_BENCH=OFF \
	  -DTOVA_DEMO_TOOL=$(abspath $(BUILD))/tools/tova-tool -DTOVA_DEMO_ART=$(abspath $(BUILD))/tools/demo_art/tova-demo-art
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  $(XVFB) ctest -j $(JOBS) --output-on-failure --timeout 600 -E '$(ASAN_SKIP)'

test-fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTOVA_FUZZ=ON -DTOVA_TESTS=OFF -DTOVA_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_BUDGET)

bench: build
	bash scripts/run-benchmarks.sh $(BUILD)

# Rewrites the reviewed reference pictures of the end-to-end tests from the current build.
# Look at every changed picture (git diff --stat tests/data/reference) before committing them.
update-references: build
	cd $(BUILD) && TOVA_UPDATE_REFERENCES=1 ctest -j $(JOBS) -R '^e2e\.' --output-on-failure

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
