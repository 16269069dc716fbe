"""Shortest paths over a street network, computed independently of the product with networkx.

Input (a text file, one curve a line):
  tolerance T
  line x1 y1 x2 y2
  arc cx cy r a0 a1            (counter-clockwise from a0 to a1, radians)
  poly x1 y1 x2 y2 ... xn yn   (open polyline of straight segments)
  start x y                    (only the network reached from the vertex at this point counts)
  pair x1 y1 x2 y2             (a query: from the vertex at the first point to the one at the second)
Curves whose ends lie closer than T to each other meet at one vertex. Prints the number of
vertices, of edges, the sorted degree list, then one shortest length per pair ("none" if unreachable).
"""
import math
import sys

import networkx as nx


def main(path):
    tol = None
    start = None
    curves = []
    pairs = []
    for line in open(path):
        f = line.split()
        if not f:
            continue
        kind, v = f[0], [float(x) for x in f[1:]]
        if kind == "tolerance":
            tol = v[0]
        elif kind == "line":
            curves.append(((v[0], v[1]), (v[2], v[3]), math.hypot(v[2] - v[0], v[3] - v[1])))
        elif kind == "arc":
            cx, cy, r, a0, a1 = v
            sweep = (a1 - a0) % (2 * math.pi)
            curves.append(((cx + r * math.cos(a0), cy + r * math.sin(a0)),
                           (cx + r * math.cos(a1), cy + r * math.sin(a1)), r * sweep))
        elif kind == "poly":
            pts = list(zip(v[0::2], v[1::2]))
            length = sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
            curves.append((pts[0], pts[-1], length))
        elif kind == "start":
            start = (v[0], v[1])
        elif kind == "pair":
            pairs.append(((v[0], v[1]), (v[2], v[3])))
    answer(tol, curves, start, pairs)


def answer(tol, curves, start, pairs):
    """Prints the counts, degrees and path lengths for curves given as (first end, last end, length)."""
    ends = []
    for a, b, _ in curves:
        ends += [a, b]
    parent = list(range(len(ends)))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    for i in range(len(ends)):
        for j in range(i + 1, len(ends)):
            if math.dist(ends[i], ends[j]) < tol:
                parent[find(i)] = find(j)
    g = nx.Graph()
    for k, (_, _, length) in enumerate(curves):
        u, w = find(2 * k), find(2 * k + 1)
        g.add_node(u)
        g.add_node(w)
        if u != w and not g.has_edge(u, w):
            g.add_edge(u, w, weight=length)

    def vertex_at(p):
        best = min(range(len(ends)), key=lambda i: math.dist(ends[i], p))
        return find(best)

    if start is not None:
        g = g.subgraph(nx.node_connected_component(g, vertex_at(start)))
    print(g.number_of_nodes())
    print(g.number_of_edges())
    print(" ".join(str(d) for d in sorted(d for _, d in g.degree())))
    for a, b in pairs:
        try:
            print("%.12f" % nx.dijkstra_path_length(g, vertex_at(a), vertex_at(b)))
        except nx.NetworkXNoPath:
            print("none")


if __name__ == "__main__":
    main(sys.argv[1])
