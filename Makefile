# The two commands a newcomer needs: `make run` and `make test`.
BUILD   ?= build
CONFIG  ?= RelWithDebInfo
CMAKE_FLAGS ?= -DBF_WERROR=ON
# Every core of the machine, and no more: compiling C++ is memory-hungry.
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

# What `make run` needs: the editor, the exporter, the demo project (its
# generator and the asset generator are built on the way).
RUN_TARGETS = brindlefax brindlefax-export demo_project
# One benchmark program per source of bench/.
BENCH_TARGETS = $(patsubst bench/%.cpp,bench_%,$(wildcard bench/*.cpp))

.PHONY: all deps configure editor build run test monkey bench bench-build deb clean

all: build

deps:
	@sh scripts/setup-deps.sh

# The benchmarks have a Release tree of their own (make bench), so this one
# holds the editor and the tests only.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DBF_BENCH=OFF $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

# Only what `make run` starts.
editor: configure
	cmake --build $(BUILD) -j$(JOBS) --target $(RUN_TARGETS)

# Everything in the tree, the tests included.
build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Builds the demo game project into $(BUILD)/demo (once; your edits there are kept)
# and starts the editor in it.
run: editor
	sh scripts/run-demo.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

# The random-input run over many seeds, for MONKEY_MINUTES minutes (README, tests).
MONKEY_MINUTES ?= 10
monkey: configure
	cmake --build $(BUILD) -j$(JOBS) --target monkey_run
	cd $(BUILD) && tests/monkey_run --first 100 --minutes $(MONKEY_MINUTES)

# Speed is measured on a Release build of its own, which builds the benchmark
# programs only.
bench-build: deps
	cmake -S . -B $(BUILD)-rel -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD)-rel -j$(JOBS) --target $(BENCH_TARGETS)

bench: bench-build
	sh scripts/run-bench.sh $(BUILD)-rel

# The Debian package of the editor and the exporter: $(BUILD)/brindlefax_*.deb,
# installed with `apt install ./brindlefax_*.deb`.
PACKAGE_TARGETS = brindlefax brindlefax-export bf_app_icon
deb: configure
	cmake --build $(BUILD) -j$(JOBS) --target $(PACKAGE_TARGETS)
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD)-rel
