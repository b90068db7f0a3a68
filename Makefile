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
FUZZ_TARGETS = profile_file settings_file
FUZZ_PACKAGES = clang libclang-rt-14-dev

.PHONY: run test build deps configure bench fuzz clean

run: build
	./$(BUILD_DIR)/qvn-panel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/qvn-bench
	./$(BUILD_DIR)/bench/qvn-bench-settings

# Each fuzz target runs for FUZZ_SECONDS from its seeds (tests/fuzz/seeds/),
# keeping what it learns in $(FUZZ_DIR)/corpus; a failing input is left in
# $(FUZZ_DIR) and belongs among the seeds once mended.
fuzz:
	@$(MAKE) --no-print-directory deps DEB_PACKAGES="$(DEB_PACKAGES) $(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQVN_FUZZ=ON -DQVN_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t && \
	  echo "fuzzing $$t for $(FUZZ_SECONDS) s" && \
	  ./$(FUZZ_DIR)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/$$t- \
	    -print_final_stats=1 $(FUZZ_DIR)/corpus/$$t tests/fuzz/seeds/$$t || exit 1; \
	done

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
