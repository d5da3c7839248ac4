#pragma once
// Counts every allocation through the global operator new of the benchmark program that links it
// (per-frame and per-query paths aim at none once warm).

namespace bench {

long long AllocationCount();
// Bytes allocated and not yet freed (as the allocator sizes them), to see whether memory grows.
long long LiveBytes();

}  // namespace bench
