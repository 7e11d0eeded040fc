#!/usr/bin/env bash
# Brings a fresh machine to the point where tarnwick builds: Debian packages for
# the C++ side, the project's .venv with its Python packages, then the package itself.
set -euo pipefail
cd "$(dirname "$0")/.."

debs=(g++ make libmimalloc-dev libtbb-dev libre2-dev libgtest-dev libboost-dev libeigen3-dev ccache chromium libcairo2 fonts-dejavu-core wrk
      pkg-config librsvg2-dev esbuild fonts-wqy-zenhei)
# `setup.sh fuzz`: clang and libFuzzer for the request fuzzer, needed by
# `make fuzz` only.
if [ "${1:-}" = fuzz ]; then
  debs+=(clang libclang-rt-14-dev libfuzzer-14-dev)
fi
# `setup.sh bench`: simdjson, the reference of the request reader's benchmark,
# needed by `make bench` only.
if [ "${1:-}" = bench ]; then
  debs+=(libsimdjson-dev)
fi
missing=()
for p in "${debs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "tarnwick setup: please run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

if [ ! -x .venv/bin/python ]; then
  python3 -m venv .venv
fi
stamp=.venv/.deps-stamp
if [ ! -f "$stamp" ] || [ pyproject.toml -nt "$stamp" ] || [ scripts/setup.sh -nt "$stamp" ]; then
  .venv/bin/python -m pip install -q --upgrade pip
  .venv/bin/python -m pip install -q "scikit-build-core>=0.10" "cmake>=3.24" ninja \
    "pytest>=8,<10" "pytest-xdist>=3.5,<4" "numpy>=1.26,<3" "ipython>=8,<10" "cairosvg>=2.7,<3" \
    "playwright>=1.40,<2" "pandas>=3,<4" "scikit-learn>=1.9,<2" "plotly>=7,<8" "websockets>=12,<16" \
    "orjson>=3,<4" "scikit-image>=0.24,<0.27"
  touch "$stamp"
fi
# The fuzzers build on their own and need the tools above, not the package.
if [ "${1:-}" = fuzz ]; then
  exit 0
fi
# Incremental: the build tree is kept between runs. It is build/cpp, the tree
# of the C++ tests too (`make test-cpp` builds them there): configured with
# the tests and the C library, of which the package build compiles only the
# module and what it links, and installs only the module. The core is thus
# compiled once for both. A plain `pip install .` builds the module alone in
# build/<wheel tag>.
.venv/bin/python -m pip install -q --no-build-isolation --no-deps \
  -C build-dir=build/cpp -C build.targets=tarnwick -C install.components=python \
  -C cmake.define.TARNWICK_PYTHON=ON -C cmake.define.TARNWICK_TESTS=ON -C cmake.define.TARNWICK_C_LIBRARY=ON .
