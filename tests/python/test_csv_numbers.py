"""Numbers in CSV files read by `Table.from_csv` and `TarnDFrame.from_csv`
come out as Python's `float` reads their texts, to the bit: the texts that
writers make (17 significant digits, signs, exponents) and the hard ones
(halfway between two doubles, at the ends of the range, subnormal), in files
without quotes, with every field quoted and with CR LF line ends, large
enough to be read in parallel pieces."""
import random
import struct

import pytest

from tarnwick import Table, TarnDFrame

EDGES = [
    "0", "-0", "+0", "-0.0", "1e400", "-1e400", "1e-400", "1.7976931348623157e308", "1.7976931348623159e308",
    "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9406564584124654e-324", "2.4703282292062328e-324",
    "1e-320", "9007199254740993", "9007199254740995", "18014398509481986", "9223372036854776833",
    "1234567890123456789e-342", "9999999999999999999e-327", "1e308", "1e22", "1e23", "0.000012345678901234567",
    "12345678901234567890", "-.5", "5.", "00001.2345678901234567", "1.2345678901234567e-05", "0.30000000000000004",
]


def texts(n, seed):
    """The edge texts, then n texts as writers make them: repr of doubles of
    every size and sign, and decimals cut to 15 to 20 digits."""
    rng = random.Random(seed)
    out = list(EDGES)
    for i in range(n):
        kind = i % 4
        if kind == 0:
            out.append(repr(rng.gauss(0, 1)))
        elif kind == 1:
            out.append(repr(rng.uniform(-1e3, 1e3)))
        elif kind == 2:
            bits = rng.getrandbits(63) & ~(0x7FF << 52) | rng.randrange(1, 0x7FF) << 52
            out.append(repr(struct.unpack("<d", struct.pack("<Q", bits))[0] * rng.choice([1, -1])))
        else:
            digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(15, 21)))
            point = rng.randrange(len(digits) + 1)
            out.append(f"{digits[:point]}.{digits[point:]}e{rng.randrange(-330, 300)}")
    return out


def bits(values):
    return [struct.pack("<d", v) for v in values]


@pytest.mark.parametrize("quoted", [False, True])
@pytest.mark.parametrize("line_end", ["\n", "\r\n"])
@pytest.mark.parametrize("reader", [Table.from_csv, TarnDFrame.from_csv])
def test_numbers_read_as_python_reads_them(tmp_path, reader, line_end, quoted):
    xs = texts(150_000, seed=3)
    ys = list(reversed(xs))
    q = '"' if quoted else ""
    lines = [f"{q}x{q},{q}n{q},{q}y{q}"] + [f"{q}{x}{q},{q}{i}{q},{q}{y}{q}" for i, (x, y) in enumerate(zip(xs, ys))]
    path = tmp_path / "numbers.csv"
    path.write_bytes((line_end.join(lines) + line_end).encode())
    got = reader(str(path))
    column = got.column if isinstance(got, Table) else got.__getitem__
    assert bits(column("x")) == bits(float(x) for x in xs)
    assert bits(column("y")) == bits(float(y) for y in ys)
    assert column("n") == [float(i) for i in range(len(xs))]
