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
	@$(PY) -m pip install -q plotly matplotlib
	@for b in bench/bench_*.py; do $(PY) $$b; done

clean:
	rm -rf build out
