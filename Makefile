# The two entry points of the README: `make run` and `make test`.
# Both install what the build needs on a fresh Debian machine first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
SANITIZE ?= OFF

DEB_PACKAGES = build-essential cmake ninja-build qt6-base-dev libgl-dev \
               libgtest-dev libgmock-dev fonts-liberation fonts-wqy-microhei \
               qt6-translations-l10n

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# Each target with the longest input libFuzzer may try: a settings file is a
# few kilobytes, and the inputs at the 1 MB limit are built by the targets;
# a script of received bytes repeats its chunks, so a short one fills the
# reply buffer several times over.
FUZZ_TARGETS = profile_file:4096 settings_file:8192 received_bytes:1024
# The compiler and its libFuzzer runtime, of one version.
FUZZ_LLVM ?= 14
FUZZ_PACKAGES = clang-$(FUZZ_LLVM) libclang-rt-$(FUZZ_LLVM)-dev
# AddressSanitizer records a long call stack for every allocation, fills it
# and holds freed memory back (256 MB); a settings file run allocates
# thousands of small strings, and that bookkeeping took most of the time.
# Errors are caught as before; for the full allocation stacks of a report,
# run the failing input again by hand: build-fuzz/tests/fuzz/fuzz_<target> <input>.
FUZZ_ASAN_OPTIONS ?= malloc_context_size=2:quarantine_size_mb=32:max_malloc_fill_size=0

.PHONY: run test build panel deps configure bench fuzz clean

# The panel alone: the tests and benchmarks are left for `make test`.
run: panel
	./$(BUILD_DIR)/qvn-panel

panel: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target qvn-panel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/qvn-bench
	./$(BUILD_DIR)/bench/qvn-bench-settings

# Each fuzz target runs for FUZZ_SECONDS from its seeds (tests/fuzz/seeds/),
# keeping what it learns in $(FUZZ_DIR)/corpus and its output in
# $(FUZZ_DIR)/<target>.log; a failing input is left in $(FUZZ_DIR) and
# belongs among the seeds once mended. A target's tests/fuzz/<target>.dict,
# if it has one, gives libFuzzer the names and marks the code looks up
# (a hash lookup gives it no hints of its own). Every target runs, then each
# one's speed is printed; a failure of any makes the whole run fail.
fuzz:
	@$(MAKE) --no-print-directory deps DEB_PACKAGES="$(DEB_PACKAGES) $(FUZZ_PACKAGES)"
	CC=clang-$(FUZZ_LLVM) CXX=clang++-$(FUZZ_LLVM) cmake -S . -B $(FUZZ_DIR) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVN_FUZZ=ON -DQVN_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),fuzz_$(firstword $(subst :, ,$(t))))
	@failed=""; speeds=$(FUZZ_DIR)/speeds.txt; : >$$speeds; \
	for spec in $(FUZZ_TARGETS); do \
	  t=$${spec%%:*}; log=$(FUZZ_DIR)/$$t.log; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t; \
	  dict=; if [ -f tests/fuzz/$$t.dict ]; then dict=-dict=tests/fuzz/$$t.dict; fi; \
	  echo "fuzzing $$t for $(FUZZ_SECONDS) s, inputs up to $${spec#*:} bytes (output in $$log)"; \
	  if ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) ./$(FUZZ_DIR)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$${spec#*:} \
	       -artifact_prefix=$(FUZZ_DIR)/$$t- -print_final_stats=1 $$dict \
	       $(FUZZ_DIR)/corpus/$$t tests/fuzz/seeds/$$t >$$log 2>&1; \
	  then result=passed; else result=FAILED; failed="$$failed $$t"; tail -n 30 $$log; fi; \
	  awk -v t=$$t -v r=$$result '/^stat::number_of_executed_units/ {n = $$2} \
	    /^stat::average_exec_per_sec/ {s = $$2} /^stat::new_units_added/ {u = $$2} \
	    END {printf "  %-14s %-6s %6d exec/s  %9d runs  %5d new inputs\n", t, r, s, n, u}' $$log >>$$speeds; \
	done; \
	echo "speed of each target, fuzzed $(FUZZ_SECONDS) s:"; cat $$speeds; \
	if [ -n "$$failed" ]; then echo "failed:$$failed (the inputs are in $(FUZZ_DIR)/)"; exit 1; fi

# The test programs (listed during the build) and the benchmarks start Qt, which
# warns when the session names no runtime folder (a root shell, a container,
# CI); they get one in the build folder then.
build test bench: export XDG_RUNTIME_DIR ?= $(abspath $(BUILD_DIR))/runtime

build: configure
	@mkdir -p -m 700 "$$XDG_RUNTIME_DIR"
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVN_SANITIZE=$(SANITIZE)

deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

clean:
	rm -rf $(BUILD_DIR)
