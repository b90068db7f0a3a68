# The two entry points of the README: `make run` and `make test`.
# Both install what the build needs on a fresh Debian machine first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
SANITIZE ?= OFF

DEB_PACKAGES = build-essential cmake ninja-build qt6-base-dev libgl-dev \
               libgtest-dev libgmock-dev fonts-liberation fonts-wqy-microhei

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build deps configure bench clean

run: build
	./$(BUILD_DIR)/qvn-panel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/qvn-bench

build: configure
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
