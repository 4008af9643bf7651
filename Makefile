# Thin wrapper around CMake. `make run` builds the program alone and starts it
# beside its data files, `make test` builds and runs every test.
BUILD     ?= build
SANITIZE  ?= build-sanitize
FUZZBUILD ?= build-fuzz
PKGBUILD  ?= build-pkg
WINBUILD  ?= build-windows
BENCHBUILD ?= build-bench
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE     ?= cmake
# Warnings as errors: off for users, so that a newer compiler never breaks
# their build; continuous integration (.ci/run) sets CHEMTERM_WERROR=ON.
CHEMTERM_WERROR ?= OFF
CONFIGURE = $(CMAKE) -S . -DCHEMTERM_WERROR=$(CHEMTERM_WERROR)

.PHONY: all build run test sanitize fuzz package windows bench lint clean

all: build

# The first configuration leaves the tests out, so that the program can be
# built and run without GoogleTest; `make test` adds them to the same build.
$(BUILD)/CMakeCache.txt:
	$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHEMTERM_TESTS=OFF

# The program and its data folder, nothing else.
build: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target chemterm

run: build
	cd $(BUILD)/data && ../chemterm

test: $(BUILD)/CMakeCache.txt
	$(CONFIGURE) -B $(BUILD) -DCHEMTERM_TESTS=ON
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SANITIZE)/CMakeCache.txt:
	$(CONFIGURE) -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DCHEMTERM_SANITIZE=ON

sanitize: $(SANITIZE)/CMakeCache.txt
	$(CMAKE) --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

$(FUZZBUILD)/CMakeCache.txt:
	$(CONFIGURE) -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DCHEMTERM_FUZZ=ON -DCHEMTERM_SANITIZE=ON -DCHEMTERM_TESTS=OFF

fuzz: $(FUZZBUILD)/CMakeCache.txt
	$(CMAKE) --build $(FUZZBUILD) -j $(JOBS)

# The Debian package: $(PKGBUILD)/chemterm_VERSION_ARCH.deb, installing under
# /usr, built with Debian's hardening flags. Configured on every run, so that
# an older folder gets the same settings; settings of its own, such as the
# contact options, stay in its cache.
package:
	$(CONFIGURE) -B $(PKGBUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCHEMTERM_TESTS=OFF -DCHEMTERM_HARDENING=ON
	$(CMAKE) --build $(PKGBUILD) -j $(JOBS)
	cd $(PKGBUILD) && cpack -G DEB

# The Windows program, cross-built with MinGW-w64: dist/chemterm-windows.zip
# holds a folder chemterm with chemterm.exe, the data files, README.txt and
# LICENSE.txt.
WINZIP := dist/chemterm-windows.zip
WINSTAGE := dist/chemterm-windows

$(WINBUILD)/CMakeCache.txt:
	$(CONFIGURE) -B $(WINBUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DCHEMTERM_TESTS=OFF

windows: $(WINBUILD)/CMakeCache.txt
	$(CMAKE) --build $(WINBUILD) -j $(JOBS) --target chemterm
	rm -rf $(WINSTAGE) $(WINZIP)
	mkdir -p $(WINSTAGE)/chemterm
	cp $(WINBUILD)/chemterm.exe data/* $(WINSTAGE)/chemterm/
	sed 's/$$/\r/' cmake/windows-README.txt > $(WINSTAGE)/chemterm/README.txt
	sed 's/$$/\r/' LICENSE > $(WINSTAGE)/chemterm/LICENSE.txt
	cd $(WINSTAGE) && $(CMAKE) -E tar cf ../chemterm-windows.zip --format=zip chemterm
	rm -rf $(WINSTAGE)

# Benchmarks on the program as the package builds it (optimised, hardened):
# the micro-benchmarks, then the whole program against the limit of each job
# and against a trivial program (needs libbenchmark-dev and /usr/bin/time;
# valgrind for the figures of growth with a formula's length).
bench:
	$(CONFIGURE) -B $(BENCHBUILD) -DCMAKE_BUILD_TYPE=Release -DCHEMTERM_BENCH=ON -DCHEMTERM_TESTS=OFF \
	  -DCHEMTERM_HARDENING=ON
	$(CMAKE) --build $(BENCHBUILD) -j $(JOBS)
	$(BENCHBUILD)/chemterm_bench
	bash bench/whole_program.sh $(BENCHBUILD)

# The style and the static checks on the system's code: clang-format must
# change nothing, clang-tidy (.clang-tidy) must report nothing. The POSIX
# sources are checked through the compile commands of $(BUILD); the Windows
# files need the Windows headers and are left to the cross build.
LINT_SOURCES = $(filter-out %windows_device.cc %handle_io.cc %open_device_windows.cc \
  %platform_windows.cc %table_screen_windows.cc %text_file_windows.cc %write_all_windows.cc, $(wildcard src/*.cc src/*/*.cc))
lint: $(BUILD)/CMakeCache.txt
	clang-format --dry-run -Werror $(wildcard src/*.cc src/*/*.cc src/*/*.h)
	clang-tidy -p $(BUILD) --quiet --warnings-as-errors='*' $(LINT_SOURCES)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZBUILD) $(PKGBUILD) $(WINBUILD) $(BENCHBUILD) dist
