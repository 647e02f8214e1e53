# The two commands a newcomer needs: `make run` and `make test`.
BUILD   ?= build
CONFIG  ?= RelWithDebInfo
CMAKE_FLAGS ?= -DBF_WERROR=ON

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@sh scripts/setup-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

# Builds the demo game project into $(BUILD)/demo (once; your edits there are kept)
# and starts the editor in it.
run: build
	sh scripts/run-demo.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

# Speed is measured on a Release build of its own.
bench: deps
	cmake -S . -B $(BUILD)-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-rel
	sh scripts/run-bench.sh $(BUILD)-rel

clean:
	rm -rf $(BUILD) $(BUILD)-rel
