# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: deps configure build run test test-asan fuzz bench format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run $(BUILD)/velmora

# Every test on the normal build, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer; any report fails the run.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory test-asan

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/data/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS) -LE e2e

# Every fuzzer side by side for FUZZ_SECONDS, under ASan and UBSan. Our code is
# compiled with clang for libFuzzer; Qt stays the distribution's g++ build.
fuzz:
	@scripts/install-deps --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target velmora_fuzzers
	@tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every performance figure with its goal (see bench/run).
bench: build
	@bench/run $(BUILD)

format:
	@find src tests bench -name "*.cpp" -o -name "*.h" | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# The Debian package, built from the install rules into $(BUILD)/:
# velmora_<version>_<arch>.deb, to be installed with apt-get install ./velmora_*.deb.
.PHONY: deb
deb: build
	@cd $(BUILD) && cpack -G DEB
