# The README's commands. Every target installs what is missing first.
BUILD       ?= build
FUZZ_BUILD  ?= build-fuzz
FUZZ_SECONDS ?= 15
ASAN_BUILD  ?= build-asan
TSAN_BUILD  ?= build-tsan
SUPPRESSIONS = $(CURDIR)/tests/sanitizers.supp
JOBS        ?= $(shell nproc)

.PHONY: all deps configure build run test quick golden contact bench fuzz explore asan tsan clean

all: build

deps:
	@scripts/install-deps

# CI (CI=true) builds to run the tests once, without debug information.
DEBUG_INFO  := $(if $(filter true,$(CI)),OFF,ON)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev -DTW_DEBUG_INFO=$(DEBUG_INFO) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/tarnwick

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The quick tier: the unit and content tests (each test's kind is its label,
# cmake/TwTargets.cmake), each a few seconds at most. Run it after each
# change; `make test` runs every test, before a change lands.
quick: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|content)$$'

# Rewrites the golden pictures (tests/golden/) of the test suites whose names
# begin with "Golden"; look at each changed picture before committing it.
golden: build
	cd $(BUILD) && TW_WRITE_GOLDEN=1 ctest --output-on-failure -j $(JOBS) -R '^Golden'

# A sheet of every screen picture labelled with its screen id, for review:
# build/contact.png.
contact: build
	@cmake --build $(BUILD) --target contact

bench: build
	@scripts/run-bench $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -Wno-dev -DFUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The whole game played by the story-free player in many orders and walking
# away at every moment it meets, side by side (`make test` plays a sample).
explore: build
	@scripts/run-explore $(BUILD) $(JOBS)

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, leaks
# included, and under ThreadSanitizer.
asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -Wno-dev -DSANITIZE=address,undefined >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(SUPPRESSIONS) UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -Wno-dev -DSANITIZE=thread >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
