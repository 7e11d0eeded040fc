"""Isosurfaces and stream tubes held against outside references, on the mesh
in full precision (the page writes two decimals; the C++ build's `write_mesh`
prints the mesh a request makes): scikit-image's `marching_cubes` for the
surface area of a sphere and a torus, the field's own values for where each
vertex lies, and a Runge-Kutta step written in NumPy for the tube centres."""
import json
import subprocess
from itertools import combinations
from pathlib import Path

import numpy as np
import pytest

WRITER = Path(__file__).resolve().parents[2] / "build" / "cpp" / "write_mesh"


def mesh_of(kind, **request):
    if not WRITER.exists():
        pytest.skip(f"needs the mesh writer program {WRITER} (built by the C++ build)")
    out = subprocess.run([str(WRITER), kind], input=json.dumps(request).encode(), capture_output=True, check=True)
    mesh = json.loads(out.stdout)
    return np.column_stack([mesh["x"], mesh["y"], mesh["z"]]), np.array(mesh["indices"], dtype=np.int64)


def triangle_areas(vertices, faces):
    a, b, c = (vertices[faces[:, k]] for k in range(3))
    return 0.5 * np.linalg.norm(np.cross(b - a, c - a), axis=1)


def sphere(g):
    return np.sqrt(((g - np.array([11.3, 11.7, 11.5])) ** 2).sum(axis=-1)), 8.0


def torus(g):
    p = g - np.array([15.5, 15.2, 9.6])
    ring = np.sqrt(p[..., 0] ** 2 + p[..., 1] ** 2) - 9.0
    return np.sqrt(ring ** 2 + p[..., 2] ** 2), 3.5


@pytest.mark.parametrize("shape, n", [(sphere, (24, 24, 24)), (torus, (32, 31, 20))])
def test_surface_against_marching_cubes(shape, n):
    measure = pytest.importorskip("skimage.measure")
    nodes = np.stack(np.meshgrid(*(np.arange(k, dtype=float) for k in n), indexing="ij"), axis=-1)
    volume, level = shape(nodes)
    vertices, indices = mesh_of("isosurface", x=list(range(n[0])), y=list(range(n[1])), z=list(range(n[2])),
                                field=volume.ravel(order="F").tolist(), iso_level=level)
    faces = indices.reshape(-1, 3)
    assert len(vertices) == len(indices) and (indices == np.arange(len(indices))).all()

    ref_vertices, ref_faces, _, _ = measure.marching_cubes(volume, level)
    ours, theirs = triangle_areas(vertices, faces).sum(), measure.mesh_surface_area(ref_vertices, ref_faces)
    assert abs(ours / theirs - 1) < 0.02

    # Every vertex lies on an edge between two nodes of its cell, where the
    # field interpolated along that edge is the level.
    low = np.minimum(np.floor(vertices).astype(int), np.array(n) - 2)
    corners = [np.array(c) for c in np.ndindex(2, 2, 2)]
    best = np.full(len(vertices), np.inf)
    for a, b in combinations(corners, 2):
        pa, pb = low + a, low + b
        d = (pb - pa).astype(float)
        t = ((vertices - pa) * d).sum(axis=1) / (d * d).sum(axis=1)
        off_edge = np.linalg.norm(pa + t[:, None] * d - vertices, axis=1)
        sa, sb = volume[tuple(pa.T)], volume[tuple(pb.T)]
        on = (off_edge < 1e-9) & (t >= -1e-12) & (t <= 1 + 1e-12) & ((sa >= level) != (sb >= level))
        best = np.where(on, np.minimum(best, np.abs(sa + t * (sb - sa) - level)), best)
    assert best.max() < 1e-9

    # Each triangle faces the side below the level: a step along its normal
    # from the centroid lowers the field (here inwards, distances growing outwards).
    a, b, c = (vertices[faces[:, k]] for k in range(3))
    normal = np.cross(b - a, c - a)
    big = np.linalg.norm(normal, axis=1) > 1e-6
    probe = (a + b + c)[big] / 3 + 0.05 * normal[big] / np.linalg.norm(normal[big], axis=1)[:, None]
    assert (shape(probe)[0] < level).all()


def idw_field(p, samples, vectors):
    w = 1.0 / (((p - samples) ** 2).sum(axis=1) + 1e-6)
    total = w.sum()
    return (w[:, None] * vectors).sum(axis=0) / total if total > 0 else np.zeros(3)


def rk4_line(seed, samples, vectors, steps, h):
    points = [seed]
    for _ in range(steps):
        p = points[-1]
        k1 = idw_field(p, samples, vectors)
        k2 = idw_field(p + h / 2 * k1, samples, vectors)
        k3 = idw_field(p + h / 2 * k2, samples, vectors)
        k4 = idw_field(p + h * k3, samples, vectors)
        points.append(p + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4))
    return np.array(points)


def test_tube_centres_follow_a_numpy_runge_kutta():
    rng = np.random.default_rng(52)
    samples = rng.uniform(-2, 2, size=(15, 3))
    vectors = np.column_stack([-samples[:, 1], samples[:, 0], 0.3 + 0.1 * samples[:, 2]])
    steps = 12
    vertices, indices = mesh_of("streamtube", x=samples[:, 0].tolist(), y=samples[:, 1].tolist(),
                                z=samples[:, 2].tolist(), u=vectors[:, 0].tolist(), v=vectors[:, 1].tolist(),
                                w=vectors[:, 2].tolist(), n_steps=steps, tube_radius=0.05)
    assert len(vertices) == 15 * 8 * (steps + 1) and len(indices) == 15 * 16 * steps * 3
    diagonal = np.linalg.norm(samples.max(axis=0) - samples.min(axis=0))
    rings = vertices.reshape(15, steps + 1, 8, 3)
    for i in range(15):
        expected = rk4_line(samples[i], samples, vectors, steps, diagonal / (2 * steps))
        assert np.abs(rings[i].mean(axis=1) - expected).max() < 1e-9
        # Every ring a circle of the radius around its centre.
        assert np.allclose(np.linalg.norm(rings[i] - expected[:, None, :], axis=2), 0.05, atol=1e-9)
