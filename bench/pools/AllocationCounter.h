#pragma once
// Counts every allocation through the global operator new of this benchmark program.

namespace bench {

long long AllocationCount();

}  // namespace bench
