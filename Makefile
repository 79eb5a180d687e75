# Busline: `make run` plays, `make test` runs every test. Both install missing packages first.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
JOBS      ?= $(shell nproc)

N         ?= 10000
MINUTES   ?= 60
SEED      ?= $(shell date +%s)

.PHONY: all deps build run test asan-test asan-build bench fuzz soak clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/busline

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

asan-test: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUSLINE_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

asan-build: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUSLINE_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS) --target busline

# Mutated documents and scripts against the sanitized game; findings under build/fuzz/findings.
fuzz: build asan-build
	@$(BUILD_DIR)/fuzz/busline_fuzz --busline $(ASAN_DIR)/busline --assets assets --scripts tests/scenarios \
	  --out $(BUILD_DIR)/fuzz --inputs $(N) --jobs $(JOBS) --seed $(SEED)

# The autopilot plays every template, mode and bus on the sanitized game for MINUTES of wall time.
soak: build asan-build
	@$(BUILD_DIR)/fuzz/busline_soak --busline $(ASAN_DIR)/busline --minutes $(MINUTES) --out $(BUILD_DIR)/soak \
	  --jobs $(JOBS) --seed $(SEED)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
