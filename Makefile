# The two set-up commands of the README: `make demo` and `make test`.
# Both install what is missing and build first.
PY := .venv/bin/python
JOBS ?= $(shell nproc)
CPP_BUILD := build/cpp

.PHONY: setup demo test test-cpp test-py bench clean

setup:
	@bash scripts/setup.sh

demo: setup
	@$(PY) scripts/demo.py

test-cpp: setup
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake -S . -B $(CPP_BUILD) -G Ninja -DTARNWICK_PYTHON=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build $(CPP_BUILD) -j $(JOBS)
	@PATH="$(CURDIR)/.venv/bin:$$PATH" ctest --test-dir $(CPP_BUILD) --output-on-failure -j $(JOBS)

test-py: setup
	@$(PY) -m pytest -q

test: test-cpp test-py

bench: setup
	@$(PY) -m pip install -q "plotly>=7,<8" "matplotlib>=3.7,<4"
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake -S . -B build/bench -G Ninja -DTARNWICK_BENCH=ON -DTARNWICK_TESTS=OFF -DTARNWICK_PYTHON=OFF >/dev/null
	@PATH="$(CURDIR)/.venv/bin:$$PATH" cmake --build build/bench -j $(JOBS)
	@$(PY) bench/bench_parse.py --bench build/bench/bench/tarn_bench_parse
	@for b in bench/bench_bar.py bench/bench_call_fast.py bench/bench_memory.py bench/bench_canvas.py; do [ -f $$b ] && $(PY) $$b || true; done

clean:
	rm -rf build out
