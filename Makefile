# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTING := build/test
ASAN := build/asan

WEB := build/web
WEB_BUILD := build/web-build
WEB_LIBS := build/web-libs
export NODE_PATH ?= /usr/share/nodejs

.PHONY: play test asan bench balance deps release fuzz web web-serve web-bench install package package-test

deps:
	@bash tools/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DSUMFALL_TESTS=OFF -DSUMFALL_BENCH=OFF
	cmake --build $(RELEASE) -j $(JOBS)

play: release
	./$(RELEASE)/src/sumfall $(ARGS)

test: deps
	cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMFALL_BENCH=ON
	cmake --build $(TESTING) -j $(JOBS)
	cd $(TESTING) && ctest --output-on-failure -j $(JOBS)
	@[ -f $(WEB)/index.html ] || echo "The web tests were skipped: there is no browser build yet (make web makes it)."

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DSUMFALL_SANITIZE=ON -DSUMFALL_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# The replay and rich-text parsers under libFuzzer for a fixed time (FUZZ_SECONDS, 30 by default).
fuzz: deps
	bash fuzz/run.sh

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSUMFALL_TESTS=OFF -DSUMFALL_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/sumfall_bench
	bash bench/window_bench.sh build/bench/src/sumfall
	bash bench/side_by_side.sh build/bench/src/sumfall

# How the game plays for the bot (bench/balance.py): fresh runs and careers of runs in one store each,
# headless and in parallel; the tables and plots go to $(BALANCE_OUT).
BALANCE_RUNS ?= 200
BALANCE_CAREERS ?= 4
BALANCE_CAREER_RUNS ?= 30
BALANCE_OUT ?= build/balance
balance: release
	python3 bench/balance.py --game $(RELEASE)/src/sumfall --runs $(BALANCE_RUNS) --careers $(BALANCE_CAREERS) \
	  --career-runs $(BALANCE_CAREER_RUNS) --jobs $(JOBS) --out $(BALANCE_OUT)

# The game for the browser, in $(WEB): emscripten and the libraries built from Debian's sources
# (once, cached in $(WEB_LIBS)), with the data tree of the release build.
web: deps
	@bash tools/install-deps.sh web
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DSUMFALL_TESTS=OFF -DSUMFALL_BENCH=OFF
	cmake --build $(RELEASE) --target sumfall_assets sumfall_web_sounds sumfall_web_icons -j $(JOBS)
	JOBS=$(JOBS) bash tools/build-web-libs.sh $(WEB_LIBS)
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DSUMFALL_WEB_LIBS=$(CURDIR)/$(WEB_LIBS)/prefix -DSUMFALL_WEB_ASSETS=$(CURDIR)/$(RELEASE)/assets \
	  -DSUMFALL_WEB_SOUNDS=$(CURDIR)/$(RELEASE)/web-sounds \
	  -DSUMFALL_WEB_ICONS=$(CURDIR)/$(RELEASE)/web-icons \
	  -DSUMFALL_WEB_OUTPUT=$(CURDIR)/$(WEB)
	cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the browser build on this machine only, for a person to open and play.
web-serve: web
	node tools/web-serve.mjs $(WEB)

# The browser build's figures in headless Chromium: download size, first frame, frame rate and CPU
# next to a bare SDL2 page.
web-bench: web
	node --experimental-websocket --no-warnings bench/web_bench.mjs $(WEB)

# The release build installed under PREFIX (and DESTDIR, for a staging folder).
PREFIX ?= /usr/local
install: release
	DESTDIR=$(DESTDIR) cmake --install $(RELEASE) --prefix $(PREFIX)

# The Debian package, build/package/sumfall_VERSION_ARCH.deb, built with Debian's hardening flags and
# laid out as Debian lays out a game (the program in /usr/games), and its test as a player would meet
# it, in a clean Debian 12 root kept in build/package-test.
PACKAGE := build/package
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	@bash tools/install-deps.sh package
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=Release -DSUMFALL_TESTS=OFF -DSUMFALL_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DSUMFALL_DEBIAN_PACKAGE=ON \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CXXFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build $(PACKAGE) -j $(JOBS) --target all sumfall_screenshot
	cd $(PACKAGE) && cpack -G DEB

package-test: package
	bash tools/package-test.sh $(PACKAGE)
