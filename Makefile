# Developer entry points. Each target installs missing Debian packages first.
#   make        release program as build/wendtext
#   make run    build and start the program
#   make test   build with AddressSanitizer + UndefinedBehaviorSanitizer and run every test
#   make docs   rewrite the documentation snapshots in docs/ from the tests
#   make bench  build the benchmarks (release) into build/bench
#   make install        install the release program under PREFIX (default /usr/local); DESTDIR
#                       puts the tree below a staging folder instead of /
#   make deb            build the Debian package build/wendtext_VERSION_ARCH.deb
#   make fuzz           run the skin loader's fuzz targets with libFuzzer (clang) for FUZZ_SECONDS each

GENERATOR := -G Ninja
CCACHE := $(shell command -v ccache 2>/dev/null)
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache,)
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

FUZZ_SECONDS ?= 60

.PHONY: all release run test docs deps bench install deb fuzz clean

all: release

deps:
	@scripts/install-deps.sh

release: deps
	@cmake -S . -B build $(GENERATOR) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) >/dev/null
	@cmake --build build --target wendtext

run: release
	./build/wendtext $(ARGS)

test: deps
	@cmake -S . -B build-test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DWT_SANITIZE=ON -DWT_TESTS=ON $(LAUNCHER) >/dev/null
	@cmake --build build-test
	@cd build-test && ctest --output-on-failure -j $(JOBS)

# Runs the tests that document the look and writes their snapshots into docs/ (for review).
docs: deps
	@cmake -S . -B build-test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DWT_SANITIZE=ON -DWT_TESTS=ON $(LAUNCHER) >/dev/null
	@cmake --build build-test
	@cd build-test && WT_UPDATE_DOCS=1 ctest -j $(JOBS) >/dev/null

bench: deps
	@cmake -S . -B build $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DWT_BENCH=ON $(LAUNCHER) >/dev/null
	@cmake --build build

install: release
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

deb: release
	@scripts/make-deb.sh build build

# The fuzz targets the suite runs over a short seeded corpus, here with new mutants under the
# sanitizers and a memory limit; findings land in build-fuzz/findings/.
fuzz:
	@scripts/install-deps.sh clang
	@cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DWT_SANITIZE=ON -DWT_FUZZ=ON -DWT_TESTS=ON $(LAUNCHER) >/dev/null
	@cmake --build build-fuzz --target SkinPackageFuzzer SkinOptionsFuzzer
	@mkdir -p build-fuzz/findings
	@for f in SkinPackageFuzzer SkinOptionsFuzzer; do \
	  build-fuzz/tests/$$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -malloc_limit_mb=1024 \
	    -artifact_prefix=build-fuzz/findings/ || exit 1; done

clean:
	rm -rf build build-test
