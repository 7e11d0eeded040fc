"""Candlestick page speed: tarnwick's candlestick family against Plotly and
mplfinance.

One driver, one run, the same prices for every library:
- tarnwick through `_tarn_call_fast("candlestick", ...)`, as the Python layer
  calls it (lists of 250 candles; NumPy arrays for the native page);
- Plotly `go.Candlestick` / `go.Ohlc` (with a volume bar trace and five
  average lines for the indicators view), `to_html(include_plotlyjs=False)`;
- mplfinance `plot(type="candle" | "hollow_and_filled" | "ohlc")` (with
  `volume=True, mav=(5, 10, 20, 40, 70)` for the indicators view) saved as SVG.
250 candles in the basic, hollow and ohlc variants and in the indicators view
with volumes; the native page at 100,000 and 1,000,000 candles against Plotly's
candlestick page, with its page bytes (two SVG elements and 8 packed bytes a
candle); and the 500 and 501 candle cases on either side of the native route.
Each time is the best of a few repeats. Needs the bench extras (plotly,
mplfinance with matplotlib and pandas).
"""
import io
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import mplfinance as mpf
    import pandas as pd
    import plotly.graph_objects as go
except ImportError as missing:  # reported by main()
    go = mpf = pd = plt = None
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

WINDOWS = (5, 10, 20, 40, 70)
MPF_TYPES = {"basic": "candle", "hollow": "hollow_and_filled", "ohlc": "ohlc"}


def prices(n, seed=5):
    rng = np.random.default_rng(seed)
    close = 100 * np.exp(np.cumsum(rng.normal(scale=0.01, size=n)))
    open_ = np.r_[close[0], close[:-1]]
    spread = rng.uniform(0, 0.01, n) * close
    return {"open": open_, "high": np.maximum(open_, close) + spread, "low": np.minimum(open_, close) - spread,
            "close": close, "volume": rng.uniform(1e5, 1e6, n).round()}


def as_lists(p):
    return {k: v.tolist() for k, v in p.items()}


def dates(n):
    return pd.date_range("2020-01-01", periods=n, freq="D")


def run_tarnwick(variant, labels, p):
    return tarnwick._tarn_call_fast("candlestick", "bench", labels=labels, variant=variant, **p)


def run_plotly(variant, labels, p):
    kind = go.Ohlc if variant == "ohlc" else go.Candlestick
    traces = [kind(x=labels, open=p["open"], high=p["high"], low=p["low"], close=p["close"])]
    if variant == "indicators":
        close = np.asarray(p["close"])
        traces.append(go.Bar(x=labels, y=p["volume"], yaxis="y2"))
        for w in WINDOWS:
            traces.append(go.Scatter(x=labels, y=np.convolve(close, np.ones(w) / w, mode="same"), mode="lines"))
    fig = go.Figure(traces).update_layout(title="bench", xaxis_rangeslider_visible=False)
    if variant == "indicators":
        fig.update_layout(yaxis2={"overlaying": "y", "side": "right"})
    return fig.to_html(include_plotlyjs=False)


def run_mplfinance(variant, frame):
    buf = io.StringIO()
    options = {"volume": True, "mav": WINDOWS, "type": "candle"} if variant == "indicators" else {
        "type": MPF_TYPES[variant]}
    mpf.plot(frame, title="bench", savefig={"fname": buf, "format": "svg"}, **options)
    plt.close("all")
    return buf.getvalue()


def compare_small(variant, n=250):
    p = prices(n)
    lists = as_lists(p)
    if variant != "indicators":
        del lists["volume"]
    labels = [f"d{i}" for i in range(n)]
    frame = pd.DataFrame({k.capitalize(): v for k, v in p.items()}, index=dates(n))
    page = run_tarnwick(variant, labels, lists)
    assert page.count("data-kv-Open=") >= n, variant  # every candle is on the page
    plotly_page = run_plotly(variant, labels, lists)
    mpf_page = run_mplfinance(variant, frame)
    tw = best_of(lambda: run_tarnwick(variant, labels, lists), 30)
    pl = best_of(lambda: run_plotly(variant, labels, lists), 6)
    mp = best_of(lambda: run_mplfinance(variant, frame), 2)
    print(f"{variant:>11} {n:>9} {tw * 1e3:>9.3f} {len(page):>10} {pl * 1e3:>9.2f} {len(plotly_page):>10} "
          f"{mp * 1e3:>9.1f} {len(mpf_page):>10} {pl / tw:>8.1f} {mp / tw:>8.1f}")


def compare_native(n, repeats):
    p = prices(n)
    del p["volume"]
    page = tarnwick._tarn_call_fast("candlestick", "bench", **p)
    assert "twohlcsvg" in page and page.count('class="body"') == n
    tw = best_of(lambda: tarnwick._tarn_call_fast("candlestick", "bench", **p), repeats)
    x = np.arange(n)
    plotly_page = go.Figure(go.Candlestick(x=x, **p)).to_html(include_plotlyjs=False)
    pl = best_of(lambda: go.Figure(go.Candlestick(x=x, **p)).to_html(include_plotlyjs=False), max(1, repeats // 2))
    print(f"{'native':>11} {n:>9} {tw * 1e3:>9.1f} {len(page):>10} {pl * 1e3:>9.1f} {len(plotly_page):>10} "
          f"{'':>9} {'':>10} {pl / tw:>8.1f} {'':>8}   {len(page) / n:.1f} bytes a candle")


def main():
    if MISSING is not None:
        print(f"bench_candlestick: needs the bench extras (pip install plotly mplfinance): {MISSING}", file=sys.stderr)
        return 1
    warm = prices(80)
    for variant in ("basic", "hollow", "ohlc", "indicators"):  # warm the imports and caches
        run_tarnwick(variant, [str(i) for i in range(80)], as_lists(warm))
        run_plotly(variant, [str(i) for i in range(80)], as_lists(warm))
        run_mplfinance(variant, pd.DataFrame({k.capitalize(): v for k, v in warm.items()}, index=dates(80)))

    print("goals: 250 candles 20x Plotly and 300x mplfinance; indicators with volume 20x Plotly and 500x mplfinance;")
    print("       native page 3x Plotly at 100,000 and 1,000,000 candles")
    print(f"{'variant':>11} {'candles':>9} {'tw ms':>9} {'tw bytes':>10} {'plotly ms':>9} {'pl bytes':>10} "
          f"{'mpf ms':>9} {'mpf bytes':>10} {'pl/tw':>8} {'mpf/tw':>8}")
    for variant in ("basic", "hollow", "ohlc", "indicators"):
        compare_small(variant)
    compare_native(100_000, 6)
    compare_native(1_000_000, 2)

    print("either side of the native route (float64 arrays, labels given)")
    for n in (500, 501):
        p = prices(n)
        del p["volume"]
        labels = [f"d{i}" for i in range(n)]
        page = tarnwick._tarn_call_fast("candlestick", "bench", labels=labels, **p)
        tw = best_of(lambda: tarnwick._tarn_call_fast("candlestick", "bench", labels=labels, **p), 20)
        kind = "native page" if "twohlcsvg" in page else "builder's page"
        print(f"{n:>9} candles: {kind:>15} {tw * 1e3:>8.3f} ms {len(page):>9} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
