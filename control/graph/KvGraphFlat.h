// KvGraphFlat: a graph laid out in flat arrays for the shortest-path trees, made once per state of
// the graph and kept by it until the graph changes.
#pragma once

#include "control/graph/KvGraphImp.h"

#include <algorithm>

#include <cstdint>
#include <vector>

//! The graph as flat arrays: vertices by their rank in number order, edges by their rank in the edge
//! table (which is also the frontier's order among equal distances), adjacency by neighbour number.
struct FlatGraph {
  std::vector<std::int32_t> numbers;    // vertex rank -> number
  std::vector<std::int32_t> rankOf;     // number -> rank (-1 none), for 0 <= number <= highest
  std::vector<std::uint32_t> adjStart;  // vertex rank -> first adjacency
  std::vector<std::int32_t> adjVertex;  // neighbour rank
  std::vector<std::int32_t> adjEdge;    // edge rank
  std::vector<KvGraphEdge*> edges;
  std::vector<double> lengths;

  explicit FlatGraph(const KvGraphImp& g) {
    numbers.reserve(g.m_vertices.size());
    rankOf.assign(static_cast<std::size_t>(std::max(g.m_highest, -1) + 1), -1);
    for (const auto& entry : g.m_vertices) {
      if (entry.first >= 0 && entry.first <= g.m_highest) {
        rankOf[entry.first] = static_cast<std::int32_t>(numbers.size());
      }
      numbers.push_back(entry.first);
    }
    std::vector<std::uint32_t> degree(numbers.size() + 1, 0);
    edges.reserve(g.m_edges.size());
    for (const auto& entry : g.m_edges) {
      const std::int32_t a = Rank(entry.first.first);
      const std::int32_t b = Rank(entry.first.second);
      edges.push_back(entry.second.get());
      lengths.push_back(entry.second->GetLong());
      if (a >= 0 && b >= 0 && a != b) {
        ++degree[a];
        ++degree[b];
      }
    }
    adjStart.assign(numbers.size() + 1, 0);
    for (std::size_t v = 0; v < numbers.size(); ++v) {
      adjStart[v + 1] = adjStart[v] + degree[v];
    }
    adjVertex.resize(adjStart.back());
    adjEdge.resize(adjStart.back());
    std::vector<std::uint32_t> fill(adjStart.begin(), adjStart.end() - 1);
    std::int32_t rank = 0;
    for (const auto& entry : g.m_edges) {
      const std::int32_t a = Rank(entry.first.first);
      const std::int32_t b = Rank(entry.first.second);
      if (a >= 0 && b >= 0 && a != b) {
        adjVertex[fill[a]] = b;
        adjEdge[fill[a]++] = rank;
        adjVertex[fill[b]] = a;
        adjEdge[fill[b]++] = rank;
      }
      ++rank;
    }
    // Each vertex lists its edges by neighbour number, as KvGraph::GetEdge does (ranks follow numbers).
    std::vector<std::pair<std::int32_t, std::int32_t>> scratch;
    for (std::size_t v = 0; v < numbers.size(); ++v) {
      scratch.clear();
      for (std::uint32_t k = adjStart[v]; k < adjStart[v + 1]; ++k) {
        scratch.emplace_back(adjVertex[k], adjEdge[k]);
      }
      std::sort(scratch.begin(), scratch.end());
      for (std::uint32_t k = adjStart[v]; k < adjStart[v + 1]; ++k) {
        adjVertex[k] = scratch[k - adjStart[v]].first;
        adjEdge[k] = scratch[k - adjStart[v]].second;
      }
    }
  }

  std::int32_t Rank(std::int64_t number) const {
    return number >= 0 && number < static_cast<std::int64_t>(rankOf.size()) ? rankOf[number] : -1;
  }
};
