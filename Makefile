# The commands the README gives. Each one first makes sure the build tools are installed.
BUILD_TYPE ?= Release
BUILD_DIR  ?= build
JOBS       ?= 2
ifeq ($(SANITIZE),1)
  BUILD_TYPE := Sanitize
  BUILD_DIR  := build-sanitize
endif

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
ifneq ($(shell command -v ccache 2>/dev/null),)
  CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
endif

.PHONY: setup configure build run test bench corpus fuzz fuzz-long install clean

PREFIX ?= /usr/local

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@bash scripts/run-quib $(BUILD_DIR)/src/app/ui/quib $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS) --timeout 600

# The binaries, data, desktop entry, icons and store file type under PREFIX.
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

bench: build
	@bash bench/run $(BUILD_DIR)

# The file readers against peer parsers over corpora of other projects' files.
corpus: build
	@bash scripts/setup-corpus
	@bash corpus/gather
	@bash corpus/run $(BUILD_DIR)

fuzz: setup
	@bash scripts/fuzz

# Every fuzz target for ten minutes.
fuzz-long: setup
	@bash scripts/fuzz 600

clean:
	@rm -rf build build-sanitize build-fuzz
