// The kit database on the file-load path: a reader adds every object under its file handle and then
// resolves references by handle; converters open objects by id. Each case runs over 1,000,000 objects
// and reports items per second; the floors do the same look-ups in a vector (no hashing) and in a
// std::unordered_map (a node per entry). Adding is bound by first touches of fresh memory (the object,
// its stub and its index slot); the allocation floor shows the share of the objects alone.

#include "kit/OdDbDatabase.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdRxInit.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::int64_t kObjects = 1000000;

struct Runtime {
  Runtime() { odrxInitialize(nullptr); }
};

void ensureRuntime() { static Runtime runtime; }

//! Handles as a reader meets them: increasing with gaps.
OdUInt64 fileHandle(std::int64_t i) { return 0x100 + static_cast<OdUInt64>(i) * 3; }

//! Look-up order: a fixed shuffle, so caches do not see the insertion order.
const std::vector<std::int64_t>& shuffledIndices() {
  static const std::vector<std::int64_t> order = [] {
    std::vector<std::int64_t> indices(kObjects);
    for (std::int64_t i = 0; i < kObjects; ++i) {
      indices[static_cast<std::size_t>(i)] = i;
    }
    std::shuffle(indices.begin(), indices.end(), std::mt19937_64(42));
    return indices;
  }();
  return order;
}

struct LoadedDatabase {
  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> ids;
};

const LoadedDatabase& loaded() {
  static const LoadedDatabase* data = [] {
    ensureRuntime();
    auto* result = new LoadedDatabase;
    result->db = OdDbDatabase::create(nullptr, false);
    result->ids.reserve(kObjects);
    for (std::int64_t i = 0; i < kObjects; ++i) {
      result->ids.push_back(
          result->db->addOdDbObject(OdDbPlaceHolder::createObject(), OdDbObjectId(), OdDbHandle(fileHandle(i))));
    }
    return result;
  }();
  return *data;
}

void BM_AddObjectsNewHandles(benchmark::State& state) {
  ensureRuntime();
  for (auto _ : state) {
    OdDbDatabasePtr db = OdDbDatabase::create(nullptr, false);
    for (std::int64_t i = 0; i < kObjects; ++i) {
      benchmark::DoNotOptimize(db->addOdDbObject(OdDbPlaceHolder::createObject()));
    }
    state.PauseTiming();
    db.release();  // the release is timed separately below
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AddObjectsNewHandles)->Unit(benchmark::kMillisecond);

void BM_AddObjectsFileHandles(benchmark::State& state) {
  ensureRuntime();
  for (auto _ : state) {
    OdDbDatabasePtr db = OdDbDatabase::create(nullptr, false);
    for (std::int64_t i = 0; i < kObjects; ++i) {
      benchmark::DoNotOptimize(
          db->addOdDbObject(OdDbPlaceHolder::createObject(), OdDbObjectId(), OdDbHandle(fileHandle(i))));
    }
    state.PauseTiming();
    db.release();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AddObjectsFileHandles)->Unit(benchmark::kMillisecond);

void BM_AddObjectsFileHandlesReserved(benchmark::State& state) {
  ensureRuntime();
  for (auto _ : state) {
    OdDbDatabasePtr db = OdDbDatabase::create(nullptr, false);
    db->reserveObjects(kObjects);
    for (std::int64_t i = 0; i < kObjects; ++i) {
      benchmark::DoNotOptimize(
          db->addOdDbObject(OdDbPlaceHolder::createObject(), OdDbObjectId(), OdDbHandle(fileHandle(i))));
    }
    state.PauseTiming();
    db.release();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AddObjectsFileHandlesReserved)->Unit(benchmark::kMillisecond);

// The floor of adding: allocating the objects alone, in memory fresh from the system as a new
// database's is (the memory is handed back between iterations, so every page is touched first again).
void BM_FloorCreateObjects(benchmark::State& state) {
  ensureRuntime();
  std::vector<OdDbObjectPtr> objects;
  objects.reserve(kObjects);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kObjects; ++i) {
      objects.push_back(OdDbPlaceHolder::createObject());
    }
    state.PauseTiming();
    objects.clear();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FloorCreateObjects)->Unit(benchmark::kMillisecond);

void BM_ReleaseDatabase(benchmark::State& state) {
  ensureRuntime();
  for (auto _ : state) {
    state.PauseTiming();
    OdDbDatabasePtr db = OdDbDatabase::create(nullptr, false);
    for (std::int64_t i = 0; i < kObjects; ++i) {
      db->addOdDbObject(OdDbPlaceHolder::createObject());
    }
    state.ResumeTiming();
    db.release();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ReleaseDatabase)->Unit(benchmark::kMillisecond);

void BM_LookupByHandle(benchmark::State& state) {
  const LoadedDatabase& data = loaded();
  const std::vector<std::int64_t>& order = shuffledIndices();
  for (auto _ : state) {
    for (std::int64_t i : order) {
      benchmark::DoNotOptimize(data.db->getOdDbObjectId(OdDbHandle(fileHandle(i))));
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LookupByHandle)->Unit(benchmark::kMillisecond);

void BM_LookupMissingHandle(benchmark::State& state) {
  const LoadedDatabase& data = loaded();
  const std::vector<std::int64_t>& order = shuffledIndices();
  for (auto _ : state) {
    for (std::int64_t i : order) {
      benchmark::DoNotOptimize(data.db->getOdDbObjectId(OdDbHandle(fileHandle(i) + 1)));
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LookupMissingHandle)->Unit(benchmark::kMillisecond);

void BM_OpenById(benchmark::State& state) {
  const LoadedDatabase& data = loaded();
  const std::vector<std::int64_t>& order = shuffledIndices();
  for (auto _ : state) {
    for (std::int64_t i : order) {
      OdDbObjectPtr object = data.ids[static_cast<std::size_t>(i)].openObject();
      benchmark::DoNotOptimize(object.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OpenById)->Unit(benchmark::kMillisecond);

void BM_IdHandleAndErasedQueries(benchmark::State& state) {
  const LoadedDatabase& data = loaded();
  const std::vector<std::int64_t>& order = shuffledIndices();
  for (auto _ : state) {
    for (std::int64_t i : order) {
      const OdDbObjectId& id = data.ids[static_cast<std::size_t>(i)];
      benchmark::DoNotOptimize(id.getHandle());
      benchmark::DoNotOptimize(id.isErased());
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_IdHandleAndErasedQueries)->Unit(benchmark::kMillisecond);

// ---- floors ----

void BM_FloorVectorIndex(benchmark::State& state) {
  const LoadedDatabase& data = loaded();
  const std::vector<std::int64_t>& order = shuffledIndices();
  for (auto _ : state) {
    for (std::int64_t i : order) {
      benchmark::DoNotOptimize(data.ids[static_cast<std::size_t>(i)]);
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FloorVectorIndex)->Unit(benchmark::kMillisecond);

void BM_PeerStdUnorderedMap(benchmark::State& state) {
  const LoadedDatabase& data = loaded();
  const std::vector<std::int64_t>& order = shuffledIndices();
  std::unordered_map<OdUInt64, OdDbObjectId> map;
  map.reserve(kObjects);
  for (std::int64_t i = 0; i < kObjects; ++i) {
    map.emplace(fileHandle(i), data.ids[static_cast<std::size_t>(i)]);
  }
  for (auto _ : state) {
    for (std::int64_t i : order) {
      benchmark::DoNotOptimize(map.find(fileHandle(i))->second);
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PeerStdUnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace
