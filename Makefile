# The two set-up commands of the README: `make demo` and `make test`.
# Both install what is missing and build first.
PY := .venv/bin/python
# Build jobs and test processes; nproc counts the cores this run may use
# (`taskset -c 0,1 make test` runs on two).
JOBS ?= $(shell nproc)
CPP_BUILD := build/cpp

# The package build (`make setup`) and the C++ tests share one build tree,
# build/cpp, so the core is compiled once for both. Paths taken relative to
# the checkout let other checkouts find the objects in ccache.
export CXX
export CCACHE_BASEDIR := $(CURDIR)
# The test files are compiled against a precompiled header, which ccache
# caches only when told that no test reads the time of compilation.
export CCACHE_SLOPPINESS := pch_defines,time_macros

# The request fuzzer: its own clang build with AddressSanitizer and UBSan,
# run for FUZZ_SECONDS on FUZZ_JOBS cores. It starts from the saved inputs of
# tests/fuzz_seeds/ and one valid request per page kind (tests/fuzz/starts/);
# new inputs go to the corpus under build/fuzz/; a crash is written to
# build/fuzz/artifacts/ and, once mended, belongs in tests/fuzz_seeds/, which
# `make test` replays. Crashes, sanitizer reports, leaks, time-outs (30 s) and
# running out of memory fail the run. An input that is only slow (a
# slow-unit file: over 10 s, here under the sanitizers) is no failure: some
# requests are slow by design within the library's bounds (the longest stream
# tubes take 10-25 s here), so such inputs are moved to build/fuzz/slow/ and
# listed with their times by scripts/fuzz_report.sh, not clamped in the fuzzer.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(JOBS)
FUZZ_BUILD := build/fuzz
FUZZ_CXX ?= clang++-14
# The fuzzer to run: tarn_fuzz_requests (requests through the function table),
# tarn_fuzz_reader (the request reader against the reader as it stood before
# its fast paths, differential), tarn_fuzz_paths (the call path against the
# call path as it stood before one read per call and one page buffer,
# differential: the same requests through both, pages compared byte for byte)
# or tarn_fuzz_webapp (the web app's request heads and WebSocket frames).
FUZZ_TARGET ?= tarn_fuzz_requests
# Where the fuzzer starts besides its own corpus: the saved inputs and one
# valid request per page kind; the differential reader fuzzer also starts from
# the public JSON corpus (tests/data/jsontestsuite/).
FUZZ_STARTS := $(CURDIR)/tests/fuzz_seeds $(CURDIR)/tests/fuzz/starts
ifeq ($(FUZZ_TARGET),tarn_fuzz_reader)
FUZZ_STARTS += $(CURDIR)/tests/data/jsontestsuite/test_parsing
endif
# Longest input the fuzzer writes. libFuzzer would otherwise take the size of
# the largest starting input (two documents of the JSON corpus reach 250 kB)
# and slow every run down; longer starting inputs are cut to it.
FUZZ_MAX_LEN ?= 4096

.PHONY: setup demo test test-cpp test-py test-c-sanitized bench fuzz fuzz-state world-map-check clean

setup:
	@bash scripts/setup.sh

demo: setup
	@$(PY) scripts/demo.py

# The tree is the package's (configured by `make setup`): what is left to build
# is the tests, the C library and its program.
test-cpp: setup
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build $(CPP_BUILD) -j $(JOBS)
	@PATH="$(CURDIR)/.venv/bin:$$PATH" ctest --test-dir $(CPP_BUILD) --output-on-failure -j $(JOBS)

# pytest-xdist: one worker per core, each taking tests from the others' queues
# as it runs dry; the browser tests start one Chromium per worker. The ten
# slowest tests are listed at the end.
test-py: setup
	@PYTEST_XDIST_AUTO_NUM_WORKERS=$(JOBS) $(PY) -m pytest -q -n auto --dist worksteal --durations=10

test: test-cpp test-py test-c-sanitized fuzz-state

# The C interface once more under AddressSanitizer and UBSan (errors fatal,
# system allocator): libtarnwick.so, its C program and the export check.
SANITIZE_BUILD := build/sanitize
test-c-sanitized: setup
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DTARNWICK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target tarn_c_program
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  PATH="$(CURDIR)/.venv/bin:$$PATH" ctest --test-dir $(SANITIZE_BUILD) -R CInterface --output-on-failure

# The built-in world map regenerates byte for byte from its pinned inputs
# (downloads the Natural Earth data; not part of `make test`). Run it whenever
# scripts/gen_world_map.py changes.
world-map-check:
	@$(PY) -m pip install -q pyshp==3.2.0 shapely==2.2.0 pycountry==26.2.16
	@$(PY) scripts/gen_world_map.py --check

# `make bench BEFORE=/other/checkout/.venv/bin/python` first lists every row
# slower than in that build (bench/bench_duel.py: one row per gallery page
# and a few at scale, both builds side by side on one core, slice by slice,
# beyond the noise of the pairs).
bench:
	@bash scripts/setup.sh bench
	@$(PY) -m pip install -q "plotly>=7,<8" "matplotlib>=3.7,<4" "seaborn>=0.13,<0.14" "squarify>=0.4,<0.5" "scipy>=1.11,<2" "orjson>=3,<4" "polars>=2,<3" \
	  "uvicorn>=0.30,<1" "starlette>=0.40,<1" "websockets>=12,<16" \
	  "drawsvg>=2,<3" "lxml>=5,<7" "shapely>=2,<3" \
	  "pycirclize>=1,<2" "networkx>=3,<4" "hiveplotlib>=0.25,<1" \
	  "mplfinance>=0.12.9b0,<0.13" "six>=1.16,<2" \
	  "circlify>=0.15,<1" "matplotlib-venn>=1,<2" "wordcloud>=1.9,<2" "scikit-image>=0.24,<0.27" "kaleido>=1,<2"
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake -S . -B build/bench -G Ninja -DTARNWICK_BENCH=ON -DTARNWICK_TESTS=OFF -DTARNWICK_PYTHON=OFF >/dev/null
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build build/bench -j $(JOBS)
	@if [ -n "$(BEFORE)" ]; then $(PY) bench/bench_duel.py --before "$(BEFORE)" || true; fi
	@$(PY) bench/bench_parse.py --bench build/bench/bench/tarn_bench_parse
	@for b in bench/bench_*.py; do [ $$b = bench/bench_parse.py ] || [ $$b = bench/bench_duel.py ] || $(PY) $$b || true; done

fuzz:
	@bash scripts/setup.sh fuzz
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_PYTHON=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGET)
	@rm -rf $(FUZZ_BUILD)/artifacts $(FUZZ_BUILD)/logs $(FUZZ_BUILD)/slow
	@mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/artifacts $(FUZZ_BUILD)/logs
	@cd $(FUZZ_BUILD)/logs && ../$(FUZZ_TARGET) -max_total_time=$(FUZZ_SECONDS) -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) \
	  -timeout=30 -rss_limit_mb=4096 -max_len=$(FUZZ_MAX_LEN) -dict=$(CURDIR)/tests/fuzz/request.dict -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/artifacts/ \
	  $(CURDIR)/$(FUZZ_BUILD)/corpus $(FUZZ_STARTS) || true
	@bash scripts/fuzz_report.sh $(FUZZ_BUILD)/artifacts $(FUZZ_BUILD)/logs $(FUZZ_BUILD)/slow $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_BUILD)/corpus

# The chart state reader under libFuzzer for a short bounded run
# (FUZZ_STATE_SECONDS, one job); findings go to build/fuzz/state_artifacts/.
FUZZ_STATE_SECONDS ?= 30
fuzz-state:
	@bash scripts/setup.sh fuzz
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_PYTHON=OFF -DTARNWICK_C_LIBRARY=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tarn_fuzz_state
	@rm -rf $(FUZZ_BUILD)/state_artifacts && mkdir -p $(FUZZ_BUILD)/state_corpus $(FUZZ_BUILD)/state_artifacts
	@$(FUZZ_BUILD)/tarn_fuzz_state -max_total_time=$(FUZZ_STATE_SECONDS) -timeout=30 -rss_limit_mb=4096 \
	  -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/state_artifacts/ $(CURDIR)/$(FUZZ_BUILD)/state_corpus $(CURDIR)/tests/fuzz/state_starts

clean:
	rm -rf build out
